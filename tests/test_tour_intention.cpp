// The job intention, the preferred area and the recommendation request against
// the demo service, saved as screenshots; what each saves reaches the student's record.
#include "support/FakeLocation.h"
#include "support/TestSupport.h"

#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Geocoder.h"
#include "platform/LocationService.h"
#include "profile/ApplyForRecommendVC.h"
#include "profile/PartTimeAreaVC.h"
#include "profile/PartTimeJobIntentionVC.h"
#include "util/UIKongJian.h"

#include <QFileInfo>
#include <QJsonObject>

// Sets the job intention, the preferred area and the recommendation request on the demo service,
// with screenshots, and checks that each confirmation changes the stored student record. `init`
// stores user 10001, locates in Shanghai and roots the window in a navigation controller over a
// blank screen, which `open` pushes onto. After each confirm the test waits for one more
// `modifyStudentUserInfo` than before, then reads the student row back from the demo table. A
// second test replaces the location service with a disabled one and checks the area screen after
// its alerts are answered.
class TourIntentionTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    // Becomes null if the controller is deleted instead of dangling.
    QPointer<NavigationController> nav;

    // Runs the setup before the push, so values like the preselected codes are set before the
    // screen is shown.
    template <typename T>
    T *open(const std::function<void(T *)> &setup = {})
    {
        auto *screen = new T;
        if (setup)
            setup(screen);
        nav->pushScreen(screen, false);
        return screen;
    }
    void settle(int ms = 600) { h->advanceInSteps(ms); }
    // Finds the row whose userid is 10001 in the demo students table and returns one field as
    // text.
    QString stored(const QString &key)
    {
        const QJsonArray &students = h->demo()->table("students");
        return students.at(h->demo()->find("students", "userid", "10001")).toObject().value(key).toString();
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        QVERIFY(startOnDemo(h));
        QVERIFY(h->useDemoPlaces());
        AppHarness::locateAt(GeoPosition{31.2304, 121.4737});
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        // The blank screen is the stack's bottom, so after a confirm pops the pushed screen, the
        // top is that first screen again.
        nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
    }
    void cleanup()
    {
        AppHarness::finishDeletions();
        h.reset();
        LocationService::setInstance(nullptr);
        Geocoder::setInstance(nullptr);
    }

    void intentionAreaAndRecommendation()
    {
        // Kinds 2 and 6 start selected; clicking kind 11 below gives the stored "2,6,11".
        auto *kinds = open<PartTimeJobIntentionVC>([](auto *s) { s->setYiXiangCode("2,6"); });
        QVERIFY(h->waitForRequests("loadJobPostList"));
        settle();
        // The demo service supplies 12 job kinds.
        QCOMPARE(kinds->dataAry().size(), 12);
        QVERIFY(clickIn(kinds, "kindBtn11"));
        settle();
        QVERIFY(QFileInfo(h->screenshot("intention-01-kinds")).size() > 0);
        QVERIFY(clickIn(kinds, "sureBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserInfo"));
        settle(2000);
        QCOMPARE(stored("jobintension"), QString("2,6,11"));
        QCOMPARE(nav->topScreen(), nav->screens().first());

        auto *area = open<PartTimeAreaVC>([](auto *s) { s->setDistarea("3"); });
        QVERIFY(AppHarness::waitFor([&]() { return !area->array2().isEmpty(); }));
        settle();
        QVERIFY(clickIn(area, "areaBtn310104"));
        settle();
        h->screenshot("intention-02-area");
        QVERIFY(clickIn(area, "sureBtn"));
        // A total of 2 updates: the intention's and now the area's.
        QVERIFY(h->waitForRequests("modifyStudentUserInfo", 2));
        settle(2000);
        // Only the clicked area 310104 is stored; the starting "3" passed to the screen does not
        // appear.
        QCOMPARE(stored("xzarea"), QString("310104"));

        auto *recommend = open<ApplyForRecommendVC>();
        QVERIFY(h->waitForRequests("getBsInfo"));
        QVERIFY(typeIn(recommend, "moneyTxtDay", "180"));
        QVERIFY(typeIn(recommend, "moneyTxtHours", "25"));
        settle();
        h->screenshot("intention-03-recommend");
        QVERIFY(clickIn(recommend, "sureBtn"));
        // The third update, carrying the day and hourly amounts typed above.
        QVERIFY(h->waitForRequests("modifyStudentUserInfo", 3));
        settle(2000);
        QCOMPARE(stored("expectsalaryday"), QString("180"));

        // The stored pair locks the form on the next visit.
        recommend = open<ApplyForRecommendVC>();
        // A fresh screen asks for the record again, so this is the second `getBsInfo`.
        QVERIFY(h->waitForRequests("getBsInfo", 2));
        settle();
        QVERIFY(recommend->isLocked());
        h->screenshot("intention-04-recommend-locked");
    }

    // Without a position source the area screen shows its top bar on white, once
    // its notices are answered.
    void areaWithoutPosition()
    {
        auto location = std::make_unique<FakeLocationService>();
        // Each alert the screen raises is answered with its first choice below, so none blocks the
        // shot.
        location->enabled = false;  // a desktop without a source of its position
        LocationService::setInstance(std::move(location));
        auto *area = open<PartTimeAreaVC>();
        settle();
        for (AlertView *alert : h->window()->findChildren<AlertView *>())
            alert->answer(0);
        settle();
        // With no position, only one button is left on the screen.
        QVERIFY(area->findChildren<Button *>().size() == 1);  // the back button
        h->screenshot("intention-05-area-without-position");
    }
};

QTEST_MAIN(TourIntentionTest)
#include "test_tour_intention.moc"
