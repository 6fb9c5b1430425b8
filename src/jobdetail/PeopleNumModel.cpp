/*
 * Builds a PeopleNumModel from one reply object by reading its four text keys through
 * TextValue::text, one field per key.
 */
#include "jobdetail/PeopleNumModel.h"

#include "util/TextValue.h"

PeopleNumModel PeopleNumModel::initWithDictionary(const QJsonObject &dict)
{
    PeopleNumModel m;
    m.logo = TextValue::text(dict, QStringLiteral("logo"));
    m.name = TextValue::text(dict, QStringLiteral("name"));
    m.schoolname = TextValue::text(dict, QStringLiteral("schoolname"));
    m.registertime = TextValue::text(dict, QStringLiteral("registertime"));
    return m;
}
