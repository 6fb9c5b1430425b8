/*
 * Builds the three shares from a reply record. Each key is read as text and turned into a float,
 * so "0.75" gives 0.75.
 */
#include "jobdetail/GoodPingLunModel.h"

#include "util/TextValue.h"

GoodPingLunModel GoodPingLunModel::initWithDictionary(const QJsonObject &dict)
{
    auto share = [&dict](const char *key) {
        return float(TextValue::doubleValue(TextValue::text(dict, QString::fromLatin1(key))));
    };
    GoodPingLunModel m;
    m.goodpercent = share("goodpercent");
    m.inpercent = share("inpercent");
    m.badpercent = share("badpercent");
    return m;
}
