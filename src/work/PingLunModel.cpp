/*
 * Builds one comment from a reply object by copying each of its five keys through TextValue::text
 * into the field of the same name.
 */
#include "work/PingLunModel.h"

#include "util/TextValue.h"

PingLunModel PingLunModel::initWithDic(const QJsonObject &dic)
{
    PingLunModel m;
    m.content = TextValue::text(dic, QStringLiteral("content"));
    m.logo = TextValue::text(dic, QStringLiteral("logo"));
    m.nickname = TextValue::text(dic, QStringLiteral("nickname"));
    m.level = TextValue::text(dic, QStringLiteral("level"));
    m.commenttime = TextValue::text(dic, QStringLiteral("commenttime"));
    return m;
}
