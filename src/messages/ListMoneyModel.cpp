/*
 * Copies a message record's keys into the model as text. "msgtime" fills timerStr and "msgid"
 * fills mesageid, and the mark always starts unset.
 */
#include "messages/ListMoneyModel.h"

#include "util/TextValue.h"

ListMoneyModel ListMoneyModel::initWithDictionary(const QJsonObject &dictionary)
{
    ListMoneyModel m;
    m.msgcontent = TextValue::text(dictionary, QStringLiteral("msgcontent"));
    m.timerStr = TextValue::text(dictionary, QStringLiteral("msgtime"));
    m.mesageid = TextValue::text(dictionary, QStringLiteral("msgid"));
    m.jobcode = TextValue::text(dictionary, QStringLiteral("jobcode"));
    m.buscode = TextValue::text(dictionary, QStringLiteral("buscode"));
    m.userId = TextValue::text(dictionary, QStringLiteral("userid"));
    m.jine = TextValue::text(dictionary, QStringLiteral("jine"));
    m.msgtype = TextValue::text(dictionary, QStringLiteral("msgtype"));
    m.transaction_num = TextValue::text(dictionary, QStringLiteral("transaction_num"));
    return m;
}
