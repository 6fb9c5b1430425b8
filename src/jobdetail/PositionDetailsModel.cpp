/*
 * Turns one job-detail reply object into a PositionDetailsModel. Every key is first read as text
 * through TextValue::text. The three flags and bustype are then converted from that text with
 * TextValue::boolValue and TextValue::intValue. The picture list is split out of one text, the
 * label text gets a placeholder, and the address and application state are composed here rather
 * than read from the reply.
 */
#include "jobdetail/PositionDetailsModel.h"

#include "util/TextValue.h"

PositionDetailsModel PositionDetailsModel::initWithDictionnary(const QJsonObject &dic)
{
    // Every field below goes through this one lambda, which turns the Latin-1 key into a QString
    // and reads it as text, so even the flags and the integer start out as text.
    auto text = [&dic](const char *key) { return TextValue::text(dic, QString::fromLatin1(key)); };
    PositionDetailsModel m;
    m.isEmploy = TextValue::boolValue(text("isEmploy"));
    m.isApply = TextValue::boolValue(text("isApply"));
    m.isCheng = TextValue::boolValue(text("isCheng"));
    m.screenmsg1 = text("screenmsg1");
    m.recruitboy = text("recruitboy");
    m.screenmsg2 = text("screenmsg2");
    m.screenmsg3 = text("screenmsg3");
    m.jobname = text("jobname");
    m.areaname = text("areaname");
    m.joblocalatwill = text("joblocalatwill");
    m.salarytype = text("salarytype");
    m.foreignid = text("foreignid");
    m.otherforeign = text("otherforeign");
    m.applystartdate = text("applystartdate");
    m.city = text("city");
    m.jobcontinuous = text("jobcontinuous");
    m.contacts = text("contacts");
    m.jobtype = text("jobtype");
    m.salary = text("salary");
    m.commission = text("commission");
    m.degreename = text("degreename");
    m.recruitall = text("recruitall");
    m.foreignname = text("foreignname");
    m.provice = text("provice");
    m.jobstarttime = text("jobstarttime");
    m.settlementtime = text("settlementtime");
    m.foreignlevel = text("foreignlevel");
    m.degreeid = text("degreeid");
    m.contactphone = text("contactphone");
    m.jobdemands = text("jobdemands");
    m.postid = text("postid");
    m.other = text("other");
    m.contactmphone = text("contactmphone");
    m.provicename = text("provicename");
    m.jobstartdate = text("jobstartdate");
    m.createtime = text("createtime");
    m.area = text("area");
    m.buscode = text("buscode");
    m.recruitgirl = text("recruitgirl");
    m.contactphoneph = text("contactphoneph");
    m.contactmail = text("contactmail");
    m.basicsalary = text("basicsalary");
    m.jobstate = text("jobstate");
    m.applyenddate = text("applyenddate");
    m.settlementtype = text("settlementtype");
    m.releaseallcity = text("releaseallcity");
    m.jobenddate = text("jobenddate");
    m.failurereason = text("failurereason");
    m.jobdescription = text("jobdescription");
    // Only a non-empty imgs text is split; splitting an empty text would yield a list holding one
    // empty path. For example "a.jpg,b.jpg" gives two entries, while a trailing comma would add an
    // empty last one.
    if (const QString imgs = text("imgs"); !imgs.isEmpty())
        m.jobdescriptionImg = imgs.split(QLatin1Char(','));
    m.jobweekend = text("jobweekend");
    m.joblabelids = text("joblabelids");
    m.cityname = text("cityname");
    m.jobendtime = text("jobendtime");
    m.jobcode = text("jobcode");
    m.focusId = text("focusId");
    m.isFocus = text("isFocus");
    m.publisher = text("publisher");
    m.labelnames = text("labelnames");
    // After this, labelnames is never empty.
    if (m.labelnames.isEmpty())
        m.labelnames = QStringLiteral("无岗位说明");
    m.bustype = TextValue::intValue(text("bustype"));
    m.busfullname = text("busfullname");
    m.buslogo = text("buslogo");
    m.starNum = text("starNum");
    // The three parts are joined with no separator between them.
    m.address = m.cityname + m.areaname + text("address");
    // The state text is fixed here whatever the reply holds; isApply is not consulted.
    m.baoMingState = QStringLiteral("报名中");
    return m;
}
