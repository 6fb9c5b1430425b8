/*
 * Shows one application's detail screen, which is built only after the service returns its record.
 * viewDidLoad derives m_state from Title, then getApplyWorkDetails sends postStatus with the id
 * that state needs. A reply with exactly one record fills m_workAllMd, m_listMd and the three date
 * lists, then calls creatTableView. The data source methods branch on m_state for the section
 * count, the rows, and each cell's content and height. The bottom button calls clickWay with the
 * state's code; its actions cancel and return through the list's refresh callback, sign in, rate,
 * or open the job.
 */
#include "work/MyWorkDetailVC.h"

#include "jobdetail/MSGDetailsVC.h"
#include "jobs/JobDescriptionCell.h"
#include "net/NetworkRequestObj.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "platform/Scheduler.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "work/EvaluationVC.h"
#include "work/QrSignIn.h"
#include "work/WorkBack.h"
#include "work/WorkPJCell.h"
#include "work/WorkStates.h"
#include "work/Workdcell.h"

#include <QFontMetricsF>
#include <QPointer>

#include <cmath>

namespace {
const QString jobCellId = QStringLiteral("JobDescriptionCell");
const QString textCellId = QStringLiteral("Workdcell");
const QString commentCellId = QStringLiteral("WorkPJCell");

// Each date takes one line, plus 14 of padding. For example, three dates with a line height of 20
// give 3 × 20 + 14 = 74.
qreal datesHeight(const QStringList &items)
{
    return items.size() * Workdcell::lineHeight() + 14;
}
}  // namespace

MyWorkDetailVC::MyWorkDetailVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("MyWorkDetailVC"));
}

void MyWorkDetailVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    // The top bar shows Title exactly as the list passed it.
    TopBar::add(this, Title, [this]() { returnBtn(); });
    // m_state must be set before the table is built, because creatTableView and every data source
    // method read it.
    yesorno();
    // Parameters restart from the user id alone; getApplyWorkDetails adds the state-specific ones.
    m_requestDic = {{QStringLiteral("userid"), UIKongJian::huoquUserid()}};
    m_refreshBack = false;
    getApplyWorkDetails();
}

void MyWorkDetailVC::yesorno()
{
    m_state = WorkStates::codeOfTitle(Title);
}

void MyWorkDetailVC::getApplyWorkDetails()
{
    // States 1, 4, 5 and 7 are looked up by registerid, states 2 and 6 by workid, and state 3 by
    // settlementid. Any other code sends only userid and postStatus.
    m_requestDic.insert(QStringLiteral("postStatus"), QString::number(postStatus));
    switch (postStatus) {
    case 1:
    case 4:
    case 5:
    case 7:
        m_requestDic.insert(QStringLiteral("registerid"), applyJobid);
        break;
    case 2:
    case 6:
        m_requestDic.insert(QStringLiteral("workid"), workid);
        break;
    case 3:
        m_requestDic.insert(QStringLiteral("settlementid"), settlementid);
        break;
    default:
        break;
    }
    QPointer<MyWorkDetailVC> self(this);
    NetworkRequestObj::USERJOBRequestWithURL(
        QStringLiteral("getRegisterJobDetail"), m_requestDic,
        [self](const DataModel &model) {
            // Only a single record is an application; none or several show nothing.
            if (!self || model.recordCount() != 1 || self->m_tableView)
                return;
            // Reaching here means the reply has exactly one record and no table exists yet, so the
            // table is built only once and later replies change nothing.
            const QJsonObject record = model.record(0);
            self->m_workAllMd = WorkAllDataModel::initWithDic(record);
            WorkListModel list = WorkListModel::initWithDic(record);
            // The distance and state title come from the list's inputs, not from the record.
            list.xiangJu = self->juli;
            list.baoMingState = self->Title;
            self->m_listMd = list;
            // Splitting an empty string gives one empty item. Each date list therefore has at
            // least one entry, and its cell at least one line.
            self->m_baomingDateAry = self->m_workAllMd->dates.split(QLatin1Char(','));
            self->m_qiaodaoDateAry = self->m_workAllMd->signDates.split(QLatin1Char(','));
            self->m_shuangyueDateAry = self->m_workAllMd->missDates.split(QLatin1Char(','));
            self->creatTableView();
        },
        [](const QString &) {}, [](const QString &) {});
}

void MyWorkDetailVC::creatTableView()
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("workDetailTable"));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setBackgroundColor(Qt::white);
    m_tableView->registerClass<JobDescriptionCell>(jobCellId);
    m_tableView->registerClass<Workdcell>(textCellId);
    m_tableView->registerClass<WorkPJCell>(commentCellId);
    // The table stops 44 above the bottom to leave room for the button. With H 667 it is 559 tall
    // and the button starts at 623.
    Geometry::setFrame(m_tableView, 0, 64, W, H - 108);

    m_bottomBtn = new Button(this);
    m_bottomBtn->setObjectName(QStringLiteral("bottomBtn"));
    m_bottomBtn->setBackgroundColor(Look::accentBlue());
    m_bottomBtn->setTitleColor(Qt::white);
    m_bottomBtn->setFont(Geometry::systemFont(16));
    Geometry::setFrame(m_bottomBtn, 0, H - 44, W, 44);
    // byCode gives no state for code 0, which hides the button.
    const WorkStates::State *state = WorkStates::byCode(m_state);
    if (state && !state->detailButton.isEmpty()) {
        m_bottomBtn->setTitle(state->detailButton);
        const int tag = state->code;
        // The state's code becomes the tag. clickWay acts only on 1, 2, 4 and 5; any other code
        // does nothing.
        connect(m_bottomBtn, &QAbstractButton::clicked, this, [this, tag]() { clickWay(tag); });
        m_bottomBtn->show();
    } else {
        m_bottomBtn->hide();
        // Without a button, the table takes the whole height below 64.
        Geometry::setFrame(m_tableView, 0, 64, W, H - 64);
    }
    // The data source is attached last, so the first layout already sees the record and m_state.
    m_tableView->setDataSource(this);
    m_tableView->show();
}

int MyWorkDetailVC::numberOfSections(const TableView *) const
{
    // States 6 and 7 add a fifth section: the missed days for state 6, the comments for state 7.
    return (m_state == 6 || m_state == 7) ? 5 : 4;
}

int MyWorkDetailVC::numberOfRows(const TableView *, int section) const
{
    switch (section) {
    case 3:
        // The contact section has one row while the applicant is not yet hired (states 1 and 5),
        // and four rows otherwise.
        return (m_state == 1 || m_state == 5) ? 1 : 4;
    case 4:
        if (m_state == 7)
            return m_workAllMd ? int(m_workAllMd->commentList.size()) : 0;
        return 1;
    default:
        return 1;
    }
}

QString MyWorkDetailVC::placeText() const
{
    // An empty or missing address shows the fixed fallback text instead.
    const QString place = m_listMd ? m_listMd->caaDetail : QString();
    return place.isEmpty() ? QStringLiteral("工作地址不限") : place;
}

QPointF MyWorkDetailVC::mapButtonOrigin() const
{
    const qreal W = Geometry::screenWidth();
    const QFont font = Geometry::systemFont(14);
    const QString place = m_listMd ? m_listMd->caaDetail : QString();
    // After the end of the text: on its first, second or a later line.
    const qreal h = std::trunc(Geometry::textSize(place, font, W - 100).height());
    // The wrapped height at W - 100 counts the lines; the unwrapped width locates the end of the
    // text.
    const qreal w = std::trunc(Geometry::textSize(place, font).width());
    // The line count is the height divided by the line spacing, rounded, and at least 1.
    const int lines = qMax(1, qRound(h / QFontMetricsF(font).lineSpacing()));
    if (lines == 1)
        return {w + 84, 12};
    if (lines == 2)
        return {w - (W - 100) + 84, 12 + Workdcell::lineHeight()};
    return {w - 2 * (W - 100) + 84, 12 + 2 * Workdcell::lineHeight()};
}

TableViewCell *MyWorkDetailVC::cellForRow(TableView *table, const IndexPath &path)
{
    if (path.section == 0) {
        // The job row's own button is hidden, because on this screen the actions belong to the
        // bottom button.
        auto *cell = static_cast<JobDescriptionCell *>(table->dequeueReusableCell(jobCellId, path));
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        if (m_listMd)
            cell->setWorkListModel(*m_listMd);
        cell->eventBtn()->hide();
        return cell;
    }
    if (path.section == 4 && m_state == 7) {
        auto *cell = static_cast<WorkPJCell *>(table->dequeueReusableCell(commentCellId, path));
        // The bounds check keeps a row past the end of the comment list empty instead of failing.
        if (m_workAllMd && path.row < m_workAllMd->commentList.size())
            cell->setModel(m_workAllMd->commentList.at(path.row));
        return cell;
    }
    auto *cell = static_cast<Workdcell *>(table->dequeueReusableCell(textCellId, path));
    // Names follow section and row, such as "workd3_2".
    cell->setObjectName(QStringLiteral("workd%1_%2").arg(path.section).arg(path.row));
    // States 1, 2, 5 and 6 show the days applied for; every other state shows the sign-in days.
    const bool beforeWork = m_state == 1 || m_state == 2 || m_state == 5 || m_state == 6;
    switch (path.section) {
    case 1:
        if (beforeWork) {
            cell->setLeftStr(QStringLiteral("报名详情:"));
            cell->setRightStr(m_workAllMd && m_workAllMd->dates.isEmpty()
                                  ? QStringLiteral("具体工作时间由商家跟您协商")
                                  : m_baomingDateAry.join(QLatin1Char('\n')));
        } else {
            cell->setLeftStr(QStringLiteral("到岗日期:"));
            cell->setRightStr(m_qiaodaoDateAry.join(QLatin1Char('\n')));
        }
        break;
    case 2: {
        cell->setLeftStr(QStringLiteral("工作地点:"));
        cell->setRightStr(placeText());
        const bool hasPlace = m_listMd && !m_listMd->caaDetail.isEmpty();
        Button *map = cell->mapButton();
        // Cells are reused, so this screen's earlier connection is dropped first. Without that,
        // one tap would call openIOSMAP once for each time the cell was filled.
        QObject::disconnect(map, &QAbstractButton::clicked, this, nullptr);
        map->setVisible(hasPlace);
        if (hasPlace) {
            const QPointF origin = mapButtonOrigin();
            Geometry::setFrame(map, origin.x(), origin.y(), 14, 16);
            // The button is raised so it stays above the cell's labels, where it can be clicked.
            map->raise();
            connect(map, &QAbstractButton::clicked, this, &MyWorkDetailVC::openIOSMAP);
        }
        break;
    }
    case 3:
        if (m_state == 1 || m_state == 5) {
            cell->setLeftStr(QStringLiteral("联系方式:"));
            cell->setRightStr(QStringLiteral("需要企业录用后才会显示"));
        } else {
            // The contact rows run in a fixed order; qBound sends any row past 3 to the email
            // line.
            static const QString captions[4] = {QStringLiteral("联  系  人:"), QStringLiteral("联系手机:"),
                                                QStringLiteral("联系电话:"), QStringLiteral("联系邮箱:")};
            QString value;
            if (m_workAllMd) {
                const QString values[4] = {m_workAllMd->contacts, m_workAllMd->contactmphone,
                                           m_workAllMd->contactphone, m_workAllMd->contactmail};
                value = values[qBound(0, path.row, 3)];
            }
            cell->setLeftStr(captions[qBound(0, path.row, 3)]);
            cell->setRightStr(UIKongJian::changeWu(value));
        }
        break;
    case 4:
        cell->setLeftStr(QStringLiteral("爽约日期:"));
        cell->setRightStr(m_shuangyueDateAry.join(QLatin1Char('\n')));
        break;
    default:
        break;
    }
    return cell;
}

qreal MyWorkDetailVC::heightForRow(const TableView *, const IndexPath &path) const
{
    const qreal W = Geometry::screenWidth();
    switch (path.section) {
    case 0:
        return m_listMd ? JobDescriptionCell::rowHeight(*m_listMd) : 0;
    case 1:
        // This uses the same state test as cellForRow, so the height matches the list that section
        // 1 shows.
        return (m_state == 1 || m_state == 2 || m_state == 5 || m_state == 6) ? datesHeight(m_baomingDateAry)
                                                                              : datesHeight(m_qiaodaoDateAry);
    case 2:
        // This uses the same width and font as mapButtonOrigin, so the button's row matches the
        // lines drawn.
        return Geometry::textSize(placeText(), Geometry::systemFont(14), W - 100).height() + 14;
    case 3:
        return 28;
    case 4:
        if (m_state == 7) {
            if (m_workAllMd && path.row < m_workAllMd->commentList.size())
                return WorkPJCell::rowHeight(m_workAllMd->commentList.at(path.row));
            return 0;
        }
        return datesHeight(m_shuangyueDateAry);
    default:
        return 0;
    }
}

void MyWorkDetailVC::clickWay(int tag)
{
    // Before the record arrives there is nothing to act on.
    if (!m_listMd)
        return;
    switch (tag) {
    case 1: {
        HudNotice::showMessage(QStringLiteral("取消申请..."));
        QPointer<MyWorkDetailVC> self(this);
        NetworkRequestObj::USERJOBRequestWithURL(
            QStringLiteral("deleteRegisterJob"), {{QStringLiteral("registerid"), m_listMd->registerid}},
            [self](const DataModel &model) {
                HudNotice::hideHUD();
                HudNotice::showSuccess(model.msg);
                if (!self)
                    return;
                // Setting m_refreshBack makes backUpRefresh tell the list to fetch again.
                self->m_refreshBack = true;
                QPointer<MyWorkDetailVC> guard(self);
                // The delayed call is tied to this screen and checks the guard again, since the
                // screen may close during the wait.
                Scheduler::after(self, WorkBack::delayMs, [guard]() {
                    if (guard)
                        guard->backUpRefresh();
                });
            },
            [](const QString &msg) {
                HudNotice::hideHUD();
                HudNotice::showError(msg);
            },
            [](const QString &) {});
        break;
    }
    case 2: {
        QPointer<MyWorkDetailVC> self(this);
        // Sign-in uses the day that was chosen in the list.
        QrSignIn::start(this, timeWork, m_listMd->jobcode, [self]() {
            if (self)
                WorkBack::returnLater(self, WorkBack::delayMs);
        });
        break;
    }
    // State 4 opens the rating screen; state 5 reopens the job with its code and distance.
    case 4:
        if (NavigationController *nav = navigationController()) {
            auto *evaluation = new EvaluationVC;
            evaluation->jobCode = m_listMd->jobcode;
            evaluation->applyCode = m_listMd->registerid;
            nav->pushScreen(evaluation, true);
        }
        break;
    case 5:
        if (NavigationController *nav = navigationController()) {
            auto *job = new MSGDetailsVC;
            job->setJobCode(m_listMd->jobcode);
            job->setDistJuli(m_listMd->xiangJu);
            nav->pushScreen(job, true);
        }
        break;
    default:
        break;
    }
}

void MyWorkDetailVC::backUpRefresh()
{
    // The list's own busy display, shown as it fetches again, stays.
    HudNotice::hideHUD();
    // The callback is optional. It receives false unless a cancel succeeded.
    if (m_yesnoRefesh)
        m_yesnoRefesh(m_refreshBack);
    // The pop comes after the callback, so the list's fetch has already started when the list
    // shows again.
    WorkBack::pop(this);
}

void MyWorkDetailVC::returnBtn()
{
    WorkBack::returnBtn(this);
}

void MyWorkDetailVC::openIOSMAP()
{
    // Nothing happens without an address, matching the button being hidden in that case.
    if (m_listMd && !m_listMd->caaDetail.isEmpty())
        UIKongJian::locationNString(m_listMd->caaDetail);
}
