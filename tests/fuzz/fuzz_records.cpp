// The record decoders, from arbitrary JSON: every object of the input (the input
// itself, or the members of a list) goes through each decoder.
#include "jobdetail/CompanyMSGModel.h"
#include "jobdetail/EvaluationModel.h"
#include "jobdetail/GoodPingLunModel.h"
#include "jobdetail/PeopleNumModel.h"
#include "jobdetail/PositionDetailsModel.h"
#include "jobs/JobRows.h"
#include "jobs/LunBoTuModel.h"
#include "jobs/WorkJianModel.h"
#include "work/PingLunModel.h"
#include "work/WorkAllDataModel.h"
#include "work/WorkListModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

namespace {
// Feeds one object to each decoder in turn. The results are discarded, so only crashes or
// sanitizer reports count.
void decodeAll(const QJsonObject &record)
{
    (void)LunBoTuModel::initWithdict(record);
    (void)LunBoTuModel::initWithDetailMsg(record);
    (void)PingLunModel::initWithDic(record);
    (void)WorkAllDataModel::initWithDic(record);
    (void)WorkListModel::initWithDic(record);
    (void)WorkJianModel::initWithDic(record);
    (void)JobRows::derive(record);
    (void)PositionDetailsModel::initWithDictionnary(record);
    (void)CompanyMSGModel::initWithDictionary(record);
    (void)EvaluationModel::initWithDictionary(record);
    (void)GoodPingLunModel::initWithDictionary(record);
    (void)PeopleNumModel::initWithDictionary(record);
}
}  // namespace

// Turns the raw fuzzer bytes into a JSON document of any shape.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Invalid JSON gives a null document, which is neither an object nor an array, so neither path
    // below decodes anything.
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (doc.isObject())
        decodeAll(doc.object());
    // For an object document array() is empty, so only one of the two paths runs. List members
    // that are not objects are decoded as empty objects.
    for (const QJsonValue &item : doc.array())
        decodeAll(item.toObject());
    return 0;
}
