/*
 * Runs the apply screen for one job: a four-row table (name, dates, pay, address) above a confirm
 * button. Tapping the date row opens the date sheet with a window from dateWindow. The sheet's
 * callback stores the chosen dates, resizes the date row and reloads the table. Confirm checks
 * that a date was chosen, then sends the registration. On success the button is disabled and the
 * opener's callback gets 1, and after either result the screen pops back following a pause.
 */
#include "jobdetail/ToApplyForJobVC.h"

#include "jobdetail/SelectApplyDate.h"
#include "jobdetail/ToApplyForJobCell.h"
#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "platform/Scheduler.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QPointer>

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd");
// The pause after the success or error notice before popping back.
constexpr qint64 returnDelayMs = 1600;

QFont rowFont()
{
    return Geometry::systemFont(14);
}

// Width of the title text "岗位名称" that the rows' columns are measured from.
qreal titleWidth()
{
    return Geometry::textSize(QStringLiteral("岗位名称"), rowFont()).width();
}

QString rowIdentifier(int row)
{
    // Each row has its own reuse identifier, so a cell dequeued for the date row is never reused
    // for another row.
    return QStringLiteral("applyRow%1").arg(row);
}

}  // namespace

ToApplyForJobVC::ToApplyForJobVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("ToApplyForJobVC"));
}

QString ToApplyForJobVC::payText(const QString &salary, const QString &salarytype)
{
    // Salary types 1, 2 and 3 give per-hour, per-day and per-piece text; any other value gives an
    // empty text.
    switch (TextValue::intValue(salarytype)) {
    case 1:
        return QStringLiteral("%1元/时").arg(salary);
    case 2:
        return QStringLiteral("%1元/天").arg(salary);
    case 3:
        return QStringLiteral("%1元/单").arg(salary);
    default:
        return QString(QStringLiteral(""));
    }
}

ToApplyForJobVC::Window ToApplyForJobVC::dateWindow(const PositionDetailsModel &job, const QDateTime &now)
{
    // The first working day is today while today's start time still lies ahead.
    const QString inOneSecond = now.addSecs(1).toString(QStringLiteral("HH:mm:ss"));
    const QDate today = now.date();
    // Compares "HH:mm:ss" texts. For example, at 08:59:59 with a start of "09:00:00", the test
    // "09:00:00" < "09:00:00" fails, so the first day is tomorrow.
    const QDate firstDay = inOneSecond < job.jobstarttime ? today : today.addDays(1);

    Window window;
    if (job.jobenddate.size() >= 10 && job.jobstartdate.size() >= 10) {
        window.end = job.jobenddate.left(10);
        const QString start = job.jobstartdate.left(10);
        // A job that starts after today keeps its own start date; otherwise the window starts on
        // the first working day. The comparison is on "yyyy-MM-dd" text, which sorts in date
        // order.
        window.start = today.toString(dateFormat) < start ? start : firstDay.toString(dateFormat);
    } else {
        window.start = firstDay.toString(dateFormat);
        // Without both dates, the window ends 61 days after today.
        window.end = today.addDays(1 + 60).toString(dateFormat);
    }
    // Times shorter than hours and minutes are taken as they are.
    if (!job.jobstarttime.isEmpty() && !job.jobendtime.isEmpty())
        window.time = job.jobstarttime.left(5) + QLatin1Char('~') + job.jobendtime.left(5);
    else
        window.time = QStringLiteral("00:00~00:00");
    return window;
}

void ToApplyForJobVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("申请职位"), [this]() { returnBtn(); });
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();

    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("applyTable"));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setBackgroundColor(Qt::white);
    for (int row = 0; row < 4; ++row)
        m_tableView->registerClass<ToApplyForJobCell>(rowIdentifier(row));
    // The table fills the space between the 64-high top bar and the 46 left at the bottom for the
    // 44-high confirm button.
    Geometry::setFrame(m_tableView, 0, 64, W, H - 64 - 46);
    m_tableView->setDataSource(this);
    m_tableView->show();

    m_sureBtn = UIKongJian::creatBtnTitle(QStringLiteral("确定申请"), QString(), QStringLiteral("btnhighLightImg"),
                                          Look::accentBlue(), Qt::white, 16);
    m_sureBtn->setParent(this);
    m_sureBtn->setObjectName(QStringLiteral("sureBtn"));
    Geometry::setFrame(m_sureBtn, 0, H - 44, W, 44);
    connect(m_sureBtn, &QAbstractButton::clicked, this, &ToApplyForJobVC::quedingShenQing);
    m_sureBtn->show();

    m_tableView->reloadData();
}

int ToApplyForJobVC::numberOfRows(const TableView *, int) const
{
    // The row count is fixed at four, matching the four registered identifiers.
    return 4;
}

qreal ToApplyForJobVC::heightForRow(const TableView *, const IndexPath &path) const
{
    const qreal W = Geometry::screenWidth();
    // Value text wraps at the screen width minus the title width and 23 more.
    const qreal wrap = W - (titleWidth() + 23);
    switch (path.row) {
    case 0:
        // The wrapped name height plus 36 of padding.
        return Geometry::textSize(m_positionModel.jobname, rowFont(), wrap).height() + 36;
    case 1:
        // The date row's height comes from choiceMade.
        return m_riqiHeight;
    case 2:
        return 53;
    default:
        // An address under two characters, including an empty one (shown as "任意地点"), keeps the
        // fixed height of 53.
        if (m_positionModel.address.size() < 2)
            return 53;
        return Geometry::textSize(m_positionModel.address, rowFont(), wrap).height() + 36;
    }
}

TableViewCell *ToApplyForJobVC::cellForRow(TableView *table, const IndexPath &path)
{
    // If no cell is returned, the row gets nothing.
    auto *cell = static_cast<ToApplyForJobCell *>(table->dequeueReusableCell(rowIdentifier(path.row), path));
    if (!cell)
        return nullptr;
    switch (path.row) {
    case 0:
        cell->leftLab()->setText(QStringLiteral("岗位名称:"));
        cell->rightLab()->setText(m_positionModel.jobname);
        break;
    case 1:
        cell->leftLab()->setText(QStringLiteral("选择日期:"));
        cell->rightLab()->setText(QString());
        fillDateRow(cell);
        break;
    case 2:
        cell->leftLab()->setText(QStringLiteral("工资标准:"));
        cell->rightLab()->setText(payText(m_positionModel.salary, m_positionModel.salarytype));
        break;
    default:
        cell->leftLab()->setText(QStringLiteral("工作地址:"));
        cell->rightLab()->setText(m_positionModel.address.isEmpty() ? QStringLiteral("任意地点")
                                                                    : m_positionModel.address);
        break;
    }
    // Lays the cell out again because the value's height depends on its new text.
    cell->refreshLayout();
    return cell;
}

void ToApplyForJobVC::fillDateRow(TableViewCell *cell)
{
    const qreal W = Geometry::screenWidth();
    const qreal M = titleWidth();
    const qreal h = m_riqiHeight;
    QWidget *content = cell->contentView();
    // A reused cell still carries the previous date box and count, so they are deleted first. When
    // none exists, findChild gives null and the delete does nothing.
    delete content->findChild<QWidget *>(QStringLiteral("chooseTimeView"));
    delete content->findChild<QLabel *>(QStringLiteral("allTimeDay"));

    auto *box = new QWidget(content);
    box->setObjectName(QStringLiteral("chooseTimeView"));
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // The box has a border only while no date is chosen, framing the hint text.
    const bool nothingChosen = m_labAry.isEmpty();
    box->setStyleSheet(nothingChosen
                           ? QStringLiteral("#chooseTimeView { border: 1px solid rgb(120,120,120); border-radius: 8px; }")
                           : QStringLiteral("#chooseTimeView { border-radius: 8px; }"));
    // The box spans from 20 past the title column to 75 from the right edge, which leaves room for
    // the count label.
    Geometry::setFrame(box, M + 20, 8, W - 75 - (M + 20), h - 16);

    QLabel *hint = UIKongJian::creatLabeleText(m_chooseStr, Look::grey80(), 14);
    hint->setParent(box);
    hint->setObjectName(QStringLiteral("chooseTime"));
    Geometry::setFrame(hint, 0, 0, W - 75 - (M + 20), h - 16);
    if (!m_labAry.isEmpty())
        UIKongJian::ShowLabView(m_labAry, box, float(W - (M + 95)));
    box->show();

    // m_dayAll has the form "共N天". mid drops its first and last characters to get N (for example
    // "12"), and right(1) gives "天". Both are escaped because the label is rich text.
    const QString number = m_dayAll.mid(1, m_dayAll.size() - 2);
    QLabel *count = UIKongJian::creatLabeleText(QString(), Look::textGrey(), 14);
    count->setParent(content);
    count->setObjectName(QStringLiteral("allTimeDay"));
    count->setTextFormat(Qt::RichText);
    count->setText(QStringLiteral("共<span style=\"color: rgb(23,178,235);\">%1</span>%2")
                       .arg(number.toHtmlEscaped(), m_dayAll.right(1).toHtmlEscaped()));
    count->setAlignment(Qt::AlignCenter);
    count->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // A label 65 wide reaching 5 past the cell's edge centres the count 27.5 from
    // that edge; a label that ends at the edge centres it there as well.
    Geometry::setFrame(count, W - 55, (h - 20) / 2, 55, 20);
    count->show();
}

void ToApplyForJobVC::didSelectRow(TableView *, const IndexPath &path)
{
    if (path.row == 1)
        openDateSheet();
}

void ToApplyForJobVC::openDateSheet()
{
    // The window is worked out again from the current time each time the sheet opens.
    const Window window = dateWindow(m_positionModel, Clock::now());
    QPointer<ToApplyForJobVC> self(this);
    // Continuity comes from the job's flag. The last chosen string goes back to the sheet as its
    // yiXuan argument.
    m_sheet = SelectApplyDate::showView(this, TextValue::boolValue(m_positionModel.jobcontinuous), window.start,
                                        window.end, window.time, m_upDateStr, [self](const QString &dates) {
                                            if (self)
                                                self->choiceMade(dates);
                                        });
}

void ToApplyForJobVC::choiceMade(const QString &dates)
{
    // Each comma-separated entry is one chosen day and becomes one tag.
    m_labAry = dates.split(QLatin1Char(','));
    m_dayAll = QStringLiteral("共%1天").arg(m_labAry.size());
    m_upDateStr = dates;
    m_chooseStr = QStringLiteral("");
    // The date row grows with the tags laid out in the date box.
    QWidget probe;
    // A throwaway widget lets ShowLabView report the tags' height without showing them. 25 is
    // added on top of that height, and the box keeps 8 above and 8 below inside the row.
    m_riqiHeight = UIKongJian::ShowLabView(
                       m_labAry, &probe, float(Geometry::screenWidth() - (titleWidth() + 95))) + 25;
    m_tableView->reloadData();
}

void ToApplyForJobVC::quedingShenQing()
{
    // If the guard tests false, the tap stops here.
    const SendGuard guard(m_sureBtn);
    if (!guard)
        return;
    // A string of nine characters or fewer cannot hold even one "yyyy-MM-dd" date, so it counts as
    // no choice.
    if (m_upDateStr.size() <= 9) {
        UIKongJian::showMessage(QStringLiteral("请选择工作日期!"));
        return;
    }
    baoming();
}

void ToApplyForJobVC::baoming()
{
    HudNotice::showMessage(QStringLiteral("正在报名..."));
    QPointer<ToApplyForJobVC> self(this);
    // The opener hears of a registration even when this screen has gone meanwhile.
    const ApplyResult result = m_applyJobSucess;
    NetworkRequestObj::USERJOBRequestWithURL(
        QStringLiteral("registerJob"),
        {{QStringLiteral("userid"), UIKongJian::huoquUserid()},
         {QStringLiteral("jobcode"), m_positionModel.jobcode},
         {QStringLiteral("dates"), m_upDateStr}},
        [self, result](const DataModel &) {
            // The success notice shows even if the screen has gone.
            HudNotice::showSuccess(QStringLiteral("报名成功!"));
            if (self) {
                self->m_sureBtn->setTitle(QStringLiteral("已报名"));
                self->m_sureBtn->setEnabled(false);
                // The rows stop taking taps, so the date sheet can no longer open after
                // registering.
                self->m_tableView->setAttribute(Qt::WA_TransparentForMouseEvents, true);
                self->m_tableView->reloadData();
            }
            // The opener's callback, if one was set, gets 1.
            if (result)
                result(1);
            // The send lasts until the screen has gone back.
            if (self)
                Scheduler::after(self, returnDelayMs, [self, sending = SendGuard::current()]() {
                    if (self)
                        self->returnBtn();
                });
        },
        [self](const QString &msg) {
            // On error nothing happens if the screen is gone. Otherwise the message shows and the
            // screen returns after the same pause.
            if (!self)
                return;
            HudNotice::showError(msg);
            Scheduler::after(self, returnDelayMs, [self, sending = SendGuard::current()]() {
                if (self)
                    self->returnBtn();
            });
        },
        [](const QString &) {});
}

void ToApplyForJobVC::returnBtn()
{
    // Hides any notice, then pops with animation if the screen sits in a navigation stack.
    HudNotice::hideHUD();
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}
