#pragma once

#include <QJsonObject>
#include <QString>

// A compact record of a followed job. Every field is the text of the reply value,
// nulls and missing values emptied; XiangJu (the distance text) is set by whoever
// builds the row.
struct PositionModel
{
    QString msgid;         // the follow record ("id")
    QString jobname;
    QString provinceName;
    QString cityName;
    QString areaName;
    QString salary;        // yuan
    QString salarytype;    // "1" per hour, "2" per day, "3" per piece
    QString jobstartdate;  // "yyyy-MM-dd"
    QString jobenddate;
    QString userid;
    QString code;          // the job's code
    QString type;          // the follow record's kind
    QString XiangJu;

    static PositionModel initWithDictionary(const QJsonObject &dict);
};
