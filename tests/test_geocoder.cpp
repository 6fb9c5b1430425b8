// The table geocoder and the distance text of an address.
#include "support/TestSupport.h"

#include "platform/Geocoder.h"
#include "platform/Paths.h"
#include "util/CJTool.h"

#include <QDir>
#include <QFile>

namespace {

const double kSquareLon = 121.4737;  // 人民广场
const double kSquareLat = 31.2304;

// A geocoder whose answers the test gives, in any order.
class HeldGeocoder final : public Geocoder
{
public:
    // hasContext records whether a context was given at all, because the QPointer alone reads null
    // both when none was passed and when the given object was deleted.
    struct Pending
    {
        QString address;
        QPointer<QObject> context;
        bool hasContext;
        Callback done;
    };
    QList<Pending> pending;

    // Stores the lookup without answering, so the test chooses when, and in what order, each
    // lookup completes.
    void geocodeAddress(const QString &address, QObject *context, Callback done) override
    {
        pending.append({address, context, context != nullptr, std::move(done)});
    }
    // Reverse lookups are never answered by this geocoder.
    void reverseGeocode(double, double, QObject *, Callback) override {}

    void answer(int index, double latitude, double longitude)
    {
        // A copy is taken, so the same index can be answered more than once. An answer whose
        // context was given and has since been deleted is dropped.
        Pending p = pending.at(index);
        if (p.hasContext && !p.context)
            return;
        Placemark place;
        place.name = p.address;
        place.latitude = latitude;
        place.longitude = longitude;
        p.done({place}, false);
    }
};

void locate(double longitude, double latitude)
{
    // Writes the NowCity record that getDistance takes its own position from; %lf prints the
    // coordinates as text with six decimals.
    CJTool::saveData("NowCity", {{"city", "上海市"},
                                 {"locality", "上海市"},
                                 {"administrativeArea", "上海市"},
                                 {"longitude", QString::asprintf("%lf", longitude)},
                                 {"latitude", QString::asprintf("%lf", latitude)}});
}

Placemark place(const QString &name, double latitude, double longitude)
{
    Placemark p;
    p.name = name;
    p.locality = QStringLiteral("上海市");
    p.administrativeArea = QStringLiteral("上海市");
    p.latitude = latitude;
    p.longitude = longitude;
    return p;
}

struct Lookup
{
    QList<Placemark> places;
    bool failed = false;
    // Counts callbacks, so a test can show that a lookup answered exactly once and not before its
    // call returned.
    int answers = 0;
};

void settle()
{
    // Runs queued events five times over, so answers posted to the event loop are delivered before
    // the counts are read.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

}  // namespace

class GeocoderTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;
    // Non-owning: setInstance takes the geocoder, and table stays usable while that instance is
    // installed.
    TableGeocoder *table = nullptr;

    TableGeocoder *installTable()
    {
        auto g = std::make_unique<TableGeocoder>();
        table = g.get();
        Geocoder::setInstance(std::move(g));
        return table;
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        // Saved documents are removed, so a NowCity written by an earlier test cannot supply a
        // position.
        QDir(Paths::documents()).removeRecursively();
        installTable();
    }
    void cleanup() { h.reset(); }

    // Table geocoder, on the demo city's table

    void findsAddressesInTheDemoTable_data()
    {
        // Each row names the entry the table picks. A more specific entry that appears in the
        // address wins over the city or district also in it. An address with no match, or a blank
        // one, gives an empty list without failing.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact") << "上海市" << "上海市";
        QTest::newRow("district over city") << "上海市徐汇区虹桥路1号" << "徐汇区";
        QTest::newRow("longest wins") << "上海市浦东新区世纪大道100号" << "浦东新区";
        QTest::newRow("place over district") << "上海市杨浦区五角场万达广场" << "五角场";
        QTest::newRow("campus") << "上海市杨浦区邯郸路220号复旦大学" << "复旦大学";
        QTest::newRow("elsewhere") << "北京市朝阳区建国路1号" << "";
        QTest::newRow("blank") << "   " << "";
    }
    void findsAddressesInTheDemoTable()
    {
        QFETCH(QString, address);
        QFETCH(QString, found);
        QVERIFY(table->loadJson(QStringLiteral(PLOK_DEMO_DIR "/places.json")));
        Lookup out;
        Geocoder::instance().geocodeAddress(address, nullptr, [&](const QList<Placemark> &places, bool failed) {
            out.places = places;
            out.failed = failed;
            ++out.answers;
        });
        QCOMPARE(out.answers, 0);  // never before the call returns
        settle();
        QCOMPARE(out.answers, 1);
        QVERIFY(!out.failed);
        QCOMPARE(out.places.isEmpty() ? QString() : out.places.first().name, found);
        if (!found.isEmpty()) {
            QCOMPARE(out.places.first().locality, QString("上海市"));
            QVERIFY(qAbs(out.places.first().latitude - 31.2) < 0.5);
        }
    }

    void placesAPosition_data()
    {
        // A position near a table entry is answered with one placemark. Far away, a latitude
        // beyond 90 or NaN gives a failed lookup with no places.
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<bool>("found");
        QTest::newRow("in the city") << 31.2200 << 121.4800 << true;
        QTest::newRow("outskirts within reach") << 30.80 << 121.20 << true;
        QTest::newRow("Beijing") << 39.9042 << 116.4074 << false;
        QTest::newRow("off the globe") << 131.22 << 121.48 << false;
        QTest::newRow("not a number") << qQNaN() << 121.48 << false;
    }
    void placesAPosition()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(bool, found);
        QVERIFY(table->loadJson(QStringLiteral(PLOK_DEMO_DIR "/places.json")));
        Lookup out;
        Geocoder::instance().reverseGeocode(latitude, longitude, nullptr,
                                            [&](const QList<Placemark> &places, bool failed) {
                                                out.places = places;
                                                out.failed = failed;
                                                ++out.answers;
                                            });
        QCOMPARE(out.answers, 0);
        settle();
        QCOMPARE(out.answers, 1);
        // Near no known place: a lookup without result, which fails without places.
        QCOMPARE(out.failed, !found);
        QCOMPARE(out.places.size(), found ? 1 : 0);
        if (found) {
            QCOMPARE(out.places.first().locality, QString("上海市"));
            QCOMPARE(out.places.first().administrativeArea, QString("上海市"));
            // The placemark carries the asked position, not the coordinates of the matched entry.
            QCOMPARE(out.places.first().latitude, latitude);
            QCOMPARE(out.places.first().longitude, longitude);
        }
    }

    void failingAndDroppedLookups()
    {
        table->addPlace(place("徐汇区", 31.1885, 121.4365));
        // Failing is fixed when the lookup is made: it is turned off again before events run, yet
        // this lookup still answers as failed.
        table->setFailing(true);
        Lookup failing;
        Geocoder::instance().geocodeAddress("徐汇区", nullptr, [&](const QList<Placemark> &p, bool failed) {
            failing.places = p;
            failing.failed = failed;
            ++failing.answers;
        });
        table->setFailing(false);
        auto *context = new QObject;
        int dropped = 0;
        Geocoder::instance().geocodeAddress("徐汇区", context, [&](const QList<Placemark> &, bool) { ++dropped; });
        Geocoder::instance().reverseGeocode(31.19, 121.44, context, [&](const QList<Placemark> &, bool) { ++dropped; });
        // Deleting the context before the events run drops both the forward and the reverse
        // answer.
        delete context;
        settle();
        QCOMPARE(failing.answers, 1);
        QVERIFY(failing.failed);
        QVERIFY(failing.places.isEmpty());
        QCOMPARE(dropped, 0);
    }

    // Distances

    void distanceBetweenPoints_data()
    {
        QTest::addColumn<double>("lon1");
        QTest::addColumn<double>("lat1");
        QTest::addColumn<double>("lon2");
        QTest::addColumn<double>("lat2");
        // Bounds are great-circle distances. On a radius near 6371 km one degree of latitude is
        // about 111.2 km, and at 60° a degree of longitude is halved by cos 60 = 0.5, to about
        // 55.6 km.
        QTest::addColumn<double>("kmLow");
        QTest::addColumn<double>("kmHigh");
        QTest::newRow("same point") << kSquareLon << kSquareLat << kSquareLon << kSquareLat << 0.0 << 0.0;
        QTest::newRow("Shanghai to Beijing") << kSquareLon << kSquareLat << 116.4074 << 39.9042 << 1060.0 << 1075.0;
        QTest::newRow("one degree of longitude at 60N") << 0.0 << 60.0 << 1.0 << 60.0 << 55.4 << 55.8;
        QTest::newRow("one degree of latitude") << 10.0 << 0.0 << 10.0 << 1.0 << 110.9 << 111.4;
    }
    void distanceBetweenPoints()
    {
        QFETCH(double, lon1);
        QFETCH(double, lat1);
        QFETCH(double, lon2);
        QFETCH(double, lat2);
        QFETCH(double, kmLow);
        QFETCH(double, kmHigh);
        const double km = CJTool::distanceByLongitude(lon1, lat1, lon2, lat2) / 1000.0;
        QVERIFY2(km >= kmLow && km <= kmHigh, qPrintable(QString::number(km)));
        // Swapping the two points must give exactly the same value.
        QCOMPARE(CJTool::distanceByLongitude(lon2, lat2, lon1, lat1) / 1000.0, km);
    }

    void emptyAddressAnswersAtOnce_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString("");
        QTest::newRow("nothing") << QString();
    }
    void emptyAddressAnswersAtOnce()
    {
        QFETCH(QString, address);
        locate(kSquareLon, kSquareLat);
        QStringList answers;
        // An empty or null address answers 地址不限 synchronously, before any event runs, and settling
        // adds no second answer.
        CJTool::getDistance(address, nullptr, [&](const QString &text) { answers << text; });
        QCOMPARE(answers, QStringList{"地址不限"});
        settle();
        QCOMPARE(answers, QStringList{"地址不限"});
        CJTool::getDistance(address, nullptr, nullptr);  // no callback: nothing to call
    }

    // One answer per call, after the geocoder has answered.
    void distanceText_data()
    {
        QTest::addColumn<QString>("nowCity");  // "located", "never", "garbage", "unreadable"
        QTest::addColumn<QString>("geocoder"); // "found", "same", "missing", "failing"
        QTest::addColumn<QString>("text");
        // Any missing input (no position, an unreadable or non-numeric position, no place, a
        // failing geocoder) gives 相距0km with no decimals. A real distance, even zero, prints with
        // two decimals.
        QTest::newRow("2.35 km") << "located" << "found" << "相距2.35km";
        QTest::newRow("same place") << "located" << "same" << "相距0.00km";
        QTest::newRow("address not found") << "located" << "missing" << "相距0km";
        QTest::newRow("geocoder failed") << "located" << "failing" << "相距0km";
        QTest::newRow("never located") << "never" << "found" << "相距0km";
        QTest::newRow("position not a number") << "garbage" << "found" << "相距0km";
        QTest::newRow("unreadable file") << "unreadable" << "found" << "相距0km";
    }
    void distanceText()
    {
        QFETCH(QString, nowCity);
        QFETCH(QString, geocoder);
        QFETCH(QString, text);

        if (nowCity == "located") {
            locate(kSquareLon, kSquareLat);
        } else if (nowCity == "garbage") {
            CJTool::saveData("NowCity", {{"city", "上海市"}, {"longitude", "east"}, {"latitude", ""}});
        } else if (nowCity == "unreadable") {
            QFile f(Paths::documents() + "/NowCity.plist");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a property list");
        }
        // 2.35 km due north of the square, on the sphere the distance is measured on.
        const double north = kSquareLat + qRadiansToDegrees(2350.0 / 6371007.2);
        if (geocoder == "found")
            table->addPlace(place("漕溪北路", north, kSquareLon));
        else if (geocoder == "same")
            table->addPlace(place("漕溪北路", kSquareLat, kSquareLon));
        // Set after the place is added, so a failing geocoder fails even when the table holds a
        // match.
        table->setFailing(geocoder == "failing");

        QStringList answers;
        CJTool::getDistance("上海市徐汇区漕溪北路595号", nullptr, [&](const QString &t) { answers << t; });
        // No answer comes before the geocoder runs, even though everything is local.
        QVERIFY(answers.isEmpty());
        QVERIFY(AppHarness::waitFor([&] { return !answers.isEmpty(); }));
        settle();
        QCOMPARE(answers, QStringList{text});
    }

    void answerDroppedWithItsScreen()
    {
        locate(kSquareLon, kSquareLat);
        table->addPlace(place("徐汇区", 31.1885, 121.4365));
        auto *screen = new QObject;
        int answers = 0;
        // The screen is passed as context; deleting it before events run means the distance
        // callback never fires.
        CJTool::getDistance("徐汇区", screen, [&](const QString &) { ++answers; });
        delete screen;
        settle();
        QCOMPARE(answers, 0);
    }

    // Lookups running at once may be answered in any order; each reaches its own caller.
    void answersInAnyOrder()
    {
        locate(kSquareLon, kSquareLat);
        auto held = std::make_unique<HeldGeocoder>();
        HeldGeocoder *g = held.get();
        Geocoder::setInstance(std::move(held));

        QMap<QString, QStringList> answers;
        const QStringList addresses{"A路", "B路", "C路"};
        for (const QString &a : addresses)
            CJTool::getDistance(a, nullptr, [&answers, a](const QString &t) { answers[a] << t; });
        // Each call hands its address to the geocoder, leaving one pending lookup per call.
        QCOMPARE(g->pending.size(), 3);

        // Uses the same radius as the distance text, about 111.195 km per degree, so offsets of 1,
        // 2 and 3 km print as 1.00, 2.00 and 3.00.
        const double kmPerDegree = 6371.0072 * M_PI / 180.0;
        // Answered in the order 2, 0, 1; a callback matched by position in call order would mix up
        // the texts.
        g->answer(2, kSquareLat + 3.0 / kmPerDegree, kSquareLon);
        g->answer(0, kSquareLat + 1.0 / kmPerDegree, kSquareLon);
        g->answer(1, kSquareLat + 2.0 / kmPerDegree, kSquareLon);
        g->answer(1, kSquareLat, kSquareLon);  // a second answer to one lookup is not passed on
        QCOMPARE(answers.value("A路"), QStringList{"相距1.00km"});
        QCOMPARE(answers.value("B路"), QStringList{"相距2.00km"});
        QCOMPARE(answers.value("C路"), QStringList{"相距3.00km"});
    }
};

QTEST_MAIN(GeocoderTest)
#include "test_geocoder.moc"
