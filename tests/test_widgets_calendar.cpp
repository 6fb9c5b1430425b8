// The month calendar: the grid of a month, choosing days from today on, all
// dates, and paging, with "now" set on the app clock.
#include "support/TestSupport.h"

#include "platform/Button.h"
#include "util/Look.h"
#include "widgets/CalenderCell.h"
#include "widgets/CalenderView.h"

#include <QLabel>

// Every test sets the app clock before building the calendar, since the month shown and which days
// count as past follow that time; both callbacks append to log with their name, so order and
// values can be compared.
class WidgetsCalendarTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    // Parented to the window's content layer and rebuilt by each open; it is not cleared in
    // cleanup.
    CalenderView *view = nullptr;
    QStringList log;

    void open(const QDateTime &now, bool withCallbacks = true)
    {
        Clock::setNow(now);
        view = new CalenderView(QRectF(0, 0, 414, 314), h->window()->contentLayer());
        if (withCallbacks) {
            view->setSlttime([this](const QString &t) { log << "slttime:" + t; });
            view->setSltmd([this](const QString &t) { log << "sltmd:" + t; });
        }
        view->show();
        // One event turn lets the view finish showing before its cells are read.
        h->advance(0);
    }

    CalenderCell *cell(int index) const
    {
        return static_cast<CalenderCell *>(view->collectionview()->cellForItem(index));
    }
    // Scans all itemCount cells for one labelled with the day number; empty cells have empty
    // labels so they never match, and -1 comes back when no cell does.
    int indexOfDay(int day) const
    {
        for (int i = 0; i < CalenderView::itemCount; ++i) {
            if (cell(i)->dateLabel()->text() == QString::number(day))
                return i;
        }
        return -1;
    }
    void tapDay(int day) { QTest::mouseClick(cell(indexOfDay(day)), Qt::LeftButton); }
    void tapButton(const char *name)
    {
        QTest::mouseClick(view->findChild<Button *>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    // The days drawn with the blue disc.
    QList<int> markedDays() const
    {
        QList<int> days;
        for (int i = 0; i < CalenderView::itemCount; ++i) {
            if (cell(i)->discColor() == Look::accentBlue())
                days << cell(i)->dateLabel()->text().toInt();
        }
        return days;
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        log.clear();
    }
    void cleanup() { h.reset(); }

    void monthGrid_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("firstCell");
        QTest::addColumn<int>("days");
        QTest::newRow("begins on a Sunday") << QDate(2026, 11, 10) << 0 << 30;
        QTest::newRow("31 days from a Saturday") << QDate(2027, 5, 3) << 6 << 31;
        QTest::newRow("February of a leap year") << QDate(2028, 2, 1) << 2 << 29;
        QTest::newRow("February of a common year") << QDate(2027, 2, 1) << 1 << 28;
    }
    void monthGrid()
    {
        QFETCH(QDate, today);
        QFETCH(int, firstCell);
        QFETCH(int, days);
        open(QDateTime(today, QTime(8, 0)));
        QCOMPARE(view->titleLabel()->text(), today.toString("yyyy-MM"));
        // The grid always has 38 cells, five weeks of 35 plus three, which covers the widest case
        // above: 6 + 31 = 37 cells used.
        QCOMPARE(view->collectionview()->numberOfItems(), 38);
        for (int i = 0; i < 38; ++i) {
            const bool inMonth = i >= firstCell && i < firstCell + days;
            // Cells outside the month show an empty label, cells inside show the day counted from
            // firstCell; e.g. with firstCell 2, cell 2 shows 1 and cell 3 shows 2.
            QCOMPARE(cell(i)->dateLabel()->text(), inMonth ? QString::number(i - firstCell + 1) : QString());
        }
        // Seven columns, Sunday first; the sixth row holds cells 35 to 37 only.
        QCOMPARE(view->weekDayArray().first(), QString("日"));
        // Cell 35 starts the sixth row, back at the left edge, 200 down.
        QCOMPARE(view->collectionview()->itemFrame(35).topLeft(), QPointF(0, 200));
        // Cell 37 is the third column, so its right edge is three sevenths of the 414 width, about
        // 177.4.
        QCOMPARE(view->collectionview()->itemFrame(37).right(), 3 * 414.0 / 7);
    }

    void pastDaysAreGreyAndRefusedTodayCanBeChosen()
    {
        open(testNow());  // 2026-12-12 10:30
        QCOMPARE(cell(indexOfDay(11))->textColor(), Look::lightGray());
        QCOMPARE(cell(indexOfDay(12))->textColor(), QColor(Qt::black));
        QCOMPARE(cell(indexOfDay(13))->textColor(), QColor(Qt::black));

        // A day before today is refused: no callback runs and no disc is drawn.
        tapDay(11);
        QVERIFY(log.isEmpty());
        QVERIFY(markedDays().isEmpty());

        tapDay(12);
        QCOMPARE(log, (QStringList{"slttime:2026-12-12", "sltmd:12月12号"}));
        QCOMPARE(markedDays(), QList<int>{12});
        // The chosen day's number turns white on its blue disc.
        QCOMPARE(cell(indexOfDay(12))->textColor(), QColor(Qt::white));

        // A past day leaves the chosen day, its mark and the callbacks alone.
        tapDay(1);
        QCOMPARE(log.size(), 2);
        QCOMPARE(view->timeStr(), QString("2026-12-12"));
        QCOMPARE(markedDays(), QList<int>{12});

        // Empty cells choose nothing either.
        QTest::mouseClick(cell(0), Qt::LeftButton);
        QTest::mouseClick(cell(37), Qt::LeftButton);
        QCOMPARE(log.size(), 2);
        QCOMPARE(markedDays(), QList<int>{12});
    }

    void choosingADaySendsTheDateThenTheLabel()
    {
        open(QDateTime(QDate(2027, 3, 1), QTime(9, 0)));
        tapDay(5);
        // The date callback runs before the label one, and the label pads month and day to two
        // digits: day 5 of month 3 gives 03月05号.
        QCOMPARE(log, (QStringList{"slttime:2027-03-05", "sltmd:03月05号"}));
        tapDay(31);
        QCOMPARE(log.mid(2), (QStringList{"slttime:2027-03-31", "sltmd:03月31号"}));
        // Choosing another day moves the mark; only one day is ever marked.
        QCOMPARE(markedDays(), QList<int>{31});
    }

    void allDatesAndSetTimeStrClearTheMark()
    {
        open(testNow());
        tapDay(20);
        log.clear();
        tapButton("allDateButton");
        // All dates sends the same text to both callbacks, sets timeStr to the all-zero date and
        // clears the mark.
        QCOMPARE(log, (QStringList{"slttime:全部日期", "sltmd:全部日期"}));
        QCOMPARE(view->timeStr(), QString("0000-00-00"));
        QVERIFY(markedDays().isEmpty());

        log.clear();
        // setTimeStr moves the mark without calling back, as the empty log at the end shows.
        view->setTimeStr("2026-12-24");
        QCOMPARE(markedDays(), QList<int>{24});
        view->setTimeStr("0000-00-00");
        QVERIFY(markedDays().isEmpty());
        QVERIFY(log.isEmpty());
    }

    void pagesForwardAndBackNoEarlierThanTheCurrentMonth()
    {
        open(testNow());
        // Going back from the current month is refused outright: no page turn even starts.
        tapButton("previousButton");
        QVERIFY(!view->isTurningPage());
        h->advance(CalenderView::pageTurnMs);
        QCOMPARE(view->titleLabel()->text(), QString("2026-12"));

        tapButton("nextButton");
        // Going forward starts the turn and shows the new title at once.
        QVERIFY(view->isTurningPage());
        QCOMPARE(view->titleLabel()->text(), QString("2027-01"));
        // The page is still turning: clicks wait, the old days stay until it ends.
        QTest::mouseClick(view->collectionview()->viewport(), Qt::LeftButton, {}, QPoint(30, 100));
        // A second tap while the page turns is dropped; the title stays one month on.
        tapButton("nextButton");
        QCOMPARE(view->titleLabel()->text(), QString("2027-01"));
        QCOMPARE(cell(2)->dateLabel()->text(), QString("1"));  // 1 December is a Tuesday
        h->advance(CalenderView::pageTurnMs);
        QVERIFY(!view->isTurningPage());
        QCOMPARE(cell(5)->dateLabel()->text(), QString("1"));  // 1 January 2027 is a Friday
        QVERIFY(log.isEmpty());

        // A day chosen in a later month stays marked when its month comes back.
        tapDay(1);
        QCOMPARE(log, (QStringList{"slttime:2027-01-01", "sltmd:01月01号"}));
        tapButton("previousButton");
        h->advance(CalenderView::pageTurnMs);
        QCOMPARE(view->titleLabel()->text(), QString("2026-12"));
        // A mark follows its date, not its cell: the current month shows none, and the later month
        // shows it again on return.
        QVERIFY(markedDays().isEmpty());
        tapButton("previousButton");  // the current month: nothing happens
        h->advance(CalenderView::pageTurnMs);
        QCOMPARE(view->titleLabel()->text(), QString("2026-12"));
        tapButton("nextButton");
        h->advance(CalenderView::pageTurnMs);
        QCOMPARE(markedDays(), QList<int>{1});

        // Paging forward has no end: twenty-five months on.
        for (int i = 0; i < 24; ++i) {
            tapButton("nextButton");
            h->advance(CalenderView::pageTurnMs);
        }
        // Twenty-four steps added to the one already taken put the title two years after the start
        // month.
        QCOMPARE(view->titleLabel()->text(), QString("2029-01"));
    }

    void pagingFromAMonthsLastDayMovesByWholeMonths()
    {
        // The last days of a month: one month on from 31 January is February.
        open(QDateTime(QDate(2027, 1, 31), QTime(12, 0)));
        tapButton("nextButton");
        h->advance(CalenderView::pageTurnMs);
        QCOMPARE(view->titleLabel()->text(), QString("2027-02"));
        tapButton("nextButton");
        h->advance(CalenderView::pageTurnMs);
        QCOMPARE(view->titleLabel()->text(), QString("2027-03"));
        tapButton("previousButton");
        h->advance(CalenderView::pageTurnMs);
        tapButton("previousButton");
        h->advance(CalenderView::pageTurnMs);
        QCOMPARE(view->titleLabel()->text(), QString("2027-01"));
    }

    void callbacksThatAreNotSetAreSkipped()
    {
        // With no callbacks set, choosing and clearing still update timeStr and the mark.
        open(testNow(), false);
        tapDay(15);
        QCOMPARE(view->timeStr(), QString("2026-12-15"));
        QCOMPARE(markedDays(), QList<int>{15});
        tapButton("allDateButton");
        QVERIFY(markedDays().isEmpty());
    }
};

QTEST_MAIN(WidgetsCalendarTest)
#include "test_widgets_calendar.moc"
