#pragma once

#include <QJsonObject>
#include <QString>

// One message of any kind, from the service or from the kind's local copy. Every
// value is kept as text; a missing key, a null, "<null>" and "(null)" are empty.
struct ListMoneyModel
{
    QString msgcontent;        // "msgcontent": the message text
    QString timerStr;          // "msgtime": the time as the service formats it
    bool isSelected = false;   // the mark in edit mode
    QString mesageid;          // "msgid"
    QString jobcode;           // "jobcode"
    QString buscode;           // "buscode"
    QString userId;            // "userid"
    QString jine;              // "jine": the amount, shown as sent
    QString msgtype;           // "msgtype": "1" to "5"
    QString transaction_num;   // "transaction_num"

    static ListMoneyModel initWithDictionary(const QJsonObject &dictionary);
};
