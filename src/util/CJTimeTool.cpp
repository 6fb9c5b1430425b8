/*
 * Turns a date text into a QDateTime and orders it against Clock::now(). A 16-character
 * "yyyy-MM-dd HH:mm" text is long enough to skip the padding, then fails the seconds format and so
 * gives 0.
 */
#include "util/CJTimeTool.h"

#include "platform/Scheduler.h"

#include <QDateTime>

int CJTimeTool::compareDate(const QString &date) const
{
    QString text = date;
    if (text.size() < 14)
        text += QStringLiteral(" 00:00:00");
    const QDateTime moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid())
        return 0;
    const QDateTime now = Clock::now();
    if (moment < now)
        return 1;
    if (moment > now)
        return -1;
    return 0;
}
