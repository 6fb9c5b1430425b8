#include "jobs/JobListVC.h"

#include "jobdetail/MSGDetailsVC.h"
#include "jobs/CJNOShopJobTableViewCell.h"
#include "jobs/JobDescriptionCell.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "platform/Scheduler.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

namespace {
const QString jobCellId = QStringLiteral("JobDescriptionCELL");
const QString emptyCellId = QStringLiteral("CJNOShopJobTableViewCell");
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
    table->registerClass<JobDescriptionCell>(jobCellId);
    table->registerClass<CJNOShopJobTableViewCell>(emptyCellId);
    table->setDataSource(this);
    Geometry::setFrame(table, 0, tableTop, Geometry::screenWidth(), Geometry::screenHeight() - tableTop);
    table->lower();
    m_tableView = table;
    m_rows.setTableView(table);

    table->setRefreshHandler([this]() { getAllJobMBSHOW(false); });
    table->setLoadMoreHandler([this]() {
        if (m_loadingFirst) {
            m_tableView->endLoadingMore();
            return;
        }
        Scheduler::after(this, loadMoreDelayMs, [this]() { loadMoreData(); });
    });
    table->reloadData();
    getAllJobMBSHOW(true);
}

void JobListVC::getAllJobMBSHOW(bool show)
{
    m_rows.clear();
    m_pageNumCJ = 2;
    m_jobParam.insert(indexPage, QStringLiteral("1"));
    if (show)
        HudNotice::showMessage(QStringLiteral("正在加载..."));
    m_loadingFirst = true;
    const JobRows::Generation asked = m_rows.generation();
    QPointer<JobListVC> self(this);
    auto done = [self, asked]() {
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
    m_jobParam.insert(indexPage, QString::number(m_pageNumCJ));
    const JobRows::Generation asked = m_rows.generation();
    const quint64 serial = ++m_loadMoreSerial;
    QPointer<JobListVC> self(this);
    auto finish = [self, serial, asked]() {
        if (self && self->m_loadMoreSerial == serial)
            self->m_tableView->endLoadingMore();
        return self && self->m_rows.isCurrent(asked);
    };
    NetworkRequestObj::JOBRequestWithURL(
        QStringLiteral("getJobByCondition"), m_jobParam,
        [self, finish](const DataModel &model) {
            if (!finish())
                return;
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
    return m_rows.isEmpty() ? 1 : m_rows.count();
}

TableViewCell *JobListVC::cellForRow(TableView *table, const IndexPath &path)
{
    if (m_rows.isEmpty() || path.row >= m_rows.count())
        return table->dequeueReusableCell(emptyCellId, path);
    auto *cell = static_cast<JobDescriptionCell *>(table->dequeueReusableCell(jobCellId, path));
    cell->setJianModel(m_rows.at(path.row));
    return cell;
}

qreal JobListVC::heightForRow(const TableView *, const IndexPath &path) const
{
    if (m_rows.isEmpty() || path.row >= m_rows.count())
        return CJNOShopJobTableViewCell::rowHeight;
    return JobDescriptionCell::rowHeight(m_rows.at(path.row));
}

void JobListVC::didSelectRow(TableView *, const IndexPath &path)
{
    if (path.row < 0 || path.row >= m_rows.count())
        return;
    const WorkJianModel &row = m_rows.at(path.row);
    auto *detail = new MSGDetailsVC;
    detail->setHidesBottomBarWhenPushed(true);
    detail->setJobCode(row.jobcode);
    detail->setDistJuli(row.xiangJu);
    prepareDetail(detail);
    pushOnward(detail);
}
