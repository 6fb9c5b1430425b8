/*
 * Fills a LunBoTuModel from one service record in one of two ways: initWithdict for a banner and
 * initWithDetailMsg for a detail line. Each fills only its own group of fields and leaves the
 * other group empty.
 */
#include "jobs/LunBoTuModel.h"

#include "util/TextValue.h"

LunBoTuModel LunBoTuModel::initWithdict(const QJsonObject &dict)
{
    LunBoTuModel m;
    m.title = TextValue::text(dict, QStringLiteral("title"));
    m.image = TextValue::text(dict, QStringLiteral("image"));
    m.imageid = TextValue::text(dict, QStringLiteral("imageid"));
    m.serialno = TextValue::text(dict, QStringLiteral("serialno"));
    m.city = TextValue::text(dict, QStringLiteral("city"));
    m.province = TextValue::text(dict, QStringLiteral("province"));
    m.cityName = TextValue::text(dict, QStringLiteral("cityName"));
    return m;
}

LunBoTuModel LunBoTuModel::initWithDetailMsg(const QJsonObject &dict)
{
    LunBoTuModel m;
    // The detail's "imageid" goes to Dimageid, so imageid stays empty.
    m.Dimageid = TextValue::text(dict, QStringLiteral("imageid"));
    m.Ddetailimg = TextValue::text(dict, QStringLiteral("detailimg"));
    m.Ddetails = TextValue::text(dict, QStringLiteral("details"));
    m.Ddetailid = TextValue::text(dict, QStringLiteral("detailid"));
    return m;
}
