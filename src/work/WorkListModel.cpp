#include "work/WorkListModel.h"

#include "util/TextValue.h"

WorkListModel WorkListModel::initWithDic(const QJsonObject &dic)
{
    auto text = [&dic](const char *key) { return TextValue::text(dic, QString::fromLatin1(key)); };
    WorkListModel m;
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
    m.workid = text("workid");
    m.settlementid = text("settlementid");
    return m;
}
