#pragma once

#include <QJsonObject>
#include <QString>

// One person who registered through the student's referral.
struct InvitationModel
{
    QString phoneStr;  // "telephone", as the service gives it
    QString timeStr;   // "createtime", as the service gives it

    static InvitationModel initWithDic(const QJsonObject &dic);
};
