// Account operations of the demo world: table "students".
#include "DemoService.h"

#include <QJsonObject>

void installAccountOperations(DemoService &service)
{
    service.addOperation(QStringLiteral("studentUser"), QStringLiteral("login"),
                         [](DemoService &s, const RecordedRequest &r) {
        const int i = s.find(QStringLiteral("students"), QStringLiteral("telephone"), r.field(QStringLiteral("telephone")));
        if (i < 0)
            return ServiceReply::refused(QStringLiteral("该手机号尚未注册"));
        const QJsonObject student = s.table(QStringLiteral("students")).at(i).toObject();
        if (student.value(QStringLiteral("password")).toString() != r.field(QStringLiteral("password")))
            return ServiceReply::refused(QStringLiteral("密码错误"));
        return ServiceReply::ok({QJsonObject{{QStringLiteral("userid"), student.value(QStringLiteral("userid"))},
                                             {QStringLiteral("telephone"), student.value(QStringLiteral("telephone"))},
                                             {QStringLiteral("password"), student.value(QStringLiteral("password"))}}},
                                QStringLiteral("登录成功"));
    });
}
