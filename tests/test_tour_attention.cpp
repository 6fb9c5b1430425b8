// A walk through the followed jobs and companies against the demo service after
// following a few of each, saving screenshots of both pages and of a compact
// followed-job row (looked at, not compared).
#include "support/FakeLocation.h"
#include "support/TestSupport.h"

#include "net/NetworkRequestObj.h"
#include "platform/Button.h"
#include "platform/Geocoder.h"
#include "profile/AttentionPositionCell.h"
#include "profile/MyAttentionVC.h"
#include "util/UIKongJian.h"

#include <QFileInfo>
#include <QTimer>

// Follows jobs and companies through the demo service, then checks and screenshots the followed
// screen, and separately screenshots hand-built followed-job rows. `init` gives each test a fresh
// harness on the demo service, the stored user 10001, a geocoder loaded from the demo places file
// and a fake location service granted when-in-use access. `cleanup` lets short timers run, then
// drops the harness and clears both singletons. The first test sends the follow requests directly,
// opens the followed screen, reads its tab titles and first rows, and checks that an unfollow
// shows after a refresh of the company list.
class AttentionTourTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;

    // Follows through the service as the job detail and the company profile do.
    void follow(const QString &type, const QString &code)
    {
        // The harness counts requests across the whole test, so the wait below targets one more
        // than this snapshot, not a fixed number.
        const int before = h->requestCount("focusPosition");
        // The answer is ignored; only the service's record of the follow matters to the screen
        // opened later.
        NetworkRequestObj::USERJOBRequestWithURL(
            "focusPosition", {{"userid", "10001"}, {"type", type}, {"code", code}}, [](const DataModel &) {},
            [](const QString &) {}, [](const QString &) {});
        // Each follow is counted by the service before the next one is sent, so the follows reach
        // it in order.
        QVERIFY(h->waitForRequests("focusPosition", before + 1));
    }

    // Gives the pictures of the demo host a moment to arrive.
    void settlePictures() { AppHarness::waitFor([]() { return false; }, 400); }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        QVERIFY(h->useDemoService());
        // The same user id that every request below sends.
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        auto geocoder = std::make_unique<TableGeocoder>();
        QVERIFY(geocoder->loadJson(QStringLiteral(PLOK_DEMO_DIR "/places.json")));
        Geocoder::setInstance(std::move(geocoder));
        auto location = std::make_unique<FakeLocationService>();
        // The same point the other tours locate at; the followed rows' distance text is measured
        // from here.
        location->position = GeoPosition{31.2304, 121.4737};
        location->status = LocationService::Authorization::WhenInUse;
        LocationService::setInstance(std::move(location));
    }
    void cleanup()
    {
        // Runs a local event loop for 20 ms so timers and queued events due by then fire while the
        // harness still exists.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
        h.reset();
        // Cleared so the next test's `init` installs fresh instances instead of inheriting these.
        LocationService::setInstance(nullptr);
        Geocoder::setInstance(nullptr);
    }

    void followedJobsAndCompanies()
    {
        // Type "0" follows a job; four different job codes give the count of 4 checked below.
        for (const char *code : {"J1001", "J1004", "J1008", "J1011"})
            follow("0", code);
        // Type "1" follows a company; three codes here.
        for (const char *code : {"B01", "B02", "B05"})
            follow("1", code);
        follow("1", "B05");  // following twice keeps one record

        MyAttentionVC *screen = h->pushOnFreshStack<MyAttentionVC>();
        QVERIFY(h->waitForRequests("getFocusPosition"));
        QVERIFY(h->waitForRequests("getFocusBus"));
        // The request counts above only show that the pulls were sent; the rows arrive later, so
        // this waits until all four are in.
        QVERIFY(AppHarness::waitFor([&]() { return screen->dataAry1().count() == 4; }));
        QCOMPARE(screen->positionBtn()->title(), QString("关注职位(4)"));
        // Still 3 although B05 was followed twice, which holds only if the duplicate added no
        // record.
        QCOMPARE(screen->enterpriseBtn()->title(), QString("关注公司(3)"));
        // The distance text is filled in from the fake position.
        QVERIFY(screen->dataAry1().at(0).xiangJu.startsWith("相距:"));
        QVERIFY(screen->dataAry2().at(0).buslogo.startsWith("http"));
        settlePictures();
        h->advance(2000);
        h->shot("attention-01-followed-jobs");

        screen->Click2();
        // Waits exactly one page slide so the screenshot shows the company page settled, not
        // mid-slide.
        h->advance(AttentionPager::slideMs);
        settlePictures();
        h->shot("attention-02-followed-companies");

        // Unfollowing shows on the next pull.
        NetworkRequestObj::USERJOBRequestWithURL(
            "deleteFocusPosition", {{"userid", "10001"}, {"type", "1"}, {"code", "B02"}}, [](const DataModel &) {},
            [](const QString &) {}, [](const QString &) {});
        QVERIFY(h->waitForRequests("deleteFocusPosition"));
        // Only the company list is refreshed, so a second `getFocusBus` is what carries the
        // unfollow.
        screen->tableView2()->beginRefreshing();
        QVERIFY(h->waitForRequests("getFocusBus", 2));
        // Three companies minus B02 leaves 2.
        QCOMPARE(screen->enterpriseBtn()->title(), QString("关注公司(2)"));
    }

    void compactFollowedJobRow()
    {
        Screen *host = h->pushOnFreshStack<Screen>();
        host->setBackgroundColor(Qt::white);
        // The second model has no area or dates, so the screenshot shows the row with those fields
        // missing.
        const QList<PositionModel> rows = {
            PositionModel::initWithDictionary({{"jobname", "超市理货员"}, {"areaName", "黄浦区"}, {"salary", "150"},
                                               {"salarytype", "2"}, {"jobstartdate", "2026-12-13"},
                                               {"jobenddate", "2026-12-14"}}),
            PositionModel::initWithDictionary({{"jobname", "线上问卷调研员"}, {"salary", "25"}, {"salarytype", "1"}}),
        };
        for (int i = 0; i < rows.size(); ++i) {
            auto *cell = new AttentionPositionCell(host);
            PositionModel m = rows.at(i);
            // Two forms of distance text: with a colon and kilometres (first row), and "相距0km"
            // with no colon (second row).
            m.XiangJu = i == 0 ? "相距:1.50km" : "相距0km";
            // Rows stack under a 64-pixel top: row 0 at y 64, row 1 at y 64 + rowHeight, each the
            // full host width.
            cell->setGeometry(0, 64 + i * int(AttentionPositionCell::rowHeight), host->width(),
                              int(AttentionPositionCell::rowHeight));
            cell->setPosModel(m);
            cell->show();
        }
        h->shot("attention-03-compact-job-row");
    }
};

QTEST_MAIN(AttentionTourTest)
#include "test_tour_attention.moc"
