/*
 * Keeps the login data in two places: the telephone number and the user id in the user defaults
 * through UIKongJian, and the password in the SecretStore singleton. storableText turns a JSON
 * reply value into the text that gets stored. isLoginRecord decides whether a reply's first
 * element is a login, and the store methods write the fields. readPassword answers asynchronously
 * through the secret store.
 */
#include "account/LoginStore.h"

#include "platform/SecretStore.h"
#include "util/TextValue.h"
#include "util/UIKongJian.h"

QString LoginStore::storableText(const QJsonValue &value)
{
    // Strings pass through UIKongJian::replaceNull; numbers become text through
    // TextValue::numberText, so a numeric userid is stored as its text.
    if (value.isString())
        return UIKongJian::replaceNull(value.toString());
    if (value.isDouble())
        return TextValue::numberText(value.toDouble());
    // Booleans, arrays, objects, null and missing values all become empty text.
    return QStringLiteral("");
}

bool LoginStore::isLoginRecord(const QJsonValue &first)
{
    if (!first.isObject())
        return false;
    const QJsonValue userId = first.toObject().value(QStringLiteral("userid"));
    // The type test comes first, so a boolean or object "userid" never counts; a text that
    // storableText turns empty fails too.
    return (userId.isString() || userId.isDouble()) && !storableText(userId).isEmpty();
}

void LoginStore::storeLoginRecord(const QJsonObject &record)
{
    // Writes the telephone, then the password, then the userid; a missing field stores empty text.
    UIKongJian::saveDataForUesrdefaults(storableText(record.value(QStringLiteral("telephone"))),
                                        QString::fromLatin1(telephoneKey));
    savePassword(storableText(record.value(QStringLiteral("password"))));
    UIKongJian::saveDataForUesrdefaults(storableText(record.value(QStringLiteral("userid"))),
                                        QString::fromLatin1(UIKongJian::userIdKey));
}

void LoginStore::storeRegistration(const QString &telephone, const QString &password, const QString &userId)
{
    saveTelephone(telephone);
    savePassword(password);
    UIKongJian::saveDataForUesrdefaults(userId, QString::fromLatin1(UIKongJian::userIdKey));
}

void LoginStore::saveTelephone(const QString &telephone)
{
    UIKongJian::saveDataForUesrdefaults(telephone, QString::fromLatin1(telephoneKey));
}

void LoginStore::savePassword(const QString &password)
{
    // The password never goes to the user defaults, only to the secret store under passwordKey.
    SecretStore::instance().write(QString::fromLatin1(passwordKey), password);
}

void LoginStore::removePassword()
{
    SecretStore::instance().remove(QString::fromLatin1(passwordKey));
}

void LoginStore::readPassword(QObject *context, std::function<void(const QString &password)> done)
{
    // The read is asynchronous and bound to context. done runs only when a value exists and done
    // is set, so with nothing stored the caller is never called back.
    SecretStore::instance().read(QString::fromLatin1(passwordKey), context,
                                 [done](std::optional<QString> value) {
                                     if (value && done)
                                         done(*value);
                                 });
}
