// Followed jobs and followed companies of the demo world: the student's records
// in the table "follows" (kept by the follow operations of the job detail and the
// company profile; "type" "0" a job, "1" a company, by its code), oldest first,
// each joined with its job in "jobs" or its company in "companies".
#include "DemoRecord.h"
#include "DemoService.h"
#include "DemoWork.h"

#include <QJsonObject>

namespace {

const QString follows = QStringLiteral("follows");

using DemoRecord::onHost;
using DemoRecord::text;

// The student's follow records of one kind, oldest first.
QList<QJsonObject> followsOf(DemoService &s, const QString &userId, const QString &type)
{
    QList<QJsonObject> out;
    if (userId.isEmpty())
        return out;
    for (const QJsonValue &v : s.table(follows)) {
        const QJsonObject f = v.toObject();
        if (text(f, QStringLiteral("userid")) == userId && text(f, QStringLiteral("type")) == type)
            out.append(f);
    }
    return out;
}

// The follow record's own fields beside the followed thing's.
void addFollowFields(QJsonObject &record, const QJsonObject &follow)
{
    record.insert(QStringLiteral("id"), text(follow, QStringLiteral("focusId")));
    record.insert(QStringLiteral("userid"), text(follow, QStringLiteral("userid")));
    record.insert(QStringLiteral("type"), text(follow, QStringLiteral("type")));
    record.insert(QStringLiteral("code"), text(follow, QStringLiteral("code")));
}

}  // namespace

void installAttentionOperations(DemoService &service)
{
    // Each followed job as a job-list record (marked when the student has applied
    // for it), with its place also under the names of a compact follow record.
    service.addOperation(QStringLiteral("userJob"), QStringLiteral("getFocusPosition"),
                         [](DemoService &s, const RecordedRequest &r) {
        const QString userId = r.field(QStringLiteral("userid"));
        QJsonArray out;
        for (const QJsonObject &f : followsOf(s, userId, QStringLiteral("0"))) {
            const int i = s.find(QStringLiteral("jobs"), QStringLiteral("jobcode"), text(f, QStringLiteral("code")));
            if (i < 0)
                continue;  // a job no longer offered
            QJsonObject job = s.table(QStringLiteral("jobs")).at(i).toObject();
            job.insert(QStringLiteral("buslogo"), onHost(s, text(job, QStringLiteral("buslogo"))));
            job.insert(QStringLiteral("provinceName"), text(job, QStringLiteral("provicename")));
            job.insert(QStringLiteral("cityName"), text(job, QStringLiteral("cityname")));
            job.insert(QStringLiteral("areaName"), text(job, QStringLiteral("areaname")));
            demoMarkApplied(s, userId, job);
            addFollowFields(job, f);
            out.append(job);
        }
        return ServiceReply::ok(out);
    });

    service.addOperation(QStringLiteral("userJob"), QStringLiteral("getFocusBus"),
                         [](DemoService &s, const RecordedRequest &r) {
        QJsonArray out;
        for (const QJsonObject &f : followsOf(s, r.field(QStringLiteral("userid")), QStringLiteral("1"))) {
            const int i = s.find(QStringLiteral("companies"), QStringLiteral("buscode"), text(f, QStringLiteral("code")));
            if (i < 0)
                continue;
            const QJsonObject company = s.table(QStringLiteral("companies")).at(i).toObject();
            QJsonObject record{
                {QStringLiteral("buslogo"), onHost(s, text(company, QStringLiteral("buslogo")))},
                {QStringLiteral("busfullname"), text(company, QStringLiteral("busfullname"))},
            };
            addFollowFields(record, f);
            out.append(record);
        }
        return ServiceReply::ok(out);
    });
}
