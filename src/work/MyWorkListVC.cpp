/*
 * Shows the applications in one state, workType, which the opener sets before pushing. viewDidLoad
 * builds the table and adds a calendar header for states 2 and 6; canshupanduan then sets the
 * title, day and request, and fetches. Each reply replaces m_rows, which is tied to the table;
 * when there are no rows a single EmptyCell row is shown. A row opens MyWorkDetailVC with a
 * callback that fetches again, and the row button rates (state 4) or signs in (state 2). Picking a
 * calendar day fetches that day, and each change in the header's size is passed back to the table.
 */
#include "work/MyWorkListVC.h"

#include "jobs/JobDescriptionCell.h"
#include "net/NetworkRequestObj.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "platform/Scheduler.h"
#include "util/HudNotice.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "work/CJCalendarView.h"
#include "work/EmptyCell.h"
#include "work/EvaluationVC.h"
#include "work/MyWorkDetailVC.h"
#include "work/QrSignIn.h"
#include "work/WorkBack.h"
#include "work/WorkStates.h"

#include <QLabel>
#include <QPointer>

namespace {
const QString jobCellId = QStringLiteral("JobDescriptionCell");
const QString emptyCellId = QStringLiteral("EmptyCell");

QString dayText(const QDate &day)
{
    // The day is written as zero-padded year-month-day, the same form getSoureForDay builds.
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}
}  // namespace

MyWorkListVC::MyWorkListVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("MyWorkListVC"));
}

void MyWorkListVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    // Parameters restart from the user id alone; canshupanduan and the calendar add the rest.
    m_requestDic = {{QStringLiteral("userid"), UIKongJian::huoquUserid()}};

    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("workListTable"));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setBackgroundColor(Qt::white);
    m_tableView->registerClass<JobDescriptionCell>(jobCellId);
    m_tableView->registerClass<EmptyCell>(emptyCellId);
    Geometry::setFrame(m_tableView, 0, 64, W, H - 64);
    // m_rows is linked to the table before the data source is set, so changes to the rows reach
    // the view.
    m_rows.setTableView(m_tableView);
    m_tableView->setDataSource(this);

    // Only states 2 and 6 get the calendar header, each with a different forward flag.
    if (workType == 2)
        setSubView(true);
    else if (workType == 6)
        setSubView(false);
    canshupanduan();
}

void MyWorkListVC::canshupanduan()
{
    // The current day is the default until a calendar day is picked.
    m_selectTime = dayText(Clock::now().date());
    m_requestDic.insert(QStringLiteral("postStatus"), QString::number(workType));
    const WorkStates::State *state = WorkStates::byCode(workType);
    m_workTitle = state ? state->title : QString();
    // jobdate is sent only for states whose days setting is not All.
    if (state && state->days != WorkStates::Days::All)
        m_requestDic.insert(QStringLiteral("jobdate"), m_selectTime);
    TopBar::add(this, m_workTitle, [this]() { returnBtn(); });
    // This reload shows the single empty row until the reply arrives.
    m_tableView->reloadData();
    getWorkInfoMsg(m_requestDic);
}

void MyWorkListVC::getWorkInfoMsg(const QMap<QString, QString> &parameters)
{
    HudNotice::showMessage(QStringLiteral("正在加载..."));
    QPointer<MyWorkListVC> self(this);
    NetworkRequestObj::USERJOBRequestWithURL(
        QStringLiteral("getRegisterJobByCondition"), parameters,
        [self](const DataModel &model) {
            HudNotice::hideHUD();
            if (!self)
                return;
            // The old rows leave the view at once, and distance answers still under
            // way for them are dropped.
            self->m_rows.clear();
            // Every row is marked with the list's state title, which the row and the detail screen
            // show.
            for (const QJsonValue &value : model.successDataAry) {
                WorkListModel record = WorkListModel::initWithDic(value.toObject());
                record.baoMingState = self->m_workTitle;
                self->m_rows.add(std::move(record));
            }
        },
        [](const QString &) {}, [](const QString &) {});
}

int MyWorkListVC::numberOfRows(const TableView *, int) const
{
    // An empty list still has one row, which holds the EmptyCell.
    return m_rows.isEmpty() ? 1 : m_rows.count();
}

TableViewCell *MyWorkListVC::cellForRow(TableView *table, const IndexPath &path)
{
    if (m_rows.isEmpty())
        return table->dequeueReusableCell(emptyCellId, path);
    auto *cell = static_cast<JobDescriptionCell *>(table->dequeueReusableCell(jobCellId, path));
    cell->setWorkListModel(m_rows.at(path.row));
    Button *button = cell->eventBtn();
    // The cell may be reused, so this screen's earlier connection is dropped first; otherwise one
    // tap would act on old rows too.
    QObject::disconnect(button, &QAbstractButton::clicked, this, nullptr);
    const WorkStates::State *state = WorkStates::byCode(workType);
    const bool shown = state && !state->rowButton.isEmpty();
    button->setVisible(shown);
    if (shown) {
        button->setTitle(state->rowButton);
        button->setObjectName(QStringLiteral("eventBtn%1").arg(path.row));
        // The index is captured when the cell is filled. eventCorresponding checks it again,
        // because a newer reply may have changed the rows.
        const int index = path.row;
        connect(button, &QAbstractButton::clicked, this, [this, index]() { eventCorresponding(index); });
    }
    return cell;
}

qreal MyWorkListVC::heightForRow(const TableView *, const IndexPath &path) const
{
    // The empty row's height is also used for any row past the current end.
    if (m_rows.isEmpty() || path.row >= m_rows.count())
        return EmptyCell::rowHeight;
    return JobDescriptionCell::rowHeight(m_rows.at(path.row));
}

void MyWorkListVC::didSelectRow(TableView *, const IndexPath &path)
{
    // A row that a newer reply has taken away does nothing.
    if (path.row < 0 || path.row >= m_rows.count())
        return;
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    const WorkListModel &record = m_rows.at(path.row);
    auto *detail = new MyWorkDetailVC;
    detail->applyJobid = record.registerid;
    detail->Title = m_workTitle;
    detail->juli = record.xiangJu;
    // The detail screen receives the day shown here, which it uses for signing in.
    detail->timeWork = m_selectTime;
    detail->postStatus = workType;
    detail->workid = record.workid;
    detail->settlementid = record.settlementid;
    QPointer<MyWorkListVC> self(this);
    // The callback fetches again with the current parameters, including any calendar day that was
    // picked.
    detail->refreshTableView([self](bool refresh) {
        if (self && refresh)
            self->getWorkInfoMsg(self->m_requestDic);
    });
    nav->pushScreen(detail, true);
}

void MyWorkListVC::eventCorresponding(int index)
{
    if (index < 0 || index >= m_rows.count())
        return;
    const WorkListModel &record = m_rows.at(index);
    // Only state 4 (rate) and state 2 (sign in) act; every other state does nothing.
    if (workType == 4) {
        NavigationController *nav = navigationController();
        if (!nav)
            return;
        auto *evaluation = new EvaluationVC;
        evaluation->jobCode = record.jobcode;
        evaluation->applyCode = record.registerid;
        nav->pushScreen(evaluation, true);
    } else if (workType == 2) {
        QPointer<MyWorkListVC> self(this);
        QrSignIn::start(this, m_selectTime, record.jobcode, [self]() {
            if (self)
                WorkBack::returnLater(self, WorkBack::delayMs);
        });
    }
}

void MyWorkListVC::returnBtn()
{
    WorkBack::returnBtn(this);
}

void MyWorkListVC::setSubView(bool forward)
{
    const qreal W = Geometry::screenWidth();
    const qreal s = Geometry::unit();
    m_headView = new QWidget;
    m_headView->setObjectName(QStringLiteral("headView"));
    m_headView->setAutoFillBackground(true);
    QPalette hp = m_headView->palette();
    hp.setColor(QPalette::Window, QColor(245, 245, 245));
    m_headView->setPalette(hp);
    // The header starts 210 × s high, and its height is set again once the calendar exists.
    Geometry::setFrame(m_headView, 0, 0, W, 210 * s);

    m_hintStrip = new QWidget(m_headView);
    m_hintStrip->setAutoFillBackground(true);
    QPalette sp = m_hintStrip->palette();
    sp.setColor(QPalette::Window, QColor(253, 246, 221));
    m_hintStrip->setPalette(sp);
    Geometry::setFrame(m_hintStrip, 0, 0, W, 40 * s);
    QLabel *hint = UIKongJian::creatLabeleText(QStringLiteral("若不能签到,请提前告知商家!"), QColor(255, 128, 0), 15);
    hint->setParent(m_hintStrip);
    Geometry::setFrame(hint, 10, 0, W - 30 * s, 40 * s);
    auto *close = new Button(m_hintStrip);
    close->setObjectName(QStringLiteral("deleteButton"));
    close->setBackgroundImageNamed(QStringLiteral("delete"));
    Geometry::setFrame(close, W - 30 * s, 10 * s, 20 * s, 20 * s);
    connect(close, &QAbstractButton::clicked, this, &MyWorkListVC::deleteButtonAction);

    // The calendar sits 50 × s down, below the 40 × s strip and a 10 × s gap, and is W / 7 + 80 ×
    // s high.
    m_dateView = new CJCalendarView(QRectF(0, 50 * s, W, W / 7 + 80 * s), forward, m_headView);
    m_dateView->changeHeightBlock = [this](qreal change) { addDateAction(change); };
    m_dateView->selectDayBlock = [this](const QDate &day) { getSoureForDay(day); };

    // QWidget bottom() is the last pixel row, so adding 1 gives the edge, plus 10 of margin. For
    // example, a top of 50 and a height of 133 give a bottom of 182 and a header of 193.
    m_headView->resize(m_headView->width(), m_dateView->geometry().bottom() + 1 + 10);
    m_tableView->setTableHeaderView(m_headView);
}

void MyWorkListVC::deleteButtonAction()
{
    if (!m_hintStrip)
        return;
    const qreal s = Geometry::unit();
    // Removing the strip takes 50 × s off the header, the strip plus its gap, and the calendar
    // moves to the top.
    m_headView->resize(m_headView->width(), m_headView->height() - qRound(50 * s));
    m_dateView->move(0, 0);
    delete m_hintStrip;
    // A null m_hintStrip makes any later close call return at once.
    m_hintStrip = nullptr;
    // The header is set again so the table picks up its new height.
    m_tableView->setTableHeaderView(m_headView);
}

void MyWorkListVC::addDateAction(qreal change)
{
    // The change is rounded once and applied to both the calendar and the header, so the two
    // heights stay in step.
    const int delta = qRound(change);
    m_dateView->resize(m_dateView->width(), m_dateView->height() + delta);
    m_headView->resize(m_headView->width(), m_headView->height() + delta);
    m_tableView->setTableHeaderView(m_headView);
    m_tableView->reloadData();
}

void MyWorkListVC::getSoureForDay(const QDate &day)
{
    // Month and day are zero-padded, so month 7 prints as "07", matching dayText.
    m_selectTime = QString::asprintf("%d-%.2d-%.2d", day.year(), day.month(), day.day());
    // Picking a day replaces jobdate and fetches at once, so the list always matches the day
    // shown.
    m_requestDic.insert(QStringLiteral("jobdate"), m_selectTime);
    getWorkInfoMsg(m_requestDic);
}
