#pragma once

#include <QString>

// The student's password as the record carries it, kept per user under the
// user-defaults key "<userid>PASSWORD" so that the password change can check the
// typed current password on the phone. Only a salted PBKDF2 digest is kept:
//   "pbkdf2-sha256$<iterations>$<salt, base64>$<digest, base64>"
// An absent or empty value, or one that is not such a digest, counts as nothing
// stored.
class StoredPassword final
{
public:
    // Keeps the digest of the password for the user; an empty password (or user id)
    // keeps nothing and removes what was kept.
    static void saveForUser(const QString &userId, const QString &password);
    // Whether a digest is kept for the user.
    static bool isStoredForUser(const QString &userId);
    // Whether the typed password is the one kept for the user (false when none is kept).
    static bool matchesForUser(const QString &userId, const QString &password);

    // A new digest with a fresh random salt.
    static QString digest(const QString &password);
    // Whether the password gives the stored digest; compared in constant time.
    static bool verify(const QString &stored, const QString &password);
    static bool isDigest(const QString &stored);

    // "<userid>PASSWORD".
    static QString key(const QString &userId);

    static constexpr int iterations = 100000;
    static constexpr int saltBytes = 16;
    static constexpr int digestBytes = 32;
};
