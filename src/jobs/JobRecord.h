#pragma once

#include "util/TextValue.h"

#include <QJsonObject>
#include <QString>

namespace JobRecord {

// Reads the fields every job record of the service carries into a model that has
// them: texts as the record holds them (nulls and missing keys empty), the
// application state "报名中" and the distance "相距0.0km" as their starting texts,
// and caaDetail, the city, area and address joined for the geocoder.
template <typename Model>
void readFields(Model &m, const QJsonObject &dic)
{
    auto text = [&dic](const char *key) { return TextValue::text(dic, QString::fromLatin1(key)); };
    m.isCheng = TextValue::boolValue(text("isCheng"));
    m.jobcode = text("jobcode");
    m.buslogo = text("buslogo");
    m.baoMingState = QStringLiteral("报名中");
    m.starNum = text("starNum");
    m.jobname = text("jobname");
    m.screenmsg1 = text("screenmsg1");
    m.salary = text("salary");
    m.salarytype = text("salarytype");
    m.cityname = text("cityname");
    m.areaname = text("areaname");
    m.address = text("address");
    m.xiangJu = QStringLiteral("相距0.0km");
    m.settlementtime = text("settlementtime");
    m.applystartdate = text("applystartdate");
    m.applyenddate = text("applyenddate");
    m.labelnames = text("labelnames");
    m.caaDetail = m.cityname + m.areaname + m.address;
    m.jobstartdate = text("jobstartdate");
    m.jobenddate = text("jobenddate");
    m.registerid = text("registerid");
}

}  // namespace JobRecord
