/*
 * Drives a paged job list. setUpList builds the table and starts the first page, getAllJobMBSHOW
 * restarts from page 1, and loadMoreData appends the page held in m_pageNumCJ. Both send the query
 * in m_jobParam with its indexPage set and hand the answer's records to m_rows, whose rows enter
 * one by one as their distance answers come. m_loadingFirst keeps load-more off while a first page
 * is pending, and the rows' generation drops the answers of a superseded query. m_loadMoreSerial
 * lets only the newest load-more stop the spinner, and the table gets its rows from JobRowCells.
 */
#include "jobs/JobListVC.h"

#include "jobdetail/MSGDetailsVC.h"
#include "jobs/JobRowCells.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "platform/Scheduler.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

namespace {
// The key of the page number in the query parameters.
const QString indexPage = QStringLiteral("indexPage");
}  // namespace

JobListVC::JobListVC(QWidget *parent) : Screen(parent) {}

void JobListVC::setUpList(const QString &title, qreal tableTop)
{
    setBackgroundColor(Look::backgroundGrey());
    TopBar::add(this, title, [this]() { backButtonClick(); });

    auto *table = new TableView(TableView::Style::Plain, this);
    table->setObjectName(QStringLiteral("jobTable"));
    table->setBackgroundColor(Look::backgroundGrey());
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    JobRowCells::registerOn(table);
    table->setDataSource(this);
    Geometry::setFrame(table, 0, tableTop, Geometry::screenWidth(), Geometry::screenHeight() - tableTop);
    // Stacks the table beneath its sibling widgets, so the top bar added before it stays above.
    table->lower();
    m_tableView = table;
    m_rows.setTableView(table);

    table->setRefreshHandler([this]() { getAllJobMBSHOW(false); });
    table->setLoadMoreHandler([this]() {
        // A next page asked for while the first page is on its way would start from the wrong
        // position, so the spinner stops at once.
        if (m_loadingFirst) {
            m_tableView->endLoadingMore();
            return;
        }
        // loadMoreData checks m_loadingFirst again, since a refresh may start during the delay.
        Scheduler::after(this, loadMoreDelayMs, [this]() { loadMoreData(); });
    });
    // The table shows the single empty-result row until records come.
    table->reloadData();
    getAllJobMBSHOW(true);
}

void JobListVC::getAllJobMBSHOW(bool show)
{
    // Starts a new generation, so the rows of any page still on its way are dropped.
    m_rows.clear();
    // Until the first page has come, the next page asked for is the first.
    m_pageNumCJ = 1;
    m_jobParam.insert(indexPage, QStringLiteral("1"));
    if (show)
        HudNotice::showMessage(QStringLiteral("正在加载..."));
    m_loadingFirst = true;
    const JobRows::Generation asked = m_rows.generation();
    QPointer<JobListVC> self(this);
    auto done = [self, asked]() {
        // False means the screen is gone or a newer refresh has cleared the rows; that newer
        // request set m_loadingFirst itself, so nothing is touched here.
        if (!self || !self->m_rows.isCurrent(asked))
            return false;
        self->m_loadingFirst = false;
        self->m_tableView->endRefreshing();
        return true;
    };
    NetworkRequestObj::JOBRequestWithURL(
        QStringLiteral("getJobByCondition"), m_jobParam,
        [self, done](const DataModel &model) {
            if (!done())
                return;
            // Page 1 has come, so the next load-more asks for page 2.
            self->m_pageNumCJ = 2;
            self->m_rows.addRecords(model.successDataAry);
            self->m_tableView->reloadLater();
        },
        [done](const QString &msg) {
            if (done())
                UIKongJian::showMessage(msg);
        },
        [done](const QString &) { done(); });
}

void JobListVC::loadMoreData()
{
    if (m_loadingFirst) {
        m_tableView->endLoadingMore();
        return;
    }
    // The generation taken just below ties this page to the current rows, so a refresh started
    // before it answers makes it drop.
    m_jobParam.insert(indexPage, QString::number(m_pageNumCJ));
    const JobRows::Generation asked = m_rows.generation();
    const quint64 serial = ++m_loadMoreSerial;
    QPointer<JobListVC> self(this);
    auto finish = [self, serial, asked]() {
        // A load-more overtaken by a newer one leaves the spinner to the newer one.
        if (self && self->m_loadMoreSerial == serial)
            self->m_tableView->endLoadingMore();
        return self && self->m_rows.isCurrent(asked);
    };
    NetworkRequestObj::JOBRequestWithURL(
        QStringLiteral("getJobByCondition"), m_jobParam,
        [self, finish](const DataModel &model) {
            if (!finish())
                return;
            // An empty page keeps m_pageNumCJ as it is: with it at 3, the next load-more asks for
            // page 3 again.
            if (model.recordCount() > 0) {
                ++self->m_pageNumCJ;
                self->m_rows.addRecords(model.successDataAry);
            }
            self->m_tableView->reloadLater();
        },
        [self, finish](const QString &msg) {
            if (finish())
                self->loadMoreRefused(msg);
        },
        [finish](const QString &) { finish(); });
}

void JobListVC::loadMoreRefused(const QString &msg)
{
    UIKongJian::showMessage(msg);
}

void JobListVC::backButtonClick()
{
    HudNotice::hideHUD();
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}

int JobListVC::numberOfRows(const TableView *, int) const
{
    return JobRowCells::rowCount(m_rows);
}

TableViewCell *JobListVC::cellForRow(TableView *table, const IndexPath &path)
{
    return JobRowCells::cellForRow(table, path, m_rows);
}

qreal JobListVC::heightForRow(const TableView *, const IndexPath &path) const
{
    return JobRowCells::heightForRow(m_rows, path.row);
}

void JobListVC::didSelectRow(TableView *, const IndexPath &path)
{
    // Null for the empty-result row, which opens nothing.
    MSGDetailsVC *detail = JobRowCells::detailFor(m_rows, path.row);
    if (!detail)
        return;
    // prepareDetail lets subclasses adjust the detail before it is pushed.
    prepareDetail(detail);
    pushOnward(detail);
}
