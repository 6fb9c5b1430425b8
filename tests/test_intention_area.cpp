// The preferred work area: a distance or a district, the districts of the stored
// district's city or of where the phone is, with every location authorisation.
#include "support/FakeLocation.h"
#include "support/TestSupport.h"

#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Geocoder.h"
#include "platform/UrlOpener.h"
#include "profile/PartTimeAreaVC.h"
#include "util/UIKongJian.h"

#include <QApplication>
#include <QScopeGuard>

namespace {

using A = LocationService::Authorization;
// Coordinates in degrees; tests add geocoder places at these points and let the fake service
// report them.
const GeoPosition nanjing{32.06, 118.79};
const GeoPosition shanghai{31.23, 121.47};

}  // namespace

// Each test runs PartTimeAreaVC against a fake location service and a table geocoder installed in
// init, reading results through the buttons' object names and the recorded requests.
class IntentionAreaTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    // Raw pointers to the fakes, kept after ownership moves into LocationService and Geocoder;
    // valid until cleanup installs nullptr.
    FakeLocationService *location = nullptr;
    TableGeocoder *geocoder = nullptr;
    // QPointer turns null when the screen is deleted, which updatesEndWithTheScreen checks after
    // the pop.
    QPointer<NavigationController> nav;
    QPointer<PartTimeAreaVC> screen;

    // Builds a fresh navigation stack with an empty root screen and sets both stored values before
    // pushing, so they are in place when the screen appears.
    void open(const QString &xzarea, const QString &distarea)
    {
        nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        screen = new PartTimeAreaVC;
        screen->setXzarea(xzarea);
        screen->setDistarea(distarea);
        nav->pushScreen(screen, false);
    }
    // Lets a location report and its lookup come through.
    void settle() { AppHarness::waitFor([]() { return false; }, 150); }
    // Waits until the buttons are built.
    bool built() const
    {
        // The buttons appear only after the stored district or the location has been resolved,
        // which may take event-loop turns.
        return AppHarness::waitFor([this]() { return screen->findChild<Button *>("sureBtn") != nullptr; });
    }

    // Object names join kind and code, e.g. "juLiBtn5" or "areaBtn320102", so a prefix selects one
    // kind.
    QList<Button *> buttons(const QString &prefix) const
    {
        QList<Button *> list;
        for (Button *b : screen->findChildren<Button *>()) {
            if (b->objectName().startsWith(prefix))
                list.append(b);
        }
        return list;
    }
    // Object names of the selected buttons, in child order.
    QStringList chosen() const
    {
        QStringList names;
        for (Button *b : screen->findChildren<Button *>()) {
            if (b->isSelected())
                names.append(b->objectName());
        }
        return names;
    }
    Button *sure() const { return screen->findChild<Button *>("sureBtn"); }
    RecordedRequest saved()
    {
        // QVERIFY returns from its enclosing function on failure, so it sits in a lambda to let
        // saved still return a value after marking the test failed.
        [&]() { QVERIFY(h->waitForRequests("modifyStudentUserInfo")); }();
        return h->service().lastRequest("modifyStudentUserInfo");
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        // Every test starts with user id "10001" stored, a successful save reply, fresh fakes and
        // an empty record of shown alerts.
        h = std::make_unique<AppHarness>();
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        h->service().setReply("modifyStudentUserInfo", ServiceReply::ok());
        auto fake = std::make_unique<FakeLocationService>();
        location = fake.get();
        LocationService::setInstance(std::move(fake));
        auto table = std::make_unique<TableGeocoder>();
        geocoder = table.get();
        Geocoder::setInstance(std::move(table));
        AlertView::resetForTests();
    }
    void cleanup()
    {
        // The screen pointer is cleared before the harness goes, and the fakes and URL handler are
        // removed so none carries into the next test.
        screen = nullptr;
        h.reset();
        LocationService::setInstance(nullptr);
        Geocoder::setInstance(nullptr);
        UrlOpener::setHandler({});
    }

    // A stored distance with each authorisation the platform may report: the
    // districts of the phone's city, of "上海市" when the place is not found, or
    // none at all; the distance is shown chosen and saved as it was.
    void byDistance_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("hasPosition");
        QTest::addColumn<QString>("locality");  // "!": the lookup fails; "-": no place near
        QTest::addColumn<int>("districts");     // -1: nothing is built
        QTest::addColumn<QString>("firstCode");
        QTest::addColumn<bool>("cityError");
        QTest::newRow("while in use") << int(A::WhenInUse) << true << "南京市" << 11 << "320102" << false;
        QTest::newRow("always") << int(A::Always) << true << "南京市" << 11 << "320102" << false;
        // Undecided with no position builds the fallback districts at once.
        QTest::newRow("undecided, nowhere yet") << int(A::NotDetermined) << false << "南京市" << 16 << "310101" << false;
        // Undecided with a position, denied and restricted all build nothing.
        QTest::newRow("undecided, placed") << int(A::NotDetermined) << true << "南京市" << -1 << "" << false;
        QTest::newRow("denied") << int(A::Denied) << true << "南京市" << -1 << "" << false;
        QTest::newRow("restricted") << int(A::Restricted) << true << "南京市" << -1 << "" << false;
        QTest::newRow("lookup fails") << int(A::WhenInUse) << true << "!" << 16 << "310101" << false;
        QTest::newRow("no place near") << int(A::WhenInUse) << true << "-" << 16 << "310101" << false;
        // An empty or one-character city name shows "获取城市失败!" and falls back to the other list.
        QTest::newRow("no city name") << int(A::WhenInUse) << true << "" << 16 << "310101" << true;
        QTest::newRow("one-character name") << int(A::Always) << true << "宁" << 16 << "310101" << true;
        // A city absent from the district data gives the five distance buttons and no districts.
        QTest::newRow("unknown city") << int(A::WhenInUse) << true << "Paris" << 0 << "" << false;
    }
    void byDistance()
    {
        QFETCH(int, status);
        QFETCH(bool, hasPosition);
        QFETCH(QString, locality);
        QFETCH(int, districts);
        QFETCH(QString, firstCode);
        QFETCH(bool, cityError);
        // "!" makes the lookup fail and "-" adds no place; any other row adds one place at
        // Nanjing's coordinates named by the row.
        geocoder->setFailing(locality == "!");
        if (locality != "-")
            geocoder->addPlace({"here", locality, "江苏省", nanjing.latitude, nanjing.longitude});
        location->status = A(status);
        if (hasPosition)
            location->position = nanjing;

        // Only a distance, "5", is stored, which shows as "不限".
        open("", "5");
        if (districts >= 0)
            QVERIFY(built());
        settle();
        // Location updates start in every row, including those where nothing is built.
        QVERIFY(location->starts > 0);
        QCOMPARE(h->hudTexts().contains("获取城市失败!"), cityError);
        if (districts < 0) {
            QVERIFY(buttons("juLiBtn").isEmpty());
            QVERIFY(!sure());
            return;
        }
        QCOMPARE(buttons("juLiBtn").size(), 5);
        QCOMPARE(buttons("areaBtn").size(), districts);
        if (districts > 0)
            QCOMPARE(buttons("areaBtn").first()->objectName(), "areaBtn" + firstCode);
        QCOMPARE(chosen(), QStringList{"juLiBtn5"});
        QCOMPARE(screen->findChild<Button *>("juLiBtn5")->title(), QString("不限"));
        // The confirm button exists in every built row but is visible only when there are
        // districts.
        QCOMPARE(sure()->isVisibleTo(screen), districts > 0);
        if (districts > 0) {
            QVERIFY(clickIn(screen, "sureBtn"));
            // Only userid and distarea are sent; the stored distance goes back as it was.
            QCOMPARE(saved().fields, (QMap<QString, QString>{{"userid", "10001"}, {"distarea", "5"}}));
        }
    }

    // A stored district: its city's districts at once, without locating; one the
    // database does not know gives no districts and no "确定".
    void byDistrict_data()
    {
        QTest::addColumn<QString>("xzarea");
        QTest::addColumn<int>("districts");
        QTest::addColumn<QStringList>("chosen");
        QTest::newRow("known") << "320104" << 11 << QStringList{"areaBtn320104"};
        QTest::newRow("unknown") << "999999" << 0 << QStringList{};
        // A two-character code builds no confirm button at all.
        QTest::newRow("too short") << "31" << -1 << QStringList{};
    }
    void byDistrict()
    {
        QFETCH(QString, xzarea);
        QFETCH(int, districts);
        QFETCH(QStringList, chosen);
        location->status = A::WhenInUse;
        location->position = nanjing;
        open(xzarea, "");
        settle();
        // With a stored district the screen neither starts updates nor asks for authorisation,
        // even though a position is available.
        QCOMPARE(location->starts, 0);
        QCOMPARE(location->requests, 0);
        QCOMPARE(this->chosen(), chosen);
        if (districts < 0) {
            QVERIFY(!sure());
            return;
        }
        QCOMPARE(buttons("areaBtn").size(), districts);
        QCOMPARE(sure()->isVisibleTo(screen), districts > 0);
        if (districts > 0) {
            QVERIFY(clickIn(screen, "sureBtn"));
            QCOMPARE(saved().fields, (QMap<QString, QString>{{"userid", "10001"}, {"xzarea", xzarea}}));
        }
    }

    // Both stored: the distance wins and the districts follow from the location.
    void distanceWins()
    {
        geocoder->addPlace({"here", "上海市", "上海市", shanghai.latitude, shanghai.longitude});
        location->status = A::WhenInUse;
        location->position = shanghai;
        open("320104", "2");
        QVERIFY(built());
        // The Shanghai position gives the 16 districts, and the selection is distance 2, not
        // district 320104.
        QCOMPARE(buttons("areaBtn").size(), 16);
        QCOMPARE(chosen(), QStringList{"juLiBtn2"});
    }

    // One choice at a time: a district replaces a distance; "5KM" is code 4;
    // nothing chosen sends nothing.
    void choosing()
    {
        geocoder->addPlace({"here", "南京市", "江苏省", nanjing.latitude, nanjing.longitude});
        location->status = A::WhenInUse;
        location->position = nanjing;
        open("", "");
        QVERIFY(built());
        // Confirming with nothing chosen shows the notice and sends no request.
        QVERIFY(clickIn(screen, "sureBtn"));
        QCOMPARE(h->toasts(), QStringList{"距离或行政区任选其一!"});

        QVERIFY(clickIn(screen, "juLiBtn3"));
        QVERIFY(clickIn(screen, "areaBtn320105"));
        // The selection change is animated, so time is advanced past chooseAnimationMs before
        // colours are read.
        h->advance(PartTimeAreaVC::chooseAnimationMs);
        QCOMPARE(chosen(), QStringList{"areaBtn320105"});
        // The deselected distance button is back to a white background.
        QCOMPARE(screen->findChild<Button *>("juLiBtn3")->backgroundColor(), QColor(Qt::white));
        QVERIFY(clickIn(screen, "areaBtn320105"));  // tapping the chosen one keeps it
        QCOMPARE(chosen(), QStringList{"areaBtn320105"});
        QVERIFY(clickIn(screen, "sureBtn"));
        QCOMPARE(saved().fields, (QMap<QString, QString>{{"userid", "10001"}, {"xzarea", "320105"}}));
        QVERIFY(h->hudTexts().contains("提交成功!"));
        // After a successful save the screen leaves the stack once backAfterSuccessMs has passed.
        h->advance(PartTimeAreaVC::backAfterSuccessMs);
        QVERIFY(nav->topScreen() != screen.data());
    }

    void fiveKmIsFourAndRefusal()
    {
        h->service().setReply("modifyStudentUserInfo", ServiceReply::refused("x"));
        // Undecided with no position still builds the fallback list, so the distance buttons are
        // there to tap.
        location->status = A::NotDetermined;
        open("", "");
        QVERIFY(built());
        QVERIFY(clickIn(screen, "juLiBtn4"));
        QCOMPARE(screen->findChild<Button *>("juLiBtn4")->title(), QString("5KM"));
        QVERIFY(clickIn(screen, "sureBtn"));
        QCOMPARE(saved().field("distarea"), QString("4"));
        QVERIFY(h->hudTexts().contains("修改失败!"));
        // A refused save keeps the screen on top with its choice intact.
        QCOMPARE(nav->topScreen(), screen.data());
        QCOMPARE(chosen(), QStringList{"juLiBtn4"});
    }

    // A later report (the right granted) replaces the buttons instead of adding a
    // second set; a chosen distance stays, a district of the old city is dropped.
    void secondReportRebuilds_data()
    {
        QTest::addColumn<QString>("tap");
        QTest::addColumn<QStringList>("chosenAfter");
        QTest::newRow("distance kept") << "juLiBtn2" << QStringList{"juLiBtn2"};
        QTest::newRow("old district dropped") << "areaBtn310104" << QStringList{};
    }
    void secondReportRebuilds()
    {
        QFETCH(QString, tap);
        QFETCH(QStringList, chosenAfter);
        geocoder->addPlace({"here", "南京市", "江苏省", nanjing.latitude, nanjing.longitude});
        // The first report is undecided with no position, which gives the 16 fallback districts.
        location->status = A::NotDetermined;
        open("", "");
        QVERIFY(built());
        QCOMPARE(buttons("areaBtn").size(), 16);
        QVERIFY(clickIn(screen, tap));
        location->position = nanjing;
        // A second report, now with the right granted and a Nanjing position, rebuilds for the 11
        // Nanjing districts.
        location->report(A::WhenInUse);
        QVERIFY(AppHarness::waitFor([&]() { return buttons("areaBtn").size() == 11; }));
        // Settling after the rebuild lets any duplicate build show up before counting.
        settle();
        QCOMPARE(buttons("juLiBtn").size(), 5);
        QCOMPARE(buttons("areaBtn").size(), 11);
        // One confirm button shows the old set was replaced, not added to.
        QCOMPARE(screen->findChildren<Button *>("sureBtn").size(), 1);
        QCOMPARE(chosen(), chosenAfter);
        QVERIFY(clickIn(screen, "sureBtn"));
        // District 310104 belonged to the fallback list and is gone, so nothing is chosen and
        // confirming shows the notice.
        if (chosenAfter.isEmpty()) {
            QCOMPARE(h->toasts(), QStringList{"距离或行政区任选其一!"});
        } else {
            QCOMPARE(saved().field("distarea"), QString("2"));
        }
    }

    // The screen's updates are its own: they end when it goes, while it still waits
    // for the right to be decided, and leave another requester's running.
    void updatesEndWithTheScreen()
    {
        QObject other;
        // Another requester starts first; the fake tracks updates per requester.
        location->startUpdatingLocation(&other);
        location->status = A::NotDetermined;
        open("", "5");
        QVERIFY(built());
        QVERIFY(location->isUpdatingFor(screen));
        nav->popScreen(false);
        // Advancing by 0 runs the deferred deletion of the popped screen.
        h->advance(0);
        QVERIFY(!screen);
        QVERIFY(location->isUpdatingFor(&other));
        location->stopUpdatingLocation(&other);
        QVERIFY(!location->isUpdating());
        // The screen's leaving did not stop the shared updates; only the last requester's stop
        // counts as one stop.
        QCOMPARE(location->stops, 1);
    }

    // Location services off: the settings offer once in a run, the notice every time.
    void servicesOff()
    {
        QList<QUrl> opened;
        UrlOpener::setHandler([&](const QUrl &url) {
            opened.append(url);
            return true;
        });
        location->enabled = false;
        open("", "3");
        settle();
        // Two alerts: tag 1000 offers the settings with "取消" and "设置", tag 1001 is the notice.
        QCOMPARE(AlertView::shown().size(), 2);
        QCOMPARE(AlertView::shown().at(0).tag, 1000);
        QCOMPARE(AlertView::shown().at(0).buttons, (QStringList{"取消", "设置"}));
        QCOMPARE(AlertView::shown().at(1).tag, 1001);
        QCOMPARE(AlertView::shown().at(1).title, QString("定位服务已关闭"));
        QVERIFY(buttons("juLiBtn").isEmpty());
        QCOMPARE(location->starts, 0);
        for (AlertView *alert : h->window()->findChildren<AlertView *>()) {
            if (alert->tag() == 1000)
                alert->answer(1);
        }
        QCOMPARE(opened, QList<QUrl>{QUrl("prefs:root=LOCATION_SERVICES")});

        // With the record emptied, the second screen adds only the 1001 notice, because the
        // settings offer is made once a run.
        AlertView::resetForTests();
        open("", "");
        settle();
        QCOMPARE(AlertView::shown().size(), 1);
        QCOMPARE(AlertView::shown().at(0).tag, 1001);
    }

    // Without a position the screen shows its top bar on its white ground alone,
    // whatever the desktop's palette.
    void noPositionLeavesTheWhiteScreen()
    {
        const QPalette desktop = QApplication::palette();
        QPalette dark = desktop;
        // A dark palette makes any area painted from the palette show grey instead of white.
        dark.setColor(QPalette::Window, QColor(53, 53, 53));
        dark.setColor(QPalette::Base, QColor(42, 42, 42));
        QApplication::setPalette(dark);
        // The guard restores the desktop palette even when a QCOMPARE returns early.
        const auto restore = qScopeGuard([&desktop]() { QApplication::setPalette(desktop); });
        location->enabled = false;
        open("", "");
        settle();
        for (AlertView *alert : h->window()->findChildren<AlertView *>())
            alert->answer(0);
        h->advance(1000);
        QVERIFY(buttons("juLiBtn").isEmpty());
        const QImage shot = h->window()->grab().toImage();
        // Points are in logical pixels, so they are scaled by the image's device pixel ratio.
        const qreal ratio = shot.devicePixelRatio();
        // Samples every 25 pixels from y = 70 down, at the left edge, middle and right; every one
        // must be white.
        for (int y = 70; y < h->window()->height(); y += 25) {
            for (int x : {5, 207, 409})
                QCOMPARE(shot.pixelColor(int(x * ratio), int(y * ratio)), QColor(Qt::white));
        }
    }
};

QTEST_MAIN(IntentionAreaTest)
#include "test_intention_area.moc"
