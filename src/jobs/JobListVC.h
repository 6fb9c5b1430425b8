#pragma once

#include "jobs/JobRows.h"
#include "net/NetworkRequestObj.h"
#include "platform/Screen.h"
#include "platform/TableView.h"

#include <QPointer>

class MSGDetailsVC;

// A screen listing the jobs that one query finds, page by page: the standard top
// bar, the job rows (or the empty-result row), pull-to-refresh for the first page
// and load-more 0.8 s after the bottom is reached. A tapped job opens its detail.
// The category lists and the campus and online lists are made of it.
class JobListVC : public Screen, public TableViewDataSource
{
    Q_OBJECT

public:
    explicit JobListVC(QWidget *parent = nullptr);

    // The first page again, the rows emptied (the busy display when asked).
    void getAllJobMBSHOW(bool show);
    // The next page; never while the first page is on its way.
    void loadMoreData();
    void backButtonClick();

    Params &jobParam() { return m_jobParam; }
    const JobRows &rows() const { return m_rows; }
    int pageNumCJ() const { return m_pageNumCJ; }
    TableView *tableView() const { return m_tableView; }

    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    qreal heightForRow(const TableView *table, const IndexPath &path) const override;
    void didSelectRow(TableView *table, const IndexPath &path) override;

    static constexpr qint64 loadMoreDelayMs = 800;

protected:
    // Builds the top bar, the table at `tableTop` and the controls, then loads the
    // first page with the busy display.
    void setUpList(const QString &title, qreal tableTop);
    // A refused next page; the rows already shown stay.
    virtual void loadMoreRefused(const QString &msg);
    // The detail screen about to be pushed for a row.
    virtual void prepareDetail(MSGDetailsVC *detail) { Q_UNUSED(detail); }

    Params m_jobParam;
    JobRows m_rows;
    // The page the next load-more asks for: 1 until a first page has come.
    int m_pageNumCJ = 2;
    bool m_loadingFirst = false;
    quint64 m_loadMoreSerial = 0;
    QPointer<TableView> m_tableView;
};
