// Job intention and recommendation operations of the demo world: table
// "jobposts" (the kinds of post, by job type) and the expected pay kept in the
// student's record ("students", shared with the account operations, whose
// "modifyStudentUserInfo" stores the chosen kinds, area and pay).
#include "DemoService.h"

#include <QJsonObject>

namespace {

// Table holding student records; getBsInfo reads the expected pay from it.
const QString students = QStringLiteral("students");

// Reads any field as text, whatever its JSON type, through QVariant: a missing key gives an empty
// string and a stored number 12 gives "12". This lets stored values be compared with request
// fields, which are QStrings.
QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

}  // namespace

void installIntentionOperations(DemoService &service)
{
    service.addOperation(QStringLiteral("job"), QStringLiteral("loadJobPostList"),
                         [](DemoService &s, const RecordedRequest &r) {
                             // An empty or absent "jobtype" disables the filter, so every post of
                             // the table is listed.
                             const QString jobtype = r.field(QStringLiteral("jobtype"));
                             QJsonArray kinds;
                             for (const QJsonValue &value : s.table(QStringLiteral("jobposts"))) {
                                 const QJsonObject post = value.toObject();
                                 if (!jobtype.isEmpty() && text(post, QStringLiteral("jobtype")) != jobtype)
                                     continue;
                                 // Only each post's id and name are sent, in the table's order.
                                 kinds.append(QJsonObject{{QStringLiteral("postid"), post.value(QStringLiteral("postid"))},
                                                          {QStringLiteral("postname"),
                                                           post.value(QStringLiteral("postname"))}});
                             }
                             return ServiceReply::ok(kinds);
                         });

    service.addOperation(QStringLiteral("studentUser"), QStringLiteral("getBsInfo"),
                         [](DemoService &s, const RecordedRequest &r) {
                             // A negative index means no student has this id.
                             const int i = s.find(students, QStringLiteral("userid"), r.field(QStringLiteral("userid")));
                             if (i < 0)
                                 return ServiceReply::refused(QStringLiteral("用户不存在"));
                             const QJsonObject student = s.table(students).at(i).toObject();
                             // The pay fields are sent as text even when stored as numbers; a
                             // student with no stored pay gets empty strings rather than missing
                             // keys.
                             return ServiceReply::ok({QJsonObject{
                                 {QStringLiteral("userid"), student.value(QStringLiteral("userid"))},
                                 {QStringLiteral("expectsalaryday"), text(student, QStringLiteral("expectsalaryday"))},
                                 {QStringLiteral("expectsalaryhour"), text(student, QStringLiteral("expectsalaryhour"))}}});
                         });
}
