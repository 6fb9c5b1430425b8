#include "account/StoredPassword.h"

#include "util/UIKongJian.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString scheme = QStringLiteral("pbkdf2-sha256");
// Refuse absurd work factors read back from storage.
constexpr int maxIterations = 10000000;

struct Parsed
{
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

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
    if (!salt || !digest || salt.decoded.isEmpty() || digest.decoded.isEmpty())
        return false;
    out.salt = salt.decoded;
    out.digest = digest.decoded;
    return true;
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations, int length)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              quint64(length));
}

bool equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QString storedFor(const QString &userId)
{
    if (userId.isEmpty())
        return {};
    const QVariant value = UIKongJian::takeDataForUesrdefaults(StoredPassword::key(userId));
    return value.isValid() ? value.toString() : QString();
}

}  // namespace

QString StoredPassword::key(const QString &userId)
{
    return userId + QStringLiteral("PASSWORD");
}

QString StoredPassword::digest(const QString &password)
{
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
    return equalInConstantTime(derive(password, p.salt, p.iterations, int(p.digest.size())), p.digest);
}

void StoredPassword::saveForUser(const QString &userId, const QString &password)
{
    if (userId.isEmpty())
        return;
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
