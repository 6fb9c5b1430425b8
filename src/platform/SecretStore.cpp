/*
 * Picks the process-wide secret store through Slot, and implements an in-memory store and a
 * QtKeychain store. The keychain store runs one self-deleting job for each read, write or remove.
 * Reads made while it is held are queued with a guarded context and started by release in call
 * order. Answers come through the job's finished signal and are dropped when the given context was
 * destroyed in the meantime.
 */
#include "platform/SecretStore.h"

#include "platform/Replaceable.h"

#include <QPointer>
#include <qt6keychain/keychain.h>

namespace {
const QString serviceName = QStringLiteral("Plok");
using Slot = Replaceable<SecretStore, MemorySecretStore>;
}  // namespace

SecretStore &SecretStore::instance()
{
    return Slot::instance();
}

void SecretStore::setInstance(std::unique_ptr<SecretStore> store)
{
    Slot::set(std::move(store));
}

void MemorySecretStore::read(const QString &key, QObject *context, ReadCallback done)
{
    // The answer comes before returning, so the context cannot vanish first.
    Q_UNUSED(context);
    // A read without a callback does nothing.
    if (!done)
        return;
    if (auto it = m_values.constFind(key); it != m_values.constEnd())
        done(*it);
    else
        done(std::nullopt);
}

void MemorySecretStore::write(const QString &key, const QString &value)
{
    m_values.insert(key, value);
}

void MemorySecretStore::remove(const QString &key)
{
    m_values.remove(key);
}

void KeychainSecretStore::read(const QString &key, QObject *context, ReadCallback done)
{
    if (m_held) {
        // hasContext is kept beside the QPointer because a QPointer alone cannot tell a null
        // context from a destroyed one.
        m_pending.append({key, context, context != nullptr, std::move(done)});
        return;
    }
    startRead(key, context, std::move(done));
}

void KeychainSecretStore::release()
{
    m_held = false;
    const QList<PendingRead> pending = std::exchange(m_pending, {});
    for (const PendingRead &read : pending) {
        // A queued read whose context has been destroyed is dropped without ever being answered.
        if (read.hasContext && !read.context)
            continue;
        startRead(read.key, read.context, read.done);
    }
}

void KeychainSecretStore::startRead(const QString &key, QObject *context, ReadCallback done)
{
    auto *job = new QKeychain::ReadPasswordJob(serviceName);
    job->setAutoDelete(true);
    // With no unencrypted fallback, a keychain that cannot serve makes the job fail, and the read
    // answers no value.
    job->setInsecureFallback(false);
    job->setKey(key);
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    // The lambda holds copies of the guard and callback, and the job deletes itself after
    // finished, so nothing outlives the answer.
    QObject::connect(job, &QKeychain::Job::finished, [guard, hasContext, done](QKeychain::Job *finished) {
        if ((hasContext && !guard) || !done)
            return;
        auto *readJob = static_cast<QKeychain::ReadPasswordJob *>(finished);
        if (readJob->error() == QKeychain::NoError)
            done(readJob->textData());
        else
            done(std::nullopt);
    });
    job->start();
}

void KeychainSecretStore::write(const QString &key, const QString &value)
{
    // Fire and forget: a failed write is not reported to the caller; remove works the same way.
    auto *job = new QKeychain::WritePasswordJob(serviceName);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(value);
    job->start();
}

void KeychainSecretStore::remove(const QString &key)
{
    auto *job = new QKeychain::DeletePasswordJob(serviceName);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->start();
}
