// A walk through the Work tab against the demo world, saving a screenshot of each screen.
#include "support/TestSupport.h"

#include "DemoWork.h"
#include "platform/NavigationController.h"
#include "platform/QrScanner.h"
#include "platform/StarRatingView.h"
#include "platform/TabBarController.h"
#include "work/CJCalendarView.h"
#include "work/CJWorkViewController.h"
#include "work/EvaluationVC.h"
#include "work/MyWorkDetailVC.h"
#include "work/MyWorkListVC.h"

#include <QFileInfo>
#include <QPlainTextEdit>

class TourWorkTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;

    // The root is a tab bar only after login, and tab 1 holds the work tab's navigation stack. The
    // method returns null before login, and also when there are fewer than two tabs, because
    // value(1) then gives null.
    NavigationController *workStack()
    {
        auto *tabs = qobject_cast<TabBarController *>(h->window()->rootScreen());
        return tabs ? qobject_cast<NavigationController *>(tabs->tabs().value(1)) : nullptr;
    }
    // States are 1-based and rows are 0-based, so state 7 selects row 6 of section 0. The waitFor
    // result is ignored, so a list that never fills is still returned after the wait gives up.
    MyWorkListVC *openState(int state)
    {
        auto *work = qobject_cast<CJWorkViewController *>(workStack()->screens().first());
        work->didSelectRow(work->tableView(), {state - 1, 0});
        h->advance(400);
        auto *list = qobject_cast<MyWorkListVC *>(workStack()->topScreen());
        AppHarness::waitFor([list]() { return !list->rows().isEmpty(); });
        h->advance(800);  // the busy display has faded
        return list;
    }
    // Opens the list's first row. It returns null when the top screen is not a detail, and waits
    // the extra 800 ms only once the detail's table exists.
    MyWorkDetailVC *openDetail(MyWorkListVC *list)
    {
        list->didSelectRow(list->tableView(), {0, 0});
        h->advance(400);
        auto *detail = qobject_cast<MyWorkDetailVC *>(workStack()->topScreen());
        if (detail && AppHarness::waitFor([detail]() { return detail->tableView() != nullptr; }))
            h->advance(800);
        return detail;
    }
    // Pops without animation. Call it once per pushed screen, which is twice after a detail: once
    // for the detail and once for the list.
    void back()
    {
        workStack()->popScreen(false);
        h->advance(100);
    }

private slots:
    void initTestCase()
    {
        initTestProcess();
        // With the camera disabled, the scanner screen can open and be shot without any capture
        // hardware.
        DesktopQrScanner::setCameraEnabled(false);
    }
    void init()
    {
        h = std::make_unique<AppHarness>();
        QVERIFY(h->useDemoService());
        // Pins the demo work data to the test clock's date so the day strip and lists look the
        // same on every run. cleanup clears it with an empty date.
        setDemoWorkToday(testNow().date());
    }
    void cleanup()
    {
        h.reset();
        setDemoWorkToday({});
    }

    void workTab()
    {
        h->launch();
        h->advance(0);
        h->type("nameText", "13800138000");
        h->type("pwdText", "plok2026");
        QVERIFY(h->click("loginBtn"));
        // workStack only becomes non-null once login has replaced the root with the tab bar.
        QVERIFY(AppHarness::waitFor([&]() { return workStack() != nullptr; }));
        h->advance(1000);
        QVERIFY(h->click("tab1"));
        // The counts request must have landed before the first shot, or the tab would show stale
        // numbers.
        QVERIFY(h->waitForRequests("getRegisterJobNum"));
        h->advance(300);
        QVERIFY(QFileInfo(h->screenshot("work-01-tab-counts")).size() > 0);

        openState(1);
        h->screenshot("work-02-list-state1");
        back();

        MyWorkListVC *list = openState(2);
        h->screenshot("work-03-list-state2");
        // Expands the day strip in the list header. Tapping the first row's event button in state
        // 2 then opens the QR scanner, which is cancelled before going back.
        QVERIFY(clickIn(list->headView(), "calendarExpandBar"));
        h->advance(100);
        h->screenshot("work-04-day-strip-expanded");
        QVERIFY(clickIn(list->tableView(), "eventBtn0"));
        h->advance(600);
        QVERIFY(qobject_cast<DesktopQrScanner *>(h->visibleScreen()));
        h->screenshot("work-05-scanner");
        QVERIFY(clickIn(h->visibleScreen(), "scannerCancel"));
        h->advance(600);
        back();

        list = openState(7);
        h->screenshot("work-06-list-state7");
        QVERIFY(openDetail(list));
        h->screenshot("work-07-detail-rated");
        back();
        back();

        // The detail in the other states that show it: to be hired, to be settled, not hired.
        int shot = 9;
        // The shot numbers continue from 9 and are zero-padded to two digits, so state 1 gives
        // work-09-detail-state1, then work-10-detail-state3 and work-11-detail-state5.
        for (int state : {1, 3, 5}) {
            list = openState(state);
            if (state != 1)  // shown above
                h->checkLayout(QStringLiteral("work list of state %1").arg(state));
            QVERIFY(openDetail(list));
            h->screenshot(QStringLiteral("work-%1-detail-state%2").arg(shot++, 2, 10, QLatin1Char('0')).arg(state));
            back();
            back();
        }

        list = openState(4);
        h->checkLayout(QStringLiteral("work list of state 4"));
        // In state 4 the first row's event button pushes the rating screen. It is filled with text
        // and a score of 0.9 for the last shot.
        QVERIFY(clickIn(list->tableView(), "eventBtn0"));
        h->advance(400);
        auto *rating = qobject_cast<EvaluationVC *>(workStack()->topScreen());
        QVERIFY(rating);
        rating->txtView()->setPlainText("准时结算,工作氛围很好。");
        rating->starView()->setScore(0.9);
        h->advance(100);
        h->screenshot("work-08-rating");
    }
};

QTEST_MAIN(TourWorkTest)
#include "test_tour_work.moc"
