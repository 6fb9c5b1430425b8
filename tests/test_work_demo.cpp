// The demo world of the Work tab: counts that match the applications, the sign-in
// QR picture it serves, and cancelling, signing in and rating changing the world.
#include "test_work_support.h"

#include "DemoWork.h"
#include "platform/Http.h"
#include "platform/NavigationController.h"
#include "platform/StarRatingView.h"
#include "work/CJWorkCell.h"
#include "work/CJWorkViewController.h"
#include "work/EvaluationVC.h"
#include "work/MyWorkDetailVC.h"
#include "work/MyWorkListVC.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>

// Each test starts from a fresh harness on the demo service, so the cancel, sign-in and rating
// steps below act on one shared demo world that later screens and counts read back.
class WorkDemoTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    // The sign-in step answers the scan by reporting the decoded code through this script's most
    // recent scanner.
    std::unique_ptr<ScannerScript> scanners;
    QPointer<NavigationController> nav;
    // These QPointer fields turn null, rather than dangling, if the screens are destroyed with the
    // harness.
    QPointer<CJWorkViewController> tab;

    QStringList counts()
    {
        const int before = h->requestCount("getRegisterJobNum");
        tab->setJobNumData();
        // QVERIFY returns from the function it is in, and that function must return void, so it is
        // wrapped in a lambda; on failure counts still goes on and returns.
        [&]() { QVERIFY(h->waitForRequests("getRegisterJobNum", before + 1)); }();
        QStringList out;
        for (int s = 0; s < 7; ++s) {
            // The first row of each of the seven sections is scrolled into view, without
            // animation, before its cell is fetched and its detail label read.
            tab->tableView()->scrollToRow({s, 0}, TableView::ScrollPosition::Top, false);
            out << qobject_cast<CJWorkCell *>(tab->tableView()->cellForRow({s, 0}))->detailTextLabel()->text();
        }
        return out;
    }
    template <typename T>
    T *push(T *screen)
    {
        nav->pushScreen(screen, false);
        // Advancing by zero lets the push and any work it queues finish before the caller looks at
        // the screen.
        h->advance(0);
        return screen;
    }
    QByteArray get(const QString &path)
    {
        QNetworkAccessManager manager;
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(h->demo()->baseUrl() + path)));
        // This spins until the reply finishes; the body is read before the reply is deleted.
        AppHarness::waitFor([reply]() { return reply->isFinished(); });
        const QByteArray body = reply->readAll();
        delete reply;
        return body;
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        QVERIFY(h->useDemoService());
        // This fixes the demo world's today to the test date, so the date in the sign-in code
        // below is known.
        setDemoWorkToday(testNow().date());
        scanners = std::make_unique<ScannerScript>();
        logIn();
        tab = new CJWorkViewController;
        nav = new NavigationController(tab);
        h->window()->setRootScreen(nav);
        h->advance(0);
    }
    void cleanup()
    {
        scanners.reset();
        h.reset();
        // This resets the demo day so it does not carry into other tests.
        setDemoWorkToday({});
    }

    void worldFollowsTheStudent()
    {
        QCOMPARE(counts(), (QStringList{"2", "2", "1", "2", "1", "1", "1"}));

        // The sign-in picture holds "<jobcode>&<today>".
        const std::optional<QString> code = QrScanner::decode(QImage::fromData(get("/student/signInQr.h8?reqCode=J9003")));
        // The date after the & is the today fixed in init.
        QCOMPARE(code, std::optional<QString>("J9003&2026-12-12"));

        // Signing in for today takes the application off today's list.
        auto *list = new MyWorkListVC;
        list->workType = 2;
        push(list);
        QVERIFY(AppHarness::waitFor([list]() { return list->rows().size() == 2; }));
        h->advance(0);
        // Rows come in the order their distance answers arrive, so the row of J9003 is looked up
        // rather than assumed.
        int row = list->rows().at(0).jobcode == "J9003" ? 0 : 1;
        QVERIFY(clickIn(list->tableView(), QString("eventBtn%1").arg(row)));
        // The advances give the scanner time to come up and the report time to reach the list.
        h->advance(600);
        scanners->last->report(code);
        h->advance(600);
        QVERIFY(h->waitForRequests("modifyWorkingDate"));
        QVERIFY(h->shownHudTexts().contains("签到成功"));
        // The 2100 runs past the success display, after which the list has been left and the tab
        // is on top again.
        h->advance(2100);
        QCOMPARE(nav->topScreen(), tab.data());
        list = new MyWorkListVC;
        list->workType = 2;
        push(list);
        QVERIFY(AppHarness::waitFor([list]() { return list->rows().size() == 1; }));
        QCOMPARE(list->rows().at(0).jobcode, QString("J9004"));
        nav->popScreen(false);

        // Cancelling an application waiting to be hired.
        auto *detail = new MyWorkDetailVC;
        detail->Title = "待录用";
        detail->postStatus = 1;
        detail->applyJobid = "50001";
        push(detail);
        QVERIFY(AppHarness::waitFor([detail]() { return detail->bottomBtn() != nullptr; }));
        QVERIFY(clickIn(detail, "bottomBtn"));
        QVERIFY(h->waitForRequests("deleteRegisterJob"));
        h->advance(2100);
        // The tab, shown again, asks for its counts; that answer (as every answer) ends
        // the display on show, so it comes before the rating's success is looked for.
        QVERIFY(h->waitForAnswers("getRegisterJobNum"));

        // Rating a finished job makes it rated, with the comment on the job.
        auto *rating = new EvaluationVC;
        rating->jobCode = "J9006";
        rating->applyCode = "50006";
        push(rating);
        rating->txtView()->setPlainText("认真负责");
        // A share of 0.8 on five stars is stored as level 4 (0.8 × 5), which is checked at the
        // end.
        rating->starView()->setScore(0.8);
        QVERIFY(clickIn(rating, "sureBtn"));
        QVERIFY(h->waitForRequests("addJobComment"));
        QVERIFY(h->shownHudTexts().contains("评价成功"));
        h->advance(2100);
        QCOMPARE(nav->topScreen(), tab.data());

        // Against the first counts, the first entry drops from 2 to 1 after the cancel, the fourth
        // drops from 2 to 1 and the last rises from 1 to 2 after the rating.
        QCOMPARE(counts(), (QStringList{"1", "2", "1", "1", "1", "1", "2"}));
        detail = new MyWorkDetailVC;
        detail->Title = "已评价";
        detail->postStatus = 7;
        detail->applyJobid = "50006";
        push(detail);
        QVERIFY(AppHarness::waitFor([detail]() { return detail->workAllMd().has_value(); }));
        QCOMPARE(detail->workAllMd()->commentList.value(0).content, QString("认真负责"));
        QCOMPARE(detail->workAllMd()->commentList.value(0).level, QString("4"));
    }
};

QTEST_MAIN(WorkDemoTest)
#include "test_work_demo.moc"
