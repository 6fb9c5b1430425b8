// Verification, job customisation, free time and health certificate operations of
// the demo world. The preferences live in the student's record (table "students"),
// where modifyStudentUserInfo and uploadImages put them.
#include "DemoService.h"

#include <QJsonObject>

namespace {

QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

}  // namespace

void installCustomOperations(DemoService &service)
{
    const QString module = QStringLiteral("studentUser");

    // The student's job preferences as one record; picture addresses on the
    // service's host are sent in full.
    service.addOperation(module, QStringLiteral("getPostCustomInfo"), [](DemoService &s, const RecordedRequest &r) {
        const int i = s.find(QStringLiteral("students"), QStringLiteral("userid"), r.field(QStringLiteral("userid")));
        if (i < 0)
            return ServiceReply::refused(QStringLiteral("用户不存在"));
        const QJsonObject student = s.table(QStringLiteral("students")).at(i).toObject();
        QJsonObject custom{{QStringLiteral("userid"), text(student, QStringLiteral("userid"))}};
        for (const char *key : {"freetime", "healthcard", "jobintension", "xzarea", "distarea"})
            custom.insert(QLatin1String(key), text(student, QLatin1String(key)));
        const QString card = text(student, QStringLiteral("healthcard"));
        if (card.startsWith(QLatin1Char('/')))
            custom.insert(QStringLiteral("healthcard"), s.baseUrl() + card);
        return ServiceReply::ok({custom});
    });
}
