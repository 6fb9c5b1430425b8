/*
 * Builds an EvaluationModel from one reply record by reading each of its five keys as text through
 * TextValue::text.
 */
#include "jobdetail/EvaluationModel.h"

#include "util/TextValue.h"

EvaluationModel EvaluationModel::initWithDictionary(const QJsonObject &dict)
{
    EvaluationModel m;
    m.content = TextValue::text(dict, QStringLiteral("content"));
    m.commenttime = TextValue::text(dict, QStringLiteral("commenttime"));
    m.level = TextValue::text(dict, QStringLiteral("level"));
    m.name = TextValue::text(dict, QStringLiteral("name"));
    m.logo = TextValue::text(dict, QStringLiteral("logo"));
    return m;
}
