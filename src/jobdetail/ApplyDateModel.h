#pragma once

#include <QMap>
#include <QString>

// One day offered in the working-date sheet.
struct ApplyDateModel
{
    QString strdate;   // "5月3日"
    QString strweek;   // "周二"
    QString strtime;   // the job's time span, "09:00~18:00"
    QString datetime;  // the value returned for the day: "2016-05-03 09:00~18:00"
    QString isSelect = QStringLiteral("0");  // "1" chosen, "0" not

    // From the keys "strdate", "strweek", "strtime" and "datetime"; not chosen.
    static ApplyDateModel initWithDictionary(const QMap<QString, QString> &dict);

    bool chosen() const { return isSelect == QLatin1String("1"); }
};
