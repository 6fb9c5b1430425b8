/*
 * Builds a LanguageModel whose name comes from "foreignname" and whose code comes from
 * "foreignid".
 */
#include "profile/LanguageModel.h"

#include "util/TextValue.h"

LanguageModel LanguageModel::initWith(const QJsonObject &dic)
{
    return {TextValue::text(dic, QStringLiteral("foreignname")), TextValue::text(dic, QStringLiteral("foreignid"))};
}
