// Job-list operations of the demo world: table "jobs" (every job of every city,
// with its company, contacts, dates and pictures). Pictures are paths on the
// service's own host; list replies give the logo as a full address.
#include "DemoRecord.h"
#include "DemoService.h"
#include "DemoWork.h"

#include <QJsonObject>

#include <algorithm>

namespace {

const QString jobsTable = QStringLiteral("jobs");
constexpr int pageSize = 20;

QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

// Whether a job matches every condition the request carries.
bool matches(const QJsonObject &job, const RecordedRequest &r)
{
    auto wanted = [&r](const char *key) { return r.field(QString::fromLatin1(key)); };
    auto equalIfGiven = [&](const char *key, const char *field) {
        const QString value = wanted(key);
        return value.isEmpty() || text(job, QString::fromLatin1(field)) == value;
    };
    // A company's own jobs, whatever the city.
    if (wanted("isRecord") == QLatin1String("1"))
        return equalIfGiven("buscode", "buscode") && equalIfGiven("jobtype", "jobtype");
    if (!equalIfGiven("city", "city") || !equalIfGiven("settlementtype", "settlementtime")
        || !equalIfGiven("jobtype", "jobtype") || !equalIfGiven("publisher", "publisher")
        || !equalIfGiven("buscode", "buscode"))
        return false;
    if (const QString name = wanted("jobname"); !name.isEmpty()
        && !text(job, QStringLiteral("jobname")).contains(name, Qt::CaseInsensitive))
        return false;
    // A day of work: jobs working that day, and jobs without fixed days.
    if (const QString date = wanted("jobdate"); !date.isEmpty()) {
        const QString start = text(job, QStringLiteral("jobstartdate")).left(10);
        const QString end = text(job, QStringLiteral("jobenddate")).left(10);
        if (!start.isEmpty() && !end.isEmpty() && (date < start || date > end))
            return false;
    }
    return true;
}

// "1" newest first, "2" best rated first, "3" most viewed first; anything else
// keeps the table's order.
void order(QList<QJsonObject> &jobs, const QString &sortType)
{
    auto by = [&jobs](auto key) {
        std::stable_sort(jobs.begin(), jobs.end(),
                         [&key](const QJsonObject &a, const QJsonObject &b) { return key(a) > key(b); });
    };
    if (sortType == QLatin1String("1"))
        by([](const QJsonObject &j) { return text(j, QStringLiteral("createtime")); });
    else if (sortType == QLatin1String("2"))
        by([](const QJsonObject &j) { return text(j, QStringLiteral("starNum")).toDouble(); });
    else if (sortType == QLatin1String("3"))
        by([](const QJsonObject &j) { return text(j, QStringLiteral("browsecount")).toLongLong(); });
}

}  // namespace

void installJobOperations(DemoService &service)
{
    // Jobs by condition, 20 a page when "indexPage" is given (page 1 first).
    service.addOperation(QStringLiteral("job"), QStringLiteral("getJobByCondition"),
                         [](DemoService &s, const RecordedRequest &r) {
        QList<QJsonObject> found;
        for (const QJsonValue &row : s.table(jobsTable)) {
            const QJsonObject job = row.toObject();
            if (matches(job, r))
                found.append(job);
        }
        order(found, r.field(QStringLiteral("sortType")));
        qsizetype first = 0;
        qsizetype count = found.size();
        if (r.fields.contains(QStringLiteral("indexPage"))) {
            const int page = qMax(1, r.field(QStringLiteral("indexPage")).toInt());
            first = qsizetype(page - 1) * pageSize;
            count = pageSize;
        }
        const QString userId = r.field(QStringLiteral("userid"));
        QJsonArray records;
        for (qsizetype i = first; i < found.size() && i < first + count; ++i) {
            QJsonObject job = found.at(i);
            demoMarkApplied(s, userId, job);
            job.insert(QStringLiteral("buslogo"), DemoRecord::onHost(s, text(job, QStringLiteral("buslogo"))));
            records.append(job);
        }
        return ServiceReply::ok(records);
    });
}
