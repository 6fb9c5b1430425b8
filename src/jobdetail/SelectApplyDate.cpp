/*
 * Shows a bottom sheet that lists every calendar day from a start date to an end date at one fixed
 * time. The student ticks days one by one or all at once, and the chosen day-time texts are handed
 * to a callback joined by commas. showView parents the sheet to a widget, stores the inputs,
 * builds the panel and rows, then slides the panel up while darkening the veil. Cancel, a tap
 * outside and a successful confirm all go through removeSelfAction. It runs once, guarded by
 * m_closing, slides the panel back and deletes the sheet, and the handlers do nothing once closing
 * has begun.
 */
#include "jobdetail/SelectApplyDate.h"

#include "jobdetail/ApplyDateCell.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace {

// Start and end texts that do not match this format parse as invalid dates, and then no rows are
// built.
const QString dateFormat = QStringLiteral("yyyy-MM-dd");

// Weekday names by the day of the week (Qt counts Monday as 1, Sunday as 7).
QString weekName(int dayOfWeek)
{
    static const QStringList names{QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"),
                                   QStringLiteral("周四"), QStringLiteral("周五"), QStringLiteral("周六"),
                                   QStringLiteral("周日")};
    // A value outside 1 to 7 gives an empty name.
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? names.at(dayOfWeek - 1) : QString();
}

// A panel that paints its own colour (it is animated, see TransformEffect's note).
class Panel final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Look::accentBlue());
    }
};

}  // namespace

SelectApplyDate::SelectApplyDate(QWidget *parent) : SheetVeil(parent)
{
    setObjectName(QStringLiteral("SelectApplyDate"));
    // The veil starts fully transparent; showSelfAction raises its alpha to about 30%.
    setColor(QColor(0, 0, 0, 0));
    connect(this, &SheetVeil::tappedOutside, this, &SelectApplyDate::removeSelfAction);
}

SelectApplyDate *SelectApplyDate::showView(QWidget *view, bool lianxu, const QString &startDate,
                                           const QString &endDate, const QString &time, const QString &yiXuan,
                                           SelectBlock andSelectBlock)
{
    auto *sheet = new SelectApplyDate(view);
    sheet->setGeometry(view->rect());
    // The inputs must be stored before setSubViews, because building the rows and the title reads
    // them.
    sheet->m_selectBlock = std::move(andSelectBlock);
    sheet->m_startDate = startDate;
    sheet->m_endDate = endDate;
    sheet->m_time = time;
    sheet->m_yiXuanStr = yiXuan;
    sheet->m_lianxu = lianxu;
    sheet->setSubViews();
    sheet->show();
    sheet->raise();
    sheet->showSelfAction();
    return sheet;
}

void SelectApplyDate::setSubViews()
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    const qreal half = H / 2;
    // The panel starts just below the sheet's visible area; the animations move its top between
    // m_panelTop and m_panelTop − half.
    m_panelTop = height();

    m_bgView = new Panel(this);
    m_bgView->setObjectName(QStringLiteral("bgView"));
    Geometry::setFrame(m_bgView, 0, m_panelTop, W, half);
    auto *shadow = new QGraphicsDropShadowEffect(m_bgView);
    shadow->setColor(QColor(0, 0, 0, 77));
    shadow->setOffset(0, -1);
    shadow->setBlurRadius(3);
    m_bgView->setGraphicsEffect(shadow);
    setPanel(m_bgView);

    QLabel *title = UIKongJian::creatLabeleText(m_time, Qt::white, 14);
    title->setParent(m_bgView);
    title->setObjectName(QStringLiteral("timeTitle"));
    // Plain text, so the time string is shown literally and never read as markup.
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    Geometry::setFrame(title, 80, 10, W - 160, 20);

    auto addButton = [this](const QString &text, const QString &name, const QRectF &frame) {
        Button *b = UIKongJian::creatBtnTitle(text, QString(), QString(), Qt::transparent, Qt::white, 14);
        b->setParent(m_bgView);
        b->setObjectName(name);
        Geometry::setFrame(b, frame);
        return b;
    };
    Button *cancel = addButton(QStringLiteral("取消"), QStringLiteral("cancelBtn"), QRectF(0, 0, 66, 40));
    connect(cancel, &QAbstractButton::clicked, this, &SelectApplyDate::removeSelfAction);
    Button *sure = addButton(QStringLiteral("确定"), QStringLiteral("sureBtn"), QRectF(W - 66, 0, 66, 40));
    connect(sure, &QAbstractButton::clicked, this, &SelectApplyDate::huiDiao);

    m_tableView = new TableView(TableView::Style::Plain, m_bgView);
    m_tableView->setObjectName(QStringLiteral("dateTable"));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setRowHeight(60);
    // Each created cell reports its button taps to isChoose, which toggles that row by its index.
    m_tableView->registerCell(QString::fromLatin1(ApplyDateCell::identifier), [this]() {
        auto *cell = new ApplyDateCell;
        connect(cell, &ApplyDateCell::buttonTapped, this, &SelectApplyDate::isChoose);
        return cell;
    });
    // The table fills the space between the title row, which ends at 40, and the select-all bar,
    // which starts at half − 40.
    Geometry::setFrame(m_tableView, 0, 41, W, half - 83);

    m_chooseAll = UIKongJian::creatBtnTitle(QStringLiteral("全选"), QString(), QStringLiteral("btnhighLightImg"),
                                            Look::accentBlue(), Qt::white, 14);
    m_chooseAll->setParent(m_bgView);
    m_chooseAll->setObjectName(QStringLiteral("chooseAll"));
    Geometry::setFrame(m_chooseAll, 0, half - 40, W, 40);
    connect(m_chooseAll, &QAbstractButton::clicked, this, &SelectApplyDate::chooseAll);

    // This must run after m_chooseAll exists, because it may mark it selected, and before the
    // first reload, so the table sees the full list.
    addDateArrayObject();
    m_tableView->setDataSource(this);
    m_tableView->reloadData();
}

void SelectApplyDate::addDateArrayObject()
{
    const QDate start = QDate::fromString(m_startDate, dateFormat);
    const QDate end = QDate::fromString(m_endDate, dateFormat);
    // An empty earlier text splits into one empty entry, which never matches a row.
    const QStringList earlier = m_yiXuanStr.split(QLatin1Char(','));
    // Days are stepped as calendar days, so a day that is not 24 hours long (a
    // change of daylight-saving time) neither skips nor repeats a date.
    if (start.isValid() && end.isValid()) {
        // The loop is inclusive of the end date; an end before the start gives no rows.
        for (QDate day = start; day <= end; day = day.addDays(1)) {
            // Month and day are padded to two digits (3 becomes 03), then a space and the time
            // follow. This is the text matched against earlier choices and returned to the
            // callback.
            const QString datetime = QStringLiteral("%1-%2-%3 %4")
                                         .arg(day.year())
                                         .arg(day.month(), 2, 10, QLatin1Char('0'))
                                         .arg(day.day(), 2, 10, QLatin1Char('0'))
                                         .arg(m_time);
            ApplyDateModel model = ApplyDateModel::initWithDictionary(
                {{QStringLiteral("datetime"), datetime},
                 {QStringLiteral("strdate"), QStringLiteral("%1月%2日").arg(day.month()).arg(day.day())},
                 {QStringLiteral("strweek"), weekName(day.dayOfWeek())},
                 {QStringLiteral("strtime"), m_time}});
            for (const QString &chosen : earlier) {
                // A substring test: an earlier entry counts as a match if it contains this row's
                // text anywhere.
                if (chosen.contains(datetime)) {
                    model.isSelect = QStringLiteral("1");
                    break;
                }
            }
            m_dateArray.append(model);
        }
    }
    // everyRowChosen is true for an empty list, so the emptiness check keeps select-all from
    // showing as selected when there are no rows.
    if (!m_dateArray.isEmpty() && everyRowChosen()) {
        m_chooseAll->setSelected(true);
        m_chooseAll->setTitle(QStringLiteral("取消全选"));
    }
    if (m_dateArray.isEmpty())
        UIKongJian::showMessage(QStringLiteral("你来晚啦!!工作已结束"));
}

bool SelectApplyDate::everyRowChosen() const
{
    for (const ApplyDateModel &model : m_dateArray) {
        if (!model.chosen())
            return false;
    }
    return true;
}

void SelectApplyDate::setAllChosen(bool chosen)
{
    for (ApplyDateModel &model : m_dateArray)
        model.isSelect = chosen ? QStringLiteral("1") : QStringLiteral("0");
    m_chooseAll->setSelected(chosen);
    m_chooseAll->setTitle(chosen ? QStringLiteral("取消全选") : QStringLiteral("全选"));
}

void SelectApplyDate::chooseAll()
{
    if (m_closing)
        return;
    // Toggles from the button's current state rather than by recounting the rows.
    setAllChosen(!m_chooseAll->isSelected());
    m_tableView->reloadData();
}

void SelectApplyDate::isChoose(int row)
{
    // Stale or out-of-range indices from cells are ignored.
    if (m_closing || row < 0 || row >= m_dateArray.size())
        return;
    ApplyDateModel &model = m_dateArray[row];
    // Unticking any row clears select-all. Ticking a row turns select-all on only if that row was
    // the last one unticked.
    if (model.chosen()) {
        model.isSelect = QStringLiteral("0");
        m_chooseAll->setSelected(false);
        m_chooseAll->setTitle(QStringLiteral("全选"));
    } else {
        model.isSelect = QStringLiteral("1");
        if (everyRowChosen()) {
            m_chooseAll->setSelected(true);
            m_chooseAll->setTitle(QStringLiteral("取消全选"));
        }
    }
    m_tableView->reloadData();
}

void SelectApplyDate::huiDiao()
{
    if (m_closing)
        return;
    // With no rows there is nothing to return, so confirming just closes the sheet.
    if (m_dateArray.isEmpty()) {
        removeSelfAction();
        return;
    }
    QStringList chosen;
    for (const ApplyDateModel &model : m_dateArray) {
        if (model.chosen())
            chosen << model.datetime;
    }
    if (chosen.isEmpty()) {
        HudNotice::showError(QStringLiteral("请选择日期"));
        return;
    }
    // A consecutive-days job needs every listed day, not just an unbroken run. For example, 4 of 5
    // days are refused even if they are adjacent.
    if (m_lianxu && chosen.size() < m_dateArray.size()) {
        UIKongJian::showMessage(QStringLiteral("当前工作要求必须连续做!"));
        return;
    }
    // The callback runs after closing has begun, from a local copy, with the chosen texts in list
    // order.
    const SelectBlock block = m_selectBlock;
    removeSelfAction();
    if (block)
        block(chosen.join(QLatin1Char(',')));
}

void SelectApplyDate::showSelfAction()
{
    const qreal half = Geometry::screenHeight() / 2.0;
    const qreal W = Geometry::screenWidth();
    // The guarded pointer makes each step do nothing if the sheet is already gone.
    QPointer<SelectApplyDate> self(this);
    m_animation = Animator::animate(this, slideMs, [self, half, W](qreal t) {
        if (!self)
            return;
        Geometry::setFrame(self->m_bgView, 0, self->m_panelTop - half * t, W, half);
        // At t = 1 the panel's top is at m_panelTop − half, and the alpha is qRound(76.5) = 77.
        self->setColor(QColor(0, 0, 0, int(qRound(255 * 0.3 * t))));
    });
}

void SelectApplyDate::removeSelfAction()
{
    if (m_closing)
        return;
    m_closing = true;
    // Stops the opening slide and starts from the panel's current position and alpha, so closing
    // midway reverses smoothly without a jump.
    m_animation.cancel();
    const qreal half = Geometry::screenHeight() / 2.0;
    const qreal W = Geometry::screenWidth();
    const qreal from = Geometry::frame(m_bgView).y();
    const qreal alpha = color().alphaF();
    QPointer<SelectApplyDate> self(this);
    m_animation = Animator::animate(
        this, slideMs,
        [self, from, half, W, alpha](qreal t) {
            if (!self)
                return;
            Geometry::setFrame(self->m_bgView, 0, from + (self->m_panelTop - from) * t, W, half);
            QColor c(0, 0, 0);
            c.setAlphaF(float(alpha * (1 - t)));
            self->setColor(c);
        },
        [self]() {
            if (!self)
                return;
            self->hide();
            // The sheet is deleted only once the slide has finished; until then m_closing blocks
            // every handler.
            self->deleteLater();
        });
}

int SelectApplyDate::numberOfRows(const TableView *, int) const
{
    return int(m_dateArray.size());
}

TableViewCell *SelectApplyDate::cellForRow(TableView *table, const IndexPath &path)
{
    auto *cell = static_cast<ApplyDateCell *>(
        table->dequeueReusableCell(QString::fromLatin1(ApplyDateCell::identifier), path));
    // Rows beyond the list are left undecorated, and a null cell is returned as it is.
    if (cell && path.row < m_dateArray.size())
        cell->setDateModel(m_dateArray.at(path.row));
    return cell;
}
