// The home tab's city (stored, located, chosen or the fallback), its banners and
// its category tiles with the campus gate.
#include "support/FakeLocation.h"
#include "support/TestSupport.h"

#include "jobs/CJHomeViewController.h"
#include "jobs/CJSocietyWorkViewController.h"
#include "jobs/CampusandOnlineVC.h"
#include "jobs/CityViewVC.h"
#include "jobs/LunBoTuDetail.h"
#include "platform/AlertView.h"
#include "platform/BannerCarousel.h"
#include "platform/Geocoder.h"
#include "profile/FillMyInformationVC.h"
#include "profile/MyAttentionVC.h"
#include "util/CJTool.h"
#include "util/UIKongJian.h"

#include <QJsonObject>

namespace {

// Reads a value saved under the key through UIKongJian.
QVariant stored(const char *key)
{
    return UIKongJian::takeDataForUesrdefaults(QString::fromUtf8(key));
}

}  // namespace

// Each test gets a fresh harness, location service and geocoder from init, and cleanup removes
// them. Student 77 is logged in and the stored NowCity data is deleted first.
class DiscoveryHomeTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    // Points into the location service handed to LocationService::setInstance; it is kept so the
    // test can steer that service.
    FakeLocationService *location = nullptr;
    TableGeocoder *geocoder = nullptr;
    // A QPointer, so it reads as null once the screen is deleted.
    QPointer<CJHomeViewController> home;
    QPointer<NavigationController> nav;

    // A new navigation stack becomes the window's root, and the home tab is pushed on it without
    // animation. The tests then wait for the city query this starts.
    void openHome()
    {
        nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        home = new CJHomeViewController;
        nav->pushScreen(home, false);
    }

    // Callers wait for at least one getJobByCondition request before reading it.
    RecordedRequest firstQuery() const { return h->service().requestsFor("getJobByCondition").first(); }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        // Deletes NowCity so that whether it exists at the end shows what this test wrote.
        CJTool::deleteData("NowCity");
        // Student 77; campusGate checks that the id is sent.
        UIKongJian::saveDataForUesrdefaults("77", "NSUSERID");
        auto fake = std::make_unique<FakeLocationService>();
        location = fake.get();
        // Ownership moves to the singleton; the raw pointer is kept for steering.
        LocationService::setInstance(std::move(fake));
        auto table = std::make_unique<TableGeocoder>();
        geocoder = table.get();
        Geocoder::setInstance(std::move(table));
        // Empty successful replies, so the home tab's first requests succeed in every test.
        h->service().setReply("getJobByCondition", ServiceReply::ok());
        h->service().setReply("getHomeLbt", ServiceReply::ok());
        // Clears any alert from earlier tests, so current() sees only this test's alert.
        AlertView::resetForTests();
    }
    // The harness is reset before the location service and geocoder are cleared.
    void cleanup()
    {
        home = nullptr;
        h.reset();
        LocationService::setInstance(nullptr);
        Geocoder::setInstance(nullptr);
    }

    // Where the city comes from, what is stored and what the first query carries.
    void citySources_data()
    {
        QTest::addColumn<QString>("storedCity");
        QTest::addColumn<QString>("storedCode");
        QTest::addColumn<QString>("locality");   // "-": no place found; "!": the lookup fails
        QTest::addColumn<QString>("city");       // the label and the query's city name
        QTest::addColumn<QString>("code");
        // Whether the first query carries a sortType field at all.
        QTest::addColumn<bool>("sortType");
        // Whether a located city is saved as NowCity.
        QTest::addColumn<bool>("locatedFile");
        // A stored name and code are used as they are. Nothing is located, so no file is written,
        // and sortType is sent.
        QTest::newRow("stored pair") << "杭州市" << "330100" << "" << "杭州市" << "330100" << true << false;
        // A stored name alone is not enough: the city is located, then saved with its code, and no
        // sortType is sent.
        QTest::newRow("name only") << "杭州市" << "" << "上海市" << "上海市" << "310100" << false << true;
        QTest::newRow("code only") << "" << "330100" << "南京市" << "南京市" << "320100" << false << true;
        QTest::newRow("located") << "" << "" << "上海市" << "上海市" << "310100" << false << true;
        // A locality that maps to no code falls back to 上海市 and 310100, the same result as every
        // failing row below.
        QTest::newRow("unknown city") << "" << "" << "Paris" << "上海市" << "310100" << true << false;
        QTest::newRow("no locality") << "" << "" << "" << "上海市" << "310100" << true << false;
        QTest::newRow("lookup fails") << "" << "" << "!" << "上海市" << "310100" << true << false;
        QTest::newRow("no place near") << "" << "" << "-" << "上海市" << "310100" << true << false;
    }
    void citySources()
    {
        QFETCH(QString, storedCity);
        QFETCH(QString, storedCode);
        QFETCH(QString, locality);
        QFETCH(QString, city);
        QFETCH(QString, code);
        QFETCH(bool, sortType);
        QFETCH(bool, locatedFile);
        // Saved only when non-empty, so an empty column leaves the key absent.
        if (!storedCity.isEmpty())
            UIKongJian::saveDataForUesrdefaults(storedCity, "NOWCity");
        if (!storedCode.isEmpty())
            UIKongJian::saveDataForUesrdefaults(storedCode, "NOWCityCode");
        // "!" makes the geocoder fail and gives its place no locality; "-" adds no place at all.
        geocoder->setFailing(locality == "!");
        if (locality != "-")
            geocoder->addPlace({"here", locality == "!" ? QString() : locality, "某省", 31.0, 121.0});
        // The grant and the position are set before the home tab opens, so the lookup it starts
        // finds them.
        location->status = LocationService::Authorization::WhenInUse;
        location->position = GeoPosition{31.0, 121.0};

        openHome();
        QVERIFY(h->waitForRequests("getJobByCondition"));
        // The query's city field carries the city code, not the name.
        QCOMPARE(firstQuery().field("city"), code);
        QCOMPARE(firstQuery().fields.contains("sortType"), sortType);
        QCOMPARE(home->dizhiLab()->text(), city);
        QCOMPARE(home->nowCityCode(), code);
        QCOMPARE(CJTool::loadData("NowCity").has_value(), locatedFile);
        if (locatedFile) {
            const QVariantMap file = *CJTool::loadData("NowCity");
            QCOMPARE(file.value("city").toString(), city);
            // A latitude of 31.0 is stored as text with six decimals.
            QCOMPARE(file.value("latitude").toString(), QString("31.000000"));
            QCOMPARE(stored("NOWCity").toString(), city);
        }
        QCOMPARE(stored("NOWCityCode").toString(), code);
        // After the fallback only the code is stored, so the next start locates again.
        if (storedCity.isEmpty() && !locatedFile)
            QVERIFY(stored("NOWCity").toString().isEmpty());
        // The banner request carries the same city code as the job query.
        QVERIFY(h->waitForRequests("getHomeLbt"));
        QCOMPARE(h->service().requestsFor("getHomeLbt").first().field("city"), code);
    }

    // Services off or the right refused: the tag-1002 alert; "取消" gives the
    // fallback city, "选择" the city list.
    void cannotLocate_data()
    {
        QTest::addColumn<bool>("servicesOn");
        QTest::addColumn<int>("answer");
        QTest::newRow("off, cancel") << false << 0;
        QTest::newRow("off, choose") << false << 1;
        QTest::newRow("denied, cancel") << true << 0;
        QTest::newRow("denied, choose") << true << 1;
    }
    void cannotLocate()
    {
        QFETCH(bool, servicesOn);
        QFETCH(int, answer);
        // With services off the alert comes as soon as the home tab opens. With them on, it waits
        // for the denial reported after the home tab opens.
        location->enabled = servicesOn;
        openHome();
        if (servicesOn)
            location->report(LocationService::Authorization::Denied);
        QVERIFY(AlertView::current());
        QCOMPARE(AlertView::current()->tag(), 1002);
        QCOMPARE(AlertView::current()->record().buttons, (QStringList{"取消", "选择"}));
        // Answer 0 is the first button, "取消"; answer 1 is "选择".
        AlertView::current()->answer(answer);
        h->advance(1000);
        if (answer == 0) {
            QVERIFY(h->waitForRequests("getJobByCondition"));
            QCOMPARE(firstQuery().field("city"), QString("310100"));
        } else {
            QVERIFY(h->findVisible<CityViewVC>());
            // Choosing opens the city list and asks for no jobs yet.
            QCOMPARE(h->requestCount("getJobByCondition"), 0);
        }
    }

    // A desktop whose positioning source fails or never answers counts as one with
    // location services off: the alert for that; "取消" lists the fallback city's jobs.
    void desktopWithoutAFix_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("source never answers") << false;
        QTest::newRow("source fails") << true;
    }
    void desktopWithoutAFix()
    {
        QFETCH(bool, fails);
        auto *source = new ScriptedPositionSource;
        // Replaces the location service from init with a desktop one driven by the scripted
        // source.
        LocationService::setInstance(std::make_unique<DesktopLocationService>(source));
        openHome();
        // One millisecond short of firstAnswerMs there is still no alert.
        h->advance(DesktopLocationService::firstAnswerMs - 1);
        QVERIFY(!AlertView::current());
        // The alert comes from either path: a reported failure, or the last millisecond of the
        // wait.
        if (fails)
            source->fail(QGeoPositionInfoSource::UnknownSourceError);
        else
            h->advance(1);
        QVERIFY(AlertView::current());
        QCOMPARE(AlertView::current()->tag(), 1002);
        QVERIFY(AlertView::current()->record().message.startsWith("系统不允许定位,请手动选择你所在的城市"));
        QCOMPARE(AlertView::current()->record().buttons, (QStringList{"取消", "选择"}));
        // The source is stopped once the alert shows.
        QVERIFY(!source->running);
        AlertView::current()->answer(0);
        QVERIFY(h->waitForRequests("getJobByCondition"));
        QCOMPARE(firstQuery().field("city"), QString("310100"));
        QCOMPARE(home->dizhiLab()->text(), QString("上海市"));
    }

    // Location updates belong to whoever asked: "我的关注" opened and closed while
    // the home tab waits for a first position leaves the home tab's wait running.
    void homeWaitOutlivesAttention()
    {
        auto *source = new ScriptedPositionSource;
        LocationService::setInstance(std::make_unique<DesktopLocationService>(source));
        geocoder->addPlace({"here", "南京市", "江苏省", 32.0, 118.8});
        h->service().setReply("getFocusPosition", ServiceReply::ok());
        h->service().setReply("getFocusBus", ServiceReply::ok());
        openHome();
        // The attention screen is opened and closed while the home tab still waits for its first
        // position.
        nav->pushScreen(new MyAttentionVC, false);
        QVERIFY(h->waitForRequests("getFocusBus"));
        nav->popScreen(false);
        // Half the wait, so the home tab's deadline has not passed yet.
        h->advance(DesktopLocationService::firstAnswerMs / 2);
        QVERIFY(!h->window()->findChild<MyAttentionVC *>());
        // Closing the other screen left the home tab's source running.
        QVERIFY(source->running);
        // The position matches the geocoder's place, 南京市, which gives the query code 320100.
        source->give({32.0, 118.8});
        QVERIFY(h->waitForRequests("getJobByCondition"));
        QCOMPARE(firstQuery().field("city"), QString("320100"));
        QVERIFY(!source->running);
        QVERIFY(!AlertView::current());
    }

    // "Always" counts as "while in use"; a right granted before any position waits
    // for the first one, and for too long a wait takes the fallback city.
    void grantedBeforeAPosition()
    {
        geocoder->addPlace({"here", "南京市", "江苏省", 32.0, 118.8});
        openHome();
        // Opening the home tab starts location exactly once.
        QCOMPARE(location->starts, 1);
        location->report(LocationService::Authorization::Always);
        // A grant with no position yet sends no query.
        h->advance(100);
        QCOMPARE(h->requestCount("getJobByCondition"), 0);
        location->move({32.0, 118.8});
        QVERIFY(h->waitForRequests("getJobByCondition"));
        QCOMPARE(firstQuery().field("city"), QString("320100"));

        // Starts afresh by hand for the timeout case.
        cleanup();
        init();
        openHome();
        location->report(LocationService::Authorization::WhenInUse);
        // Past locateTimeoutMs with no position, the fallback city is queried.
        h->advance(CJHomeViewController::locateTimeoutMs + 10);
        QVERIFY(h->waitForRequests("getJobByCondition"));
        QCOMPARE(firstQuery().field("city"), QString("310100"));
    }

    // Picking a city resets the filters and asks again with "sortType" "1".
    void choosingACity()
    {
        UIKongJian::saveDataForUesrdefaults("上海市", "NOWCity");
        UIKongJian::saveDataForUesrdefaults("310100", "NOWCityCode");
        openHome();
        QVERIFY(h->waitForRequests("getJobByCondition"));
        // A filter is added directly, so its absence in the next query shows that the reset
        // cleared it.
        home->jobParam().insert("settlementtype", "1");
        QVERIFY(clickIn(home, "dingweiBtn"));
        h->advance(1000);
        auto *cities = h->findVisible<CityViewVC>();
        QVERIFY(cities);
        // Finds 南京市 by its section letter and then its row in that section.
        const int s = int(cities->sectionTitles().indexOf("N"));
        const int row = int(cities->sectionRows().value(s).indexOf("南京市"));
        // Scrolls the row into view before its cell is clicked.
        cities->tableView()->scrollToRow({s, row}, TableView::ScrollPosition::Middle, false);
        QTest::mouseClick(cities->tableView()->cellForRow({s, row}), Qt::LeftButton);
        // The second query, the one sent after the city choice.
        QVERIFY(h->waitForRequests("getJobByCondition", 2));
        const RecordedRequest r = h->service().requestsFor("getJobByCondition").last();
        QCOMPARE(r.field("city"), QString("320100"));
        QCOMPARE(r.field("sortType"), QString("1"));
        QVERIFY(!r.fields.contains("settlementtype"));
        QCOMPARE(home->dizhiLab()->text(), QString("南京市"));
    }

    // Banners in reply order; a tap opens that banner's detail; after an empty
    // reply the pictures stay but a tap opens nothing.
    void banners()
    {
        UIKongJian::saveDataForUesrdefaults("上海市", "NOWCity");
        UIKongJian::saveDataForUesrdefaults("310100", "NOWCityCode");
        QJsonArray rows;
        // Three banners with image ids 101 to 103 and titles 活动1 to 活动3.
        for (int i = 1; i <= 3; ++i)
            rows.append(QJsonObject{{"imageid", QString::number(100 + i)}, {"title", QStringLiteral("活动%1").arg(i)},
                                    {"image", QStringLiteral("http://127.0.0.1:1/b%1.png").arg(i)}});
        h->service().setReply("getHomeLbt", ServiceReply::ok(rows));
        h->service().setReply("getHomeLbtDetail", ServiceReply::ok());
        openHome();
        QVERIFY(h->waitForRequests("getHomeLbt"));
        BannerCarousel *carousel = home->cycleScrollView();
        QCOMPARE(carousel->imageUrls().size(), 3);
        QCOMPARE(carousel->imageUrls().at(1), QString("http://127.0.0.1:1/b2.png"));
        // Index 1 is the second banner, so the detail asks for imageid 102 and shows 活动2.
        home->cycleScrollViewDidSelectItemAtIndex(1);
        h->advance(1000);
        auto *detail = h->findVisible<LunBoTuDetail>();
        QVERIFY(detail);
        QVERIFY(h->waitForRequests("getHomeLbtDetail"));
        QCOMPARE(h->service().requestsFor("getHomeLbtDetail").first().field("imageid"), QString("102"));
        QCOMPARE(detail->findChild<QLabel *>("activeTitle")->text(), QString("活动2"));
        detail->returnBtn();
        h->advance(1000);

        // An empty reply this time; the pictures already shown stay in the carousel.
        h->service().setReply("getHomeLbt", ServiceReply::ok());
        home->getHomeImageForAddress();
        QVERIFY(h->waitForRequests("getHomeLbt", 2));
        QCOMPARE(carousel->imageUrls().size(), 3);
        home->cycleScrollViewDidSelectItemAtIndex(1);
        h->advance(1000);
        // The tap at index 1 opens no detail.
        QVERIFY(!h->findVisible<LunBoTuDetail>());
    }

    void tiles()
    {
        UIKongJian::saveDataForUesrdefaults("上海市", "NOWCity");
        UIKongJian::saveDataForUesrdefaults("310100", "NOWCityCode");
        openHome();
        QVERIFY(h->waitForRequests("getJobByCondition"));
        // The tile's title picks the screen; 社会兼职 opens the society screen.
        home->cjViewDidClick("社会兼职", false);
        h->advance(1000);
        auto *society = h->findVisible<CJSocietyWorkViewController>();
        QVERIFY(society);
        QCOMPARE(society->topTitle(), QString("社会兼职"));
        society->backButtonClick();
        h->advance(1000);
        home->cjViewDidClick("在线兼职", false);
        h->advance(1000);
        QCOMPARE(h->findVisible<CampusandOnlineVC>()->txtTitle(), QString("在线兼职"));
    }

    // The campus gate: a non-student, an incomplete profile, another refusal, a
    // success without a record, and a school that takes part.
    void campusGate_data()
    {
        QTest::addColumn<QString>("check");  // "student", "pupil", "incomplete", "refused", "empty"
        QTest::addColumn<QString>("outcome");
        QTest::newRow("student") << "student" << "list";
        QTest::newRow("not a student") << "pupil" << "toast";
        QTest::newRow("incomplete") << "incomplete" << "alert";
        QTest::newRow("refused") << "refused" << "error";
        QTest::newRow("no record") << "empty" << "error";
    }
    void campusGate()
    {
        QFETCH(QString, check);
        QFETCH(QString, outcome);
        UIKongJian::saveDataForUesrdefaults("上海市", "NOWCity");
        UIKongJian::saveDataForUesrdefaults("310100", "NOWCityCode");
        // "student" sends isstudent as the string "1", "pupil" as the number 0. The refusals carry
        // codes "1" and "2", and "empty" succeeds with no record.
        if (check == "student")
            h->service().setReply("checkStudentUserInfo", ServiceReply::ok({QJsonObject{{"isstudent", "1"}}}));
        else if (check == "pupil")
            h->service().setReply("checkStudentUserInfo", ServiceReply::ok({QJsonObject{{"isstudent", 0}}}));
        else if (check == "incomplete")
            h->service().setReply("checkStudentUserInfo", ServiceReply::refused("1"));
        else if (check == "refused")
            h->service().setReply("checkStudentUserInfo", ServiceReply::refused("2"));
        else
            h->service().setReply("checkStudentUserInfo", ServiceReply::ok());
        h->service().setReply("isOpenSchool", ServiceReply::ok());
        openHome();
        QVERIFY(h->waitForRequests("getJobByCondition"));
        home->cjViewDidClick("校内兼职", false);
        QVERIFY(h->waitForRequests("checkStudentUserInfo"));
        // The user id is the one saved in init.
        QCOMPARE(h->service().requestsFor("checkStudentUserInfo").first().field("userid"), QString("77"));
        if (outcome == "list") {
            QVERIFY(h->waitForRequests("isOpenSchool"));
            h->advance(1000);
            QCOMPARE(h->findVisible<CampusandOnlineVC>()->txtTitle(), QString("校内兼职"));
            return;
        }
        // Only the "list" outcome goes on to ask isOpenSchool.
        QCOMPARE(h->requestCount("isOpenSchool"), 0);
        if (outcome == "toast") {
            QCOMPARE(h->toasts(), QStringList{"此类兼职只有学生用户可以使用"});
        } else if (outcome == "error") {
            QVERIFY(h->hudTexts().contains("检查失败!"));
        } else {
            // Refusal code "1" gives alert tag 100; answer 1 opens the profile form.
            QVERIFY(AlertView::current());
            QCOMPARE(AlertView::current()->tag(), 100);
            AlertView::current()->answer(1);
            h->advance(1000);
            QVERIFY(h->findVisible<FillMyInformationVC>());
        }
    }
};

// Provides main, which runs every private slot, including each data row, in order.
QTEST_MAIN(DiscoveryHomeTest)
#include "test_discovery_home.moc"
