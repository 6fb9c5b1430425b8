#include "jobs/WorkJianModel.h"

#include "util/TextValue.h"
#include "util/UIKongJian.h"

WorkJianModel WorkJianModel::initWithDic(const QJsonObject &dic)
{
    auto text = [&dic](const char *key) { return TextValue::text(dic, QString::fromLatin1(key)); };
    WorkJianModel m;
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
    if (m.labelnames.isEmpty())
        m.labelnames = QStringLiteral("无岗位说明");
    m.caaDetail = m.cityname + m.areaname + m.address;
    m.jobstartdate = text("jobstartdate");
    m.jobenddate = text("jobenddate");
    m.registerid = text("registerid");
    m.isApply = TextValue::boolValue(text("isApply"));
    m.isCheng = TextValue::boolValue(text("isCheng"));
    return m;
}

void WorkJianModel::setStateFromWindow()
{
    if (applystartdate.size() >= 10 && applyenddate.size() >= 10) {
        if (UIKongJian::compearNowTime(applyenddate.left(10)) == 1)
            baoMingState = QStringLiteral("报名结束");
        // A window opening later than now wins over a past last day.
        if (UIKongJian::compearNowTime(applystartdate) == -1)
            baoMingState = QStringLiteral("未开始");
    }
    if (isApply)
        baoMingState = QStringLiteral("已报名");
}
