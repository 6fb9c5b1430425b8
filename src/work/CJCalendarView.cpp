/*
 * A strip of day buttons for picking a date. Collapsed, it shows this week's days from today in
 * the chosen direction; expanded, it shows fifteen consecutive days. m_componentsArray holds the
 * date behind each m_buttons entry at the same index, m_components holds the chosen date and
 * m_buttonTag its index. Each rebuild (initView, addSomeDay, cutSomeDay) deletes and recreates the
 * buttons and highlights the chosen one again. The layout works in sevenths of the screen width,
 * and callers learn of changes through selectDayBlock and changeHeightBlock.
 */
#include "work/CJCalendarView.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/Scheduler.h"
#include "util/Look.h"

#include <QLabel>

namespace {

const QColor dayGrey(102, 102, 102);
const QColor lineGrey(222, 222, 222);

}  // namespace

CJCalendarView::CJCalendarView(const QRectF &frame, bool forward, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CJCalendarView"));
    Geometry::setFrame(this, frame);
    const qreal W = Geometry::screenWidth();
    const qreal s = Geometry::unit();
    m_add = forward ? 1 : -1;
    // Backward strips fill from the bottom row upward, so expanded days start two rows down: with
    // W 375 and s 1, that is 40 + 107.14 = 147.14.
    m_buttonY = forward ? 40 * s : 40 * s + 2 * W / 7;
    m_buttonTag = 0;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    initView();
}

QDate CJCalendarView::getSomeDate(int n)
{
    return Clock::now().date().addDays(n);
}

int CJCalendarView::column(const QDate &day)
{
    return day.dayOfWeek() - 1;  // Qt: 1 Monday .. 7 Sunday
}

QString CJCalendarView::arrowText() const
{
    return m_arrow ? m_arrow->text() : QString();
}

qreal CJCalendarView::contentHeight() const
{
    return m_dateViewHeight;
}

void CJCalendarView::initView()
{
    const qreal W = Geometry::screenWidth();
    const qreal s = Geometry::unit();
    m_labelW = W / 7;
    m_dateView = new QWidget(this);
    m_dateView->setAutoFillBackground(true);
    m_dateView->setPalette(palette());
    // One row of day buttons (W / 7) plus 40s for the header and 40s for the bar: with W 375 and s
    // 1, this gives 53.57 + 80 = 133.57.
    m_dateViewHeight = W / 7 + 80 * s;
    Geometry::setFrame(m_dateView, 0, 0, W, m_dateViewHeight);

    const QString names[7] = {QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"),
                              QStringLiteral("周四"), QStringLiteral("周五"), QStringLiteral("周六"),
                              QStringLiteral("周日")};
    for (int i = 0; i < 7; ++i) {
        auto *label = new QLabel(names[i], m_dateView);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(Geometry::systemFont(15));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, dayGrey);
        label->setPalette(p);
        Geometry::setFrame(label, i * W / 7, 0, W / 7, 40 * s);
    }

    m_components = getSomeDate(0);
    // Collapsed, a forward strip stops after Sunday and a backward one after Monday: starting on a
    // Wednesday, forward gives Wednesday to Sunday (five days) and backward gives Wednesday,
    // Tuesday, Monday.
    for (int i = 0; i < 15; ++i) {
        const QDate day = getSomeDate(i * m_add);
        m_componentsArray.append(day);
        placeDayButton(i, day, 40 * s, i == 0);
        if (i == 0)
            setHighlighted(0, true);
        if ((m_add > 0 && column(day) == 6) || (m_add < 0 && column(day) == 0))
            break;
    }
    m_buttonTag = 0;

    m_bar = new Button(m_dateView);
    m_bar->setObjectName(QStringLiteral("calendarExpandBar"));
    m_bar->setBackgroundColor(Qt::white);
    connect(m_bar, &QAbstractButton::clicked, this, &CJCalendarView::addDateButtonAction);
    auto *line = new QWidget(m_bar);
    line->setAutoFillBackground(true);
    QPalette lp = line->palette();
    lp.setColor(QPalette::Window, lineGrey);
    line->setPalette(lp);
    Geometry::setFrame(line, 0, 0, W, 1);
    m_arrow = new QLabel(QStringLiteral("ˇ"), m_bar);
    m_arrow->setObjectName(QStringLiteral("calendarArrow"));
    m_arrow->setAlignment(Qt::AlignCenter);
    m_arrow->setFont(Geometry::systemFont(40 * s));
    // Lets taps on the arrow fall through to the bar, whose click toggles the strip.
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette ap = m_arrow->palette();
    ap.setColor(QPalette::WindowText, Look::accentBlue());
    m_arrow->setPalette(ap);
    Geometry::setFrame(m_arrow, 0, 15 * s, W, 40 * s);
    Geometry::setFrame(m_bar, 0, m_dateViewHeight - 39 * s, W, 39 * s);
}

Button *CJCalendarView::placeDayButton(int index, const QDate &day, qreal y, bool today)
{
    const qreal s = Geometry::unit();
    // Buttons are squares inset 8s from each side of their column, with a corner radius of half
    // the side so they draw as circles: with W 375 and s 1, the side is 53.57 - 16 = 37.57.
    const qreal side = m_labelW - 16 * s;
    auto *button = new Button(m_dateView);
    button->setObjectName(QStringLiteral("calendarDay%1").arg(index));
    button->setTitle(today ? QStringLiteral("今日") : QString::number(day.day()));
    button->setFont(Geometry::systemFont(15));
    button->setTitleColor(dayGrey);
    button->setBackgroundColor(Qt::transparent);
    button->setCornerRadius(side / 2);
    Geometry::setFrame(button, column(day) * m_labelW + 8 * s, y, side, side);
    connect(button, &QAbstractButton::clicked, this, [this, button]() {
        // The index is looked up at click time rather than captured, because rebuilds replace
        // m_buttons; a button no longer in the list is ignored.
        const int i = int(m_buttons.indexOf(button));
        if (i >= 0)
            dayButtonAction(i);
    });
    button->show();
    // Grows the list so that slot `index` exists before it is written.
    if (m_buttons.size() <= index)
        m_buttons.resize(index + 1);
    m_buttons[index] = button;
    return button;
}

void CJCalendarView::setHighlighted(int index, bool on)
{
    // Ignores an index out of range or a slot without a button.
    if (index < 0 || index >= m_buttons.size() || !m_buttons[index])
        return;
    Button *b = m_buttons[index];
    b->setBackgroundColor(on ? Look::accentBlue() : QColor(Qt::transparent));
    b->setTitleColor(on ? QColor(Qt::white) : dayGrey);
    b->setSelected(on);
}

void CJCalendarView::clearDayButtons()
{
    // Deleting a button also removes it from m_dateView and drops its click connection.
    for (Button *b : std::as_const(m_buttons))
        delete b;
    m_buttons.clear();
}

void CJCalendarView::placeBar(qreal height)
{
    const qreal W = Geometry::screenWidth();
    const qreal s = Geometry::unit();
    Geometry::setFrame(m_dateView, 0, 0, W, m_dateViewHeight);
    // Resizes the content to m_dateViewHeight and keeps the bar flush with its bottom edge.
    Geometry::setFrame(m_bar, 0, m_dateViewHeight - height * s, W, height * s);
}

void CJCalendarView::addDateButtonAction()
{
    const qreal W = Geometry::screenWidth();
    if (!m_expanded) {
        // The change is reported before the strip grows, so the owner can make room: with W 375 it
        // reports +107.14, and the content goes from 133.57 to 240.71.
        if (changeHeightBlock)
            changeHeightBlock(2 * W / 7);
        m_arrow->setText(QStringLiteral("ˆ"));
        m_expanded = true;
        m_dateViewHeight += 2 * W / 7;
        const QDate before = m_components;
        addSomeDay();
        placeBar(40);
        // After midnight the chosen day may have left the fifteen days: the strip
        // falls back to today and says so, so the list shows what is selected.
        if (m_components != before && selectDayBlock)
            selectDayBlock(m_components);
    } else {
        if (changeHeightBlock)
            changeHeightBlock(-2 * W / 7);
        m_arrow->setText(QStringLiteral("ˇ"));
        m_expanded = false;
        m_dateViewHeight -= 2 * W / 7;
        cutSomeDay();
        placeBar(40);
    }
}

void CJCalendarView::addSomeDay()
{
    clearDayButtons();
    m_componentsArray.clear();
    int selected = -1;
    for (int i = 0; i < 15; ++i) {
        const QDate day = getSomeDate(i * m_add);
        m_componentsArray.append(day);
        placeDayButton(i, day, m_buttonY, i == 0);
        if (day == m_components)
            selected = i;
        // m_buttonY moves down a row after each Sunday going forward, or up a row after each
        // Monday going backward, so fifteen days from a Tuesday fill rows of 6, 7 and 2.
        if (m_add > 0 && column(day) == 6)
            m_buttonY += m_labelW;
        else if (m_add < 0 && column(day) == 0)
            m_buttonY -= m_labelW;
    }
    // Falls back to index 0, which is today.
    if (selected < 0)
        selected = 0;
    m_components = m_componentsArray.at(selected);
    m_buttonTag = selected;
    setHighlighted(selected, true);
}

void CJCalendarView::cutSomeDay()
{
    const qreal W = Geometry::screenWidth();
    const qreal s = Geometry::unit();
    clearDayButtons();
    m_buttonY = m_add > 0 ? 40 * s : 40 * s + 2 * W / 7;
    // Collapsing keeps the chosen day's week, limited to days among the fifteen. In a forward
    // strip begun on a Wednesday, choosing the next Friday keeps all of that week, Monday to
    // Sunday; choosing today keeps only Wednesday to Sunday.
    const QDate monday = m_components.addDays(-column(m_components));
    const QDate today = getSomeDate(0);
    QList<QDate> week;
    for (int i = 0; i < 7; ++i) {
        const QDate day = monday.addDays(i);
        if (m_componentsArray.contains(day))
            week.append(day);
    }
    int selected = 0;
    for (int i = 0; i < week.size(); ++i) {
        // The "today" title follows the date rather than index 0, since the kept week may start
        // before today or lie wholly after it.
        placeDayButton(i, week.at(i), 40 * s, week.at(i) == today);
        if (week.at(i) == m_components)
            selected = i;
    }
    // m_componentsArray now holds only the kept week, so its indices match the new buttons.
    m_componentsArray = week;
    // An empty week places no buttons and leaves the choice as it was.
    if (!week.isEmpty()) {
        m_components = week.at(selected);
        m_buttonTag = selected;
        setHighlighted(selected, true);
    }
}

void CJCalendarView::dayButtonAction(int index)
{
    if (index < 0 || index >= m_componentsArray.size())
        return;
    // Clears the old highlight before setting the new one; tapping the chosen day again does both
    // on the same button, which ends up highlighted and is still reported.
    setHighlighted(m_buttonTag, false);
    setHighlighted(index, true);
    m_buttonTag = index;
    m_components = m_componentsArray.at(index);
    if (selectDayBlock)
        selectDayBlock(m_components);
}
