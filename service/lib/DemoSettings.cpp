// Feedback and cooperation requests of the demo world: tables "feedback" and
// "cooperations", one record per request the student sends.
#include "DemoService.h"

#include <QDateTime>
#include <QJsonObject>

namespace {

// True only for a non-empty run of ASCII digits: "123" passes; "", " 123", "-1" and "1.5" fail.
bool isCode(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString now()
{
    // Local time with seconds; text in this fixed-width format sorts in time order.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

void installSettingsOperations(DemoService &service)
{
    const QString module = QStringLiteral("studentUser");

    // {"content", "userid"}: the text is kept as sent; only the empty text is refused.
    service.addOperation(module, QStringLiteral("addFeedbackInfo"), [](DemoService &s, const RecordedRequest &r) {
        const QString userId = r.field(QStringLiteral("userid"));
        // The student is checked before the content, so an unknown user is refused even when the
        // content is empty.
        if (s.find(QStringLiteral("students"), QStringLiteral("userid"), userId) < 0)
            return ServiceReply::refused(QStringLiteral("用户不存在"));
        const QString content = r.field(QStringLiteral("content"));
        if (content.isEmpty())
            return ServiceReply::refused(QStringLiteral("反馈内容不能为空"));
        // The id is one above the largest feedbackid, "10001" for the first; the record is
        // appended to the cached table, and answer writes the world afterwards.
        s.table(QStringLiteral("feedback"))
            .append(QJsonObject{{QStringLiteral("feedbackid"), s.nextId(QStringLiteral("feedback"), QStringLiteral("feedbackid"))},
                                {QStringLiteral("userid"), userId},
                                {QStringLiteral("content"), content},
                                {QStringLiteral("createtime"), now()}});
        return ServiceReply::ok({}, QStringLiteral("反馈成功"));
    });

    // {"userid", "cooperateProvince", "cooperateCity", "applyReason"}: the two region codes and a reason.
    service.addOperation(module, QStringLiteral("applyCooperation"), [](DemoService &s, const RecordedRequest &r) {
        const QString userId = r.field(QStringLiteral("userid"));
        // The checks run in a fixed order: user, then both region codes, then the reason, so a
        // request missing everything gets only the unknown-user refusal.
        if (s.find(QStringLiteral("students"), QStringLiteral("userid"), userId) < 0)
            return ServiceReply::refused(QStringLiteral("用户不存在"));
        const QString province = r.field(QStringLiteral("cooperateProvince"));
        const QString city = r.field(QStringLiteral("cooperateCity"));
        // The codes are only checked to be digits, not matched against any list of regions.
        if (!isCode(province) || !isCode(city))
            return ServiceReply::refused(QStringLiteral("请选择意向城市"));
        const QString reason = r.field(QStringLiteral("applyReason"));
        if (reason.isEmpty())
            return ServiceReply::refused(QStringLiteral("请输入申请理由"));
        // The first cooperation gets "10001"; the record is stored as sent, with the time of the
        // request.
        s.table(QStringLiteral("cooperations"))
            .append(QJsonObject{{QStringLiteral("cooperationid"),
                                 s.nextId(QStringLiteral("cooperations"), QStringLiteral("cooperationid"))},
                                {QStringLiteral("userid"), userId},
                                {QStringLiteral("cooperateProvince"), province},
                                {QStringLiteral("cooperateCity"), city},
                                {QStringLiteral("applyReason"), reason},
                                {QStringLiteral("createtime"), now()}});
        return ServiceReply::ok({}, QStringLiteral("提交成功"));
    });
}
