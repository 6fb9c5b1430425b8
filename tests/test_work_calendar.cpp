// The day strip above the day-bound application lists: its collapsed and expanded
// days for every weekday in both directions, across month and year ends, the chosen
// day through every switch, the height reports, and a chosen day that leaves the
// fifteen days overnight.
#include "support/TestSupport.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "work/CJCalendarView.h"

namespace {

struct Shown
{
    QDate day;
    QString title;
    int column;
    int row;
};

// What the strip shows: each button's day, title, column and row (0 the first day row).
QList<Shown> shown(const CJCalendarView &strip)
{
    const qreal W = Geometry::screenWidth();
    const qreal s = Geometry::unit();
    QList<Shown> out;
    const QList<QDate> days = strip.componentsArray();
    const QList<Button *> buttons = strip.dayButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        const QRectF f = Geometry::frame(buttons[i]);
        out.append({days.value(i), buttons[i]->currentTitle(), int(qRound((f.x() - 8 * s) / (W / 7))),
                    int(qRound((f.y() - 40 * s) / (W / 7)))});
    }
    return out;
}

QList<QDate> run(const QDate &from, const QDate &to)
{
    QList<QDate> out;
    for (QDate d = from; from <= to ? d <= to : d >= to; d = d.addDays(from <= to ? 1 : -1))
        out.append(d);
    return out;
}

}  // namespace

class CalendarTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;

    std::unique_ptr<CJCalendarView> strip(bool forward)
    {
        const qreal W = Geometry::screenWidth();
        const qreal s = Geometry::unit();
        return std::make_unique<CJCalendarView>(QRectF(0, 50 * s, W, W / 7 + 80 * s), forward);
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup() { h.reset(); }

    // Today on each weekday of a week running over the year's end, in both directions.
    void days_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("forward");
        for (int i = 0; i < 7; ++i) {
            const QDate today = QDate(2026, 12, 28).addDays(i);  // Monday 28 December to Sunday 3 January
            for (bool forward : {true, false}) {
                QTest::addRow("%s %s", qPrintable(today.toString("ddd MM-dd")), forward ? "forward" : "backward")
                    << today << forward;
            }
        }
        QTest::newRow("Sunday 31 May forward") << QDate(2026, 5, 31) << true;
        QTest::newRow("Monday 1 March backward") << QDate(2027, 3, 1) << false;
        QTest::newRow("leap day forward") << QDate(2028, 2, 29) << true;
    }
    void days()
    {
        QFETCH(QDate, today);
        QFETCH(bool, forward);
        Clock::setNow(QDateTime(today, QTime(23, 59, 30)));
        auto view = strip(forward);
        const int col = CJCalendarView::column(today);
        const QDate monday = today.addDays(-col);

        // Collapsed: today and the rest of the week, or the week up to today.
        const QList<QDate> collapsed = forward ? run(today, monday.addDays(6)) : run(today, monday);
        QCOMPARE(view->componentsArray(), collapsed);
        QList<Shown> s = shown(*view);
        for (int i = 0; i < s.size(); ++i) {
            QCOMPARE(s[i].column, CJCalendarView::column(s[i].day));
            QCOMPARE(s[i].row, 0);
            QCOMPARE(s[i].title, i == 0 ? QString("今日") : QString::number(s[i].day.day()));
        }
        QCOMPARE(view->components(), today);
        QCOMPARE(view->arrowText(), QString("ˇ"));

        // Expanded: fifteen days by calendar days; forward today's week is the top
        // row, backward the third.
        view->addDateButtonAction();
        QVERIFY(view->isExpanded());
        QCOMPARE(view->arrowText(), QString("ˆ"));
        QCOMPARE(view->componentsArray(), run(today, today.addDays(forward ? 14 : -14)));
        s = shown(*view);
        QCOMPARE(s.size(), 15);
        for (int i = 0; i < 15; ++i) {
            const int weeks = int(monday.daysTo(s[i].day.addDays(-CJCalendarView::column(s[i].day)))) / 7;
            QCOMPARE(s[i].row, forward ? weeks : 2 + weeks);
            QCOMPARE(s[i].column, CJCalendarView::column(s[i].day));
            QCOMPARE(s[i].title, i == 0 ? QString("今日") : QString::number(s[i].day.day()));
        }
        QCOMPARE(view->selectedIndex(), 0);

        // Collapsing again gives the first layout back.
        view->addDateButtonAction();
        QCOMPARE(view->componentsArray(), forward ? collapsed : QList<QDate>(collapsed.rbegin(), collapsed.rend()));
        QCOMPARE(view->components(), today);
    }

    // Wednesday forward: choosing the last Wednesday and collapsing shows Monday to
    // Wednesday of that week with it chosen and no "今日".
    void chosenDayKeepsItsWeek()
    {
        const QDate wednesday(2026, 12, 30);
        Clock::setNow(QDateTime(wednesday, QTime(9, 0)));
        auto view = strip(true);
        QList<QDate> reported;
        view->selectDayBlock = [&](const QDate &d) { reported << d; };
        QCOMPARE(view->componentsArray(), run(wednesday, QDate(2027, 1, 3)));
        view->addDateButtonAction();
        QCOMPARE(view->componentsArray().last(), QDate(2027, 1, 13));
        QVERIFY(clickIn(view.get(), "calendarDay14"));
        QCOMPARE(reported, QList<QDate>{QDate(2027, 1, 13)});
        view->addDateButtonAction();
        QCOMPARE(view->componentsArray(), run(QDate(2027, 1, 11), QDate(2027, 1, 13)));
        QCOMPARE(view->components(), QDate(2027, 1, 13));
        QCOMPARE(view->selectedIndex(), 2);
        QVERIFY(view->dayButtons()[2]->isSelected());
        for (const Shown &s : shown(*view))
            QVERIFY(s.title != "今日");
        // Expanding again keeps the day; tapping it again reports it again.
        view->addDateButtonAction();
        QCOMPARE(view->components(), QDate(2027, 1, 13));
        QVERIFY(view->dayButtons()[14]->isSelected());
        QVERIFY(!view->dayButtons()[0]->isSelected());
        view->dayButtonAction(14);
        QCOMPARE(reported.size(), 2);
    }

    void heightReports()
    {
        const qreal W = Geometry::screenWidth();
        const qreal s = Geometry::unit();
        auto view = strip(false);
        QList<qreal> changes;
        view->changeHeightBlock = [&](qreal c) { changes << c; };
        QCOMPARE(view->contentHeight(), W / 7 + 80 * s);
        view->addDateButtonAction();
        QCOMPARE(view->contentHeight(), 3 * W / 7 + 80 * s);
        view->addDateButtonAction();
        QCOMPARE(changes, (QList<qreal>{2 * W / 7, -2 * W / 7}));
        QVERIFY(qAbs(Geometry::frame(view->expandBar()).bottom() - view->contentHeight()) < 1);
        // Without callbacks nothing is reported and nothing breaks.
        view->changeHeightBlock = nullptr;
        view->addDateButtonAction();
        view->dayButtonAction(3);
        QCOMPARE(changes.size(), 2);
    }

    // A day chosen backward that is no longer among the fifteen after midnight: the
    // strip falls back to today and reports it.
    void chosenDayLeavesOvernight()
    {
        Clock::setNow(QDateTime(QDate(2026, 12, 31), QTime(23, 50)));
        auto view = strip(false);
        QList<QDate> reported;
        view->selectDayBlock = [&](const QDate &d) { reported << d; };
        view->addDateButtonAction();
        view->dayButtonAction(14);  // 17 December
        QCOMPARE(view->components(), QDate(2026, 12, 17));
        view->addDateButtonAction();
        Clock::setNow(QDateTime(QDate(2027, 1, 1), QTime(0, 10)));
        view->addDateButtonAction();
        QCOMPARE(view->componentsArray().first(), QDate(2027, 1, 1));
        QCOMPARE(view->components(), QDate(2027, 1, 1));
        QCOMPARE(view->selectedIndex(), 0);
        QVERIFY(view->dayButtons()[0]->isSelected());
        QCOMPARE(reported.last(), QDate(2027, 1, 1));
        // A chosen day still among them is kept.
        view->dayButtonAction(3);
        view->addDateButtonAction();
        Clock::setNow(QDateTime(QDate(2027, 1, 2), QTime(0, 10)));
        view->addDateButtonAction();
        QCOMPARE(view->components(), QDate(2026, 12, 29));
        QCOMPARE(reported.last(), QDate(2026, 12, 29));
    }
};

QTEST_MAIN(CalendarTest)
#include "test_work_calendar.moc"
