// The job records (list job, job detail, application) read from reply records,
// and the application-state rule of a list job.
#include "support/TestSupport.h"

#include "jobdetail/PositionDetailsModel.h"
#include "jobs/WorkJianModel.h"
#include "platform/Scheduler.h"
#include "work/WorkListModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Parses a JSON literal into its top-level object; malformed text or a non-object top gives an
// empty object, so a typo makes the record read as all defaults instead of failing the parse.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

}  // namespace

class RecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initTestProcess();
        // Every window in stateRule_data is placed relative to this fixed instant; cleanupTestCase
        // puts the clock back with Clock::reset.
        Clock::setNow(testNow());  // 2026-12-12 10:30:00
    }
    void cleanupTestCase() { Clock::reset(); }

    void listJobReadsTexts()
    {
        // The record mixes a number salary, a null name, a float star count and an empty label
        // text, to show how each JSON type is turned into text.
        const WorkJianModel m = WorkJianModel::initWithDic(
            json(R"({"jobcode":"J1","salary":50,"jobname":null,"starNum":4.5,"cityname":"上海市",
                     "areaname":"黄浦区","address":"南京东路1号","labelnames":"","registerid":12})"));
        QCOMPARE(m.jobcode, "J1");
        // A JSON number comes back as text with no decimal part added; 4.5 below keeps its
        // fraction.
        QCOMPARE(m.salary, "50");
        // A null value reads as an empty string that is still not a null QString, so isEmpty and
        // isNull disagree on it.
        QCOMPARE(m.jobname, "");
        QVERIFY(!m.jobname.isNull());
        QCOMPARE(m.starNum, "4.5");
        // An empty label text is replaced by the fixed fallback text, unlike the application
        // record below.
        QCOMPARE(m.labelnames, "无岗位说明");
        // City, area and address are joined with no separator between them.
        QCOMPARE(m.caaDetail, "上海市黄浦区南京东路1号");
        QCOMPARE(m.registerid, "12");
        // With no start or end date in the record, the state text is the open one and the distance
        // is zero with one decimal.
        QCOMPARE(m.baoMingState, "报名中");
        QCOMPARE(m.xiangJu, "相距0.0km");
        QCOMPARE(m.settlementtime, "");  // missing
        QVERIFY(!m.isApply);
        QVERIFY(!m.isCheng);
    }

    void flagsOfAllRecords_data()
    {
        QTest::addColumn<QString>("value");  // JSON text of the value, empty: no key
        QTest::addColumn<bool>("expected");
        QTest::newRow("number 1") << "1" << true;
        QTest::newRow("text 1") << "\"1\"" << true;
        QTest::newRow("true") << "\"true\"" << true;
        QTest::newRow("json true") << "true" << true;
        QTest::newRow("Yes") << "\"Yes\"" << true;
        // Texts are not compared exactly: "Yes" and " 007" count as set while "false" and "0" do
        // not.
        QTest::newRow("leading zeros") << "\" 007\"" << true;
        QTest::newRow("number 0") << "0" << false;
        QTest::newRow("text 0") << "\"0\"" << false;
        QTest::newRow("empty") << "\"\"" << false;
        QTest::newRow("false") << "\"false\"" << false;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("missing") << "" << false;
    }
    void flagsOfAllRecords()
    {
        QFETCH(QString, value);
        QFETCH(bool, expected);
        QJsonObject record;
        if (!value.isEmpty()) {
            // Wrapping the value in an array lets bare scalars such as 1 or null parse, since
            // fromJson needs an array or object at the top.
            const QJsonValue v = QJsonDocument::fromJson(("[" + value + "]").toUtf8()).array().at(0);
            // Every flag key receives the same value, so one row checks each reader of each record
            // type.
            for (const char *key : {"isApply", "isCheng", "isEmploy"})
                record.insert(QString::fromLatin1(key), v);
        }
        const WorkJianModel jian = WorkJianModel::initWithDic(record);
        QCOMPARE(jian.isApply, expected);
        QCOMPARE(jian.isCheng, expected);
        const PositionDetailsModel detail = PositionDetailsModel::initWithDictionnary(record);
        QCOMPARE(detail.isApply, expected);
        QCOMPARE(detail.isCheng, expected);
        QCOMPARE(detail.isEmploy, expected);
        // All three record types must agree on every row.
        QCOMPARE(WorkListModel::initWithDic(record).isCheng, expected);
    }

    // The state text of a list job around now (2026-12-12 10:30:00).
    void stateRule_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QString>("state");
        const QString open = QStringLiteral("报名中");
        const QString over = QStringLiteral("报名结束");
        const QString notYet = QStringLiteral("未开始");
        const QString applied = QStringLiteral("已报名");
        // Empty start and end mean no window, so the state stays open.
        QTest::newRow("no window") << "" << "" << false << open;
        QTest::newRow("ended yesterday") << "2026-12-01" << "2026-12-11" << false << over;
        // An end on the current day is still open, so the whole end day counts.
        QTest::newRow("ends today") << "2026-12-01" << "2026-12-12" << false << open;
        QTest::newRow("end with a time, yesterday") << "2026-12-01" << "2026-12-11 23:59:59" << false << over;
        // Having applied wins over an ended window.
        QTest::newRow("ended but applied") << "2026-12-01" << "2026-12-11" << true << applied;
        QTest::newRow("opens tomorrow") << "2026-12-13" << "2026-12-20" << false << notYet;
        // A start later today gives not-yet even though the end is past, so the start is checked
        // before the end.
        QTest::newRow("opens later today, end past") << "2026-12-12 11:00" << "2026-12-01" << false << notYet;
        QTest::newRow("opened earlier today") << "2026-12-12 10:00" << "2026-12-20" << false << open;
        // The start is compared to the second and is inclusive: equal to now is open, one second
        // later is not yet.
        QTest::newRow("opens this second") << "2026-12-12 10:30:00" << "2026-12-20" << false << open;
        QTest::newRow("opens next second") << "2026-12-12 10:30:01" << "2026-12-20" << false << notYet;
        // A start of date plus hour only, though its day is past, gives not-yet; having applied
        // still wins over it.
        QTest::newRow("start of 13 chars") << "2026-12-01 10" << "2026-12-20" << false << notYet;
        QTest::newRow("start of 13 chars, applied") << "2026-12-01 10" << "2026-12-20" << true << applied;
        // An end of 9 characters gives open even though the start is tomorrow, so such an end
        // skips the window check.
        QTest::newRow("end of 9 chars") << "2026-12-13" << "2026-12-1" << false << open;
        QTest::newRow("no end, applied") << "2026-12-13" << "" << true << applied;
        // A start of 9 characters gives open even though the end is past, so such a start also
        // skips the check.
        QTest::newRow("start of 9 chars") << "2026-12-1" << "2026-11-01" << false << open;
    }
    void stateRule()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, applied);
        QFETCH(QString, state);
        // isApply travels as the text "1" or "0", which the flag rule above reads as set or not
        // set.
        WorkJianModel m = WorkJianModel::initWithDic(
            {{"applystartdate", start}, {"applyenddate", end}, {"isApply", applied ? "1" : "0"}});
        // The state is read only after setStateFromWindow, which derives it from the two dates and
        // the applied flag.
        m.setStateFromWindow();
        QCOMPARE(m.baoMingState, state);
    }

    void detailRecord()
    {
        PositionDetailsModel m = PositionDetailsModel::initWithDictionnary(
            json(R"({"imgs":"/a.png,/b.png,","labelnames":null,"bustype":"2","cityname":"上海市","areaname":"",
                     "address":"南京东路1号","salary":120.5,"baoMingState":"x","xiangJu":"相距3km",
                     "jobcode":"J9","buscode":"B1"})"));
        // The image text is split on commas, and the trailing comma leaves an empty last entry.
        QCOMPARE(m.jobdescriptionImg, QStringList({"/a.png", "/b.png", ""}));
        QCOMPARE(m.labelnames, "无岗位说明");
        // A bustype given as text is read as an int.
        QCOMPARE(m.bustype, 2);
        // Here address holds the joined place, and the empty area adds nothing between city and
        // street.
        QCOMPARE(m.address, "上海市南京东路1号");
        QCOMPARE(m.salary, "120.5");
        // The record's own state and distance texts are not taken: the state is the open text and
        // the distance is empty.
        QCOMPARE(m.baoMingState, "报名中");
        QCOMPARE(m.xiangJu, "");
        QCOMPARE(m.buscode, "B1");

        // An empty image text gives an empty list, not one empty entry; a non-empty label text is
        // kept as it is.
        m = PositionDetailsModel::initWithDictionnary(json(R"({"imgs":"","bustype":2,"labelnames":"a,b"})"));
        QVERIFY(m.jobdescriptionImg.isEmpty());
        QCOMPARE(m.bustype, 2);
        QCOMPARE(m.labelnames, "a,b");
        // An empty record gives defaults: no images, bustype 0 and an empty joined address.
        m = PositionDetailsModel::initWithDictionnary({});
        QVERIFY(m.jobdescriptionImg.isEmpty());
        QCOMPARE(m.bustype, 0);
        QCOMPARE(m.address, "");
    }

    void applicationRecord()
    {
        const WorkListModel m = WorkListModel::initWithDic(
            json(R"({"registerid":12,"workid":null,"cityname":"上海市","areaname":"杨浦区","address":"",
                     "labelnames":"","jobname":"<b>x</b>"})"));
        QCOMPARE(m.registerid, "12");
        // A null workid reads as an empty text, and a missing settlementid does too.
        QCOMPARE(m.workid, "");
        QCOMPARE(m.settlementid, "");
        // An empty street leaves only city and area in the joined place.
        QCOMPARE(m.caaDetail, "上海市杨浦区");
        QCOMPARE(m.labelnames, "");  // kept as it is (no fallback here)
        // Markup in the name is kept unchanged.
        QCOMPARE(m.jobname, "<b>x</b>");
        QCOMPARE(m.baoMingState, "报名中");
        QCOMPARE(m.xiangJu, "相距0.0km");
    }
};

QTEST_MAIN(RecordsTest)
#include "test_jobs_records.moc"
