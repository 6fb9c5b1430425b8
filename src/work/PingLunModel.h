#pragma once

#include <QJsonObject>
#include <QString>

// One comment on a job, as the application detail lists them.
struct PingLunModel
{
    QString content;      // the comment text
    QString logo;         // address of the commenter's picture
    QString nickname;     // the commenter's name
    QString level;        // the rating in stars, as text
    QString commenttime;  // when it was written, shown as received

    // Every value as text with nulls emptied; never fails.
    static PingLunModel initWithDic(const QJsonObject &dic);
};
