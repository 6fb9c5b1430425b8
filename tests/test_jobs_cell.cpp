// The job cell filled from each of the three job records: texts, pictures, marks,
// tags and the row height.
#include "support/TestSupport.h"

#include "jobdetail/PositionDetailsModel.h"
#include "jobs/JobDescriptionCell.h"
#include "jobs/WorkJianModel.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "util/Look.h"
#include "widgets/AttributedLabel.h"
#include "work/WorkListModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

namespace {

QJsonObject json(const QString &text)
{
    // QJsonDocument::fromJson gives a null document for malformed text, and its object() is then
    // empty, so a broken record string fills the cell from defaults instead of failing the test.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Fillers travel through the QTest data table as plain ints; any value other than Jian or Detail
// takes the WorkList branch of fill.
enum Filler { Jian, Detail, WorkList };

// Fills a new cell from the record as the filler's own record type reads it.
void fill(JobDescriptionCell &cell, int filler, const QJsonObject &record, const QString &distance)
{
    // Each branch builds its own record type from the same JSON and then overwrites xiangJu with
    // the passed distance, so the distance never comes from the record itself.
    switch (filler) {
    case Jian: {
        WorkJianModel m = WorkJianModel::initWithDic(record);
        m.xiangJu = distance;
        cell.setJianModel(m);
        break;
    }
    case Detail: {
        PositionDetailsModel m = PositionDetailsModel::initWithDictionnary(record);
        m.xiangJu = distance;
        cell.setDetailModel(m);
        break;
    }
    default: {
        WorkListModel m = WorkListModel::initWithDic(record);
        m.xiangJu = distance;
        cell.setWorkListModel(m);
        break;
    }
    }
}

int tagCount(const JobDescriptionCell &cell)
{
    // Only direct QLabel children of arrayLab count as tags, so labels nested deeper inside a tag
    // are not counted.
    return int(cell.arrayLab()->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).size());
}

}  // namespace

class JobCellTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestProcess(); }

    void fillers_data()
    {
        QTest::addColumn<int>("filler");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("texts");  // title, district, distance, dates, wage, settlement, state
        QTest::addColumn<QString>("star");
        QTest::addColumn<int>("tags");

        // The records mix value types on purpose: isCheng is "1" here but the number 1 in bare,
        // and salary is a number here but a string elsewhere. The expected texts show that both
        // forms are read.
        const QString full = R"({"jobname":"展会礼仪","isCheng":"1","areaname":"黄浦区","labelnames":"形象好,普通话",
            "starNum":"4.25","jobstartdate":"2016-07-12","jobenddate":"2016-07-20 18:00:00","salarytype":"2",
            "salary":120,"settlementtime":"1"})";
        // The bare record shows the fallbacks. A null jobname gives a placeholder title. The end
        // date "2016-07-2" gives the undated text. The unknown salarytype "9" shows 0 with the
        // per-day unit, and settlementtime "7" leaves the settlement text empty.
        const QString bare = R"({"jobname":null,"isCheng":1,"areaname":"","labelnames":"","starNum":"4.5",
            "jobstartdate":"2016-07-12","jobenddate":"2016-07-2","salarytype":"9","salary":"30","settlementtime":"7"})";
        const QString hourly = R"({"jobname":"理货","isCheng":"0","areaname":"杨浦区","labelnames":"夜班",
            "starNum":"4.5","salarytype":"1","salary":"25","settlementtime":"4"})";
        const QString piece = R"({"jobname":"配送","areaname":"","labelnames":"","starNum":"",
            "salarytype":"3","salary":"8","settlementtime":"3"})";

        // An empty areaname shows a zero distance whatever distance is passed, as the bare and
        // piece rows expect. The list filler rounds stars to halves, so 4.5 gives star-9. The
        // detail and application fillers give star-8 for the same value.
        QTest::newRow("list, full") << int(Jian) << full
            << QStringList{"展会礼仪 诚", "黄浦区", "相距1.50km", "07-12~07-20", "120元/天", "日结", "报名中"}
            << "star-8" << 2;
        QTest::newRow("list, bare") << int(Jian) << bare
            << QStringList{"发布者懒,没写工作名 诚", "地址不限", "相距0km", "工作日期不限", "0元/天", "", "报名中"}
            << "star-9" << 1;  // "无岗位说明"
        QTest::newRow("detail, full") << int(Detail) << full
            << QStringList{"展会礼仪 诚", "黄浦区", "相距1.50km", "07-12~07-20", "120元/天", "日结", "报名中"}
            << "star-8" << 2;
        QTest::newRow("detail, hourly") << int(Detail) << hourly
            << QStringList{"理货", "杨浦区", "相距1.50km", "工作日期不限", "25元/时", "完工结算", "报名中"}
            << "star-8" << 1;
        // The application filler uses its own undated text, which differs from the one used by the
        // other two fillers.
        QTest::newRow("application, piece") << int(WorkList) << piece
            << QStringList{"配送", "地址不限", "相距0km", "工作时间不限", "8元/单", "月结", "报名中"}
            << "star-0" << 1;  // an empty text gives one empty tag
        QTest::newRow("application, bare") << int(WorkList) << bare
            << QStringList{"发布者懒,没写工作名 诚", "地址不限", "相距0km", "工作时间不限", "0元/天", "", "报名中"}
            << "star-8" << 1;
    }
    void fillers()
    {
        QFETCH(int, filler);
        QFETCH(QString, record);
        QFETCH(QStringList, texts);
        QFETCH(QString, star);
        QFETCH(int, tags);

        JobDescriptionCell cell;
        // The cell is laid out at full screen width, and the passed distance is what the full rows
        // expect to see.
        cell.resize(Geometry::screenWidth(), 140);
        fill(cell, filler, json(record), "相距1.50km");
        const QStringList shown = {cell.titleLab()->text(), cell.locationLab()->text(), cell.distanceLab()->text(),
                                   cell.timeLab()->text(),  cell.moneyLab()->text(),    cell.riJieLab()->text(),
                                   cell.stateLab()->text()};
        QCOMPARE(shown, texts);
        QCOMPARE(cell.starImageName(), star);
        QCOMPARE(tagCount(cell), tags);
        // Filling never reveals the event button, and the button keeps its fixed title.
        QVERIFY(cell.eventBtn()->isHidden());
        QCOMPARE(cell.eventBtn()->title(), "事件响应");

        // The mark: only the last character, white on orange.
        const QList<AttributedLabel::Span> marks = cell.titleLab()->spans();
        if (texts.at(0).endsWith(" 诚")) {
            QCOMPARE(marks.size(), 1);
            // For example, the title "展会礼仪 诚" has 6 characters, so the mark span must start at 5.
            QCOMPARE(marks.at(0).start, texts.at(0).size() - 1);
            QCOMPARE(marks.at(0).length, 1);
            QCOMPARE(marks.at(0).background, Look::orange());
            QCOMPARE(marks.at(0).color, QColor(Qt::white));
        } else {
            QVERIFY(marks.isEmpty());
        }
        // The unit after the amount: grey and smaller.
        const QList<AttributedLabel::Span> unit = cell.moneyLab()->spans();
        QCOMPARE(unit.size(), 1);
        // The unit span covers the last two characters. For "120元/天" that is "/天" at position 4,
        // so the amount and the preceding character stay unstyled.
        QCOMPARE(cell.moneyLab()->text().mid(unit.at(0).start, unit.at(0).length), texts.at(4).right(2));
        QCOMPARE(unit.at(0).color, QColor(80, 80, 80));
    }

    void detailSkipsEmptyTags()
    {
        JobSummary s;
        s.labelnames = "";
        JobDescriptionCell cell;
        cell.setDetailModel(s);
        // For an empty tag text, the detail setter adds no tag, while the jian setter still adds
        // one empty tag.
        QCOMPARE(tagCount(cell), 0);
        cell.setJianModel(s);
        QCOMPARE(tagCount(cell), 1);
        // Tags from the service are never read as markup.
        s.labelnames = "<b>x</b>,y";
        cell.setJianModel(s);
        // The text is split on the comma into two tags. findChildren then searches recursively, so
        // every label under arrayLab must be plain text.
        QCOMPARE(tagCount(cell), 2);
        for (QLabel *tag : cell.arrayLab()->findChildren<QLabel *>())
            QCOMPARE(tag->textFormat(), Qt::PlainText);
    }

    void stars_data()
    {
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("whole");
        // The list name is 2×rating rounded half to even: 4.25 gives 8.5, which rounds to 8, and
        // 4.75 gives 9.5, which rounds to 10. The whole name is 2×floor(rating): 2.3 gives 4.
        QTest::newRow("4.25: half to even") << "4.25" << "star-8" << "star-8";
        QTest::newRow("4.75: half to even") << "4.75" << "star-10" << "star-8";
        QTest::newRow("3.25") << "3.25" << "star-6" << "star-6";
        QTest::newRow("4.5") << "4.5" << "star-9" << "star-8";
        QTest::newRow("2.3") << "2.3" << "star-5" << "star-4";
        QTest::newRow("5") << "5" << "star-10" << "star-10";
        QTest::newRow("empty") << "" << "star-0" << "star-0";
    }
    void stars()
    {
        QFETCH(QString, rating);
        QFETCH(QString, list);
        QFETCH(QString, whole);
        QCOMPARE(JobDescriptionCell::listStarName(rating), list);
        QCOMPARE(JobDescriptionCell::wholeStarName(rating), whole);
        // Images star-0 through star-10 must all exist, which covers every name either rounding
        // can produce.
        for (int n = 0; n <= 10; ++n)
            QVERIFY(Images::exists(QStringLiteral("star-%1").arg(n)));
    }

    // Half a star shows its left half gold and its right half grey, as the list
    // draws it.
    void halfStarsDrawnHalf_data()
    {
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("halves");  // g gold, e empty: left and right of each star
        // Each rating fills 2×rating gold halves out of ten. For example, 4.5 gives nine gold
        // halves followed by one empty half.
        QTest::newRow("4.5") << "4.5" << "gggggggg" "ge";
        QTest::newRow("3") << "3" << "gggggg" "eeee";
        QTest::newRow("0.5") << "0.5" << "ge" "eeeeeeee";
    }
    void halfStarsDrawnHalf()
    {
        QFETCH(QString, rating);
        QFETCH(QString, halves);
        JobDescriptionCell cell;
        fill(cell, Jian, json(QStringLiteral(R"({"jobname":"A","starNum":"%1"})").arg(rating)), "相距0km");
        const QImage drawn = cell.startImg()->grab().toImage();
        // The scale is taken from the grabbed width. Checking that the height scales to 10 design
        // units confirms that the scaling is uniform.
        const qreal scale = drawn.width() / 52.0;  // the stars' design width
        QCOMPARE(qRound(drawn.height() / scale), 10);
        QString seen;
        for (int star = 0; star < 5; ++star) {
            // The star centres sit at 5, 15.5, 26, 36.5 and 47 design units. Each is sampled 1.5
            // units to the left and right at mid-height.
            const qreal centre = 5 + 10.5 * star;
            for (qreal dx : {-1.5, 1.5}) {
                const QColor c = drawn.pixelColor(int((centre + dx) * scale), int(5.5 * scale));
                const bool gold = c.red() > 200 && c.blue() < 90;
                const bool grey = qAbs(c.red() - c.green()) < 20 && c.blue() > 180 && c.blue() < 240;
                // A colour that is neither gold nor grey records '?', so a wrong colour fails the
                // comparison instead of being taken as empty.
                seen += gold ? 'g' : grey ? 'e' : '?';
            }
        }
        QCOMPARE(seen, halves);
    }

    void rowHeight()
    {
        JobSummary one;
        one.jobname = "理货";
        JobSummary two;
        two.jobname = QString(20, QChar(0x5DE5));  // two lines at the screen width less 170
        // 96 is the row height that does not depend on the title. What remains for a one-line
        // title is taken as one line's height.
        const qreal line = JobDescriptionCell::rowHeight(one) - 96;
        QVERIFY(line > 10 && line < 40);
        QCOMPARE(JobDescriptionCell::rowHeight(two) - 96, 2 * line);
        // The mark counts: a title that just fits wraps once " 诚" follows it.
        JobSummary fits;
        const qreal width = Geometry::screenWidth() - 170;
        // One character is added at a time while the next would still fit at the 16-point system
        // font. The loop ends with the longest title that fits on one line.
        while (Geometry::textSize(fits.jobname + QChar(0x5DE5), Geometry::systemFont(16)).width() <= width)
            fits.jobname += QChar(0x5DE5);
        QCOMPARE(JobDescriptionCell::rowHeight(fits), line + 96);
        // Setting isCheng appends the mark to the title, so the title that just fits no longer
        // does and wraps.
        fits.isCheng = true;
        QCOMPARE(JobDescriptionCell::rowHeight(fits), 2 * line + 96);
    }

    // A reused cell shows only its new record.
    void reuse()
    {
        JobDescriptionCell cell;
        fill(cell, Jian, json(R"({"jobname":"A","isCheng":"1","areaname":"黄浦区","labelnames":"a,b,c",
                                  "salarytype":"1","salary":"20"})"), "相距3.00km");
        // The first fill leaves a mark, three tags and an hourly wage. prepareForReuse followed by
        // the second fill must clear all of them.
        cell.prepareForReuse();
        fill(cell, Jian, json(R"({"jobname":"B","areaname":"","labelnames":"d","salarytype":"0"})"), "相距9.00km");
        QCOMPARE(cell.titleLab()->text(), "B");
        QVERIFY(cell.titleLab()->spans().isEmpty());
        // The second record has an empty areaname, so the cell shows a zero distance even though
        // 9.00km was passed.
        QCOMPARE(cell.distanceLab()->text(), "相距0km");
        QCOMPARE(cell.moneyLab()->text(), "0元/天");
        QCOMPARE(tagCount(cell), 1);
        // The stored model must be the new record's, not a copy kept from the first fill.
        QVERIFY(cell.jianModel().has_value());
        QCOMPARE(cell.jianModel()->jobname, "B");
    }
};

// QTEST_MAIN provides main and runs every private slot. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(JobCellTest)
#include "test_jobs_cell.moc"
