/*
 * Reads a label's text and id from one service entry.
 */
#include "profile/SelfAssessment.h"

#include "util/TextValue.h"

SelfAssessment SelfAssessment::initWith(const QJsonObject &dic)
{
    return {TextValue::text(dic, QStringLiteral("labelcontent")), TextValue::text(dic, QStringLiteral("labelid"))};
}
