/*
 * Builds a JobIntentionModel from one record by reading "postid" and "postname" as texts.
 */
#include "profile/JobIntentionModel.h"

#include "util/TextValue.h"

JobIntentionModel JobIntentionModel::initWithDictionary(const QJsonObject &record)
{
    JobIntentionModel model;
    model.postid = TextValue::text(record, QStringLiteral("postid"));
    model.postname = TextValue::text(record, QStringLiteral("postname"));
    return model;
}
