#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// One job's full record from the job-detail reply. Texts as the reply holds them
// (numbers as their decimal text, nulls and missing keys empty), three flags, one
// integer and the list of description pictures; the address is derived.
struct PositionDetailsModel
{
    bool isEmploy = false;          // the student has been hired for the job
    bool isApply = false;           // the student has applied
    bool isCheng = false;           // the job demands earnest money
    QString screenmsg1;             // "1": applying needs the earnest-money test
    QString recruitboy;
    QString screenmsg2;
    QString screenmsg3;
    QString jobname;
    QString areaname;
    QString joblocalatwill;
    QString salarytype;             // "1" per hour, "2" per day, "3" per order
    QString foreignid;              // -1: otherforeign names the language; 1 and above: foreignname
    QString otherforeign;
    QString applystartdate;
    QString city;
    QString jobcontinuous;          // "1": the working days must be consecutive
    QString contacts;
    QString jobtype;
    QString salary;
    QString commission;
    QString degreename;
    QString recruitall;
    QString foreignname;
    QString provice;
    QString jobstarttime;
    QString settlementtime;         // "1" daily, "2" weekly, "3" monthly, "4" on completion
    QString foreignlevel;           // "1" greetings, "2" work, "3" academic
    QString degreeid;
    QString contactphone;
    QString jobdemands;
    QString postid;
    QString other;
    QString contactmphone;
    QString provicename;
    QString jobstartdate;
    QString createtime;
    QString area;
    QString buscode;
    QString recruitgirl;
    QString contactphoneph;
    QString contactmail;
    QString basicsalary;
    QString jobstate;               // with a jobenddate: applying chooses working dates
    QString applyenddate;
    QString settlementtype;         // "1" settled online, anything else offline
    QString releaseallcity;
    QString jobenddate;
    QString failurereason;
    QString jobdescription;
    QStringList jobdescriptionImg;  // the paths under "imgs", split at ","
    QString address;                // cityname + areaname + the record's address
    QString jobweekend;
    QString joblabelids;
    QString cityname;
    QString jobendtime;
    QString jobcode;
    QString focusId;
    QString isFocus;                // read as a flag: the student follows the job
    QString publisher;
    QString labelnames;             // tags joined by ","; "无岗位说明" when none
    QString xiangJu;                // distance text, set by the detail screen
    int bustype = 0;                // 2: the detail offers no company page
    QString busfullname;
    QString buslogo;                // full address of the company's logo picture
    QString starNum;
    QString baoMingState;           // application-state text, "报名中" when built

    static PositionDetailsModel initWithDictionnary(const QJsonObject &dic);
};
