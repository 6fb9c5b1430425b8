/*
 * Keeps per-user password digests in user defaults, in the form
 * "pbkdf2-sha256$<iterations>$<salt>$<digest>". digest() builds such a value with a fresh salt;
 * parse() splits it back, and verify() derives again with the stored salt and iteration count.
 * keepForUser() runs this work on the global thread pool. The Keeper singleton lives on the main
 * thread and remembers two things per user: the newest pending request, by its generation number,
 * and the last kept value with a keyed hash of its password. With these, deliver() writes only the
 * newest result, and a repeated call with the same password starts no work. saveForUser() and
 * forgetForUser() drop the pending entry, so a late worker result is thrown away.
 */
#include "account/StoredPassword.h"

#include "util/UIKongJian.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHash>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>
#include <QThreadPool>

namespace {

const QString scheme = QStringLiteral("pbkdf2-sha256");
// Refuse absurd work factors read back from storage.
constexpr int maxIterations = 10000000;

// Fields of a stored value; they are meaningful only after parse() returned true.
struct Parsed
{
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

// The value needs exactly four '$'-separated fields, so a fifth '$' fails. For example
// "pbkdf2-sha256$100000$<salt>$<digest>" gives 100000 iterations, which is inside the allowed 1 to
// maxIterations.
bool parse(const QString &stored, Parsed &out)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != scheme)
        return false;
    bool ok = false;
    out.iterations = parts[1].toInt(&ok);
    if (!ok || out.iterations < 1 || out.iterations > maxIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto digest = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Empty salt or digest fields are refused, so an empty field never counts as a stored digest.
    if (!salt || !digest || salt.decoded.isEmpty() || digest.decoded.isEmpty())
        return false;
    out.salt = salt.decoded;
    out.digest = digest.decoded;
    return true;
}

// length is the output size in bytes; verify() passes the stored digest's size, so the comparison
// is always between equal lengths.
QByteArray derive(const QString &password, const QByteArray &salt, int iterations, int length)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              quint64(length));
}

// Only a length mismatch returns early. Otherwise the XOR of every byte pair is ORed together, so
// the loop runs the whole length wherever the first difference lies.
bool equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Gives an empty string for an empty user id or nothing stored; a non-digest value comes back as
// it is and is judged by parse().
QString storedFor(const QString &userId)
{
    if (userId.isEmpty())
        return {};
    const QVariant value = UIKongJian::takeDataForUesrdefaults(StoredPassword::key(userId));
    return value.isValid() ? value.toString() : QString();
}

// What keepForUser() remembers, on the main thread. A password is known again by
// its keyed hash under a random key that never leaves this process's memory.
class Keeper final
{
public:
    // The last value stored or confirmed for the user, with the tag of the password that produced
    // it.
    struct Kept
    {
        QByteArray tag;  // keyed hash of the password
        QString stored;  // the value kept for it
    };
    // generation identifies the newest keepForUser() request for the user; tag lets a repeat of
    // the same password be recognised.
    struct Pending
    {
        quint64 generation = 0;
        QByteArray tag;
    };

    static Keeper &instance()
    {
        static Keeper keeper;
        return keeper;
    }

    // HMAC-SHA256 under the process key; only this tag is held in memory, never the password
    // itself.
    QByteArray tag(const QString &password) const
    {
        return QMessageAuthenticationCode::hash(password.toUtf8(), m_key, QCryptographicHash::Sha256);
    }

    // Results come back on the main thread through this object.
    QObject *context()
    {
        // Created on first use with the application as parent; workers hold it through QPointer
        // and see when it is gone.
        if (!m_context)
            m_context = new QObject(QCoreApplication::instance());
        return m_context;
    }

    QHash<QString, Kept> kept;
    QHash<QString, Pending> pending;
    quint64 lastGeneration = 0;

private:
    Keeper() : m_key(32, Qt::Uninitialized)
    {
        // Fills the 32-byte key as eight 32-bit words from the system generator.
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(m_key.data()), m_key.size() / 4);
    }

    QByteArray m_key;
    QPointer<QObject> m_context;
};

// The worker's answer reaches the main thread: stored when it is still the latest
// word for the user.
void deliver(const QString &userId, quint64 generation, const QByteArray &tag, const QString &value, bool isNew)
{
    Keeper &keeper = Keeper::instance();
    const auto pending = keeper.pending.constFind(userId);
    // Drops the result when the pending entry was removed (save, forget, reset) or replaced. For
    // example, if requests 3 and 4 were started and 3 finishes after 4 was recorded, 3 is ignored.
    if (pending == keeper.pending.cend() || pending->generation != generation)
        return;
    keeper.pending.erase(pending);
    // When isNew is false the worker found the stored value already matching, so only the kept
    // record is updated.
    if (isNew)
        UIKongJian::saveDataForUesrdefaults(value, StoredPassword::key(userId));
    keeper.kept.insert(userId, {tag, value});
}

}  // namespace

QString StoredPassword::key(const QString &userId)
{
    return userId + QStringLiteral("PASSWORD");
}

QString StoredPassword::digest(const QString &password)
{
    // fillRange writes 32-bit words: 16 salt bytes take 4 words.
    static_assert(saltBytes % 4 == 0, "the salt is filled in 32-bit words");
    QByteArray salt(saltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), saltBytes / 4);
    const QByteArray hash = derive(password, salt, iterations, digestBytes);
    return scheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$')
           + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool StoredPassword::isDigest(const QString &stored)
{
    Parsed p;
    return parse(stored, p);
}

bool StoredPassword::verify(const QString &stored, const QString &password)
{
    Parsed p;
    if (!parse(stored, p))
        return false;
    // Uses the stored iteration count and digest length, so digests made with other settings still
    // verify.
    return equalInConstantTime(derive(password, p.salt, p.iterations, int(p.digest.size())), p.digest);
}

void StoredPassword::saveForUser(const QString &userId, const QString &password)
{
    if (userId.isEmpty())
        return;
    // Without this, an in-flight keepForUser() result could later overwrite the digest written
    // here.
    Keeper::instance().pending.remove(userId);
    if (password.isEmpty()) {
        UIKongJian::removeDataForUesrdefaults(key(userId));
        return;
    }
    UIKongJian::saveDataForUesrdefaults(digest(password), key(userId));
}

bool StoredPassword::isStoredForUser(const QString &userId)
{
    return isDigest(storedFor(userId));
}

bool StoredPassword::matchesForUser(const QString &userId, const QString &password)
{
    return verify(storedFor(userId), password);
}

void StoredPassword::keepForUser(const QString &userId, const QString &password)
{
    if (userId.isEmpty())
        return;
    if (password.isEmpty()) {
        forgetForUser(userId);
        return;
    }
    Keeper &keeper = Keeper::instance();
    const QByteArray tag = keeper.tag(password);
    // The same password is already being worked out for this user, so no second worker is started.
    if (const auto pending = keeper.pending.constFind(userId);
        pending != keeper.pending.cend() && equalInConstantTime(pending->tag, tag))
        return;
    const QString stored = storedFor(userId);
    // The stored value is unchanged since it was last kept, and the password matches it, so there
    // is nothing to do. Any other pending request is dropped so that this password wins.
    if (const auto kept = keeper.kept.constFind(userId); kept != keeper.kept.cend() && !stored.isEmpty()
                                                          && kept->stored == stored && equalInConstantTime(kept->tag, tag)) {
        keeper.pending.remove(userId);
        return;
    }
    // Each started worker gets a new, higher generation; deliver() compares against it.
    const quint64 generation = ++keeper.lastGeneration;
    keeper.pending.insert(userId, {generation, tag});
    QPointer<QObject> context = keeper.context();
    // The worker gets copies, and stored is the value read now. If the stored value verifies it is
    // kept as is; otherwise a new digest is made.
    QThreadPool::globalInstance()->start([context, userId, password, stored, generation, tag]() {
        const bool same = verify(stored, password);
        const QString value = same ? stored : digest(password);
        // If the context is gone (the application was destroyed), the result is discarded.
        if (context) {
            // Queued to the context's main thread, because the Keeper's hashes are touched there
            // without a lock.
            QMetaObject::invokeMethod(
                context, [userId, generation, tag, value, same]() { deliver(userId, generation, tag, value, !same); },
                Qt::QueuedConnection);
        }
    });
}

void StoredPassword::forgetForUser(const QString &userId)
{
    if (userId.isEmpty())
        return;
    Keeper &keeper = Keeper::instance();
    keeper.pending.remove(userId);
    keeper.kept.remove(userId);
    UIKongJian::removeDataForUesrdefaults(key(userId));
}

bool StoredPassword::isPending(const QString &userId)
{
    return Keeper::instance().pending.contains(userId);
}

void StoredPassword::finishPendingForTests()
{
    // Waits for the workers, then delivers their queued calls at once.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents(Keeper::instance().context(), QEvent::MetaCall);
}

void StoredPassword::resetForTests()
{
    // Running workers are not stopped; their results are dropped in deliver() because their
    // pending entries are gone.
    Keeper &keeper = Keeper::instance();
    keeper.pending.clear();
    keeper.kept.clear();
}
