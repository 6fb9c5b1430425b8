#pragma once

#include <QJsonObject>
#include <QString>

// One followed company. Every field is the text of the reply value, nulls and
// missing values emptied.
struct EnterpriseModel
{
    QString buslogo;      // the logo's address, used as it comes
    QString AEPid;        // the follow record ("id")
    QString userid;       // the student who follows
    QString code;         // the company's code
    QString type;         // the follow record's kind
    QString busfullname;  // the company's full name

    static EnterpriseModel initWithDictionary(const QJsonObject &dict);
};
