/*
 * Turns reply objects into wallet record models by describing each expected key as text, and maps
 * a transaction's state value to its display line.
 */
#include "wallet/WithDrawaModel.h"

#include "util/TextValue.h"

WithDrawaModel WithDrawaModel::initWithJiaoYI(const QJsonObject &record)
{
    // Every field goes through describe, so a missing or null key still yields text and never an
    // empty field by omission.
    auto v = [&record](const char *key) { return TextValue::describe(record.value(QLatin1String(key))); };
    WithDrawaModel m;
    m.amounts = v("amounts");
    m.tradename = v("tradename");
    m.userid = v("userid");
    m.isdelete = v("isdelete");
    m.tradeway = v("tradeway");
    m.ordercode = v("ordercode");
    m.tradetime = v("tradetime");
    m.tradetype = v("tradetype");
    m.tradestate = v("tradestate");
    return m;
}

QString WithDrawaModel::stateText(const QString &tradestate)
{
    // Compares the integer value of the state text; only 0, 1 and 2 have a line, and every other
    // value gives the empty text.
    switch (TextValue::intValue(tradestate)) {
    case 0:
        return QStringLiteral("状态:待完成");
    case 1:
        return QStringLiteral("状态:已完成");
    case 2:
        return QStringLiteral("状态:交易失败");
    default:
        return QString();
    }
}

IntegralSubsidiaryModel IntegralSubsidiaryModel::initWithDictionary(const QJsonObject &dic)
{
    // Same describe rule as transactions, read from the keys "msgtime", "jifen" and "msgcontent".
    auto v = [&dic](const char *key) { return TextValue::describe(dic.value(QLatin1String(key))); };
    IntegralSubsidiaryModel m;
    m.timeStr = v("msgtime");
    m.jiFenStr = v("jifen");
    m.msgStr = v("msgcontent");
    return m;
}
