// The followed-company row and the compact followed-job row: the records' texts
// from reply values, and what each row shows (names, districts, dates, wages).
#include "support/TestSupport.h"

#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "profile/AttentionEnterpriseCell.h"
#include "profile/AttentionPositionCell.h"
#include "profile/EnterpriseModel.h"
#include "profile/PositionModel.h"
#include "widgets/AttributedLabel.h"

#include <QJsonObject>

// Each slot builds its own cell or record, so nothing carries between tests; layout checks resize
// and show the cell first so its geometry is computed, while text-only checks skip that.
class AttentionRowsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestProcess(); }

    // Reply values of any JSON type become strings: 12 becomes "12" and 150.5 becomes "150.5".
    // JSON null and the texts "(null)" and "<null>" become empty, as do keys the dictionary lacks.
    void recordsTakeTextsWithNullsEmptied()
    {
        const EnterpriseModel c = EnterpriseModel::initWithDictionary(
            {{"id", 12}, {"code", "B01"}, {"busfullname", QJsonValue::Null}, {"buslogo", "(null)"}, {"type", 1}});
        QCOMPARE(c.AEPid, QString("12"));
        QCOMPARE(c.code, QString("B01"));
        QCOMPARE(c.busfullname, QString());
        QCOMPARE(c.buslogo, QString());
        QCOMPARE(c.type, QString("1"));
        QCOMPARE(c.userid, QString());

        // The reply's "id" lands in msgid here, where the company record puts it in AEPid.
        const PositionModel p = PositionModel::initWithDictionary(
            {{"id", 3}, {"jobname", "理货员"}, {"areaName", "<null>"}, {"salary", 150.5}, {"code", "J1"}});
        QCOMPARE(p.msgid, QString("3"));
        QCOMPARE(p.areaName, QString());
        QCOMPARE(p.salary, QString("150.5"));
        QCOMPARE(p.code, QString("J1"));
        QCOMPARE(p.XiangJu, QString());
    }

    void companyRow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("named") << "沪上优选便利店有限公司" << "沪上优选便利店有限公司";
        // An empty company name is replaced by the placeholder text rather than shown blank.
        QTest::newRow("unnamed") << "" << "(未获取到公司名称)";
    }
    void companyRow()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        AttentionEnterpriseCell cell;
        cell.resize(Geometry::screenWidth(), 68);
        cell.show();
        EnterpriseModel m;
        m.busfullname = name;
        cell.setModel(m);
        QCOMPARE(cell.companyLab()->text(), shown);
        QCOMPARE(Geometry::frame(cell.touXiangImg()), QRectF(8, 8, 52, 52));
        // The label starts at 68, which is the avatar's 8 plus 52 plus an 8 gap, and its width
        // leaves 8 on the right.
        QCOMPARE(Geometry::frame(cell.companyLab()), QRectF(68, 26, Geometry::screenWidth() - 76, 16));
        QVERIFY(!cell.touXiangImg()->image().isNull());  // the placeholder until a logo comes
    }

    // Working days from the sixth character on; a date shorter than that is taken
    // as it is; "永久" unless both days are given.
    void positionDates_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("shown");
        QTest::newRow("full dates") << "2026-12-13" << "2026-12-20" << "12-13~12-20";
        // Only the first five characters are dropped, so a time after the date stays.
        QTest::newRow("with times") << "2026-12-13 09:00" << "2026-12-20" << "12-13 09:00~12-20";
        // "2026-" has exactly five characters, so nothing remains of the start and the text begins
        // with the tilde.
        QTest::newRow("exactly five") << "2026-" << "2026-12-20" << "~12-20";
        QTest::newRow("short start") << "12-1" << "2026-12-20" << "12-1~12-20";
        QTest::newRow("both short") << "2026" << "x" << "2026~x";
        // A start alone is not enough; an empty end also gives the placeholder.
        QTest::newRow("no end") << "2026-12-13" << "" << "永久";
        QTest::newRow("none") << "" << "" << "永久";
    }
    void positionDates()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, shown);
        AttentionPositionCell cell;
        PositionModel m;
        m.jobstartdate = start;
        m.jobenddate = end;
        cell.setPosModel(m);
        QCOMPARE(cell.timeLab()->text(), shown);
    }

    void positionWage_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("shown");
        // Type "1" gives per hour and "3" per piece; every other value, including empty, falls
        // back to per day as "2" does.
        QTest::newRow("hour") << "1" << "18元/时";
        QTest::newRow("day") << "2" << "18元/天";
        QTest::newRow("piece") << "3" << "18元/单";
        QTest::newRow("other") << "7" << "18元/天";
        QTest::newRow("none") << "" << "18元/天";
    }
    void positionWage()
    {
        QFETCH(QString, type);
        QFETCH(QString, shown);
        AttentionPositionCell cell;
        PositionModel m;
        m.salary = "18";
        m.salarytype = type;
        cell.setPosModel(m);
        QCOMPARE(cell.moneyLab()->text(), shown);
        QCOMPARE(cell.moneyLab()->spans().size(), 1);
        const AttributedLabel::Span unit = cell.moneyLab()->spans().first();
        // The single grey span covers the last two characters, so for "18元/时" (five characters) it
        // starts at 3 with length 2, and the amount keeps the label's own style.
        QCOMPARE(shown.mid(unit.start, unit.length), shown.right(2));
        QCOMPARE(unit.color, QColor(120, 120, 120));
        QCOMPARE(unit.font.pointSizeF(), Geometry::systemFont(12).pointSizeF());
    }

    void positionPlaceAndLayout()
    {
        AttentionPositionCell cell;
        cell.resize(Geometry::screenWidth(), AttentionPositionCell::rowHeight);
        cell.show();
        PositionModel m;
        m.jobname = "超市理货员";
        m.XiangJu = "相距:1.50km";
        cell.setPosModel(m);
        QCOMPARE(cell.titleLab()->text(), QString("超市理货员"));
        // With no areaName set, the location reads "任意".
        QCOMPARE(cell.locationLab()->text(), QString("任意"));
        QCOMPARE(cell.distanceLab()->text(), QString("相距:1.50km"));
        // Both icons sit at x 10, and the location text starts at 28, which is 10 plus the 12-wide
        // icon plus 6.
        QCOMPARE(Geometry::frame(cell.locationImg()), QRectF(10, 32, 12, 12));
        QCOMPARE(Geometry::frame(cell.timeImg()), QRectF(10, 47, 12, 12));
        const QRectF location = Geometry::frame(cell.locationLab());
        QCOMPARE(location.left(), 28.0);
        // The distance label follows the location text 10 further on, so its left edge depends on
        // the location's width; the wage is right-aligned 10 from the screen edge.
        QCOMPARE(Geometry::frame(cell.distanceLab()).left(), location.right() + 10);
        QCOMPARE(Geometry::frame(cell.moneyLab()).right(), Geometry::screenWidth() - 10.0);
        QVERIFY(!cell.locationImg()->image().isNull());

        m.areaName = "静安区";
        // Setting a second model on the same cell replaces the location text in place.
        cell.setPosModel(m);
        QCOMPARE(cell.locationLab()->text(), QString("静安区"));
    }
};

// Generates main; the moc include below is needed because the Q_OBJECT class is declared in this
// source file.
QTEST_MAIN(AttentionRowsTest)
#include "test_attention_rows.moc"
