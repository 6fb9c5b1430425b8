/*
 * Maps one followed-job reply object onto PositionModel field by field, each through the same text
 * conversion. XiangJu is left empty here.
 */
#include "profile/PositionModel.h"

#include "util/TextValue.h"

PositionModel PositionModel::initWithDictionary(const QJsonObject &dict)
{
    auto text = [&dict](const char *key) { return TextValue::text(dict, QString::fromLatin1(key)); };
    PositionModel m;
    // The record's "id" key is stored as msgid.
    m.msgid = text("id");
    m.jobname = text("jobname");
    m.provinceName = text("provinceName");
    m.cityName = text("cityName");
    m.areaName = text("areaName");
    m.salary = text("salary");
    m.salarytype = text("salarytype");
    m.jobstartdate = text("jobstartdate");
    m.jobenddate = text("jobenddate");
    m.userid = text("userid");
    m.code = text("code");
    m.type = text("type");
    return m;
}
