/*
 * Turns service records into wallet models. One reader handles a bound withdrawal account; the
 * other handles the account's balance, earnest money and points. Each field is read as text under
 * the key of the same name.
 */
#include "wallet/MyWalletModel.h"

#include "util/TextValue.h"

MyWalletModel MyWalletModel::initWithDictionary(const QJsonObject &record)
{
    MyWalletModel m;
    m.accountname = TextValue::text(record, QStringLiteral("accountname"));
    m.userid = TextValue::text(record, QStringLiteral("userid"));
    m.type = TextValue::text(record, QStringLiteral("type"));
    m.accountid = TextValue::text(record, QStringLiteral("accountid"));
    return m;
}

WalletDetailsModel WalletDetailsModel::initWithDictionary(const QJsonObject &record)
{
    WalletDetailsModel m;
    m.balance = TextValue::text(record, QStringLiteral("balance"));
    m.accountid = TextValue::text(record, QStringLiteral("accountid"));
    m.earnestmoney = TextValue::text(record, QStringLiteral("earnestmoney"));
    m.points = TextValue::text(record, QStringLiteral("points"));
    return m;
}
