// The city list, the banner detail, the banner carousel and the desktop location
// service (its position setting and its positioning source).
#include "support/FakeLocation.h"
#include "support/TestSupport.h"

#include "jobs/CityViewVC.h"
#include "net/NetworkRequestObj.h"
#include "jobs/LunBoTuDetail.h"
#include "jobs/LunBoTuModel.h"
#include "platform/BannerCarousel.h"
#include "platform/ImageView.h"
#include "platform/LocationService.h"
#include "platform/TableView.h"
#include "util/UIKongJian.h"

#include <QJsonObject>
#include <QSignalSpy>

// Each test gets a new harness; the city list, banner detail and carousel are driven as widgets,
// and the location service against a scripted position source.
class DiscoveryPiecesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;

    // Opens the city list with ctName as the current city; the city block appends "name|code" to
    // calls, so tests can count callbacks and read what was handed back.
    CityViewVC *openCities(const QString &ctName, QStringList *calls)
    {
        auto *nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        auto *vc = new CityViewVC;
        vc->setCtName(ctName);
        vc->setCityBlock([calls](const QString &name, const QString &code) { *calls << name + "|" + code; });
        nav->pushScreen(vc, false);
        return vc;
    }

    // The reply is set before the push because the screen asks for its lines, with imageid "101",
    // as soon as it loads.
    LunBoTuDetail *openDetail(const QJsonArray &lines)
    {
        h->service().setReply("getHomeLbtDetail", ServiceReply::ok(lines));
        auto *nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        auto *vc = new LunBoTuDetail;
        vc->setImgIndex("101");
        vc->setActiveTitle("暑期兼职季");
        nav->pushScreen(vc, false);
        // QVERIFY returns from its enclosing function on failure, which must return void, so it
        // sits in a lambda; a failure is recorded but vc is still returned.
        [&]() { QVERIFY(h->waitForRequests("getHomeLbtDetail")); }();
        return vc;
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup() { h.reset(); }

    // "当前" first with the opener's city, then the pinyin sections of every city.
    void cityListSections()
    {
        QStringList calls;
        CityViewVC *vc = openCities("上海市", &calls);
        // Section 0 is "当前" holding only the opener's city; the pinyin sections follow from "A".
        const QStringList titles = vc->sectionTitles();
        QCOMPARE(titles.value(0), QString("当前"));
        QCOMPARE(titles.value(1), QString("A"));
        QCOMPARE(vc->sectionRows().value(0), QStringList{"上海市"});
        const int c = int(titles.indexOf("C"));
        QVERIFY(c > 0);
        // Within a section order is kept: "长春市" is expected last under "C".
        QCOMPARE(vc->sectionRows().value(c).last(), QString("长春市"));
        QVERIFY(vc->sectionRows().value(int(titles.indexOf("S"))).contains("上海市"));
        TableView *table = vc->tableView();
        QCOMPARE(table->numberOfSections(), titles.size());
        QCOMPARE(table->numberOfRows(0), 1);
        auto *header = table->findChild<QLabel *>("headView");
        QVERIFY(header);
        QCOMPARE(header->text(), QString("当前已选城市"));
        QVERIFY(table->findChild<QWidget *>("sectionIndexBar")->isVisible());
    }

    // Choosing a city stores both keys, calls back once and goes back; the back
    // button stores nothing.
    void choosingACity()
    {
        QStringList calls;
        CityViewVC *vc = openCities("上海市", &calls);
        // The QPointer becomes null if the screen is deleted after going back, so the later check
        // holds whether the popped screen is deleted or only hidden.
        QPointer<CityViewVC> guard(vc);
        const int s = int(vc->sectionTitles().indexOf("H"));
        const int row = int(vc->sectionRows().value(s).indexOf("杭州市"));
        QVERIFY(row >= 0);
        // The row is scrolled to the middle first so the click lands on a cell that is on screen.
        vc->tableView()->scrollToRow({s, row}, TableView::ScrollPosition::Middle, false);
        QTest::mouseClick(vc->tableView()->cellForRow({s, row}), Qt::LeftButton);
        // The block is called once with the name and the code the list pairs with it, and both
        // settings keys hold the same pair.
        QCOMPARE(calls, QStringList{"杭州市|330100"});
        QCOMPARE(UIKongJian::takeDataForUesrdefaults("NOWCity").toString(), QString("杭州市"));
        QCOMPARE(UIKongJian::takeDataForUesrdefaults("NOWCityCode").toString(), QString("330100"));
        h->advance(1000);
        QVERIFY(!guard || !guard->isVisibleTo(h->window()));

        calls.clear();
        // NOWCity is removed before reopening so the later check shows the back button stored
        // nothing, not a leftover from the first choice.
        UIKongJian::removeDataForUesrdefaults("NOWCity");
        vc = openCities("上海市", &calls);
        QVERIFY(clickIn(vc, "backButton"));
        QVERIFY(calls.isEmpty());
        QVERIFY(!UIKongJian::takeDataForUesrdefaults("NOWCity").isValid());
    }

    // With no current city the first row is inert: nothing is stored or handed back.
    void emptyCurrentCityIsInert()
    {
        QStringList calls;
        // An empty ctName leaves section 0's only row with nothing to hand back, so tapping it
        // calls no block and stores neither key.
        CityViewVC *vc = openCities(QString(), &calls);
        QTest::mouseClick(vc->tableView()->cellForRow({0, 0}), Qt::LeftButton);
        QVERIFY(calls.isEmpty());
        QVERIFY(!UIKongJian::takeDataForUesrdefaults("NOWCity").isValid());
        QVERIFY(!UIKongJian::takeDataForUesrdefaults("NOWCityCode").isValid());
    }

    // Detail lines give a picture row for an "http://" address and a text row for a
    // text of two or more characters, picture first.
    void bannerDetailRows()
    {
        auto line = [](const QString &img, const QString &text) {
            return QJsonObject{{"imageid", "101"}, {"detailimg", img}, {"details", text}, {"detailid", "1"}};
        };
        // The picture address is on the scripted service's host, so loading it stays within the
        // test.
        const QString pic = h->service().baseUrl() + "/nothing.png";
        LunBoTuDetail *vc = openDetail(QJsonArray{line(pic, "第一段说明"), line("", "好"), line("https://x/y.png", "两字"),
                                                  line("ftp://x", "http://z/p.png"), line(QString(), QString())});
        QCOMPARE(vc->allAry(), (QStringList{pic, "第一段说明", "两字", "http://z/p.png"}));
        QCOMPARE(vc->findChild<QLabel *>("activeTitle")->text(), QString("暑期兼职季"));
        TableView *table = vc->tableView();
        QCOMPARE(table->rectForRow({0, 0}).height(), 414 / 2.5);
        QVERIFY(qobject_cast<ImageCell *>(table->cellForRow({0, 0})));
        QVERIFY(qobject_cast<TextCell *>(table->cellForRow({0, 1})));
        QVERIFY(qobject_cast<ImageCell *>(table->cellForRow({0, 3})));
        QCOMPARE(h->service().requestsFor("getHomeLbtDetail").first().field("imageid"), QString("101"));
    }

    void bannerDetailRefused()
    {
        // No imageid is set here; the refusal's message goes to the HUD and the list stays empty.
        h->service().setReply("getHomeLbtDetail", ServiceReply::refused("活动已下线"));
        auto *nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        auto *vc = new LunBoTuDetail;
        nav->pushScreen(vc, false);
        QVERIFY(h->waitForRequests("getHomeLbtDetail"));
        QVERIFY(h->hudTexts().contains("活动已下线"));
        QVERIFY(vc->allAry().isEmpty());
    }

    void bannerRecordTexts()
    {
        // The numeric imageid 7 reads as "7"; the missing serialno and the null city both read as
        // empty strings.
        const LunBoTuModel m = LunBoTuModel::initWithdict(QJsonObject{{"title", "T"}, {"imageid", 7}, {"city", QJsonValue()}});
        QCOMPARE(m.imageid, QString("7"));
        QCOMPARE(m.serialno, QString());
        QCOMPARE(m.city, QString());
    }

    // The carousel turns every 4 s, wrapping around; a click reports the page shown.
    void carouselTurnsAndReportsTaps()
    {
        BannerCarousel carousel;
        carousel.resize(414, 166);
        carousel.show();
        QSignalSpy taps(&carousel, &BannerCarousel::itemTapped);
        carousel.setImageUrls({"http://127.0.0.1:1/a.png", "http://127.0.0.1:1/b.png", "http://127.0.0.1:1/c.png"});
        QCOMPARE(carousel.currentIndex(), 0);
        // Simulated time a little past the first 4 s turn gives page 1; 8 s more brings two more
        // turns, 1 to 2 to 0, wrapping.
        h->advance(4000 + 400);
        QCOMPARE(carousel.currentIndex(), 1);
        h->advance(8000);
        QCOMPARE(carousel.currentIndex(), 0);
        // A click in the middle reports the page shown, index 0, once.
        QTest::mouseClick(&carousel, Qt::LeftButton, {}, QPoint(200, 80));
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps.first().first().toInt(), 0);
        // With no pages a click reports nothing and the index stays 0 through 8 s of turns.
        carousel.setImageUrls({});
        QTest::mouseClick(&carousel, Qt::LeftButton, {}, QPoint(200, 80));
        QCOMPARE(taps.size(), 1);
        h->advance(8000);
        QCOMPARE(carousel.currentIndex(), 0);
    }

    void positionSetting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Valid text is two comma-separated numbers with blanks allowed around them; one number,
        // three numbers, a latitude of 91, words and the empty text are all rejected.
        QTest::newRow("plain") << "31.2304,121.4737" << true;
        QTest::newRow("blanks") << " 31.2 , 121.4 " << true;
        QTest::newRow("one number") << "31.2" << false;
        QTest::newRow("three") << "1,2,3" << false;
        QTest::newRow("off the globe") << "91,10" << false;
        QTest::newRow("words") << "north,east" << false;
        QTest::newRow("empty") << "" << false;
    }
    void positionSetting()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(DesktopLocationService::parsePosition(text).has_value(), valid);
    }

    // A fixed position is found after starting and reported with "while in use".
    void fixedPositionLocates()
    {
        // The variable is unset straight after construction, so the service must have read it
        // then; the position it gives is reported later.
        qputenv("PLOK_POSITION", "31.2304,121.4737");
        DesktopLocationService service;
        qunsetenv("PLOK_POSITION");
        QVERIFY(service.servicesEnabled());
        // Until updates start the status stays NotDetermined; starting brings authorizationChanged
        // within 2 s, with WhenInUse.
        QCOMPARE(service.authorizationStatus(), LocationService::Authorization::NotDetermined);
        QSignalSpy status(&service, &LocationService::authorizationChanged);
        QObject requester;
        service.startUpdatingLocation(&requester);
        QVERIFY(status.wait(2000));
        QCOMPARE(service.authorizationStatus(), LocationService::Authorization::WhenInUse);
        QCOMPARE(service.currentPosition()->latitude, 31.2304);
    }

    // The desktop's source: a first answer within the wait keeps the services on
    // (a refusal as "denied"); an error, or silence for the whole wait, turns them
    // off for good and stops the source.
    void desktopSourceAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("status");
        using A = LocationService::Authorization;
        QTest::newRow("a position") << "position" << true << int(A::WhenInUse);
        QTest::newRow("a refusal") << "refusal" << true << int(A::Denied);
        QTest::newRow("an unknown error") << "unknown" << false << int(A::NotDetermined);
        QTest::newRow("closed") << "closed" << false << int(A::NotDetermined);
        QTest::newRow("nothing") << "nothing" << false << int(A::NotDetermined);
    }
    void desktopSourceAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, on);
        QFETCH(int, status);
        auto *source = new ScriptedPositionSource;
        DesktopLocationService service(source);
        QSignalSpy changed(&service, &LocationService::servicesEnabledChanged);
        QObject requester;
        QVERIFY(service.servicesEnabled());
        service.startUpdatingLocation(&requester);
        QVERIFY(source->running);
        // One millisecond before the wait ends the services are still on.
        h->advance(DesktopLocationService::firstAnswerMs - 1);
        QVERIFY(service.servicesEnabled());
        if (answer == "position")
            source->give({31.2304, 121.4737});
        else if (answer == "refusal")
            source->fail(QGeoPositionInfoSource::AccessError);
        else if (answer == "unknown")
            source->fail(QGeoPositionInfoSource::UnknownSourceError);
        else if (answer == "closed")
            source->fail(QGeoPositionInfoSource::ClosedError);
        // A further full wait carries past the end, so the silent "nothing" row reaches the
        // timeout.
        h->advance(DesktopLocationService::firstAnswerMs);
        QCOMPARE(service.servicesEnabled(), on);
        // servicesEnabledChanged fires only when the services go off, once, with false.
        QCOMPARE(changed.count(), on ? 0 : 1);
        if (!on)
            QCOMPARE(changed.first().first().toBool(), false);
        QCOMPARE(int(service.authorizationStatus()), status);
        QCOMPARE(source->running, on);
        QCOMPARE(service.currentPosition().has_value(), answer == "position");
    }

    // Updates run while anyone wants them: a requester that stops or goes leaves
    // the others' running, and the wait ends with the last one. Without a source
    // the services are off.
    void desktopUpdatesBelongToTheirRequesters()
    {
        auto *source = new ScriptedPositionSource;
        DesktopLocationService service(source);
        QObject home;
        auto *attention = new QObject;
        service.startUpdatingLocation(&home);
        // A second start from the same requester counts once; the source is started only once for
        // all requesters.
        service.startUpdatingLocation(attention);
        service.startUpdatingLocation(attention);
        QCOMPARE(source->startCalls, 1);
        service.stopUpdatingLocation(attention);
        QVERIFY(source->running);
        service.startUpdatingLocation(attention);
        // Deleting a requester releases its claim as stopping does, so the source keeps running
        // for the other.
        delete attention;
        QVERIFY(source->running);
        QVERIFY(service.isUpdatingFor(&home));
        service.stopUpdatingLocation(&home);
        QVERIFY(!source->running);
        QVERIFY(!service.isUpdating());
        // After the last requester stops, twice the wait passes without turning the services off,
        // because the wait ended with the stop.
        h->advance(2 * DesktopLocationService::firstAnswerMs);
        QVERIFY(service.servicesEnabled());

        // A typed null pointer selects the source-taking constructor; with no source the services
        // report off.
        QGeoPositionInfoSource *none = nullptr;
        QVERIFY(!DesktopLocationService(none).servicesEnabled());
    }

    // The demo world answers the banners of its city with addresses on its host.
    void demoBanners()
    {
        // The demo service answers the banner list for city "310100" with three entries whose
        // images are under its own "/banners/" path.
        QVERIFY(h->useDemoService());
        QJsonArray got;
        NetworkRequestObj::JOBRequestWithURL("getHomeLbt", {{"city", "310100"}},
                                             [&](const DataModel &m) { got = m.successDataAry; }, {}, {});
        QVERIFY(h->waitForRequests("getHomeLbt"));
        QCOMPARE(got.size(), 3);
        QVERIFY(got.first().toObject().value("image").toString().startsWith(h->demo()->baseUrl() + "/banners/"));
    }
};

QTEST_MAIN(DiscoveryPiecesTest)
#include "test_discovery_pieces.moc"
