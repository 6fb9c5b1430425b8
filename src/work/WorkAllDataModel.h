#pragma once

#include "work/PingLunModel.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The full application of the detail screen: the job, the days applied for, signed
// in and missed, the employer's contact and the comments on the job. Every value
// is read as text with nulls emptied, so no field is ever null.
struct WorkAllDataModel
{
    QString jobcode;
    QString buslogo;
    QString starNum;
    QString jobname;
    QString salary;
    QString salarytype;
    QString provincename;
    QString areaname;
    QString address;
    QString jobstartdate;
    QString jobenddate;
    QString screenmsg1;
    QString state;
    QString employstate;
    QString labelnames;
    QString registerid;
    QString province;
    QString updatetime;
    QString registertime;
    QString userid;
    QString applydate;
    QString provice;      // a key of its own beside "province"
    QString signDates;    // days signed in, joined by ","
    QString missDates;    // days missed, joined by ","
    QString createtime;
    QString buscode;
    QString area;
    QString dates;        // days applied for, joined by ","
    QString contacts;
    QString contactphone;
    QString contactmphone;
    QString contactmail;
    QList<PingLunModel> commentList;  // in reply order

    static WorkAllDataModel initWithDic(const QJsonObject &dic);
};
