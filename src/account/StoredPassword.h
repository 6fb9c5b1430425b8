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
    // Keeps the digest of the password for the user, worked out on the calling
    // thread; an empty password (or user id) keeps nothing and removes what was kept.
    static void saveForUser(const QString &userId, const QString &password);

    // The same without holding up the calling (main) thread, for a password that is
    // handed over again and again. When the value kept for the user is the one this
    // process stored or checked last for the same password, nothing is worked out or
    // written. Otherwise a worker thread checks the kept digest against the password
    // and, when it does not match, works out a new one, which is stored on the main
    // thread when done, unless a later call or forgetForUser() for the user came
    // first. To know the password again only a keyed hash of it is remembered, in
    // memory, under a random key of this process. An empty password removes what was
    // kept, at once.
    static void keepForUser(const QString &userId, const QString &password);
    // Removes what is kept for the user, and drops a digest still being worked out.
    static void forgetForUser(const QString &userId);
    // Whether a digest for the user is being checked or worked out.
    static bool isPending(const QString &userId);
    // Tests: waits for the work under way and stores its results.
    static void finishPendingForTests();
    // Tests: drops the work under way and what is remembered of earlier calls.
    static void resetForTests();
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
