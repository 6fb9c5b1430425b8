#pragma once

#include "jobs/JobRows.h"
#include "platform/Screen.h"
#include "platform/TableView.h"

class Button;

// "累计招聘岗位": the jobs one company has posted, in two tabs, public-welfare jobs
// (job type "2") and social part-time jobs (job type "1"), each tab's title with
// its number of jobs. A tapped job opens its detail.
class CumulativeHiringJobsVC final : public Screen, public TableViewDataSource
{
    Q_OBJECT

public:
    explicit CumulativeHiringJobsVC(QWidget *parent = nullptr);

    void setBusCode(const QString &code) { m_busCode = code; }
    QString busCode() const { return m_busCode; }
    // The company's number of posted jobs, as decimal text.
    void setAllNumPeople(const QString &count) { m_allNumPeople = count; }
    QString allNumPeople() const { return m_allNumPeople; }

    const JobRows &dataAry() const { return m_dataAry; }
    TableView *tableView() const { return m_tableView; }
    Button *publicWelfare() const { return m_publicWelfare; }
    Button *social() const { return m_social; }

    // The tabs' actions: select the tab and load it.
    void Click1();
    void Click3();
    // Load the public-welfare tab and the social tab.
    void getInfoMsg1();
    void getInfoMsg3();
    void returnBtn();

    // The application-state text of a posted job from its window.
    static void applyWindowState(WorkJianModel &job);

    // TableViewDataSource
    int numberOfRows(const TableView *table, int section) const override { return m_dataAry.count(); }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    qreal heightForRow(const TableView *table, const IndexPath &path) const override;
    void didSelectRow(TableView *table, const IndexPath &path) override;

protected:
    void viewDidLoad() override;

private:
    void load(const QString &jobType, const QString &busyText, bool publicWelfareTab);
    void setSelectedLook(Button *button, bool selected);

    QString m_busCode;
    QString m_allNumPeople;
    JobRows m_dataAry;
    // The tab asked last, and whether its own answer has set the titles' counts.
    bool m_shownTabIsPublicWelfare = true;
    bool m_shownTabCounted = false;
    TableView *m_tableView = nullptr;
    Button *m_publicWelfare = nullptr;
    Button *m_social = nullptr;
};
