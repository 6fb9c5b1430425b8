/*
 * Shows one month as a seven-column grid under a blue header with previous and next arrows and a
 * row of week-day names. The view is the grid's data source, mapping item indices to days through
 * the weekday of the month's first day. Days are compared as zero-padded "yyyy-MM-dd" strings,
 * built from the title label's "yyyy-MM" text, against today and against m_timeStr, the chosen
 * day. Turning the page lays a snapshot of the old month over the view, animates it away, and
 * reloads the grid when the animation ends. Choices go out through the two callbacks, the day
 * string and a "MM月dd号" label, or the all-dates text for both.
 */
#include "widgets/CalenderView.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/Scheduler.h"
#include "util/Look.h"
#include "widgets/CalenderCell.h"

#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>

namespace {

constexpr const char *cellIdentifier = "CalenderCell";
constexpr qreal headerHeight = 44;
constexpr qreal weekRowHeight = 30;
// Grid starts just below the header and week row: 44 + 30 = 74.
constexpr qreal gridTop = 74;
// Six rows of 40 points.
constexpr qreal gridHeight = 240;
constexpr qreal rowHeight = 40;

QString format(const QDateTime &date, const QString &pattern)
{
    // The C locale keeps digits and the pattern output independent of the user's locale.
    return QLocale::c().toString(date, pattern);
}

// The old page lifting off: a picture of the calendar before the turn, drawn
// shrinking towards one edge, that takes the clicks while the page turns.
class PageCurl final : public QWidget
{
public:
    PageCurl(const QPixmap &page, bool up, QWidget *parent) : QWidget(parent), m_page(page), m_up(up)
    {
        setGeometry(parent->rect());
    }
    void setProgress(qreal t)
    {
        m_progress = t;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const qreal h = height();
        // Progress 0 shows the whole page and 1 shows nothing; at 0.25 on a 300 high view, 225
        // points remain.
        const qreal left = h * (1.0 - m_progress);
        // Curling up, the bottom edge rises; curling down, the top edge falls.
        const QRectF shown = m_up ? QRectF(0, 0, width(), left) : QRectF(0, h - left, width(), left);
        if (shown.height() <= 0)
            return;
        // The source rectangle is scaled by the pixmap's device pixel ratio, because grab()
        // returns a pixmap in device pixels.
        p.drawPixmap(shown, m_page, QRectF(shown.topLeft() * m_page.devicePixelRatio(),
                                           shown.size() * m_page.devicePixelRatio()));
        const qreal edge = m_up ? shown.bottom() : shown.top();
        // A 12-point shadow fades from the moving edge onto the revealed area.
        QLinearGradient shade(0, edge, 0, m_up ? edge + 12 : edge - 12);
        shade.setColorAt(0, QColor(0, 0, 0, 70));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(m_up ? QRectF(0, edge, width(), 12) : QRectF(0, edge - 12, width(), 12), shade);
    }

private:
    QPixmap m_page;
    bool m_up;
    qreal m_progress = 0;
};

}  // namespace

CalenderView::CalenderView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("calenderView"));
    Geometry::setFrame(this, frame);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_currentDate = getLocalDate();
    // Sunday comes first, matching getWeekOfDayOfMonth.
    m_weekDayArray = {QStringLiteral("日"), QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                      QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六")};
    const qreal W = Geometry::screenWidth();
    const QColor blue = Look::accentBlue();

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("calenderHeader"));
    header->setAutoFillBackground(true);
    QPalette headerPal = header->palette();
    headerPal.setColor(QPalette::Window, blue);
    header->setPalette(headerPal);
    Geometry::setFrame(header, 0, 0, W, headerHeight);

    m_titleLabel = new QLabel(stirngFromDate(m_currentDate), header);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(Geometry::systemFont(20));
    QPalette titlePal = m_titleLabel->palette();
    titlePal.setColor(QPalette::WindowText, Qt::white);
    m_titleLabel->setPalette(titlePal);
    m_titleLabel->setGeometry(header->rect());

    m_previousButton = new Button(header);
    m_previousButton->setObjectName(QStringLiteral("previousButton"));
    m_previousButton->setBackgroundImageNamed(QStringLiteral("bt_previous"));
    // The 25-point buttons are centred 25 points in from each side and vertically in the header.
    Geometry::setFrame(m_previousButton, 25 - 12.5, headerHeight / 2 - 12.5, 25, 25);
    connect(m_previousButton, &QAbstractButton::clicked, this, &CalenderView::previous);

    m_nextButton = new Button(header);
    m_nextButton->setObjectName(QStringLiteral("nextButton"));
    m_nextButton->setBackgroundImageNamed(QStringLiteral("bt_next"));
    Geometry::setFrame(m_nextButton, W - 25 - 12.5, headerHeight / 2 - 12.5, 25, 25);
    connect(m_nextButton, &QAbstractButton::clicked, this, &CalenderView::next);

    for (int i = 0; i < m_weekDayArray.size(); ++i) {
        auto *day = new QLabel(m_weekDayArray.at(i), this);
        day->setObjectName(QStringLiteral("weekDay%1").arg(i));
        day->setAlignment(Qt::AlignCenter);
        day->setFont(Geometry::systemFont(15));
        day->setAutoFillBackground(true);
        QPalette dayPal = day->palette();
        dayPal.setColor(QPalette::WindowText, blue);
        dayPal.setColor(QPalette::Window, Qt::white);
        day->setPalette(dayPal);
        Geometry::setFrame(day, i * W / 7, headerHeight, W / 7, weekRowHeight);
    }

    m_collectionview = new GridView(this);
    m_collectionview->setObjectName(QStringLiteral("collectionview"));
    m_collectionview->setBackgroundColor(Qt::white);
    // Item width W / 7 gives seven columns.
    m_collectionview->setItemSize(QSizeF(W / 7, rowHeight));
    m_collectionview->setMinimumLineSpacing(0);
    m_collectionview->setMinimumInteritemSpacing(0);
    m_collectionview->setScrollEnabled(false);
    m_collectionview->setShowsScrollIndicators(false);
    m_collectionview->registerClass<CalenderCell>(QString::fromLatin1(cellIdentifier));
    Geometry::setFrame(m_collectionview, 0, gridTop, W, gridHeight);
    m_collectionview->setDataSource(this);

    m_allDateButton = new Button(this);
    m_allDateButton->setObjectName(QStringLiteral("allDateButton"));
    m_allDateButton->setTitle(QString::fromUtf8(allDatesText));
    m_allDateButton->setTitleColor(blue);
    m_allDateButton->setFont(Geometry::systemFont(15));
    m_allDateButton->setCornerRadius(10);
    m_allDateButton->setBorder(1, blue);
    // The button is created after the grid, so it stacks above the grid's lower right corner.
    Geometry::setFrame(m_allDateButton, W - 100, 275, 90, 36);
    connect(m_allDateButton, &QAbstractButton::clicked, this, &CalenderView::alldate);

    m_collectionview->reloadData();
}

CalenderView::~CalenderView()
{
    // The grid asks its data source while it goes; it must not find this half gone.
    m_collectionview->setDataSource(nullptr);
}

void CalenderView::setTimeStr(const QString &timeStr)
{
    // Highlighting matches this string exactly against "yyyy-MM-dd" day strings.
    m_timeStr = timeStr;
    m_collectionview->reloadData();
}

// Dates -----------------------------------------------------------------------

QDateTime CalenderView::getLocalDate()
{
    return Clock::now();
}

QDate CalenderView::getFirstDayOfCurrentMonth() const
{
    const QDate d = m_currentDate.date();
    return QDate(d.year(), d.month(), 1);
}

int CalenderView::getWeekOfDayOfMonth() const
{
    // dayOfWeek(): Monday 1 .. Sunday 7; the calendar's weeks begin on Sunday.
    return getFirstDayOfCurrentMonth().dayOfWeek() % 7;
}

int CalenderView::getDaysOfMonth() const
{
    return getFirstDayOfCurrentMonth().daysInMonth();
}

QDateTime CalenderView::getNextMonth(const QDateTime &date)
{
    return date.addMonths(1);
}

QDateTime CalenderView::getPerviousMonth(const QDateTime &date)
{
    return date.addMonths(-1);
}

QString CalenderView::stirngFromDate(const QDateTime &date)
{
    return format(date, QStringLiteral("yyyy-MM"));
}

QString CalenderView::stirngNowDate(const QDateTime &date)
{
    return format(date, QStringLiteral("yyyy-MM-dd"));
}

QDateTime CalenderView::dateFromStr(const QString &text)
{
    // Midnight on the parsed day; an unparsable string gives an invalid date.
    return QDateTime(QLocale::c().toDate(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
}

int CalenderView::dayOfItem(int index) const
{
    const int offset = getWeekOfDayOfMonth();
    const int days = getDaysOfMonth();
    // With offset 3 and 30 days, index 2 gives 0, index 3 gives 1, index 32 gives 30, and index 33
    // gives 0.
    if (index < offset || index >= offset + days)
        return 0;
    return index - offset + 1;
}

QString CalenderView::dayText(int day) const
{
    // Relies on the title label holding "yyyy-MM" for the shown month.
    return m_titleLabel->text() + QLatin1Char('-') + QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
}

// Grid ------------------------------------------------------------------------

int CalenderView::numberOfItems(const GridView *) const
{
    return itemCount;
}

GridCell *CalenderView::cellForItem(GridView *grid, int index)
{
    auto *cell = static_cast<CalenderCell *>(grid->dequeueReusableCell(QString::fromLatin1(cellIdentifier), index));
    if (!cell)
        return nullptr;
    // Cells are reused, so the colours are reset before each day is styled.
    cell->setDiscColor(Qt::white);
    cell->setTextColor(Qt::black);
    const int day = dayOfItem(index);
    if (day == 0) {
        cell->dateLabel()->setText(QString());
        return cell;
    }
    cell->dateLabel()->setText(QString::number(day));
    const QString text = dayText(day);
    // Zero-padded strings sort like dates, so "less than" means a past day; those days are greyed.
    if (text < stirngNowDate(getLocalDate()))
        cell->setTextColor(Look::lightGray());
    // Checked after the grey, so a chosen past day still shows the blue disc with white text.
    if (text == m_timeStr) {
        cell->setDiscColor(Look::accentBlue());
        cell->setTextColor(Qt::white);
    }
    return cell;
}

void CalenderView::didSelectItem(GridView *grid, int index)
{
    const int day = dayOfItem(index);
    const QString text = day ? dayText(day) : QString();
    // A blank or past cell is not accepted; the reload clears any selection look the grid applied.
    if (day == 0 || text < stirngNowDate(getLocalDate())) {
        grid->reloadData();
        return;
    }
    if (auto *cell = static_cast<CalenderCell *>(grid->cellForItem(index))) {
        cell->setDiscColor(Look::accentBlue());
        cell->setTextColor(Qt::white);
    }
    m_timeStr = text;
    // The callbacks may reset this view; keep what they need.
    QPointer<CalenderView> self(this);
    // For example, "2024-03-05" becomes "03月05号".
    const QString label = format(dateFromStr(text), QStringLiteral("MM月dd号"));
    if (m_slttime)
        m_slttime(text);
    if (self && m_sltmd)
        m_sltmd(label);
    if (self)
        m_collectionview->reloadData();
}

void CalenderView::didDeselectItem(GridView *grid, int index)
{
    if (dayOfItem(index) == 0)
        return;
    // Only the disc is reset; cellForItem restores the text colour on the next reload.
    if (auto *cell = static_cast<CalenderCell *>(grid->cellForItem(index)))
        cell->setDiscColor(Qt::white);
}

// Actions ---------------------------------------------------------------------

void CalenderView::alldate()
{
    // No day string equals "0000-00-00", so after the reload no day is highlighted.
    m_timeStr = QStringLiteral("0000-00-00");
    m_collectionview->reloadData();
    QPointer<CalenderView> self(this);
    const QString text = QString::fromUtf8(allDatesText);
    if (m_slttime)
        m_slttime(text);
    if (self && m_sltmd)
        m_sltmd(text);
}

void CalenderView::previous()
{
    // Never before the current month.
    if (stirngFromDate(getLocalDate()) < stirngFromDate(m_currentDate))
        turnPage(-1, Curl::Down);
}

void CalenderView::next()
{
    turnPage(1, Curl::Up);
}

void CalenderView::turnPage(int months, Curl curl)
{
    // Only one turn at a time; m_curl is cleared when the animation finishes.
    if (m_curl)
        return;
    // The snapshot is taken before the date changes, so it shows the old month.
    auto *page = new PageCurl(grab(), curl == Curl::Up, this);
    page->setObjectName(QStringLiteral("pageCurl"));
    page->show();
    page->raise();
    m_curl = page;

    m_currentDate = months > 0 ? getNextMonth(m_currentDate) : getPerviousMonth(m_currentDate);
    // The title changes now, while the grid is reloaded only when the animation finishes.
    m_titleLabel->setText(stirngFromDate(m_currentDate));

    QPointer<CalenderView> self(this);
    // The guards let both callbacks skip work if the curl or the view has been deleted in the
    // meantime.
    QPointer<PageCurl> curlGuard(page);
    Animator::animate(
        page, pageTurnMs,
        [curlGuard](qreal t) {
            if (curlGuard)
                curlGuard->setProgress(t);
        },
        [self, curlGuard]() {
            if (curlGuard) {
                curlGuard->hide();
                curlGuard->deleteLater();
            }
            if (self) {
                self->m_curl = nullptr;
                self->m_collectionview->reloadData();
            }
        });
}
