// The demo world's job lists: paging, every filter and order of the job query,
// and places for every job address.
#include "support/TestSupport.h"

#include "net/NetworkRequestObj.h"
#include "platform/Geocoder.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Reads a field as text whether the record stores a string or a number, going through QVariant; a
// missing key gives an empty string.
QString text(const QJsonObject &o, const char *key)
{
    return o.value(QString::fromLatin1(key)).toVariant().toString();
}

}  // namespace

// Each case gets a fresh harness switched to the demo service in init and drops it in cleanup, so
// nothing from one case reaches the next.
class JobsDemoTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;

    // Sends one getJobByCondition request and waits until any of its three callbacks has run. Only
    // the success callback fills the records, so a refused or failed reply comes back as an empty
    // array and is caught by the caller's checks.
    QJsonArray query(const Params &params)
    {
        QJsonArray records;
        bool answered = false;
        NetworkRequestObj::JOBRequestWithURL(
            "getJobByCondition", params,
            [&](const DataModel &m) {
                records = m.successDataAry;
                answered = true;
            },
            [&](const QString &) { answered = true; }, [&](const QString &) { answered = true; });
        AppHarness::waitFor([&]() { return answered; });
        return records;
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        QVERIFY(h->useDemoService());
    }
    void cleanup() { h.reset(); }

    void pagesOfACity()
    {
        const Params shanghai = {{"userid", "10001"}, {"city", "310100"}, {"sortType", "1"}};
        int total = 0;
        QSet<QString> codes;
        // Pages hold at most 20 records. Pages 1 to 3 must be full and pages 4 and 5 may be short
        // or empty, so the city needs at least 60 jobs.
        for (int page = 1; page <= 5; ++page) {
            Params p = shanghai;
            p.insert("indexPage", QString::number(page));
            const QJsonArray records = query(p);
            QVERIFY(records.size() <= 20);
            if (page < 4)
                QCOMPARE(records.size(), 20);
            for (const QJsonValue &r : records) {
                QCOMPARE(text(r.toObject(), "city"), "310100");
                codes.insert(text(r.toObject(), "jobcode"));
            }
            total += int(records.size());
        }
        QVERIFY(total >= 60);
        QCOMPARE(codes.size(), total);  // no job on two pages

        // Both job types, every settlement kind, some earnest-money jobs, some without a district.
        const QJsonArray all = query({{"city", "310100"}});
        // The same city asked for without indexPage must return the whole paged total in one
        // reply.
        QCOMPARE(all.size(), total);
        QSet<QString> types, settlements;
        int cheng = 0, noDistrict = 0;
        for (const QJsonValue &v : all) {
            const QJsonObject r = v.toObject();
            types.insert(text(r, "jobtype"));
            settlements.insert(text(r, "settlementtime"));
            // The comparison adds 1 for each matching record, so these count records rather than
            // flag them.
            cheng += text(r, "isCheng") == "1";
            noDistrict += text(r, "areaname").isEmpty();
            // Every logo address must sit under the demo service's own base URL.
            QVERIFY(text(r, "buslogo").startsWith(h->demo()->baseUrl() + "/"));
        }
        QCOMPARE(types, QSet<QString>({"1", "2"}));
        QCOMPARE(settlements, QSet<QString>({"1", "2", "3", "4"}));
        QVERIFY(cheng > 0);
        QVERIFY(noDistrict > 0);
    }

    void filters_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");  // the field every record must match
        // The settlement filter is sent as settlementtype but checked against the record field
        // settlementtime; the other rows use one name for both.
        QTest::newRow("settlement") << "settlementtype" << "2" << "settlementtime";
        QTest::newRow("job type") << "jobtype" << "2" << "jobtype";
        QTest::newRow("campus") << "publisher" << "1" << "publisher";
        QTest::newRow("online") << "publisher" << "3" << "publisher";
        QTest::newRow("other city") << "city" << "110100" << "city";
    }
    void filters()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, field);
        // Each row adds one filter to page 1. Shanghai is added unless the row sets the city
        // itself, so "other city" queries Beijing alone.
        Params p = {{"indexPage", "1"}, {key, value}};
        if (key != "city")
            p.insert("city", "310100");
        const QJsonArray records = query(p);
        QVERIFY(!records.isEmpty());
        for (const QJsonValue &r : records)
            QCOMPARE(text(r.toObject(), field.toLatin1().constData()), value);
    }

    void dayNameAndCompany()
    {
        const QString day = "2026-12-20";
        const QJsonArray onDay = query({{"city", "310100"}, {"jobdate", day}});
        QVERIFY(!onDay.isEmpty());
        // The day filter must drop some of the city's jobs; a filter that returned everything
        // would fail here.
        QVERIFY(onDay.size() < query({{"city", "310100"}}).size());
        for (const QJsonValue &v : onDay) {
            const QJsonObject r = v.toObject();
            // Dates are compared as strings, which orders yyyy-MM-dd correctly. Records with no
            // start date are not checked against the range.
            if (!text(r, "jobstartdate").isEmpty())
                QVERIFY(text(r, "jobstartdate") <= day && day <= text(r, "jobenddate"));
        }

        const QJsonArray named = query({{"city", "310100"}, {"jobname", "家教"}});
        QVERIFY(!named.isEmpty());
        for (const QJsonValue &v : named)
            QVERIFY(text(v.toObject(), "jobname").contains("家教"));

        // isRecord together with a company code and job type must return only that company's jobs
        // of type 1.
        const QJsonArray company = query({{"isRecord", "1"}, {"jobtype", "1"}, {"buscode", "B02"}});
        QVERIFY(!company.isEmpty());
        for (const QJsonValue &v : company) {
            QCOMPARE(text(v.toObject(), "buscode"), "B02");
            QCOMPARE(text(v.toObject(), "jobtype"), "1");
        }
    }

    void orders()
    {
        const QJsonArray newest = query({{"city", "310100"}, {"sortType", "1"}});
        // For sortType 1, createtime must never rise from one record to the next, compared as
        // text. Sorts 2 and 3 are checked numerically on starNum and browsecount.
        for (int i = 1; i < newest.size(); ++i)
            QVERIFY(text(newest.at(i - 1).toObject(), "createtime") >= text(newest.at(i).toObject(), "createtime"));
        const QJsonArray best = query({{"city", "310100"}, {"sortType", "2"}});
        for (int i = 1; i < best.size(); ++i)
            QVERIFY(text(best.at(i - 1).toObject(), "starNum").toDouble() >= text(best.at(i).toObject(), "starNum").toDouble());
        const QJsonArray popular = query({{"city", "310100"}, {"sortType", "3"}});
        for (int i = 1; i < popular.size(); ++i)
            QVERIFY(text(popular.at(i - 1).toObject(), "browsecount").toInt() >= text(popular.at(i).toObject(), "browsecount").toInt());
    }

    // Every Shanghai job with a place is found by the demo geocoder's table, and not
    // just as its district or city.
    void everyAddressPlaces()
    {
        TableGeocoder geocoder;
        QVERIFY(geocoder.loadJson(QStringLiteral(PLOK_DEMO_DIR "/places.json")));
        // The object serves only as the context handed to every lookup and lives for the whole
        // loop.
        QObject context;
        for (const QJsonValue &v : h->demo()->table("jobs")) {
            const QJsonObject r = v.toObject();
            const QString place = text(r, "cityname") + text(r, "areaname") + text(r, "address");
            // Only Shanghai jobs with a street address are looked up. The district is part of the
            // joined text, but a job without one is still checked.
            if (text(r, "address").isEmpty() || text(r, "city") != "310100")
                continue;
            QString found;
            bool answered = false;
            geocoder.geocodeAddress(place, &context, [&](const QList<Placemark> &places, bool failed) {
                if (!failed && !places.isEmpty())
                    found = places.first().name;
                answered = true;
            });
            // Here a wait that ends without an answer fails the case.
            QVERIFY(AppHarness::waitFor([&]() { return answered; }));
            QVERIFY2(!found.isEmpty(), qPrintable(place));
            // A match equal to the city or district name would mean only the coarse part of the
            // address was found.
            QVERIFY2(found != text(r, "cityname") && found != text(r, "areaname"), qPrintable(place + " -> " + found));
        }
    }
};

// The class is declared in this source file with Q_OBJECT, so the generated moc file must be
// included after QTEST_MAIN for the test slots to be found.
QTEST_MAIN(JobsDemoTest)
#include "test_jobs_demo.moc"
