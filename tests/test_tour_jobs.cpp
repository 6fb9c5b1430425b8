// The home tab's job list against the demo service: the list, its three filter
// panels and an empty list, saved as screenshots.
#include "support/TestSupport.h"

#include "jobs/BtnSelect.h"
#include "jobdetail/MSGDetailsVC.h"
#include "jobs/CJHomeViewController.h"
#include "platform/Geocoder.h"
#include "platform/ProgressHud.h"
#include "platform/TabBarController.h"
#include "util/CJTool.h"
#include "util/UIKongJian.h"

#include <QFileInfo>

#include <algorithm>

// Covers the home tab's job list on the demo service: the full list and its three filter panels, a
// job detail, and an empty list for a city without jobs. `showMain` stores the user and Shanghai
// as the current city before going to main, so home loads that city's jobs, then waits for at
// least 20 rows. `init` also saves a NowCity position close to the demo centre. Panels are opened
// by clicking the filter button with that tag and giving the panel 400 ms to appear.
class TourJobsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;

    CJHomeViewController *home() const { return h->window()->findChild<CJHomeViewController *>(); }

    // City name and code are stored before `gotoMain` so the home screen loads that city's jobs
    // straight away.
    void showMain()
    {
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        UIKongJian::saveDataForUesrdefaults("上海市", "NOWCity");
        UIKongJian::saveDataForUesrdefaults("310100", "NOWCityCode");
        CJTool::gotoMain();
        QVERIFY(AppHarness::waitFor([&]() { return home() && h->requestCount("getJobByCondition") > 0; }));
        QVERIFY(AppHarness::waitFor([&]() {
            h->advanceAfterAnswers(100);
            // Twenty rows, more than the ten the other tours wait for.
            return home()->shopInfoModals().count() >= 20;
        }));
        h->advance(500);
    }

    // Tags 1 to 3 are the settlement, date and sort buttons, matching the screenshot names below.
    void openPanel(int tag)
    {
        QTest::mouseClick(home()->filterButton(tag), Qt::LeftButton);
        h->advance(400);
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        QVERIFY(startOnDemo(h));
        QVERIFY(h->useDemoPlaces());
        CJTool::saveData("NowCity", {{"longitude", "121.4757"}, {"latitude", "31.2323"}});
    }
    void cleanup()
    {
        AppHarness::finishDeletions();
        h.reset();
    }

    void homeListAndPanels()
    {
        showMain();
        QVERIFY(QFileInfo(h->screenshot("jobs-01-home")).size() > 0);
        openPanel(1);
        h->screenshot("jobs-02-settlement-panel");
        openPanel(2);
        h->screenshot("jobs-03-date-panel");
        openPanel(3);
        h->screenshot("jobs-04-sort-panel");
        // A second click on the sort button closes that panel.
        openPanel(3);
    }

    // A job with a place opened from the list: its detail from the top and from the end.
    void jobDetail()
    {
        showMain();
        // Skips rows with an empty area name, so the detail opened is one with a place.
        int row = 0;
        while (row < home()->shopInfoModals().count() && home()->shopInfoModals().at(row).areaname.isEmpty())
            ++row;
        // Job rows live in section 1 of the home table.
        home()->didSelectRow(home()->tableView(), {1, row});
        QVERIFY(h->waitForRequests("getJobByCode"));
        auto *detail = h->findVisible<MSGDetailsVC>();
        QVERIFY(detail && detail->tableView());
        AppHarness::settle(300);  // the pictures
        h->advance(2000);
        h->shot("jobs-06-detail");
        // Section 5 brought to the bottom shows the end of the detail.
        detail->tableView()->scrollToRow({5, 0}, TableView::ScrollPosition::Bottom, false);
        AppHarness::settle(300);
        h->shot("jobs-07-detail-end");
    }

    void emptyList()
    {
        // Guangzhou, 440100, which has no jobs in the demo service, so the list comes back empty.
        UIKongJian::saveDataForUesrdefaults("广州市", "NOWCity");
        UIKongJian::saveDataForUesrdefaults("440100", "NOWCityCode");
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        CJTool::gotoMain();
        QVERIFY(AppHarness::waitFor([&]() { return home() && h->requestCount("getJobByCondition") > 0; }));
        // The answer in, its busy display faded.
        QVERIFY(AppHarness::waitFor([&]() {
            const QList<ProgressHud *> huds = h->huds();
            // `all_of` over an empty list is true, so the wait also ends when no busy display
            // exists at all.
            return std::all_of(huds.begin(), huds.end(), [](ProgressHud *hud) { return hud->isHiding(); });
        }));
        h->advance(500);
        QCOMPARE(home()->shopInfoModals().count(), 0);
        h->screenshot("jobs-05-empty");
    }
};

QTEST_MAIN(TourJobsTest)
#include "test_tour_jobs.moc"
