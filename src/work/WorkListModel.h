#pragma once

#include <QJsonObject>
#include <QString>

// One application of the Work tab's lists (and the head of an application's
// detail): the job's fields plus the ids of the registration, the working day and
// the settlement. Texts as the reply holds them, nulls and missing keys empty.
struct WorkListModel
{
    bool isCheng = false;    // the job demands earnest money
    QString jobcode;
    QString buslogo;
    QString baoMingState;    // "报名中" when read; the lists set the state's title
    QString starNum;
    QString jobname;
    QString screenmsg1;
    QString salary;
    QString salarytype;      // "1" per hour, "2" per day, "3" per order
    QString cityname;
    QString areaname;
    QString address;
    QString caaDetail;       // cityname + areaname + address
    QString xiangJu;         // "相距0.0km" when read; the lists set the distance text
    QString settlementtime;  // "1" daily, "2" weekly, "3" monthly, "4" on completion
    QString applystartdate;
    QString applyenddate;
    QString labelnames;      // tags joined by ","
    QString jobstartdate;
    QString jobenddate;
    QString registerid;
    QString workid;
    QString settlementid;

    static WorkListModel initWithDic(const QJsonObject &dic);
};
