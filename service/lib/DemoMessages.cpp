// Message operations of the demo world: table "messages", one record per message
// with the recipient's "userid" and its kind "msgtype" ("1" follow, "2"
// application, "3" wage, "4" withdrawal, "5" system).
#include "DemoService.h"

#include <QJsonObject>
#include <QSet>

namespace {

// Table read and pruned by the three operations below.
const QString messages = QStringLiteral("messages");

QString text(const QJsonObject &record, const QString &key)
{
    // Numbers read as their decimal text, so msgtype 3 and "3" both give "3".
    return record.value(key).toVariant().toString();
}

}  // namespace

void installMessageOperations(DemoService &service)
{
    const QString module = QStringLiteral("studentUser");

    // The number of the student's messages of each kind.
    service.addOperation(module, QStringLiteral("getStuMsgNumDivideByType"),
                         [](DemoService &s, const RecordedRequest &r) {
        // Only an empty user id is refused; an unknown user gets five zero counts.
        const QString userId = r.field(QStringLiteral("userid"));
        if (userId.isEmpty())
            return ServiceReply::refused(QStringLiteral("用户不存在"));
        // The key order follows msgtype 1 to 5 through counts[type - 1]: msgtype "3" goes to
        // counts[2], reported as salarymsgNum.
        static const QStringList keys = {QStringLiteral("gzmsgNum"), QStringLiteral("sqmsgNum"),
                                         QStringLiteral("salarymsgNum"), QStringLiteral("txmsgNum"),
                                         QStringLiteral("systemmsgNum")};
        int counts[5] = {0, 0, 0, 0, 0};
        for (const QJsonValue &row : s.table(messages)) {
            const QJsonObject m = row.toObject();
            // toInt gives 0 for text that is not a number, so such messages fall outside 1 to 5
            // and are not counted.
            const int type = text(m, QStringLiteral("msgtype")).toInt();
            if (text(m, QStringLiteral("userid")) == userId && type >= 1 && type <= 5)
                ++counts[type - 1];
        }
        // All five keys are always present, zeros included.
        QJsonObject record;
        for (int i = 0; i < 5; ++i)
            record.insert(keys[i], counts[i]);
        return ServiceReply::ok({record});
    });

    // The student's messages of one kind, in the table's order (newest first).
    service.addOperation(module, QStringLiteral("getStudentUserMsg"), [](DemoService &s, const RecordedRequest &r) {
        const QString userId = r.field(QStringLiteral("userid"));
        // Compared as text: an empty type matches only messages whose msgtype reads as empty.
        const QString type = r.field(QStringLiteral("msgtype"));
        QJsonArray list;
        for (const QJsonValue &row : s.table(messages)) {
            const QJsonObject m = row.toObject();
            if (text(m, QStringLiteral("userid")) == userId && text(m, QStringLiteral("msgtype")) == type)
                list.append(m);
        }
        return ServiceReply::ok(list);
    });

    // Deletes the messages whose ids are listed, joined by ",".
    service.addOperation(module, QStringLiteral("deleteStudentUserMsgMulti"),
                         [](DemoService &s, const RecordedRequest &r) {
        // The set drops duplicate ids, and trimming lets " 5" match "5".
        QSet<QString> ids;
        for (const QString &id : r.field(QStringLiteral("msgids")).split(QLatin1Char(','), Qt::SkipEmptyParts))
            ids.insert(id.trimmed());
        if (ids.isEmpty())
            return ServiceReply::refused(QStringLiteral("请选择要删除的消息"));
        QJsonArray &rows = s.table(messages);
        // Walks backwards so removing a row does not shift rows still to be visited. The reply is
        // success even when no id matched.
        for (qsizetype i = rows.size() - 1; i >= 0; --i) {
            if (ids.contains(text(rows.at(i).toObject(), QStringLiteral("msgid"))))
                rows.removeAt(i);
        }
        return ServiceReply::ok({}, QStringLiteral("删除成功"));
    });
}
