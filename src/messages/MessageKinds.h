#pragma once

#include <QList>
#include <QString>

// The five kinds of messages, in the order the message centre lists them. The
// section is also the kind's local file kind (WriteAllMsg); the service's
// msgtype is one more.
struct MessageKind
{
    int section = 0;
    QString title;             // the centre's row and the list's title
    QString icon;              // the centre's row
    QString countKey;          // the kind's count in the counts reply
    QString msgtype;           // the service's kind, "1" to "5"
    bool moneyRow = false;     // ListMoneyCell rows (with the amount) instead of ListOtherCell
    QString reuseIdentifier;   // of the list's rows
    qreal heightThreshold = 20;  // a text lower than this gets the minimum row height
    qreal minimumHeight = 55;
    bool busyWhileDeleting = true;  // the busy display "正在删除..." while a delete runs
    bool editHidesZhiDing = false;  // the edit button first hides the back-to-top button
    QString screenName;        // the list screen's class name
};

namespace MessageKinds {

inline constexpr int count = 5;

// Kind 0 to 4 (follow, application, wage, withdrawal, system).
const MessageKind &at(int section);
const QList<MessageKind> &all();

}  // namespace MessageKinds
