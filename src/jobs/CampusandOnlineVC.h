#pragma once

#include "jobs/JobListVC.h"

// The campus jobs "校内兼职" (any city) or the online jobs "在线兼职" (the chosen
// city), page by page.
class CampusandOnlineVC final : public JobListVC
{
    Q_OBJECT

public:
    explicit CampusandOnlineVC(QWidget *parent = nullptr);

    void setTxtTitle(const QString &txtTitle) { m_txtTitle = txtTitle; }
    QString txtTitle() const { return m_txtTitle; }

protected:
    void viewDidLoad() override;
    void loadMoreRefused(const QString &msg) override;
    void prepareDetail(MSGDetailsVC *detail) override;

private:
    QString m_txtTitle;
};
