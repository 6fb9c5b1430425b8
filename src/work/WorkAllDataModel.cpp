/*
 * Decodes the full application record of the detail screen. Each flat key is copied as text
 * through one reading lambda, and the nested comment list is decoded item by item by PingLunModel.
 */
#include "work/WorkAllDataModel.h"

#include "util/TextValue.h"

#include <QJsonArray>

WorkAllDataModel WorkAllDataModel::initWithDic(const QJsonObject &dic)
{
    WorkAllDataModel m;
    // Wraps each literal key once, so every field below is read the same way.
    const auto read = [&dic](const char *key) { return TextValue::text(dic, QLatin1String(key)); };
    m.jobcode = read("jobcode");
    m.buslogo = read("buslogo");
    m.starNum = read("starNum");
    m.jobname = read("jobname");
    m.salary = read("salary");
    m.salarytype = read("salarytype");
    m.provincename = read("provincename");
    m.areaname = read("areaname");
    m.address = read("address");
    m.jobstartdate = read("jobstartdate");
    m.jobenddate = read("jobenddate");
    m.screenmsg1 = read("screenmsg1");
    m.state = read("state");
    m.employstate = read("employstate");
    m.labelnames = read("labelnames");
    m.registerid = read("registerid");
    m.province = read("province");
    m.updatetime = read("updatetime");
    m.registertime = read("registertime");
    m.userid = read("userid");
    m.applydate = read("applydate");
    m.provice = read("provice");
    m.signDates = read("signDates");
    m.missDates = read("missDates");
    m.createtime = read("createtime");
    m.buscode = read("buscode");
    m.area = read("area");
    m.dates = read("dates");
    m.contacts = read("contacts");
    m.contactphone = read("contactphone");
    m.contactmphone = read("contactmphone");
    m.contactmail = read("contactmail");
    // A missing or non-array commentList leaves the list empty. An array member that is not an
    // object becomes an empty QJsonObject through toObject, so it still yields one comment, read
    // from that empty object.
    const QJsonValue comments = dic.value(QStringLiteral("commentList"));
    if (comments.isArray()) {
        for (const QJsonValue &c : comments.toArray())
            m.commentList.append(PingLunModel::initWithDic(c.toObject()));
    }
    return m;
}
