/*
 * Shows one company's posted jobs under two tab buttons and fills a plain table of
 * JobDescriptionCell rows from the job service. viewDidLoad builds the tabs and the table, then
 * loads the public-welfare tab. Each tab tap restyles both buttons and goes through load, which
 * sends the request for that job type with the company code. Answers are checked against
 * m_dataAry's generations, so only the tab asked last fills the rows, and m_shownTabCounted with
 * m_shownTabIsPublicWelfare keeps late answers from overwriting the shown tab's counts. A tapped
 * row pushes an MSGDetailsVC for its job code.
 */
#include "jobdetail/CumulativeHiringJobsVC.h"

#include "jobdetail/MSGDetailsVC.h"
#include "jobs/JobDescriptionCell.h"
#include "net/NetworkRequestObj.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QPointer>

namespace {
// viewDidLoad registers this identifier and cellForRow dequeues it, so the two always use the same
// value.
const QString cellIdentifier = QStringLiteral("Cell");
}

CumulativeHiringJobsVC::CumulativeHiringJobsVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CumulativeHiringJobsVC"));
}

void CumulativeHiringJobsVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("累计招聘岗位"), [this]() { returnBtn(); });
    m_dataAry.clear();

    // Each tab is half the screen wide and 40 high at y 63.5. The table begins at 104, just under
    // the tabs' bottom edge at 103.5.
    const qreal W = Geometry::screenWidth();
    auto tab = [this, W](const QString &title, const QString &name, qreal x) {
        Button *b = UIKongJian::creatBtnTitle(title, QString(), QString(), Qt::white, Look::grey120(), 15);
        b->setParent(this);
        b->setObjectName(name);
        b->setBorder(0.5, Look::lineGrey());
        Geometry::setFrame(b, x, 63.5, W / 2, 40);
        return b;
    };
    // Both titles start at zero, and load's answer rewrites them with real counts. The
    // public-welfare tab starts selected, which matches the getInfoMsg1 call at the end.
    m_publicWelfare = tab(QStringLiteral("公益岗位(0)"), QStringLiteral("publicWelfare"), 0);
    m_social = tab(QStringLiteral("社会兼职(0)"), QStringLiteral("social"), W / 2);
    setSelectedLook(m_publicWelfare, true);
    setSelectedLook(m_social, false);
    connect(m_publicWelfare, &QAbstractButton::clicked, this, &CumulativeHiringJobsVC::Click1);
    connect(m_social, &QAbstractButton::clicked, this, &CumulativeHiringJobsVC::Click3);

    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("jobsTable"));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    Geometry::setFrame(m_tableView, 0, 104, W, Geometry::screenHeight() - 104);
    m_tableView->registerClass<JobDescriptionCell>(cellIdentifier);
    m_tableView->setDataSource(this);
    m_dataAry.setTableView(m_tableView);

    getInfoMsg1();
}

void CumulativeHiringJobsVC::setSelectedLook(Button *button, bool selected)
{
    button->setBackgroundColor(selected ? Look::backgroundGrey() : QColor(Qt::white));
    button->setTitleColor(selected ? Look::accentBlue() : Look::grey120());
}

void CumulativeHiringJobsVC::Click1()
{
    HudNotice::hideHUD();
    setSelectedLook(m_publicWelfare, true);
    setSelectedLook(m_social, false);
    getInfoMsg1();
}

void CumulativeHiringJobsVC::Click3()
{
    setSelectedLook(m_social, true);
    setSelectedLook(m_publicWelfare, false);
    getInfoMsg3();
}

void CumulativeHiringJobsVC::getInfoMsg1()
{
    load(QStringLiteral("2"), QStringLiteral("公益岗位..."), true);
}

void CumulativeHiringJobsVC::getInfoMsg3()
{
    load(QStringLiteral("1"), QStringLiteral("社会兼职..."), false);
}

void CumulativeHiringJobsVC::applyWindowState(WorkJianModel &job)
{
    // Dates shorter than ten characters leave baoMingState as the record gave it. Only the end
    // date is cut to its first ten characters before comparing; the start date goes in whole. The
    // start check runs second, so when both comparisons match, "未开始" wins.
    if (job.applystartdate.size() < 10 || job.applyenddate.size() < 10)
        return;
    if (UIKongJian::compearNowTime(job.applyenddate.left(10)) == 1)
        job.baoMingState = QStringLiteral("报名结束");
    if (UIKongJian::compearNowTime(job.applystartdate) == -1)
        job.baoMingState = QStringLiteral("未开始");
}

void CumulativeHiringJobsVC::load(const QString &jobType, const QString &busyText, bool publicWelfareTab)
{
    // With no company code nothing is sent, and the titles and rows keep what they showed.
    if (m_busCode.isEmpty()) {
        HudNotice::showError(QStringLiteral("查找失败!"));
        return;
    }
    // A reply or distance answer of an earlier choice never lands among this one's rows.
    m_dataAry.supersede();
    // asked is this request's generation. The answer compares it with the current one to learn
    // whether a newer tab tap came in between.
    const JobRows::Generation asked = m_dataAry.generation();
    m_shownTabCounted = false;
    m_shownTabIsPublicWelfare = publicWelfareTab;
    HudNotice::showMessage(busyText);
    QPointer<CumulativeHiringJobsVC> self(this);
    NetworkRequestObj::JOBRequestWithURL(
        QStringLiteral("getJobByCondition"),
        {{QStringLiteral("isRecord"), QStringLiteral("1")},
         {QStringLiteral("jobtype"), jobType},
         {QStringLiteral("buscode"), m_busCode}},
        [self, asked, publicWelfareTab](const DataModel &model) {
            // The HUD is hidden before the self check, so it goes away even when the screen has
            // been destroyed.
            HudNotice::hideHUD();
            if (!self)
                return;
            const int n = model.recordCount();
            const bool current = self->m_dataAry.isCurrent(asked);
            // A late answer of an earlier tap never overwrites a count that the shown
            // tab's own answer has set (both titles for the public-welfare tab, the
            // social one for the social tab), whichever order the answers take.
            const bool counted = !current && self->m_shownTabCounted;
            // Example: tap social, and its answer sets m_shownTabCounted. A later public-welfare
            // answer from the earlier tap then has current false and counted true. Because the
            // shown tab is social, it still rewrites the public-welfare title but leaves the
            // social one.
            if (publicWelfareTab) {
                if (!(counted && self->m_shownTabIsPublicWelfare))
                    self->m_publicWelfare->setTitle(QStringLiteral("公益岗位(%1)").arg(n));
                // The company's other jobs are social ones; never fewer than none.
                const qint64 social = qMax<qint64>(0, TextValue::integerValue(self->m_allNumPeople) - n);
                // With m_allNumPeople "12" and 5 public-welfare records, the social title reads 7;
                // with "3" it reads 0.
                if (!counted)
                    self->m_social->setTitle(QStringLiteral("社会兼职(%1)").arg(social));
            } else if (!counted) {
                self->m_social->setTitle(QStringLiteral("社会兼职(%1)").arg(n));
            }
            // Stale answers stop here, after the counts, so they never touch the rows.
            if (!current)
                return;
            self->m_shownTabCounted = true;
            // Rows are cleared only when the current answer arrives, so the previous tab's rows
            // stay visible while waiting.
            self->m_dataAry.clear();
            if (n == 0) {
                UIKongJian::showMessage(QStringLiteral("当前公司未发布过此类岗位"));
                return;
            }
            for (int i = 0; i < n; ++i) {
                // Each record becomes a WorkJianModel, gets its application-state text from its
                // dates, and then joins the rows.
                WorkJianModel job = WorkJianModel::initWithDic(model.record(i));
                applyWindowState(job);
                self->m_dataAry.add(std::move(job));
            }
        },
        [](const QString &) {
            HudNotice::hideHUD();
            HudNotice::showError(QStringLiteral("获取失败!"));
        },
        [](const QString &) { HudNotice::hideHUD(); });
}

TableViewCell *CumulativeHiringJobsVC::cellForRow(TableView *table, const IndexPath &path)
{
    auto *cell = static_cast<JobDescriptionCell *>(table->dequeueReusableCell(cellIdentifier, path));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    if (path.row < m_dataAry.count())
        cell->setDetailModel(m_dataAry.at(path.row));
    return cell;
}

qreal CumulativeHiringJobsVC::heightForRow(const TableView *, const IndexPath &path) const
{
    const QString name = path.row < m_dataAry.count() ? m_dataAry.at(path.row).jobname : QString();
    // The height is the job name's wrapped height in the 16-point system font at the screen width
    // less 170, plus 96 for the rest of the cell. A row outside the data measures an empty name.
    return Geometry::textSize(name, Geometry::systemFont(16), Geometry::screenWidth() - 170).height() + 96;
}

void CumulativeHiringJobsVC::didSelectRow(TableView *, const IndexPath &path)
{
    if (path.row >= m_dataAry.count())
        return;
    const WorkJianModel &job = m_dataAry.at(path.row);
    auto *detail = new MSGDetailsVC;
    // The detail must not lead back to the company's page.
    [](auto *screen) {
        // The requires-expression is checked at compile time. The call is built in only when
        // MSGDetailsVC has a setCompanyAllow that accepts true; otherwise the lambda does nothing.
        if constexpr (requires { screen->setCompanyAllow(true); })
            screen->setCompanyAllow(true);
    }(detail);
    detail->setJobCode(job.jobcode);
    detail->setDistJuli(job.xiangJu);
    pushOnward(detail);
}

void CumulativeHiringJobsVC::returnBtn()
{
    HudNotice::hideHUD();
    // Without a navigation controller the button only hides the HUD.
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}
