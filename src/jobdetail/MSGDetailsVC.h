#pragma once

#include "platform/Screen.h"

// The job detail screen "职位详情" for one job code.
class MSGDetailsVC final : public Screen
{
    Q_OBJECT

public:
    explicit MSGDetailsVC(QWidget *parent = nullptr);

    void setJobCode(const QString &jobCode) { m_jobCode = jobCode; }
    QString jobCode() const { return m_jobCode; }
    // The distance text shown for the job.
    void setDistJuli(const QString &distJuli) { m_distJuli = distJuli; }
    QString distJuli() const { return m_distJuli; }

    void returnBtn();

protected:
    void viewDidLoad() override;

private:
    QString m_jobCode;
    QString m_distJuli;
};
