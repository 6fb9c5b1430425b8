/*
 * Holds the fixed table of the five message kinds, built on first use, and a lookup by section
 * that clamps any index into range.
 */
#include "messages/MessageKinds.h"

namespace MessageKinds {

const QList<MessageKind> &all()
{
    // The lambda runs only on the first call; every later call returns the same list.
    static const QList<MessageKind> kinds = [] {
        const QString other = QStringLiteral("OtherCell");
        const QString money = QStringLiteral("MoneyCell");
        QList<MessageKind> k;
        k.append({0, QStringLiteral("关注消息"), QStringLiteral("guanzhumsg"), QStringLiteral("gzmsgNum"),
                  QStringLiteral("1"), false, other, 20, 55, true, false, QStringLiteral("FocusOnMsgVC")});
        k.append({1, QStringLiteral("申请消息"), QStringLiteral("shenqingmsg"), QStringLiteral("sqmsgNum"),
                  QStringLiteral("2"), false, other, 20, 55, false, false, QStringLiteral("ApplyForMsgVC")});
        // The money kinds use ListMoneyCell rows, and both a higher threshold and a taller minimum
        // row height.
        k.append({2, QStringLiteral("工资消息"), QStringLiteral("gongzimsg"), QStringLiteral("salarymsgNum"),
                  QStringLiteral("3"), true, money, 40, 70, true, false, QStringLiteral("WageMsgVC")});
        // Withdrawal is the only kind whose edit button hides back-to-top, and it shares the money
        // rows with wages.
        k.append({3, QStringLiteral("提现消息"), QStringLiteral("tixianmsg"), QStringLiteral("txmsgNum"),
                  QStringLiteral("4"), true, money, 40, 70, true, true, QStringLiteral("WithdeawalMsgVC")});
        // Application is the only kind with busyWhileDeleting false, so deleting application
        // messages shows no busy display.
        k.append({4, QStringLiteral("系统消息"), QStringLiteral("xitongmsg"), QStringLiteral("systemmsgNum"),
                  QStringLiteral("5"), false, other, 20, 55, true, false, QStringLiteral("SystemMsgVC")});
        return k;
    }();
    return kinds;
}

const MessageKind &at(int section)
{
    // Out-of-range sections are clamped: -1 gives the follow kind, 9 gives the system kind.
    return all().at(qBound(0, section, count - 1));
}

}  // namespace MessageKinds
