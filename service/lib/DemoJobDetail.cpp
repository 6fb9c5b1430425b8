// Job-detail, following and applying operations of the demo world. A job's
// detail is its record in the table "jobs" with the fields a list does not carry
// filled in from its code (the same code always gives the same job), and the
// student's own relation to it: applications (table "applications") and followed
// jobs and companies (table "follows").
#include "DemoRecord.h"
#include "DemoService.h"
#include "DemoWork.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>

#include <functional>

namespace {

// Names of the tables and the day format shared by the operations below.
const QString jobs = QStringLiteral("jobs");
const QString applications = QStringLiteral("applications");
const QString follows = QStringLiteral("follows");
const QString dayFormat = QStringLiteral("yyyy-MM-dd");

QString text(const QJsonObject &record, const QString &key)
{
    // Missing keys read as empty text and numbers as their decimal text, so codes and states
    // compare as strings.
    return record.value(key).toVariant().toString();
}

// A number that depends on the code alone (qHash is seeded per process).
uint stableNumber(const QString &code)
{
    // Polynomial hash with multiplier 31 over the UTF-16 units, wrapping modulo 2^32 because it is
    // unsigned. For example "AB" gives 65*31+66 = 2081, the same in every run.
    uint n = 0;
    for (qsizetype i = 0; i < code.size(); ++i)
        n = n * 31 + code.at(i).unicode();
    return n;
}

void fill(QJsonObject &job, const QString &key, const QString &value)
{
    // Writes only when the key is absent or JSON null, so stored values win, even empty ones.
    // Calling fill with an empty value therefore only makes sure the key exists.
    if (!job.contains(key) || job.value(key).isNull())
        job.insert(key, value);
}

// Hired: every state but waiting to be hired ("1") and not hired ("5").
bool isHiredState(const QString &state)
{
    // For example state "2" counts as hired, while "" (no application), "1" and "5" do not.
    return !state.isEmpty() && state != QLatin1String("1") && state != QLatin1String("5");
}

// A job known only from an application to it: the application record carries the
// job's own fields next to its state and working days.
QJsonObject jobOfApplication(DemoService &s, const QString &jobCode)
{
    // Keys that describe the application itself rather than the job; removing them leaves an
    // object shaped like a jobs record.
    static const QStringList applicationOnly{
        QStringLiteral("registerid"), QStringLiteral("workid"),    QStringLiteral("settlementid"),
        QStringLiteral("userid"),     QStringLiteral("state"),     QStringLiteral("workingdate"),
        QStringLiteral("signDates"),  QStringLiteral("missDates"), QStringLiteral("applydate"),
        QStringLiteral("registertime")};
    // The first application carrying this job code is used. An empty object means no application
    // names the job.
    for (const QJsonValue &v : demoApplications(s)) {
        QJsonObject job = v.toObject();
        if (text(job, QStringLiteral("jobcode")) != jobCode)
            continue;
        for (const QString &key : applicationOnly)
            job.remove(key);
        return job;
    }
    return {};
}

// Linear scan returning the index of the first follow row matching user, kind and code, or -1 when
// there is none.
int findFollow(DemoService &s, const QString &userId, const QString &type, const QString &code)
{
    const QJsonArray &rows = s.table(follows);
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        if (text(row, QStringLiteral("userid")) == userId && text(row, QStringLiteral("type")) == type
            && text(row, QStringLiteral("code")) == code)
            return i;
    }
    return -1;
}

// The job's detail fields that its list record may lack, chosen by its code so
// that the world holds jobs of every kind: continuous or free days, with or
// without earnest money, open, not yet open and closed windows, with and
// without pictures, foreign languages and counts of either sex.
void fillDetail(QJsonObject &job, const QDate &today, const std::function<QJsonObject(const QString &)> &companyOf)
{
    // Every generated value is picked from n with a different modulus. For n = 2081: n%3 = 2, so
    // only recruitgirl is generated, as 3+2081%6 = 8; n%5 = 1, so the window is not open yet.
    const QString code = text(job, QStringLiteral("jobcode"));
    const uint n = stableNumber(code);

    switch (n % 3) {
    case 0:
        fill(job, QStringLiteral("recruitall"), QString::number(5 + n % 20));
        break;
    case 1:
        fill(job, QStringLiteral("recruitboy"), QString::number(2 + n % 5));
        fill(job, QStringLiteral("recruitgirl"), QString::number(1 + n % 4));
        break;
    default:
        fill(job, QStringLiteral("recruitgirl"), QString::number(3 + n % 6));
        break;
    }
    // Makes all three recruit keys present; a number set by the branch above stays, because fill
    // never overwrites.
    for (const char *key : {"recruitall", "recruitboy", "recruitgirl"})
        fill(job, QString::fromLatin1(key), QString());

    // The window is placed relative to today: case 1 opens in 3 days, case 2 closed 2 days ago,
    // and remainders 0, 3 and 4 run from 5 days ago to 8 days ahead.
    switch (n % 5) {
    case 1:  // not open yet
        fill(job, QStringLiteral("applystartdate"), today.addDays(3).toString(dayFormat));
        fill(job, QStringLiteral("applyenddate"), today.addDays(10).toString(dayFormat));
        break;
    case 2:  // closed
        fill(job, QStringLiteral("applystartdate"), today.addDays(-12).toString(dayFormat));
        fill(job, QStringLiteral("applyenddate"), today.addDays(-2).toString(dayFormat));
        break;
    default:
        fill(job, QStringLiteral("applystartdate"), today.addDays(-5).toString(dayFormat));
        fill(job, QStringLiteral("applyenddate"), today.addDays(8).toString(dayFormat));
        break;
    }
    // When both dates are generated, work starts 1 to 3 days ahead and ends 5 to 10 days ahead, so
    // the end never comes before the start.
    fill(job, QStringLiteral("jobstartdate"), today.addDays(1 + int(n % 3)).toString(dayFormat));
    fill(job, QStringLiteral("jobenddate"), today.addDays(5 + int(n % 6)).toString(dayFormat));
    fill(job, QStringLiteral("jobstarttime"), n % 2 ? QStringLiteral("09:00:00") : QStringLiteral("13:30:00"));
    fill(job, QStringLiteral("jobendtime"), n % 2 ? QStringLiteral("18:00:00") : QStringLiteral("20:00:00"));
    // The job state is empty when n%4 is 3, otherwise "1".
    fill(job, QStringLiteral("jobstate"), n % 4 == 3 ? QString() : QStringLiteral("1"));
    // Jobs with n%4 == 0 get continuous days; all others get free days.
    fill(job, QStringLiteral("jobcontinuous"), n % 4 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    const QString cheng = text(job, QStringLiteral("isCheng"));
    // When isCheng is stored, screenmsg1 follows it ("1" or "true" give "1", anything else "0").
    // Without it, screenmsg1 is "1" for n%3 == 0. The next line copies screenmsg1 into a missing
    // isCheng so the two agree.
    fill(job, QStringLiteral("screenmsg1"),
         cheng.isEmpty() ? (n % 3 == 0 ? QStringLiteral("1") : QStringLiteral("0"))
                         : (cheng == QLatin1String("1") || cheng == QLatin1String("true") ? QStringLiteral("1")
                                                                                          : QStringLiteral("0")));
    fill(job, QStringLiteral("isCheng"), text(job, QStringLiteral("screenmsg1")));
    fill(job, QStringLiteral("settlementtype"), n % 2 ? QStringLiteral("1") : QStringLiteral("2"));
    fill(job, QStringLiteral("settlementtime"), QString::number(1 + n % 4));
    fill(job, QStringLiteral("commission"), n % 3 == 1 ? QStringLiteral("每单提成5元") : QString());
    // Index 0 gives an empty degree, so one job in three has no degree demand.
    static const QStringList degrees{QString(), QStringLiteral("大专"), QStringLiteral("本科")};
    fill(job, QStringLiteral("degreename"), degrees.at(int(n % 3)));
    // Language demand: n%4 == 1 gives a listed language; 2 gives foreignid "-1" with the name in
    // otherforeign; other remainders give foreignid "0" with no language.
    switch (n % 4) {
    case 1:
        fill(job, QStringLiteral("foreignid"), QStringLiteral("1"));
        fill(job, QStringLiteral("foreignname"), QStringLiteral("英语"));
        fill(job, QStringLiteral("foreignlevel"), QStringLiteral("2"));
        break;
    case 2:
        fill(job, QStringLiteral("foreignid"), QStringLiteral("-1"));
        fill(job, QStringLiteral("otherforeign"), QStringLiteral("西班牙语"));
        fill(job, QStringLiteral("foreignlevel"), QStringLiteral("1"));
        break;
    default:
        fill(job, QStringLiteral("foreignid"), QStringLiteral("0"));
        break;
    }
    for (const char *key : {"foreignname", "otherforeign", "foreignlevel"})
        fill(job, QString::fromLatin1(key), QString());
    fill(job, QStringLiteral("jobdemands"), QStringLiteral("形象良好,沟通表达清楚,守时,能吃苦耐劳。"));
    fill(job, QStringLiteral("basicsalary"), n % 2 ? QString() : QStringLiteral("底薪每天80元,完成当日任务另计"));
    fill(job, QStringLiteral("jobdescription"),
         QStringLiteral("按现场负责人的安排完成%1的各项工作,上岗前有简单培训。")
             .arg(text(job, QStringLiteral("jobname"))));
    fill(job, QStringLiteral("other"), n % 3 == 2 ? QStringLiteral("工作期间提供午餐") : QString());
    fill(job, QStringLiteral("imgs"),
         n % 2 ? QStringLiteral("/upload/jobs/desc-1.svg,/upload/jobs/desc-2.svg,/upload/jobs/desc-3.svg,"
                                "/upload/jobs/desc-4.svg")
               : QString());
    fill(job, QStringLiteral("contacts"), QStringLiteral("周经理"));
    fill(job, QStringLiteral("contactphone"), QStringLiteral("021-62345678"));
    fill(job, QStringLiteral("contactmphone"), QStringLiteral("13912345678"));
    fill(job, QStringLiteral("contactmail"), QStringLiteral("hr@plok-demo.cn"));
    // A job without a company code gets one of B1001 to B1003.
    fill(job, QStringLiteral("buscode"), QStringLiteral("B%1").arg(1001 + n % 3));
    // The company behind the job, from the companies of the world when it is one of them.
    const QJsonObject company = companyOf(text(job, QStringLiteral("buscode")));
    for (const char *key : {"busfullname", "buslogo", "bustype"}) {
        const QString k = QString::fromLatin1(key);
        if (company.contains(k))
            fill(job, k, text(company, k));
    }
    // Default company name, used only when neither the job nor its company supplied one.
    fill(job, QStringLiteral("busfullname"), QStringLiteral("上海演示人力资源有限公司"));
    // Uses contains rather than fill, so a stored null bustype is kept. The inserted value is a
    // number, not text: 2 when n%7 == 6, otherwise 1.
    if (!job.contains(QStringLiteral("bustype")))
        job.insert(QStringLiteral("bustype"), n % 7 == 6 ? 2 : 1);
    // Guarantees that these keys exist, empty when unknown, so every detail reply carries them.
    for (const char *key : {"cityname", "areaname", "address", "labelnames", "starNum", "buslogo", "salary",
                            "salarytype", "jobname"})
        fill(job, QString::fromLatin1(key), QString());
}

}  // namespace

void installJobDetailOperations(DemoService &service)
{
    service.addOperation(QStringLiteral("job"), QStringLiteral("getJobByCode"),
                         [](DemoService &s, const RecordedRequest &r) {
        const QString userId = r.field(QStringLiteral("userid"));
        const QString code = r.field(QStringLiteral("jobcode"));
        // A missing code, like an unknown job, gets an ok reply with no records rather than a
        // refusal.
        if (code.isEmpty())
            return ServiceReply::ok({});
        const int i = s.find(jobs, QStringLiteral("jobcode"), code);
        // The jobs table is searched first; otherwise the job is rebuilt from an application to
        // it.
        QJsonObject job = i >= 0 ? s.table(jobs).at(i).toObject() : jobOfApplication(s, code);
        if (job.isEmpty())
            return ServiceReply::ok({});
        // The lookup goes through the companies table by buscode and yields an empty object when
        // the code is unknown.
        fillDetail(job, QDate::currentDate(), [&s](const QString &buscode) {
            const int c = s.find(QStringLiteral("companies"), QStringLiteral("buscode"), buscode);
            return c < 0 ? QJsonObject() : s.table(QStringLiteral("companies")).at(c).toObject();
        });

        const int a = demoFindApplication(s, userId, code);
        // Without an application the state is empty, so isEmploy is "0".
        const QString state =
            a < 0 ? QString() : text(s.table(applications).at(a).toObject(), QStringLiteral("state"));
        job.insert(QStringLiteral("isApply"), a >= 0 ? QStringLiteral("1") : QStringLiteral("0"));
        job.insert(QStringLiteral("isEmploy"), isHiredState(state) ? QStringLiteral("1") : QStringLiteral("0"));
        // Kind "0" is a followed job; focusId is empty when the job is not followed.
        const int f = findFollow(s, userId, QStringLiteral("0"), code);
        job.insert(QStringLiteral("isFocus"), f >= 0 ? QStringLiteral("1") : QStringLiteral("0"));
        job.insert(QStringLiteral("focusId"),
                   f >= 0 ? text(s.table(follows).at(f).toObject(), QStringLiteral("focusId")) : QString());
        // The logo as the job lists give it: a full address.
        job.insert(QStringLiteral("buslogo"), DemoRecord::onHost(s, text(job, QStringLiteral("buslogo"))));
        return ServiceReply::ok({job});
    });

    // Following ("type" "0" a job, "1" a company, by its code).
    service.addOperation(QStringLiteral("userJob"), QStringLiteral("focusPosition"),
                         [](DemoService &s, const RecordedRequest &r) {
        const QString userId = r.field(QStringLiteral("userid"));
        const QString type = r.field(QStringLiteral("type"));
        const QString code = r.field(QStringLiteral("code"));
        // A missing user or code, or a kind other than "0" or "1", is refused.
        if (userId.isEmpty() || code.isEmpty() || (type != QLatin1String("0") && type != QLatin1String("1")))
            return ServiceReply::refused(QStringLiteral("关注失败"));
        // Only job codes are checked against the jobs table; company codes are stored unchecked.
        if (type == QLatin1String("0") && s.find(jobs, QStringLiteral("jobcode"), code) < 0)
            return ServiceReply::refused(QStringLiteral("岗位不存在"));
        // Following twice still answers success but adds no second row.
        if (findFollow(s, userId, type, code) < 0) {
            // focusId comes from nextId over the follows table.
            s.table(follows).append(QJsonObject{
                {QStringLiteral("focusId"), s.nextId(follows, QStringLiteral("focusId"))},
                {QStringLiteral("userid"), userId},
                {QStringLiteral("type"), type},
                {QStringLiteral("code"), code},
                {QStringLiteral("createtime"),
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
        }
        return ServiceReply::ok({}, QStringLiteral("关注成功"));
    });

    service.addOperation(QStringLiteral("userJob"), QStringLiteral("deleteFocusPosition"),
                         [](DemoService &s, const RecordedRequest &r) {
        // Any empty or unmatched field leads to the "not followed" refusal; only the first
        // matching row is removed.
        const int f = findFollow(s, r.field(QStringLiteral("userid")), r.field(QStringLiteral("type")),
                                 r.field(QStringLiteral("code")));
        if (f < 0)
            return ServiceReply::refused(QStringLiteral("尚未关注"));
        s.table(follows).removeAt(f);
        return ServiceReply::ok({}, QStringLiteral("已取消关注"));
    });

    // An application waits to be hired (state "1"); "workingdate" holds the chosen
    // working days sent as "dates" ("yyyy-MM-dd HH:mm~HH:mm" joined by ","), empty
    // for a job without working dates.
    service.addOperation(QStringLiteral("userJob"), QStringLiteral("registerJob"),
                         [](DemoService &s, const RecordedRequest &r) {
        const QString userId = r.field(QStringLiteral("userid"));
        const QString code = r.field(QStringLiteral("jobcode"));
        // The login refusal comes before the job check, so a request without a user never reaches
        // the job lookup.
        if (userId.isEmpty())
            return ServiceReply::refused(QStringLiteral("请先登录"));
        // Only jobs of the jobs table can be applied to; a job known only from an application is
        // refused here.
        if (s.find(jobs, QStringLiteral("jobcode"), code) < 0)
            return ServiceReply::refused(QStringLiteral("岗位不存在"));
        // One application per user and job.
        if (demoFindApplication(s, userId, code) >= 0)
            return ServiceReply::refused(QStringLiteral("您已报名该岗位"));
        const QDateTime now = QDateTime::currentDateTime();
        // Apart from jobcode and employstate, jobOfApplication removes these same keys when it
        // rebuilds a job from an application.
        s.table(applications).append(QJsonObject{
            {QStringLiteral("registerid"), s.nextId(applications, QStringLiteral("registerid"))},
            {QStringLiteral("userid"), userId},
            {QStringLiteral("jobcode"), code},
            {QStringLiteral("workingdate"), r.field(QStringLiteral("dates"))},
            {QStringLiteral("state"), QStringLiteral("1")},
            {QStringLiteral("employstate"), QStringLiteral("0")},
            {QStringLiteral("registertime"), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
            {QStringLiteral("applydate"), now.toString(dayFormat)},
            {QStringLiteral("workid"), QString()},
            {QStringLiteral("settlementid"), QString()},
            {QStringLiteral("signDates"), QString()},
            {QStringLiteral("missDates"), QString()}});
        return ServiceReply::ok({}, QStringLiteral("报名成功"));
    });
}
