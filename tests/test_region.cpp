// The region database: every query on a small fixture database, the answers when
// the database is missing or broken, and a check of the bundled database.
#include "support/TestSupport.h"

#include "store/RegionQuery.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// A small region database. Rows are deliberately not in code order, and a few rows
// repeat a name or a code, so that table order and "the last row wins" show.
const char *const kFixtureSql = R"sql(
CREATE TABLE provinces (provincecode TEXT, province TEXT);
CREATE TABLE cities (provincecode TEXT, citycode TEXT, city TEXT);
CREATE TABLE areas (citycode TEXT, areacode TEXT, area TEXT);
INSERT INTO provinces VALUES ('310000', '上海市'), ('110000', '北京市'), ('440000', '广东省');
INSERT INTO cities VALUES
    ('310000', '310100', '上海市'),
    ('110000', '110100', '北京市'),
    ('440000', '441300', '惠州市'),
    ('440000', '440100', '广州市'),
    ('440000', '441900', '东莞市'),
    ('440000', '449901', '重名市'),
    ('440000', '449902', '重名市');
INSERT INTO areas VALUES
    ('310100', '310104', '徐汇区'),
    ('310100', '310101', '黄浦区'),
    ('110100', '110101', '东城区'),
    ('441300', '441302', '惠城区'),
    ('440100', '440106', '天河区'),
    ('440100', '440103', '荔湾区'),
    ('449901', '449999', '重码区'),
    ('449902', '449999', '重码区');
)sql";

// Checks the region lookups in RegionQuery against a small fixture database, then against the
// bundled one. writeDatabase builds the fixture with sqlite3 in a temporary directory.
// initTestCase writes it once, init points RegionQuery at it before each test, and cleanupTestCase
// clears the path. The fixture's rows are out of code order and some repeat, so the expected
// answers show two rules: lists follow table order, and single-value lookups take the last
// matching row. Other tests swap, damage or empty the file, to show that each query reads the file
// anew and that an unusable file gives empty answers.
bool writeDatabase(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    // READWRITE with CREATE makes the file if it is absent. A failed open leaves ok false, so the
    // exec below is skipped.
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Runs on every path. sqlite3 can hand back a handle even when the open fails, and closing a
    // null handle does nothing.
    sqlite3_close(db);
    return ok;
}

// Reduces districts to their names, in the order given, so a whole list can be compared in one
// QCOMPARE.
QStringList areaNames(const QList<Areas> &areas)
{
    QStringList names;
    for (const Areas &a : areas)
        names << a.areaName;
    return names;
}

QStringList cityCodes(const QList<Citys> &cities)
{
    QStringList codes;
    for (const Citys &c : cities)
        codes << c.cityCode;
    return codes;
}

}  // namespace

class RegionTest : public QObject
{
    Q_OBJECT

private:
    // Holds the fixture and every scratch database made by the tests; the directory and its files
    // go when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_fixture;

private slots:
    void initTestCase()
    {
        initTestProcess();
        QVERIFY(m_dir.isValid());
        m_fixture = m_dir.filePath("address.db");
        // If sqlite3 cannot write the fixture, the whole test case stops here, because every later
        // check depends on it.
        QVERIFY(writeDatabase(m_fixture, kFixtureSql));
    }
    // Each test starts from the fixture again, because unusableDatabase and bundledDatabase point
    // the path elsewhere.
    void init() { RegionQuery::setDatabasePath(m_fixture); }
    // An empty path selects the default file, as bundledDatabase shows through databasePath.
    void cleanupTestCase() { RegionQuery::setDatabasePath(QString()); }

    void listsComeInTableOrder()
    {
        const QList<Provinces> provinces = RegionQuery::queryProvinces();
        QCOMPARE(provinces.size(), 3);
        // 310000 is inserted before 110000 although its code is larger. A first element of 310000
        // therefore shows table order, not code order.
        QCOMPARE(provinces.first(), Provinces("310000", "上海市"));
        QCOMPARE(provinces.last(), Provinces("440000", "广东省"));

        const QList<Citys> cities = RegionQuery::queryCitys();
        // The cities come back exactly in insertion order, including the two rows that share a
        // name.
        QCOMPARE(cityCodes(cities),
                 QStringList({"310100", "110100", "441300", "440100", "441900", "449901", "449902"}));
        QCOMPARE(cities.at(2), Citys("440000", "441300", "惠州市"));

        // Filtering by province 440000 keeps the same relative order. An unknown province gives an
        // empty list, not an error.
        QCOMPARE(cityCodes(RegionQuery::queryCitysByprovinceID("440000")),
                 QStringList({"441300", "440100", "441900", "449901", "449902"}));
        QVERIFY(RegionQuery::queryCitysByprovinceID("999999").isEmpty());

        const QList<Areas> shanghai = RegionQuery::queryAreasByCityCode("310100");
        // 310104 comes before 310101 because that is how the rows were inserted.
        QCOMPARE(shanghai, QList<Areas>({Areas("310100", "310104", "徐汇区"), Areas("310100", "310101", "黄浦区")}));
        QVERIFY(RegionQuery::queryAreasByCityCode("441900").isEmpty());  // a city without districts
    }

    void cityCodeByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("exact name") << "广州市" << "440100";
        QTest::newRow("municipality") << "上海市" << "310100";
        // Only the stored name matches exactly. Dropping the last character finds nothing, and the
        // answer is an empty text.
        QTest::newRow("without 市") << "广州" << "";
        // Cities 449901 and 449902 share one name. The expected 449902 is the row inserted later,
        // so the last row wins.
        QTest::newRow("last of two rows") << "重名市" << "449902";
        QTest::newRow("empty") << "" << "";
        // Quote marks in the name must not widen the match. The whole text is compared as one
        // value, and it finds nothing.
        QTest::newRow("quote injection") << "x' OR '1'='1" << "";
    }
    void cityCodeByName()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        const QString answer = RegionQuery::queryCityCodeBy(name);
        QCOMPARE(answer, code);
        // A miss must be an empty QString, not a null one. QCOMPARE alone treats the two as equal,
        // so this check is needed.
        QVERIFY(!answer.isNull());
    }

    void cityOfDistrict_data()
    {
        QTest::addColumn<QString>("areaCode");
        QTest::addColumn<QString>("city");
        QTest::newRow("found") << "440103" << "广州市";
        QTest::newRow("municipality") << "310101" << "上海市";
        // Area code 449999 is listed under two cities with the same name, so the expected name
        // holds whichever row is read.
        QTest::newRow("last area row decides") << "449999" << "重名市";
        QTest::newRow("unknown district") << "123456" << "";
        // A text that is not a code must match no area.
        QTest::newRow("injection") << "1 OR 1=1" << "";
    }
    void cityOfDistrict()
    {
        QFETCH(QString, areaCode);
        QFETCH(QString, city);
        QCOMPARE(RegionQuery::queryCityByAreasCode(areaCode), city);
    }

    void districtsByPartOfName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("areas");
        QTest::newRow("part of a name") << "上海" << QStringList({"徐汇区", "黄浦区"});
        QTest::newRow("whole name") << "广州市" << QStringList({"天河区", "荔湾区"});
        // The text matches both 441300 and 440100. Only 441300's districts come back, because it
        // is the earlier row in the cities table: one city is chosen, and the two are not merged.
        QTest::newRow("two cities: first in table") << "州" << QStringList({"惠城区"});
        // 441900 matches the text but has no area rows, so the answer is empty.
        QTest::newRow("city without districts") << "东莞" << QStringList();
        QTest::newRow("no such city") << "Paris" << QStringList();
        // An empty text is expected to give no districts, rather than the districts of the first
        // city.
        QTest::newRow("empty text") << "" << QStringList();
        // A percent sign is matched as itself. No city name contains it, so nothing is returned.
        QTest::newRow("like pattern is literal") << "%" << QStringList();
    }
    void districtsByPartOfName()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, areas);
        QCOMPARE(areaNames(RegionQuery::queryAreabyCityName(text)), areas);
    }

    void connectionIsReadOnlyAndClosedBetweenQueries()
    {
        // The file's bytes are captured before any query, to be compared at the end.
        const QByteArray before = [&] {
            QFile f(m_fixture);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        RegionQuery::Connection *db = RegionQuery::shareDatabase();
        QVERIFY(db->isOpen());
        QVERIFY(db->isReadOnly());
        QCOMPARE(db->path(), m_fixture);
        // The shared connection is closed by hand. The next query must still answer, so it opens
        // the file again.
        db->close();

        // Another database file put in place between two queries is what the next one reads.
        QCOMPARE(RegionQuery::queryProvinces().size(), 3);
        const QString replacement = m_dir.filePath("replacement.db");
        QVERIFY(writeDatabase(replacement, "CREATE TABLE provinces (provincecode TEXT, province TEXT);"
                                           "INSERT INTO provinces VALUES ('650000', '新疆维吾尔自治区');"));
        const QString moved = m_dir.filePath("fixture-copy.db");
        // The fixture moves aside and the replacement takes its path. The next query can show the
        // new row only if it opens the file again.
        QVERIFY(QFile::rename(m_fixture, moved));
        QVERIFY(QFile::rename(replacement, m_fixture));
        const QList<Provinces> after = RegionQuery::queryProvinces();
        // The fixture is restored before the comparison, so a failing QCOMPARE still leaves it in
        // place for later tests.
        QVERIFY(QFile::remove(m_fixture));
        QVERIFY(QFile::rename(moved, m_fixture));
        QCOMPARE(after, QList<Provinces>({Provinces("650000", "新疆维吾尔自治区")}));

        // Nothing the queries did changed the file.
        QFile f(m_fixture);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    // A missing, foreign or empty database answers empty lists and empty texts.
    void unusableDatabase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("not a database") << "garbage";
        QTest::newRow("no tables") << "empty";
    }
    void unusableDatabase()
    {
        QFETCH(QString, kind);
        const QString path = m_dir.filePath(kind + ".db");
        // The "missing" row writes nothing, so the path does not exist when the queries run.
        if (kind == "garbage") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("this is not a database, only text\n");
        } else if (kind == "empty") {
            // A valid SQLite file that lacks the region tables.
            QVERIFY(writeDatabase(path, "CREATE TABLE other (x TEXT);"));
        }
        // This row only. init points the next test back at the fixture.
        RegionQuery::setDatabasePath(path);

        QVERIFY(RegionQuery::queryProvinces().isEmpty());
        QVERIFY(RegionQuery::queryCitys().isEmpty());
        QVERIFY(RegionQuery::queryCitysByprovinceID("310000").isEmpty());
        QVERIFY(RegionQuery::queryAreasByCityCode("310100").isEmpty());
        // The texts must be empty and never null. QCOMPARE with QString("") checks the content.
        QCOMPARE(RegionQuery::queryCityCodeBy("上海市"), QString(""));
        QCOMPARE(RegionQuery::queryCityByAreasCode("310101"), QString(""));
        QVERIFY(RegionQuery::queryAreabyCityName("上海").isEmpty());
        if (kind == "missing") {
            // Opening a missing file is expected to fail rather than create it.
            QVERIFY(!RegionQuery::open());
            QVERIFY(!QFile::exists(path));  // opening never creates the file
        }
    }

    // The database bundled with the app.
    void bundledDatabase()
    {
        // An empty path makes databasePath name the bundled file. The path is printed if that file
        // does not exist.
        RegionQuery::setDatabasePath(QString());
        QVERIFY2(QFile::exists(RegionQuery::databasePath()), qPrintable(RegionQuery::databasePath()));

        // These counts fix the size of the bundled data, so any change to the shipped file shows
        // up here.
        QCOMPARE(RegionQuery::queryProvinces().size(), 31);
        QCOMPARE(RegionQuery::queryCitys().size(), 369);
        QCOMPARE(RegionQuery::queryCityCodeBy("上海市"), QString("310100"));
        QCOMPARE(RegionQuery::queryCitysByprovinceID("310000"),
                 QList<Citys>({Citys("310000", "310100", "上海市")}));
        QCOMPARE(RegionQuery::queryCityByAreasCode("310101"), QString("上海市"));

        // Only part of the name is given, so this goes through the name search, not a code lookup.
        const QList<Areas> beijing = RegionQuery::queryAreabyCityName("北京");
        QCOMPARE(beijing.size(), 16);
        QCOMPARE(beijing.first(), Areas("110100", "110101", "东城区"));
        QVERIFY(areaNames(beijing).contains("朝阳区"));

        QCOMPARE(RegionQuery::queryCityCodeBy("长春市"), QString("220100"));
        QCOMPARE(RegionQuery::queryCityCodeBy("重庆市"), QString("500100"));
        // Checks a municipality outside the fixture, with the district count of its single city.
        QCOMPARE(RegionQuery::queryAreasByCityCode("500100").size(), 38);
    }
};

QTEST_MAIN(RegionTest)
#include "test_region.moc"
