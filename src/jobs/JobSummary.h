#pragma once


#include <QString>

// (WorkJianModel, PositionDetailsModel and WorkListModel all qualify.)

// The fields the job cell shows, read alike from the three job records (a list
// job, a job's detail, an application). Made implicitly from any of them, so the
// cell's fillers take any record.
struct JobSummary
{
    QString buslogo;
    QString jobname;
    bool isCheng = false;
    QString areaname;
    QString xiangJu;
    QString labelnames;
    QString starNum;
    QString jobstartdate;
    QString jobenddate;
    QString baoMingState;
    QString salarytype;
    QString salary;
    QString settlementtime;

    JobSummary() = default;
    template <typename Record>
    JobSummary(const Record &r)  // NOLINT: implicit on purpose
        : buslogo(r.buslogo), jobname(r.jobname), isCheng(r.isCheng), areaname(r.areaname), xiangJu(r.xiangJu),
          labelnames(r.labelnames), starNum(r.starNum), jobstartdate(r.jobstartdate), jobenddate(r.jobenddate),
          baoMingState(r.baoMingState), salarytype(r.salarytype), salary(r.salary), settlementtime(r.settlementtime)
    {
    }
};
