#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>

// The stored login data: "NStelephone" and "NSUSERID" in the user defaults, the
// password "NSpassword" in the secret store (never in the user defaults).
class LoginStore final
{
public:
    // Stores element 0 of a login reply: its "telephone", "password" and "userid",
    // in that order. A text is stored as it arrives and a number as its text; a
    // missing, null or other value is stored as the empty text.
    static void storeLoginRecord(const QJsonObject &record);
    // Whether element 0 of a handled login reply is a login: an object whose
    // "userid" is a non-empty text or a number. Anything else is stored nowhere.
    static bool isLoginRecord(const QJsonValue &first);

    // Stores the login data of a new registration: the number and the user id in
    // the user defaults, the password in the secret store.
    static void storeRegistration(const QString &telephone, const QString &password, const QString &userId);
    // The login number shown by the next login screen.
    static void saveTelephone(const QString &telephone);

    static void savePassword(const QString &password);
    static void removePassword();
    // Answers with the stored password, when one is stored (possibly later).
    static void readPassword(QObject *context, std::function<void(const QString &password)> done);

    // A reply value as it is kept: text as is, numbers as their text, anything else empty.
    static QString storableText(const QJsonValue &value);

    static constexpr const char *telephoneKey = "NStelephone";
    static constexpr const char *passwordKey = "NSpassword";
};
