// Company operations of the demo world: a company's record with its figures, its
// evaluations and their shares, its hired students, and the evaluations a student
// received. Tables "companies" (with each company's "comments" and "hired" lists),
// "studentComments", and "jobs" for the number of posted jobs.
#include "DemoRecord.h"
#include "DemoService.h"

#include <QJsonObject>

namespace {

const QString companies = QStringLiteral("companies");

using DemoRecord::onHost;
using DemoRecord::text;

// An empty buscode, or one that no row carries, gives an empty object, which every caller here
// turns into an empty reply or an empty list.
QJsonObject company(DemoService &s, const QString &buscode)
{
    if (buscode.isEmpty())
        return {};
    const int i = s.find(companies, QStringLiteral("buscode"), buscode);
    return i < 0 ? QJsonObject() : s.table(companies).at(i).toObject();
}

// Whether the student follows the company (the follow operations keep the table).
bool follows(DemoService &s, const QString &userId, const QString &buscode)
{
    // Scans the whole table and stops at the first record of this student with type "1" and this
    // company's code.
    for (const QJsonValue &v : s.table(QStringLiteral("follows"))) {
        const QJsonObject f = v.toObject();
        if (text(f, QStringLiteral("userid")) == userId && text(f, QStringLiteral("type")) == QLatin1String("1")
            && text(f, QStringLiteral("code")) == buscode)
            return true;
    }
    return false;
}

// Counts every row of "jobs" whose buscode matches, with no other filter.
int postedJobs(DemoService &s, const QString &buscode)
{
    int n = 0;
    for (const QJsonValue &v : s.table(QStringLiteral("jobs")))
        n += text(v.toObject(), QStringLiteral("buscode")) == buscode ? 1 : 0;
    return n;
}

// Returns copies with "logo" passed through onHost; the rows in the table are left as they are.
QJsonArray withPictures(const DemoService &s, const QJsonArray &people)
{
    QJsonArray out;
    for (const QJsonValue &v : people) {
        QJsonObject p = v.toObject();
        p.insert(QStringLiteral("logo"), onHost(s, text(p, QStringLiteral("logo"))));
        out.append(p);
    }
    return out;
}

}  // namespace

void installCompanyOperations(DemoService &service)
{
    service.addOperation(QStringLiteral("job"), QStringLiteral("getBusInfoByBuscode"),
                         [](DemoService &s, const RecordedRequest &r) {
        const QString code = r.field(QStringLiteral("buscode"));
        QJsonObject c = company(s, code);
        if (c.isEmpty())
            return ServiceReply::ok({});
        // take removes the "comments" and "hired" lists from the copy, so the reply carries only
        // their counts in "zprs" and "hdpj", not the lists themselves; getBusCommentByBuscode and
        // getEmployedStudentByBuscode serve those lists.
        const QJsonArray comments = c.take(QStringLiteral("comments")).toArray();
        const QJsonArray hired = c.take(QStringLiteral("hired")).toArray();
        c.insert(QStringLiteral("zpgw"), postedJobs(s, code));
        c.insert(QStringLiteral("zprs"), hired.size());
        c.insert(QStringLiteral("hdpj"), comments.size());
        c.insert(QStringLiteral("isFocus"), follows(s, r.field(QStringLiteral("userid")), code) ? 1 : 0);
        c.insert(QStringLiteral("buslogo"), onHost(s, text(c, QStringLiteral("buslogo"))));
        // "busimg" is a comma-separated list. Empty entries are dropped, and each remaining one is
        // trimmed and passed through onHost before the list is joined again, so "a.png, ,b.png"
        // yields two entries.
        QStringList pictures;
        for (const QString &p : text(c, QStringLiteral("busimg")).split(QLatin1Char(','), Qt::SkipEmptyParts))
            pictures << onHost(s, p.trimmed());
        c.insert(QStringLiteral("busimg"), pictures.join(QLatin1Char(',')));
        return ServiceReply::ok({c});
    });

    const QString userJob = QStringLiteral("userJob");

    service.addOperation(userJob, QStringLiteral("getBusCommentByBuscode"),
                         [](DemoService &s, const RecordedRequest &r) {
        const QJsonObject c = company(s, r.field(QStringLiteral("buscode")));
        return ServiceReply::ok(withPictures(s, c.value(QStringLiteral("comments")).toArray()));
    });

    // Good: four or five stars; middle: three; bad: fewer. No record without comments.
    service.addOperation(userJob, QStringLiteral("getBusCommentLevelByBuscode"),
                         [](DemoService &s, const RecordedRequest &r) {
        // An unknown company and a company with no comments both end here with an empty reply,
        // which also keeps n from being zero below.
        const QJsonArray comments =
            company(s, r.field(QStringLiteral("buscode"))).value(QStringLiteral("comments")).toArray();
        if (comments.isEmpty())
            return ServiceReply::ok({});
        int good = 0, middle = 0, bad = 0;
        for (const QJsonValue &v : comments) {
            // A level that is missing or not a number reads as 0 and counts as bad.
            const int level = text(v.toObject(), QStringLiteral("level")).toInt();
            (level >= 4 ? good : level == 3 ? middle : bad) += 1;
        }
        // n is a double, so the shares are fractions, not integer quotients. Levels 5, 4, 3 and 1
        // give good 2, middle 1 and bad 1, sent as 0.5, 0.25 and 0.25.
        const double n = comments.size();
        return ServiceReply::ok({QJsonObject{{QStringLiteral("goodpercent"), good / n},
                                             {QStringLiteral("inpercent"), middle / n},
                                             {QStringLiteral("badpercent"), bad / n}}});
    });

    service.addOperation(userJob, QStringLiteral("getEmployedStudentByBuscode"),
                         [](DemoService &s, const RecordedRequest &r) {
        const QJsonObject c = company(s, r.field(QStringLiteral("buscode")));
        return ServiceReply::ok(withPictures(s, c.value(QStringLiteral("hired")).toArray()));
    });

    service.addOperation(userJob, QStringLiteral("getStuCommentByUserid"),
                         [](DemoService &s, const RecordedRequest &r) {
        // Evaluations are matched by exact userid text and kept in table order, with their "logo"
        // rewritten by withPictures.
        const QString userId = r.field(QStringLiteral("userid"));
        QJsonArray out;
        for (const QJsonValue &v : s.table(QStringLiteral("studentComments"))) {
            if (text(v.toObject(), QStringLiteral("userid")) == userId)
                out.append(v);
        }
        return ServiceReply::ok(withPictures(s, out));
    });
}
