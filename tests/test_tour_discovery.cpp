// A newcomer's home against the demo service: located from the demo position, the
// header with banners and tiles, the category lists, the search with its history,
// the city list and a banner detail, saved as screenshots.
#include "support/TestSupport.h"

#include "jobdetail/MSGDetailsVC.h"
#include "jobs/CJHomeViewController.h"
#include "jobs/CJSearchViewController.h"
#include "jobs/CJSocietyWorkViewController.h"
#include "jobs/CampusandOnlineVC.h"
#include "jobs/CityViewVC.h"
#include "jobs/LunBoTuDetail.h"
#include "platform/Geocoder.h"
#include "platform/LocationService.h"
#include "platform/TextField.h"
#include "util/CJTool.h"
#include "util/UIKongJian.h"

#include <QFileInfo>

// Follows a newcomer from the main screen through banners, the category tiles, search and the city
// list, with screenshots along the way. `init` starts on the demo service with its place table and
// sets the device position in Shanghai. The test stores a user, goes to main, and waits until the
// home screen reports the located city and has at least ten jobs and three banners. Each later
// screen is found as the visible instance of its type, shot, then left through its back button.
// Screenshot numbers come from a counter, so the list shots and the later search and city shots
// number themselves in the order they are taken.
class TourDiscoveryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;

    // Searches the whole window tree, so it is null until `gotoMain` has built the home screen.
    CJHomeViewController *home() const { return h->window()->findChild<CJHomeViewController *>(); }

    void settle(int ms = 600) { h->advanceInSteps(ms); }

    // Leaves through the screen's own back button and lets the pop finish before the next step
    // looks for a visible screen.
    void back(Screen *screen)
    {
        clickIn(screen, "backButton");
        settle();
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        QVERIFY(startOnDemo(h));
        QVERIFY(h->useDemoPlaces());
        AppHarness::locateAt(GeoPosition{31.2304, 121.4737});
    }
    void cleanup()
    {
        // Pending deletions are run while the harness still exists, before it is dropped.
        AppHarness::finishDeletions();
        h.reset();
    }

    void newcomerLocatesAndBrowses()
    {
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        CJTool::gotoMain();
        QVERIFY(AppHarness::waitFor([&]() { return home() && h->requestCount("getJobByCondition") > 0; }));
        QVERIFY(h->waitForRequests("getHomeLbt"));
        // The city code and name come from geocoding the position set in `init` against the demo
        // places.
        QCOMPARE(home()->nowCityCode(), QString("310100"));
        QCOMPARE(home()->dizhiLab()->text(), QString("上海市"));
        QVERIFY(CJTool::loadData("NowCity").has_value());
        QVERIFY(AppHarness::waitFor([&]() {
            // Each pass advances the clock once answers are in, so rows and banners that arrive
            // late are still picked up before the timeout.
            h->advanceAfterAnswers(100);
            return home()->shopInfoModals().count() >= 10 && home()->imgAry().size() == 3;
        }));
        settle(1500);
        // The screenshot file must exist and be non-empty.
        QVERIFY(QFileInfo(h->screenshot("discovery-01-home-header")).size() > 0);

        home()->cycleScrollViewDidSelectItemAtIndex(0);
        settle();
        auto *detail = h->findVisible<LunBoTuDetail>();
        QVERIFY(detail);
        QVERIFY(AppHarness::waitFor([&]() { return !detail->allAry().isEmpty(); }));
        settle(1000);
        h->screenshot("discovery-02-banner-detail");
        back(detail);

        // Shots 01 and 02 are taken above; the three tiles take 03 to 05, search results 06,
        // history 07 and the city list 08, so the fixed 09 for the online detail does not clash.
        int shot = 3;
        for (const QString &tile : {QStringLiteral("公益活动"), QStringLiteral("社会兼职"), QStringLiteral("在线兼职")}) {
            home()->cjViewDidClick(tile, false);
            settle();
            auto *list = h->findVisible<JobListVC>();
            QVERIFY(list);
            AppHarness::waitFor([&]() {
                h->advanceAfterAnswers(100);
                return list->rows().count() > 0;
            });
            settle(800);
            // `arg(shot++, 2, 10, '0')` pads to two digits, so 3 becomes "03".
            h->screenshot(QStringLiteral("discovery-%1-list-%2").arg(shot++, 2, 10, QLatin1Char('0')).arg(tile));
            if (tile == QStringLiteral("在线兼职")) {
                // An online job: a detail without a place.
                list->didSelectRow(list->tableView(), {0, 0});
                QVERIFY(h->waitForRequests("getJobByCode"));
                auto *detail = h->findVisible<MSGDetailsVC>();
                QVERIFY(detail && detail->tableView());
                settle(2000);
                h->screenshot(QStringLiteral("discovery-09-online-detail"));
                back(detail);
            }
            back(list);
        }

        home()->clickSearch();
        settle();
        auto *search = h->findVisible<CJSearchViewController>();
        QVERIFY(search);
        search->searchBar()->setText("服务");
        search->searchButtonAction();
        AppHarness::waitFor([&]() {
            h->advanceAfterAnswers(100);
            return search->searchJobs().count() > 0;
        });
        // The second search's results are what the shot shows; both terms have been submitted
        // before the history is opened.
        search->searchBar()->setText("展会");
        search->searchButtonAction();
        settle(800);
        h->screenshot(QStringLiteral("discovery-%1-search-results").arg(shot++, 2, 10, QLatin1Char('0')));
        // Starting to edit the search bar shows the history instead of the results.
        search->searchBarTextDidBeginEditing();
        settle();
        h->screenshot(QStringLiteral("discovery-%1-search-history").arg(shot++, 2, 10, QLatin1Char('0')));
        back(search);

        home()->addressClick();
        settle();
        auto *cities = h->findVisible<CityViewVC>();
        QVERIFY(cities);
        h->screenshot(QStringLiteral("discovery-%1-city-list").arg(shot++, 2, 10, QLatin1Char('0')));
    }
};

QTEST_MAIN(TourDiscoveryTest)
#include "test_tour_discovery.moc"
