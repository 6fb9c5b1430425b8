// Application operations of the demo world (the Work tab): tables "applications"
// and "jobcomments", with job fields from "jobs".
#include "DemoRecord.h"
#include "DemoService.h"
#include "DemoWork.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace {

// Names of the two tables this file owns; the jobs and students tables are named where they are
// read.
const QString applications = QStringLiteral("applications");
const QString jobcomments = QStringLiteral("jobcomments");

// Invalid by default, which makes demoWorkToday() fall back to the system date.
QDate s_today;

QString text(const QJsonObject &record, const QString &key)
{
    // Going through QVariant turns numbers and booleans into text as well, so fields compare as
    // strings whatever JSON type the data file used; a missing key gives an empty string.
    return record.value(key).toVariant().toString();
}

QString day(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// "today", "today+3", "today-2" inside a text become dates.
QString fixRelativeDates(QString value)
{
    // The optional group captures a signed offset; with plain "today" it is empty, toInt() gives
    // 0, and the token becomes today's date.
    static const QRegularExpression token(QStringLiteral("\\btoday([+-]\\d+)?\\b"));
    // Cheap pre-check that skips the regular expression for most values.
    if (!value.contains(QLatin1String("today")))
        return value;
    QString out;
    qsizetype last = 0;
    auto it = token.globalMatch(value);
    while (it.hasNext()) {
        const auto m = it.next();
        out += value.mid(last, m.capturedStart() - last);
        // E.g. "from today+3" becomes "from " followed by the yyyy-MM-dd date three days after
        // demoWorkToday().
        out += day(demoWorkToday().addDays(m.captured(1).toInt()));
        last = m.capturedEnd();
    }
    return out + value.mid(last);
}

void fixTable(QJsonArray &rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        bool changed = false;
        for (auto it = row.begin(); it != row.end(); ++it) {
            // Once replaced, a value no longer contains "today", so running this again on the same
            // table changes nothing.
            if (it->isString() && it->toString().contains(QLatin1String("today"))) {
                *it = fixRelativeDates(it->toString());
                changed = true;
            }
        }
        // Rows are QJsonObject copies, so an edited row only takes effect when written back into
        // the array.
        if (changed)
            rows.replace(i, row);
    }
}

// Every access to this file's tables goes through here, so relative dates are resolved before any
// row is read; the reference points into the service's own table, so edits through it persist.
QJsonArray &table(DemoService &s, const QString &name)
{
    QJsonArray &rows = s.table(name);
    fixTable(rows);
    return rows;
}

// The working days of an application, "yyyy-MM-dd" each.
QStringList days(const QString &joined)
{
    QStringList out;
    for (const QString &item : joined.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << item.trimmed().left(10);
    return out;
}

QStringList split(const QString &joined)
{
    return joined.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The application as the service answers it: the job's own record, overridden by
// the application's fields, with the days applied for under "dates".
QJsonObject answerRecord(DemoService &s, const QJsonObject &row)
{
    QJsonObject out;
    // A row whose job code is not in "jobs" is answered from its own fields alone.
    const int job = s.find(QStringLiteral("jobs"), QStringLiteral("jobcode"), text(row, QStringLiteral("jobcode")));
    if (job >= 0)
        out = s.table(QStringLiteral("jobs")).at(job).toObject();
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        // An application field replaces the job's field unless it is empty, so an empty value in
        // the row keeps the job's value; keys the job lacks are copied even when empty.
        if (!out.contains(it.key()) || !it->toVariant().toString().isEmpty())
            out.insert(it.key(), *it);
    }
    // The logo path is passed through DemoRecord::onHost before it goes out.
    out.insert(QStringLiteral("buslogo"), DemoRecord::onHost(s, text(out, QStringLiteral("buslogo"))));
    out.insert(QStringLiteral("dates"), text(row, QStringLiteral("workingdate")));
    // States "1" and "5" give employstate "0"; every other state gives "1".
    out.insert(QStringLiteral("employstate"), text(row, QStringLiteral("state")) == QLatin1String("1")
                                                  || text(row, QStringLiteral("state")) == QLatin1String("5")
                                              ? QStringLiteral("0")
                                              : QStringLiteral("1"));
    return out;
}

bool ownedBy(const QJsonObject &row, const QString &userId)
{
    return text(row, QStringLiteral("userid")) == userId;
}

// Whether an application is listed under a state (and, for the day-bound states, on a day).
bool listed(const QJsonObject &row, const QString &state, const QString &jobDate)
{
    if (text(row, QStringLiteral("state")) != state)
        return false;
    // For state "2", the application is listed only on one of its working days that has not been
    // signed yet.
    if (state == QLatin1String("2"))
        return days(text(row, QStringLiteral("workingdate"))).contains(jobDate)
            && !split(text(row, QStringLiteral("signDates"))).contains(jobDate);
    // For state "6", only the days recorded in missDates list the application.
    if (state == QLatin1String("6"))
        return split(text(row, QStringLiteral("missDates"))).contains(jobDate);
    return true;
}

void setFields(QJsonArray &rows, int index, const QJsonObject &fields)
{
    // Fields in the argument overwrite existing ones and add missing ones; the row is then written
    // back, because the array holds copies.
    QJsonObject row = rows.at(index).toObject();
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        row.insert(it.key(), *it);
    rows.replace(index, row);
}

QString nowText()
{
    // The demo day is combined with the real clock time, so timestamps follow setDemoWorkToday()
    // while keeping the current time of day.
    return QDateTime(demoWorkToday(), QTime::currentTime()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

void setDemoWorkToday(const QDate &day)
{
    s_today = day;
}

QJsonArray &demoApplications(DemoService &s)
{
    return table(s, applications);
}

int demoFindApplication(DemoService &s, const QString &userId, const QString &jobCode)
{
    // Returns the first matching row, so any duplicate application of the same user and job is
    // never reached.
    const QJsonArray &rows = demoApplications(s);
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        if (ownedBy(row, userId) && text(row, QStringLiteral("jobcode")) == jobCode)
            return i;
    }
    return -1;
}

void demoMarkApplied(DemoService &s, const QString &userId, QJsonObject &job)
{
    const bool applied = demoFindApplication(s, userId, text(job, QStringLiteral("jobcode"))) >= 0;
    // The flag is written as the strings "1" and "0", not as JSON booleans.
    job.insert(QStringLiteral("isApply"), applied ? QStringLiteral("1") : QStringLiteral("0"));
}

QDate demoWorkToday()
{
    return s_today.isValid() ? s_today : QDate::currentDate();
}

QByteArray demoQrPng(const QString &text, int moduleSize)
{
    ZXing::BitMatrix matrix;
    try {
        // A width and height of 0 with margin 0 returns the bare symbol, with one matrix cell per
        // module; the quiet zone and scaling are added below.
        matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                     .setEncoding(ZXing::CharacterSet::UTF8)
                     .setMargin(0)
                     .encode(text.toStdString(), 0, 0);
    } catch (const std::exception &) {
        // The writer reports text it cannot encode by throwing; an empty array tells the caller
        // there is no picture.
        return {};  // too long for a QR code
    }
    if (matrix.width() <= 0)
        return {};
    const int quiet = 4;
    // Four blank modules on each side form the quiet zone; e.g. a 21-module code at moduleSize 8
    // gives (21 + 8) * 8 = 232 pixels per side.
    const int side = (matrix.width() + 2 * quiet) * moduleSize;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x) {
            if (!matrix.get(x, y))
                continue;
            for (int dy = 0; dy < moduleSize; ++dy) {
                // Each dark module is painted as a moduleSize-by-moduleSize block, shifted by the
                // quiet zone.
                uchar *line = image.scanLine((y + quiet) * moduleSize + dy);
                for (int dx = 0; dx < moduleSize; ++dx)
                    line[(x + quiet) * moduleSize + dx] = 0;
            }
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The PNG goes straight into the byte array through the buffer, with no file involved.
    image.save(&buffer, "PNG");
    return png;
}

void installWorkOperations(DemoService &service)
{
    const QString userJob = QStringLiteral("userJob");

    service.addOperation(userJob, QStringLiteral("getRegisterJobNum"), [](DemoService &s, const RecordedRequest &r) {
        const QString keys[] = {QStringLiteral("dlyNum"), QStringLiteral("dqdNum"), QStringLiteral("djsNum"),
                                QStringLiteral("dpjNum"), QStringLiteral("wlyNum"), QStringLiteral("syNum"),
                                QStringLiteral("ypjNum")};
        // counts[state - 1] goes with keys[state - 1], e.g. state 3 is counted under "djsNum";
        // states outside 1 to 7, including non-numbers that toInt() turns into 0, are not counted.
        int counts[7] = {};
        for (const QJsonValue &v : table(s, applications)) {
            const QJsonObject row = v.toObject();
            const int state = text(row, QStringLiteral("state")).toInt();
            // r.field("userid") is read again for every row; rows of other users are skipped.
            if (ownedBy(row, r.field(QStringLiteral("userid"))) && state >= 1 && state <= 7)
                ++counts[state - 1];
        }
        QJsonObject record;
        for (int i = 0; i < 7; ++i)
            record.insert(keys[i], counts[i]);
        return ServiceReply::ok({record});
    });

    service.addOperation(userJob, QStringLiteral("getRegisterJobByCondition"),
                         [](DemoService &s, const RecordedRequest &r) {
        // An empty or unknown postStatus lists nothing, because listed() first requires the row's
        // state to equal it exactly.
        const QString state = r.field(QStringLiteral("postStatus"));
        const QString jobDate = r.field(QStringLiteral("jobdate"));
        QJsonArray records;
        for (const QJsonValue &v : table(s, applications)) {
            const QJsonObject row = v.toObject();
            if (ownedBy(row, r.field(QStringLiteral("userid"))) && listed(row, state, jobDate))
                records.append(answerRecord(s, row));
        }
        return ServiceReply::ok(records);
    });

    // One application by the id of its state: the registration, the working day
    // (states 2 and 6) or the settlement (state 3); with the comments on the job.
    service.addOperation(userJob, QStringLiteral("getRegisterJobDetail"), [](DemoService &s, const RecordedRequest &r) {
        // When several id fields are present the last one in this order wins: settlementid over
        // workid over registerid.
        QString key = QStringLiteral("registerid");
        for (const QString &k : {QStringLiteral("workid"), QStringLiteral("settlementid")}) {
            if (r.fields.contains(k))
                key = k;
        }
        const QString id = r.field(key);
        if (id.isEmpty())
            return ServiceReply::refused(QStringLiteral("缺少申请编号"));
        for (const QJsonValue &v : table(s, applications)) {
            const QJsonObject row = v.toObject();
            // The id must also belong to the requesting user; a match owned by someone else is
            // skipped and ends in the not-found refusal.
            if (text(row, key) != id || !ownedBy(row, r.field(QStringLiteral("userid"))))
                continue;
            QJsonObject record = answerRecord(s, row);
            QJsonArray comments;
            // Comments are matched by job code, so all comments on the job are listed, not only
            // those of this application.
            for (const QJsonValue &c : table(s, jobcomments)) {
                if (text(c.toObject(), QStringLiteral("jobcode")) == text(row, QStringLiteral("jobcode")))
                    comments.append(c);
            }
            record.insert(QStringLiteral("commentList"), comments);
            return ServiceReply::ok({record});
        }
        return ServiceReply::refused(QStringLiteral("未找到该申请"));
    });

    // Only an application still waiting to be hired can be withdrawn.
    service.addOperation(userJob, QStringLiteral("deleteRegisterJob"), [](DemoService &s, const RecordedRequest &r) {
        QJsonArray &rows = table(s, applications);
        // Found by registerid alone, with the first match taken.
        const int i = s.find(applications, QStringLiteral("registerid"), r.field(QStringLiteral("registerid")));
        if (i < 0)
            return ServiceReply::refused(QStringLiteral("未找到该申请"));
        // A row in any state other than "1" is refused and kept.
        if (text(rows.at(i).toObject(), QStringLiteral("state")) != QLatin1String("1"))
            return ServiceReply::refused(QStringLiteral("商家已处理该申请,不能取消"));
        rows.removeAt(i);
        return ServiceReply::ok({}, QStringLiteral("取消申请成功"));
    });

    // Signs the student in for today's working day of a hired application; once no
    // working day is left, the application waits for its settlement.
    service.addOperation(userJob, QStringLiteral("modifyWorkingDate"), [](DemoService &s, const RecordedRequest &r) {
        const QString curDate = r.field(QStringLiteral("curDate"));
        // The date sent in the request must be the demo day exactly, so a code shown on an earlier
        // day is refused.
        if (curDate != day(demoWorkToday()))
            return ServiceReply::refused(QStringLiteral("二维码已过期,请让商家出示今天的签到码"));
        QJsonArray &rows = table(s, applications);
        for (int i = 0; i < rows.size(); ++i) {
            const QJsonObject row = rows.at(i).toObject();
            if (!ownedBy(row, r.field(QStringLiteral("userid")))
                || text(row, QStringLiteral("jobcode")) != r.field(QStringLiteral("jobcode"))
                || text(row, QStringLiteral("state")) != QLatin1String("2")
                || !days(text(row, QStringLiteral("workingdate"))).contains(curDate))
                continue;
            // The day is added to signDates before the remaining-days check, so signing the last
            // open day settles the application in the same call.
            QStringList signed_ = split(text(row, QStringLiteral("signDates")));
            if (signed_.contains(curDate))
                return ServiceReply::refused(QStringLiteral("今天已经签到过了"));
            signed_ << curDate;
            QJsonObject change{{QStringLiteral("signDates"), signed_.join(QLatin1Char(','))}};
            const QStringList missed = split(text(row, QStringLiteral("missDates")));
            bool left = false;
            // A working day is still open when it is neither signed nor missed; e.g. with days A
            // and B, A signed and B being signed now, nothing is open and the state becomes "3".
            for (const QString &d : days(text(row, QStringLiteral("workingdate"))))
                left = left || (!signed_.contains(d) && !missed.contains(d));
            if (!left) {
                change.insert(QStringLiteral("state"), QStringLiteral("3"));
                // An existing settlementid is kept; a new one is only assigned the first time the
                // application reaches settlement.
                if (text(row, QStringLiteral("settlementid")).isEmpty())
                    change.insert(QStringLiteral("settlementid"), s.nextId(applications, QStringLiteral("settlementid")));
            }
            setFields(rows, i, change);
            return ServiceReply::ok({}, QStringLiteral("签到成功"));
        }
        return ServiceReply::refused(QStringLiteral("今天没有这份工作的签到"));
    });

    service.addOperation(QStringLiteral("job"), QStringLiteral("addJobComment"), [](DemoService &s, const RecordedRequest &r) {
        const QString userId = r.field(QStringLiteral("userid"));
        QJsonArray &rows = table(s, applications);
        const int i = s.find(applications, QStringLiteral("registerid"), r.field(QStringLiteral("registerid")));
        if (i < 0 || !ownedBy(rows.at(i).toObject(), userId)
            || text(rows.at(i).toObject(), QStringLiteral("jobcode")) != r.field(QStringLiteral("jobcode")))
            return ServiceReply::refused(QStringLiteral("未找到该工作"));
        // Only applications in state "4" can be commented on, and commenting moves them to state
        // "7", so each application takes one comment.
        if (text(rows.at(i).toObject(), QStringLiteral("state")) != QLatin1String("4"))
            return ServiceReply::refused(QStringLiteral("该工作现在不能评价"));
        const int level = r.field(QStringLiteral("level")).toInt();
        if (level < 1 || level > 5)
            return ServiceReply::refused(QStringLiteral("评分应为1到5星"));
        if (r.field(QStringLiteral("content")).isEmpty())
            return ServiceReply::refused(QStringLiteral("评论内容不能为空"));
        // A user missing from "students" still comments, with an empty nickname.
        const int student = s.find(QStringLiteral("students"), QStringLiteral("userid"), userId);
        QString nickname;
        if (student >= 0)
            nickname = text(s.table(QStringLiteral("students")).at(student).toObject(), QStringLiteral("nickname"));
        // Prepending keeps the newest comment first in the job's comment list.
        table(s, jobcomments)
            .prepend(QJsonObject{{QStringLiteral("jobcode"), r.field(QStringLiteral("jobcode"))},
                                 {QStringLiteral("userid"), userId},
                                 {QStringLiteral("registerid"), r.field(QStringLiteral("registerid"))},
                                 {QStringLiteral("nickname"), nickname},
                                 {QStringLiteral("logo"), QString()},
                                 {QStringLiteral("level"), QString::number(level)},
                                 {QStringLiteral("content"), r.field(QStringLiteral("content"))},
                                 {QStringLiteral("commenttime"), nowText()}});
        setFields(rows, i, {{QStringLiteral("state"), QStringLiteral("7")}});
        return ServiceReply::ok({}, QStringLiteral("评价成功"));
    });

    // The sign-in QR picture of every job the world knows.
    QSet<QString> codes;
    // The set of job codes is built once at install, from both tables; a job code that appears
    // later gets no QR operation.
    for (const QString &name : {QStringLiteral("jobs"), applications}) {
        for (const QJsonValue &v : service.table(name))
            codes.insert(text(v.toObject(), QStringLiteral("jobcode")));
    }
    // Rows without a jobcode give an empty string, which must not become an operation name.
    codes.remove(QString());
    for (const QString &code : codes) {
        service.addOperation(QStringLiteral("signInQr"), code, [code](DemoService &, const RecordedRequest &) {
            // The date is read on each request, so the picture holds "<jobcode>&" plus the current
            // demo day, which is the curDate that modifyWorkingDate accepts.
            return ServiceReply::raw(200, demoQrPng(code + QLatin1Char('&') + day(demoWorkToday())), "image/png");
        });
    }
}
