/*
 * Builds a three-wheel year/month/day chooser that acts as the data source and selection handler
 * of its own WheelPicker. setDataArray fills the row strings and today's indices, initView reports
 * today, builds the wheels and titles, and turns the wheels to today. After that, each turn goes
 * through didSelectRow, which stores the shown value, recounts the day wheel, pulls a
 * later-than-today choice back to today, and passes the result to the callback. The day row count
 * is derived on demand from the year and month wheels.
 */
#include "widgets/CJDatePicker.h"

#include "platform/Geometry.h"
#include "platform/Scheduler.h"
#include "util/CJTimeTool.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>

namespace {

// Zero-pads to width 2, for example 7 becomes "07"; larger numbers are left as they are.
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A column title. It paints its own background: the sheet scales its panel
// through a graphics effect, and a child that fills its background automatically
// would count as opaque and leave a hole under itself while scaled.
class ColumnTitle final : public QLabel
{
public:
    ColumnTitle(const QString &text, QWidget *parent) : QLabel(text, parent) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // Grey is filled first and the text is drawn over it by QLabel.
        QPainter(this).fillRect(rect(), QColor(235, 235, 235));
        QLabel::paintEvent(event);
    }
};

}  // namespace

CJDatePicker::CJDatePicker(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cjDatePicker"));
}

CJDatePicker *CJDatePicker::addSubView(QWidget *view, const QRectF &frame, SelectBlock selectBlock)
{
    // The order matters: the frame comes first because initView sizes the wheels from width() and
    // height(), and the callback comes before initView because initView reports today through it.
    auto *picker = new CJDatePicker(view);
    Geometry::setFrame(picker, frame);
    picker->setDataPickerSelectBlock(std::move(selectBlock));
    picker->initView();
    picker->show();
    return picker;
}

int CJDatePicker::daysInMonth(const QString &year, const QString &month)
{
    const int y = year.toInt();
    switch (month.toInt()) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        // Gregorian rule: 2000 has 29 days in February, 1900 has 28 (divisible by 100 but not by
        // 400), and 2024 has 29.
        return ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) ? 29 : 28;
    default:
        return 31;
    }
}

void CJDatePicker::setDataArray()
{
    // Today, or the nearer end of the wheels' range when today lies outside it.
    const QDate today = qBound(QDate(firstYear, 1, 1), Clock::now().date(), QDate(lastYear, 12, 31));
    m_currentyearString = QString::number(today.year());
    m_currentMonthString = twoDigits(today.month());
    m_currentDateString = twoDigits(today.day());
    m_yearArray.clear();
    // 81 years, 1970 through 2050 inclusive.
    for (int y = firstYear; y <= lastYear; ++y)
        m_yearArray.append(QString::number(y));
    m_monthArray.clear();
    for (int m = 1; m <= 12; ++m)
        m_monthArray.append(twoDigits(m));
    // Always 31 day strings; numberOfRows limits how many the wheel shows.
    m_daysArray.clear();
    for (int d = 1; d <= 31; ++d)
        m_daysArray.append(twoDigits(d));
    // Row indices of today, for example 2024-03-05 gives year 54, month 2, day 4.
    m_yearIndex = today.year() - firstYear;
    m_monthIndex = today.month() - 1;
    m_dayIndex = today.day() - 1;
}

QStringList CJDatePicker::todayArray() const
{
    // value() yields an empty string for an out-of-range index instead of failing.
    return {m_yearArray.value(m_yearIndex), m_monthArray.value(m_monthIndex), m_daysArray.value(m_dayIndex)};
}

void CJDatePicker::initView()
{
    setDataArray();
    const QStringList today = todayArray();
    // The callback may destroy the picker, so building stops if it did.
    QPointer<CJDatePicker> self(this);
    if (m_selectBlock)
        m_selectBlock(today);
    if (!self)
        return;

    const qreal W = Geometry::screenWidth();
    const qreal u = Geometry::unit();
    m_datePicker = new WheelPicker(this);
    m_datePicker->setObjectName(QStringLiteral("datePicker"));
    m_datePicker->setShowsSelectionIndicator(true);
    m_datePicker->setRowFont(Geometry::systemFont(23 * u));
    Geometry::setFrame(m_datePicker, 0, 30 * u, width(), height() - 40 * u);
    m_datePicker->setDataSource(this);
    m_datePicker->show();

    // The titles overlap the wheels' top (the wheels start at 30, the titles end at
    // 50): they are added after the wheels so that they cover the faded upper rows.
    const QStringList titles = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")};
    for (int i = 0; i < titles.size(); ++i) {
        auto *title = new ColumnTitle(titles.at(i), this);
        title->setObjectName(QStringLiteral("columnTitle%1").arg(i));
        title->setAlignment(Qt::AlignCenter);
        title->setFont(Geometry::systemFont(18 * u));
        // Titles are sized from the screen width, the same width the wheel columns report.
        Geometry::setFrame(title, i * W / 3, 0, W / 3, 50 * u);
        title->show();
    }

    // Year and month are turned before the day wheel is recounted, so a day such as 31 already has
    // its row when it is selected.
    m_datePicker->selectRow(m_yearIndex, 0, true);
    m_datePicker->selectRow(m_monthIndex, 1, true);
    m_datePicker->reloadComponent(2);
    m_datePicker->selectRow(m_dayIndex, 2, true);
}

QStringList CJDatePicker::selection() const
{
    // Empty until initView has built the wheels.
    if (!m_datePicker)
        return {};
    return {m_yearArray.value(m_datePicker->selectedRow(0)), m_monthArray.value(m_datePicker->selectedRow(1)),
            m_daysArray.value(m_datePicker->selectedRow(2))};
}

void CJDatePicker::backToday()
{
    // The current strings are reset, but no callback runs here; didSelectRow reports todayArray
    // itself after calling this.
    m_currentyearString = m_yearArray.value(m_yearIndex);
    m_currentMonthString = m_monthArray.value(m_monthIndex);
    m_currentDateString = m_daysArray.value(m_dayIndex);
    m_datePicker->selectRow(m_yearIndex, 0, true);
    m_datePicker->selectRow(m_monthIndex, 1, true);
    m_datePicker->reloadComponent(2);
    m_datePicker->selectRow(m_dayIndex, 2, true);
}

int CJDatePicker::numberOfComponents(const WheelPicker *) const
{
    return 3;
}

int CJDatePicker::numberOfRows(const WheelPicker *picker, int component) const
{
    switch (component) {
    case 0:
        return int(m_yearArray.size());
    case 1:
        return int(m_monthArray.size());
    default: {
        // The month and year shown on their wheels decide.
        const int y = picker->selectedRow(0);
        const int m = picker->selectedRow(1);
        // A negative selected row falls back to the stored current strings, so the count still
        // follows a month and year.
        return daysInMonth(y >= 0 ? m_yearArray.value(y) : m_currentyearString,
                           m >= 0 ? m_monthArray.value(m) : m_currentMonthString);
    }
    }
}

qreal CJDatePicker::widthForComponent(const WheelPicker *, int) const
{
    // Each of the three columns takes one third of the screen width.
    return Geometry::screenWidth() / 3.0;
}

qreal CJDatePicker::rowHeightForComponent(const WheelPicker *, int) const
{
    return 40;
}

QString CJDatePicker::titleForRow(const WheelPicker *, int row, int component) const
{
    switch (component) {
    case 0:
        return m_yearArray.value(row);
    case 1:
        return m_monthArray.value(row);
    default:
        return m_daysArray.value(row);
    }
}

void CJDatePicker::didSelectRow(WheelPicker *picker, int row, int component)
{
    // The stored string for the turned wheel is updated before the recount, so numberOfRows can
    // use it as a fallback.
    const QString text = titleForRow(picker, row, component);
    if (component == 0)
        m_currentyearString = text;
    else if (component == 1)
        m_currentMonthString = text;
    else
        m_currentDateString = text;
    // The day wheel is counted again; a day beyond the month's end becomes its last.
    picker->reloadAllComponents();

    QStringList array = selection();
    // Never a day after today.
    if (CJTimeTool().compareDate(array.join(QLatin1Char('-'))) == -1) {
        backToday();
        array = todayArray();
    }
    if (m_selectBlock)
        m_selectBlock(array);
}
