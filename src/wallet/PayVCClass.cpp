/*
 * Reads the payment screen's records. A channel gets its logo, titles and chosen state; a merchant
 * key record gets six fields. Each value is read as a JSON string, and any missing or non-string
 * key becomes an empty string.
 */
#include "wallet/PayVCClass.h"

PayVCClass PayVCClass::initWithDictionary(const QJsonObject &dic)
{
    PayVCClass c;
    c.logoStr = dic.value(QStringLiteral("Logo")).toString();
    c.mainStr = dic.value(QStringLiteral("mainTitle")).toString();
    c.viceStr = dic.value(QStringLiteral("viceTitle")).toString();
    c.YESORNO = dic.value(QStringLiteral("state")).toString();
    return c;
}

ZhiFuBaoModel ZhiFuBaoModel::initWithDictionary(const QJsonObject &dic)
{
    ZhiFuBaoModel m;
    m.publicKey = dic.value(QStringLiteral("publicKey")).toString();
    m.Key = dic.value(QStringLiteral("Key")).toString();
    m.privateKey = dic.value(QStringLiteral("privateKey")).toString();
    m.PID = dic.value(QStringLiteral("PID")).toString();
    m.ordercode = dic.value(QStringLiteral("ordercode")).toString();
    m.email = dic.value(QStringLiteral("email")).toString();
    return m;
}
