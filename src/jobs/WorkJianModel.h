#pragma once

#include <QJsonObject>
#include <QString>

// One job of a job list, built from a job record of the service. Every text field
// holds the record's value under the same key as text (numbers as their decimal
// text, a missing key or a null as the empty text); the derived fields are set by
// the job-row derivation (JobRows) after construction.
struct WorkJianModel
{
    QString jobcode;
    QString buslogo;         // address of the company's logo picture
    QString baoMingState;    // application-state text, "报名中" when built
    QString starNum;         // the company's rating, 0 to 5
    QString jobname;
    QString screenmsg1;      // "1": applying needs earnest money
    QString salary;
    QString salarytype;      // "1" per hour, "2" per day, "3" per piece
    QString cityname;
    QString areaname;
    QString address;
    QString caaDetail;       // cityname + areaname + address: the geocoding input
    QString xiangJu;         // distance text, "相距0.0km" when built
    QString settlementtime;  // "1" daily, "2" weekly, "3" monthly, "4" on completion
    QString applystartdate;
    QString applyenddate;
    QString labelnames;      // tags joined by ","; "无岗位说明" when the record has none
    QString jobstartdate;
    QString jobenddate;
    QString registerid;
    bool isApply = false;
    bool isCheng = false;    // the job demands earnest money

    static WorkJianModel initWithDic(const QJsonObject &dic);

    // The application-state text of the record's window and application, compared
    // with now: "报名结束" when the window's last day is past, "未开始" when it opens
    // later than now, "已报名" when the student has applied, otherwise "报名中".
    void setStateFromWindow();
};
