// Signing in by QR code from the list of state 2 and from an application's detail:
// the day check, the scanner's answer, the text checks, the request with the
// scanned parts, and going back 1.6 s after a confirmed sign-in (only the screen
// that signed in, only while it is on top).
#include "test_work_support.h"

#include "jobs/JobDescriptionCell.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "work/CJCalendarView.h"
#include "work/MyWorkDetailVC.h"
#include "work/MyWorkListVC.h"

Q_DECLARE_METATYPE(std::optional<QString>)

class WorkSignInTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    std::unique_ptr<ScannerScript> scanners;
    QPointer<NavigationController> nav;
    QPointer<Screen> root;

    // The list of state 2 with one application of job "J1", for the day chosen.
    MyWorkListVC *openList(int dayIndex = 0)
    {
        logIn();
        h->service().setReply("getRegisterJobByCondition", ServiceReply::ok({application("1", "甲", "")}));
        root = new Screen;
        nav = new NavigationController(root);
        h->window()->setRootScreen(nav);
        auto *list = new MyWorkListVC;
        list->workType = 2;
        nav->pushScreen(list, false);
        h->advance(0);
        if (dayIndex > 0)
            list->dateView()->dayButtonAction(dayIndex);
        h->waitForRequests("getRegisterJobByCondition", dayIndex > 0 ? 2 : 1);
        AppHarness::waitFor([list]() { return !list->rows().isEmpty(); });
        h->advance(0);
        return list;
    }

    void scan(const std::optional<QString> &text)
    {
        QVERIFY(scanners->last);
        QCOMPARE(h->visibleScreen(), static_cast<Screen *>(scanners->last.data()));
        scanners->last->report(text);
        h->advance(600);  // the scanner is dismissed first
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        scanners = std::make_unique<ScannerScript>();
    }
    void cleanup()
    {
        scanners.reset();
        h.reset();
    }

    void rule_data()
    {
        QTest::addColumn<int>("dayIndex");
        QTest::addColumn<std::optional<QString>>("scanned");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QStringList>("sent");  // jobcode, curDate; empty: nothing sent
        const std::optional<QString> none;
        QTest::newRow("another day") << 1 << none << "只能签到当天工作!" << QStringList();
        QTest::newRow("cancelled") << 0 << none << "已取消!" << QStringList();
        QTest::newRow("no &") << 0 << std::optional<QString>("J1") << "请确认你扫描的二维码是否正确!" << QStringList();
        QTest::newRow("empty text") << 0 << std::optional<QString>("") << "请确认你扫描的二维码是否正确!" << QStringList();
        QTest::newRow("other job") << 0 << std::optional<QString>("J2&2026-12-12") << "请检查你签到的是否是当前工作!"
                                   << QStringList();
        QTest::newRow("three parts") << 0 << std::optional<QString>("J1&2026-12-12&x") << ""
                                     << QStringList{"J1", "2026-12-12"};
        QTest::newRow("date as scanned") << 0 << std::optional<QString>("J1&2099-01-01") << ""
                                         << QStringList{"J1", "2099-01-01"};
        QTest::newRow("form characters") << 0 << std::optional<QString>("J1&a=b&c") << "" << QStringList{"J1", "a=b"};
    }
    void rule()
    {
        QFETCH(int, dayIndex);
        QFETCH(std::optional<QString>, scanned);
        QFETCH(QString, toast);
        QFETCH(QStringList, sent);
        h->service().setReply("modifyWorkingDate", ServiceReply::never());
        MyWorkListVC *list = openList(dayIndex);
        QVERIFY(clickIn(list->tableView(), "eventBtn0"));
        h->advance(600);
        if (dayIndex > 0) {
            QCOMPARE(scanners->made, 0);
        } else {
            QCOMPARE(scanners->made, 1);
            scan(scanned);
        }
        if (!toast.isEmpty())
            QCOMPARE(h->toasts().value(0), toast);
        if (sent.isEmpty()) {
            QCOMPARE(h->requestCount("modifyWorkingDate"), 0);
        } else {
            QVERIFY(h->waitForRequests("modifyWorkingDate"));
            QCOMPARE(h->service().lastRequest("modifyWorkingDate").fields,
                     (QMap<QString, QString>{{"userid", "10001"}, {"jobcode", sent[0]}, {"curDate", sent[1]}}));
            QCOMPARE(h->shownHudTexts(), QStringList{"正在签到..."});
        }
        QCOMPARE(nav->topScreen(), list);
    }

    // Confirmed from the list: the success display, then back to the tab 1.6 s later.
    // Refused: the service's message, and the list stays.
    void confirmedAndRefusedFromList()
    {
        MyWorkListVC *list = openList();
        h->service().setReply("modifyWorkingDate", ServiceReply::refused("不在签到时间"));
        QVERIFY(clickIn(list->tableView(), "eventBtn0"));
        h->advance(600);
        scan(QString("J1&2026-12-12"));
        QVERIFY(h->waitForRequests("modifyWorkingDate"));
        QVERIFY(h->toasts().contains("不在签到时间"));
        h->advance(3000);
        QCOMPARE(nav->topScreen(), list);

        h->service().setReply("modifyWorkingDate", ServiceReply::ok({}, "签到成功"));
        QVERIFY(clickIn(list->tableView(), "eventBtn0"));
        h->advance(600);
        scan(QString("J1&2026-12-12"));
        QVERIFY(h->waitForRequests("modifyWorkingDate", 2));
        QCOMPARE(h->shownHudTexts(), QStringList{"签到成功"});
        h->advance(1500);
        QCOMPARE(nav->topScreen(), list);
        h->advance(100);
        h->advance(400);
        QCOMPARE(nav->topScreen(), root.data());
    }

    // The delayed return pops only the screen that signed in, and only while it is on top.
    void delayedReturnPopsOnlyItsScreen()
    {
        MyWorkListVC *list = openList();
        h->service().setReply("modifyWorkingDate", ServiceReply::ok({}, "签到成功"));
        QVERIFY(clickIn(list->tableView(), "eventBtn0"));
        h->advance(600);
        scan(QString("J1&2026-12-12"));
        QVERIFY(h->waitForRequests("modifyWorkingDate"));
        auto *other = new Screen;
        nav->pushScreen(other, false);
        h->advance(2000);
        QCOMPARE(nav->topScreen(), other);
        QCOMPARE(nav->screens().size(), 3);
    }

    // From the detail: the day handed over, the detail's job code; after a confirmed
    // sign-in the detail goes back to the list, which does not fetch again.
    void fromDetail()
    {
        MyWorkListVC *list = openList();
        QJsonObject record = application("1", "甲");
        record.insert("dates", "2026-12-12 09:00-17:00");
        h->service().setReply("getRegisterJobDetail", ServiceReply::ok({record}));
        QVERIFY(tapRow(list->tableView(), {0, 0}));
        h->advance(400);
        auto *detail = qobject_cast<MyWorkDetailVC *>(nav->topScreen());
        QVERIFY(detail);
        QVERIFY(h->waitForRequests("getRegisterJobDetail"));
        QVERIFY(detail->bottomBtn());
        QCOMPARE(detail->bottomBtn()->currentTitle(), QString("扫码签到"));

        h->service().setReply("modifyWorkingDate", ServiceReply::ok({}, "签到成功"));
        QVERIFY(clickIn(detail, "bottomBtn"));
        h->advance(600);
        scan(QString("J2&2026-12-12"));
        QVERIFY(h->toasts().contains("请检查你签到的是否是当前工作!"));
        QVERIFY(clickIn(detail, "bottomBtn"));
        h->advance(600);
        scan(QString("J1&2026-12-12"));
        QVERIFY(h->waitForRequests("modifyWorkingDate"));
        const int fetches = h->requestCount("getRegisterJobByCondition");
        h->advance(2100);
        QCOMPARE(nav->topScreen(), list);
        QCOMPARE(h->requestCount("getRegisterJobByCondition"), fetches);

        // A detail opened for another day refuses before any scanner.
        detail = new MyWorkDetailVC;
        detail->Title = "待签到";
        detail->postStatus = 2;
        detail->workid = "W1";
        detail->timeWork = "2026-12-11";
        nav->pushScreen(detail, false);
        QVERIFY(h->waitForRequests("getRegisterJobDetail", 2));
        const int made = scanners->made;
        QVERIFY(clickIn(detail, "bottomBtn"));
        QCOMPARE(scanners->made, made);
        QVERIFY(h->toasts().contains("只能签到当天工作!"));
    }
};

QTEST_MAIN(WorkSignInTest)
#include "test_work_signin.moc"
