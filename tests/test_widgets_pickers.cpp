// The modal picker sheets: the date picker (1970-2050, leap years, springing back
// from the future) and the one-column picker, driven through their wheels and
// buttons, their animations run on the manual scheduler.
#include "support/TestSupport.h"
#include "test_widgets_driving.h"

#include "platform/Button.h"
#include "platform/SheetVeil.h"
#include "platform/ViewAnimation.h"
#include "profile/SelectView.h"
#include "widgets/CJDatePicker.h"
#include "widgets/CJDatewPickerViewController.h"
#include "widgets/ZhiFuHaoSelectVC.h"

#include <QLabel>

// Each case gets a new AppHarness from init() and drops it in cleanup(), so no sheet, root screen
// or callback record carries over. Sheet animations move only when a case calls h->advance, which
// lets each case stop at an exact moment of a spring or a close.
class WidgetsPickersTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    // The plain screen the sheets are presented from. closes() checks the window's top screen
    // against it, so every case that waits for a close sets it first, either through present() or
    // by hand.
    Screen *root = nullptr;
    // Callback record, in call order: "confirm:<value>" for each confirm and "cancel" for each
    // cancel. Comparing the whole list catches a missing call and a repeated one alike.
    QStringList log;

    // Presents the sheet from a plain screen and lets it settle.
    template <typename Sheet>
    Sheet *present(Sheet *sheet)
    {
        // Each call makes and installs a fresh root. closes() then compares against the screen
        // this sheet was presented from, even when a case opens a second sheet.
        root = new Screen;
        h->window()->setRootScreen(root);
        root->presentScreen(sheet, true);
        // 400 ms of scheduler time lets the presentation finish before any tap. Taps made during
        // the sheet's fade-in go nowhere (see closingFramesPaintCleanly), so tapping earlier would
        // test nothing.
        h->advance(400);
        return sheet;
    }

    CJDatewPickerViewController *openDatePicker(const QDateTime &now, bool withDate = true)
    {
        // Today is fixed before the sheet is built. The cases then expect the wheels to open on
        // this day and to treat it as the latest day that can be kept.
        Clock::setNow(now);
        // The confirm callback joins year, month and day with '-'. For example {"2026", "12",
        // "12"} is logged as "confirm:2026-12-12". Passing withDate false builds the sheet without
        // wheels.
        return present(new CJDatewPickerViewController(
            [this](const QStringList &day) { log << "confirm:" + day.join('-'); }, [this]() { log << "cancel"; },
            withDate));
    }

    // Same callbacks for the one-column sheet, except that confirm logs the chosen entry's text as
    // it is.
    ZhiFuHaoSelectVC *openList(const QStringList &entries)
    {
        return present(new ZhiFuHaoSelectVC([this](const QString &text) { log << "confirm:" + text; },
                                            [this]() { log << "cancel"; }, entries));
    }

    // The date sheet holds a CJDatePicker, and that holds the WheelPicker. When the sheet is built
    // without dates, datePicker() is null, so only cases that have wheels call this.
    WheelPicker *wheels(CJDatewPickerViewController *sheet) { return sheet->datePicker()->datePicker(); }

    // Reads what the wheels show, apart from selectData(). Comparing both catches a model that has
    // moved while the wheel has not, or the reverse, as in the spring-back case.
    QString shownDay(WheelPicker *picker) const
    {
        QStringList parts;
        // Components 0, 1 and 2 are year, month and day. The title of each selected row is read
        // from the data source, so the result is the text on screen, such as "2026-12-12".
        for (int c = 0; c < 3; ++c)
            parts << picker->dataSource()->titleForRow(picker, picker->selectedRow(c), c);
        // Joining with '-' gives the same form the confirm callback logs, so the two can be
        // compared directly.
        return parts.join('-');
    }

    void tap(Screen *sheet, const char *button)
    {
        // Buttons are found by object name ("confirmButton", "cancelButton"), so the click reaches
        // the real button wherever the layout puts it.
        QTest::mouseClick(sheet->findChild<Button *>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    // (200, 100) lies above both panels. The date panel starts at y 436 (736 - 300) and the list
    // panel at y 368. The click therefore lands on the bare veil.
    void tapVeil(PickerSheet *sheet) { QTest::mouseClick(sheet->veil(), Qt::LeftButton, {}, QPoint(200, 100)); }
    // Runs the closing animation and the dismissal; true when the sheet is gone.
    bool closes()
    {
        // Waits past the closing animation plus 300 ms for the dismissal. True only once the root
        // is back on top.
        h->advance(PickerSheet::closeMs + 300);
        return h->window()->topScreen() == root;
    }

private slots:
    // Runs once for the whole process, before the first case.
    void initTestCase() { initTestProcess(); }
    void init()
    {
        // A fresh harness per case gives each case its own window and service.
        h = std::make_unique<AppHarness>();
        log.clear();
    }
    // Ends each case; the next init() builds everything anew.
    void cleanup() { h.reset(); }

    // Date picker ---------------------------------------------------------------------

    void opensOverTheScreenWithItsSpringAndVeil()
    {
        Clock::setNow(testNow());
        root = new Screen;
        h->window()->setRootScreen(root);
        // Empty callbacks: this case looks only at presentation and layout.
        auto *sheet = new CJDatewPickerViewController({}, {}, true);
        // No time is advanced yet, so the checks that follow see the sheet's very first frame.
        root->presentScreen(sheet, true);
        QCOMPARE(sheet->presentationStyle(), Screen::PresentationStyle::OverFullScreen);
        QCOMPARE(sheet->transitionStyle(), Screen::TransitionStyle::CrossDissolve);
        // OverFullScreen leaves the presenting screen visible under the sheet and its
        // half-transparent veil.
        QVERIFY(root->isVisible());
        // Before any time passes, the panel sits at scale 0.01, the first value of its opening
        // spring.
        QCOMPARE(TransformEffect::of(sheet->operateView(), false)->scale(), 0.01);
        QCOMPARE(sheet->veil()->color(), QColor(0, 0, 0, 128));
        // The panel takes the bottom 300 points of the 414 × 736 window, so its top is 736 - 300 =
        // 436.
        QCOMPARE(sheet->operateView()->geometry(), QRect(0, 736 - 300, 414, 300));
        h->advance(PickerSheet::showMs);
        // Once showMs has passed, the spring has ended and its effect is removed, so the panel
        // paints without one.
        QVERIFY(!sheet->operateView()->graphicsEffect());
        QCOMPARE(sheet->findChild<Button *>("confirmButton")->title(), QString("确认"));
        QCOMPARE(sheet->findChild<Button *>("cancelButton")->title(), QString("取消"));
        QCOMPARE(sheet->findChild<QLabel *>("columnTitle2")->text(), QString("日"));
    }

    void confirmWithoutTurningDeliversToday()
    {
        auto *sheet = openDatePicker(testNow());
        // testNow() is 2026-12-12, as this compare shows. Untouched wheels show that day and the
        // model reports it.
        QCOMPARE(shownDay(wheels(sheet)), QString("2026-12-12"));
        QCOMPARE(sheet->selectData(), (QStringList{"2026", "12", "12"}));
        tap(sheet, "confirmButton");
        // The first tap already started the close, so this second tap adds nothing to the log.
        tap(sheet, "confirmButton");  // once closing, nothing more is reported
        QCOMPARE(log, QStringList{"confirm:2026-12-12"});
        // While the panel shrinks, the sheet is still the top screen; only closes() sees it leave.
        QVERIFY(h->window()->topScreen() == sheet);  // still shrinking away
        QVERIFY(closes());
    }

    void yearWheelSpans1970To2050()
    {
        auto *sheet = openDatePicker(testNow());
        WheelPicker *picker = wheels(sheet);
        // 81 year rows, 1970 to 2050 inclusive (2050 - 1970 + 1), and 12 month rows.
        QCOMPARE(picker->numberOfRows(0), 81);
        QCOMPARE(picker->numberOfRows(1), 12);
        // -200 rows reaches far past the first row, and the wheel stops at row 0, 1970. Month and
        // day keep 12 and 12.
        Driving::turn(picker, 0, -200);
        h->advance(WheelPicker::glideMs);
        QCOMPARE(shownDay(picker), QString("1970-12-12"));
        tap(sheet, "confirmButton");
        QCOMPARE(log, QStringList{"confirm:1970-12-12"});
        // The last year of the range is 2050, which matches the 81 rows above.
        QCOMPARE(sheet->datePicker()->yearArray().last(), QString("2050"));
    }

    void aLaterDaySpringsBackToToday_data()
    {
        QTest::addColumn<int>("component");
        QTest::addColumn<int>("rows");
        // Each row turns one wheel forward from 2026-06-15. The results are June 18, July 15,
        // 2026-06-15 a year on, and, with 100 rows, clamped at 2050.
        QTest::newRow("later day") << 2 << 3;
        QTest::newRow("later month") << 1 << 1;
        QTest::newRow("later year") << 0 << 1;
        QTest::newRow("last year") << 0 << 100;
    }
    void aLaterDaySpringsBackToToday()
    {
        QFETCH(int, component);
        QFETCH(int, rows);
        // Opened a minute before midnight, still on the 15th: the later-day limit is that calendar
        // day.
        auto *sheet = openDatePicker(QDateTime(QDate(2026, 6, 15), QTime(23, 59)));
        WheelPicker *picker = wheels(sheet);
        Driving::turn(picker, component, rows);
        h->advance(WheelPicker::glideMs);
        // After one glide the model already reports today, not the later day the wheel was turned
        // to.
        QCOMPARE(sheet->selectData(), (QStringList{"2026", "06", "15"}));
        // A second glide lets the wheel itself spring back, so the display also shows today.
        h->advance(WheelPicker::glideMs);
        QCOMPARE(shownDay(picker), QString("2026-06-15"));
        // An earlier day is kept.
        Driving::turn(picker, component, -rows);
        // Turning back by the same rows starts from today, so the result is earlier. In the
        // 100-row case it is clamped at 1970.
        h->advance(WheelPicker::glideMs);
        // A plain string compare works because the parts are fixed-width and zero-padded, so
        // "2026-06-12" sorts before "2026-06-15".
        QVERIFY(sheet->selectData().join('-') < QString("2026-06-15"));
        tap(sheet, "confirmButton");
        // Confirm delivers exactly what the wheels show.
        QCOMPARE(log, QStringList{"confirm:" + shownDay(picker)});
    }

    void februaryHasItsLeapDay_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("days");
        // 2000 is divisible by 100 but also by 400, so it is a leap year. 2024 is divisible by 4.
        // 2023 and 1970 are not, so each has 28 days.
        QTest::newRow("2000, divisible by 400") << "2000" << 29;
        QTest::newRow("2024") << "2024" << 29;
        QTest::newRow("2023") << "2023" << 28;
        QTest::newRow("1970") << "1970" << 28;
    }
    void februaryHasItsLeapDay()
    {
        QFETCH(QString, year);
        QFETCH(int, days);
        auto *sheet = openDatePicker(testNow());
        WheelPicker *picker = wheels(sheet);
        // turnTo fails if no year row has this title, which would mean the year is outside
        // 1970-2050.
        QVERIFY(Driving::turnTo(picker, 0, year));
        h->advance(WheelPicker::glideMs);
        QVERIFY(Driving::turnTo(picker, 1, "02"));
        h->advance(WheelPicker::glideMs);
        QCOMPARE(picker->numberOfRows(2), days);
        // Day 12 exists in every February, so it stays put while the day count changes.
        QCOMPARE(sheet->selectData(), (QStringList{year, "02", "12"}));
    }

    void opensOnALeapDayAndLosesItInACommonYear()
    {
        auto *sheet = openDatePicker(QDateTime(QDate(2024, 2, 29), QTime(9, 0)));
        WheelPicker *picker = wheels(sheet);
        QCOMPARE(shownDay(picker), QString("2024-02-29"));
        QCOMPARE(picker->numberOfRows(2), 29);
        // One year back, to 2023: February drops to 28 days, and the selected 29 is pulled to 28
        // instead of lost.
        Driving::turn(picker, 0, -1);
        h->advance(WheelPicker::glideMs);
        QCOMPARE(picker->numberOfRows(2), 28);
        QCOMPARE(sheet->selectData(), (QStringList{"2023", "02", "28"}));
        tap(sheet, "confirmButton");
        QCOMPARE(log, QStringList{"confirm:2023-02-28"});
    }

    void day31BecomesTheLastDayOfAShorterMonth()
    {
        auto *sheet = openDatePicker(testNow());
        WheelPicker *picker = wheels(sheet);
        // Month is still 12 from testNow(), so day 31 is there to be chosen.
        QVERIFY(Driving::turnTo(picker, 0, "2020"));
        h->advance(WheelPicker::glideMs);
        QVERIFY(Driving::turnTo(picker, 2, "31"));
        h->advance(WheelPicker::glideMs);
        QCOMPARE(sheet->selectData(), (QStringList{"2020", "12", "31"}));
        // November has 30 days, so the chosen 31 becomes 30 in the model and on the wheel.
        QVERIFY(Driving::turnTo(picker, 1, "11"));
        h->advance(WheelPicker::glideMs);
        QCOMPARE(sheet->selectData(), (QStringList{"2020", "11", "30"}));
        QCOMPARE(shownDay(picker), QString("2020-11-30"));
    }

    void todayOutsideTheYearsStartsAtTheNearerEnd_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("start");
        // A today beyond the range opens on its nearer end. After 2050 that is the range's last
        // day; before 1970 it is its first day.
        QTest::newRow("after 2050") << QDate(2061, 5, 5) << "2050-12-31";
        QTest::newRow("before 1970") << QDate(1969, 7, 20) << "1970-01-01";
    }
    void todayOutsideTheYearsStartsAtTheNearerEnd()
    {
        QFETCH(QDate, today);
        QFETCH(QString, start);
        auto *sheet = openDatePicker(QDateTime(today, QTime(12, 0)));
        QCOMPARE(shownDay(wheels(sheet)), start);
        tap(sheet, "confirmButton");
        QCOMPARE(log, QStringList{"confirm:" + start});
    }

    // The column titles overlap the wheels' top and cover it, on both sheets that
    // hold the date wheels: no row of a wheel shows through a title.
    void columnTitlesCoverTheWheels_data()
    {
        QTest::addColumn<bool>("resumeSheet");
        QTest::newRow("period sheet") << false;
        QTest::newRow("birth date sheet") << true;
    }
    void columnTitlesCoverTheWheels()
    {
        QFETCH(bool, resumeSheet);
        CJDatePicker *picker = nullptr;
        // The birth date sheet comes from SelectView::show, with its own slide instead of a
        // presented sheet.
        if (resumeSheet) {
            Clock::setNow(testNow());
            root = new Screen;
            h->window()->setRootScreen(root);
            h->advance(0);
            SelectView::show(root, 1, 0, nullptr);
            // Waits out the slide plus 100 ms before the picker is looked up.
            h->advance(SelectView::slideMs + 100);
            picker = root->findChild<CJDatePicker *>();
        } else {
            CJDatewPickerViewController *sheet = openDatePicker(testNow());
            h->advance(PickerSheet::showMs);
            picker = sheet->datePicker();
        }
        QVERIFY(picker);
        WheelPicker *wheel = picker->datePicker();
        QRect titles;
        // Union of the three column titles' frames: the area that must hide the wheels.
        for (int i = 0; i < 3; ++i)
            titles |= picker->findChild<QLabel *>(QString("columnTitle%1").arg(i))->geometry();
        // Without an overlap there would be nothing to cover, and the image compare below would
        // pass for no reason.
        QVERIFY(titles.intersects(wheel->geometry()));
        const QImage shown = picker->grab(titles).toImage();
        wheel->hide();
        // Equal images with and without the wheel mean that no wheel pixel shows through the
        // titles.
        QCOMPARE(picker->grab(titles).toImage(), shown);
    }

    void cancelAndTheVeil()
    {
        auto *sheet = openDatePicker(testNow());
        // A click on the panel between its buttons and the wheels does nothing.
        QTest::mouseClick(sheet->operateView(), Qt::LeftButton, {}, QPoint(207, 20));
        h->advance(100);
        QVERIFY(h->window()->topScreen() == sheet);
        tap(sheet, "cancelButton");
        QCOMPARE(log, QStringList{"cancel"});
        QVERIFY(closes());

        log.clear();
        sheet = openDatePicker(testNow());
        // The veil starts the close at once, without a callback.
        tapVeil(sheet);
        // The sheet is already closing, so even a confirm tap reports nothing.
        tap(sheet, "confirmButton");
        QVERIFY(log.isEmpty());
        QVERIFY(closes());
    }

    void withoutDateWheelsConfirmOnlyCloses()
    {
        auto *sheet = openDatePicker(testNow(), false);
        // Without wheels there is no date to deliver, so confirm only closes.
        QVERIFY(!sheet->datePicker());
        tap(sheet, "confirmButton");
        QVERIFY(log.isEmpty());
        QVERIFY(closes());
    }

    // One-column picker ---------------------------------------------------------------

    void confirmDeliversTheEntryUnderTheWheel_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QList<int>>("turns");
        QTest::addColumn<QString>("confirmed");
        const QStringList kinds{"全部", "收入明细", "支出明细"};
        // Five rows on three entries is clamped to the last entry. A single entry cannot turn, so
        // the wheel stays on it.
        QTest::newRow("never turned") << kinds << QList<int>{} << "全部";
        QTest::newRow("second") << kinds << QList<int>{1} << "收入明细";
        QTest::newRow("second and back") << kinds << QList<int>{1, -1} << "全部";
        QTest::newRow("past the end") << kinds << QList<int>{5} << "支出明细";
        QTest::newRow("one entry") << QStringList{"支付宝"} << QList<int>{1} << "支付宝";
    }
    void confirmDeliversTheEntryUnderTheWheel()
    {
        QFETCH(QStringList, entries);
        QFETCH(QList<int>, turns);
        QFETCH(QString, confirmed);
        ZhiFuHaoSelectVC *sheet = openList(entries);
        QCOMPARE(sheet->pickerView()->numberOfRows(0), entries.size());
        for (int rows : turns) {
            Driving::turn(sheet->pickerView(), 0, rows);
            h->advance(WheelPicker::glideMs);
        }
        // The cancel tap comes after confirm has started the close, so the log holds only the
        // confirm.
        tap(sheet, "confirmButton");
        tap(sheet, "cancelButton");
        QCOMPARE(log, QStringList{"confirm:" + confirmed});
        QVERIFY(closes());
    }

    void cancelCallsOnlyCancelAndTheVeilCallsNothing()
    {
        ZhiFuHaoSelectVC *sheet = openList({"支付宝", "微信"});
        // The list panel takes the lower half of the window: 368 of 736 points.
        QCOMPARE(sheet->operateView()->geometry(), QRect(0, 368, 414, 368));
        tap(sheet, "cancelButton");
        QCOMPARE(log, QStringList{"cancel"});
        QVERIFY(closes());

        log.clear();
        sheet = openList({"支付宝", "微信"});
        tapVeil(sheet);
        // Dismissed at once: no closing animation on the panel.
        QVERIFY(!TransformEffect::of(sheet->operateView(), false));
        // Without a closing animation, 300 ms is enough for the dismissal itself.
        h->advance(300);
        QCOMPARE(h->window()->topScreen(), root);
        QVERIFY(log.isEmpty());
    }

    // Every frame of a closing sheet paints without a painter warning (the test
    // support fails the case on one): the panel's own effect never lies inside the
    // sheet's fade, which starts fully opaque.
    void closingFramesPaintCleanly_data()
    {
        QTest::addColumn<bool>("dateSheet");
        QTest::addColumn<qint64>("tapAfterMs");
        // Closed from the veil after the spring has finished.
        QTest::newRow("date sheet, closing animation") << true << PickerSheet::showMs;
        // Taps during the sheet's fade-in go nowhere: this one comes after it, in the spring.
        QTest::newRow("list sheet, dismissed during the spring") << false << Screen::presentationMs + 20;
    }
    void closingFramesPaintCleanly()
    {
        QFETCH(bool, dateSheet);
        QFETCH(qint64, tapAfterMs);
        Clock::setNow(testNow());
        root = new Screen;
        h->window()->setRootScreen(root);
        // The cast gives both branches of the conditional the common type PickerSheet.
        PickerSheet *sheet = dateSheet ? static_cast<PickerSheet *>(new CJDatewPickerViewController({}, {}, true))
                                       : new ZhiFuHaoSelectVC({}, {}, {"支付宝", "微信"});
        root->presentScreen(sheet, true);
        h->advance(tapAfterMs);
        tapVeil(sheet);
        QVERIFY(sheet->isClosing());
        // Frame by frame through the closing animation and the sheet's fade (0.3 s).
        QPointer<PickerSheet> alive(sheet);
        // 16 ms steps, about one display frame each, each followed by a forced repaint. Together
        // they run past closeMs plus 400 ms, which covers the closing animation and the fade.
        for (qint64 ms = 0; ms < PickerSheet::closeMs + 400; ms += 16) {
            h->advance(16);
            h->window()->repaint();
        }
        QCOMPARE(h->window()->topScreen(), root);
        // Runs the pending deferred deletions. The QPointer then turns null once the sheet is
        // really gone.
        AppHarness::finishDeletions();
        QVERIFY(!alive);
    }

    void anEmptyListClosesWithoutACallback()
    {
        ZhiFuHaoSelectVC *sheet = openList({});
        // No entries gives zero rows. The turn has nothing to move, and confirm has nothing to
        // deliver.
        QCOMPARE(sheet->pickerView()->numberOfRows(0), 0);
        Driving::turn(sheet->pickerView(), 0, 1);
        h->advance(WheelPicker::glideMs);
        tap(sheet, "confirmButton");
        QVERIFY(log.isEmpty());
        QVERIFY(closes());
    }

    void callbacksThatAreNotSetAreSkipped()
    {
        root = new Screen;
        h->window()->setRootScreen(root);
        // Empty callbacks: taps on confirm and cancel must close the sheet without calling them.
        root->presentScreen(new ZhiFuHaoSelectVC({}, {}, {"支付宝"}), true);
        h->advance(400);
        tap(h->window()->topScreen(), "confirmButton");
        QVERIFY(closes());
        // A second sheet from the same root, once the first has gone.
        root->presentScreen(new CJDatewPickerViewController({}, {}, true), true);
        h->advance(400);
        tap(h->window()->topScreen(), "cancelButton");
        QVERIFY(closes());
    }
};

QTEST_MAIN(WidgetsPickersTest)
#include "test_widgets_pickers.moc"
