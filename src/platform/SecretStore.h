#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Secrets (passwords) kept outside the user defaults. The app uses the system
// keychain through QtKeychain; tests use the in-memory store. A store that is not
// available keeps nothing: reads answer no value, writes are dropped.
class SecretStore
{
public:
    using ReadCallback = std::function<void(std::optional<QString> value)>;

    virtual ~SecretStore() = default;
    // Answers once, possibly later; the callback is dropped when context is destroyed first.
    virtual void read(const QString &key, QObject *context, ReadCallback done) = 0;
    virtual void write(const QString &key, const QString &value) = 0;
    virtual void remove(const QString &key) = 0;

    static SecretStore &instance();
    static void setInstance(std::unique_ptr<SecretStore> store);
};

// Answers at once, from memory.
class MemorySecretStore final : public SecretStore
{
public:
    void read(const QString &key, QObject *context, ReadCallback done) override;
    void write(const QString &key, const QString &value) override;
    void remove(const QString &key) override;

private:
    QHash<QString, QString> m_values;
};

// The system keychain (QtKeychain), service name "Plok". Never falls back to an
// unencrypted file.
class KeychainSecretStore final : public SecretStore
{
public:
    void read(const QString &key, QObject *context, ReadCallback done) override;
    void write(const QString &key, const QString &value) override;
    void remove(const QString &key) override;

    // Reads wait until release() (the start-up keeps the keychain's bus
    // connection off the path to the first frame); answers come later anyway.
    void hold() { m_held = true; }
    void release();

private:
    void startRead(const QString &key, QObject *context, ReadCallback done);

    bool m_held = false;
    struct PendingRead
    {
        QString key;
        QPointer<QObject> context;
        bool hasContext;
        ReadCallback done;
    };
    QList<PendingRead> m_pending;
};
