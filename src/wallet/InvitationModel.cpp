/*
 * Builds one invitation entry from a service record, reading its telephone and createtime values
 * as text.
 */
#include "wallet/InvitationModel.h"

#include "util/TextValue.h"

InvitationModel InvitationModel::initWithDic(const QJsonObject &dic)
{
    InvitationModel m;
    m.phoneStr = TextValue::text(dic, QStringLiteral("telephone"));
    m.timeStr = TextValue::text(dic, QStringLiteral("createtime"));
    return m;
}
