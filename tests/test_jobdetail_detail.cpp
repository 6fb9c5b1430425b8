// The job detail screen: its texts, loading outcomes, following, the order of the
// apply checks with the earnest-money test, direct registration, the company row,
// pictures, telephone and map, and replies that arrive after the screen has gone.
#include "support/TestSupport.h"

#include "jobdetail/CompanyProfileVC.h"
#include "jobdetail/MSGDetailsCell1.h"
#include "jobdetail/MSGDetailsVC.h"
#include "jobdetail/PositionDetailsModel.h"
#include "jobdetail/PostTipsCell.h"
#include "jobdetail/ShareViewController.h"
#include "jobdetail/ToApplyForJobVC.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/GridCell.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/GridView.h"
#include "platform/ImageView.h"
#include "platform/ProgressHud.h"
#include "platform/TableView.h"
#include "platform/TextFit.h"
#include "platform/UrlOpener.h"
#include "util/UIKongJian.h"
#include "wallet/SincerityGoldVC.h"
#include "widgets/ClickChangeBig.h"

#include <QFontMetricsF>
#include <QImage>
#include <QJsonObject>
#include <QtMath>

// Tests the job detail screen against a scripted service whose replies each test sets before
// opening the screen. The text rules are checked through the screen's static helpers, on models
// built from job(), which fills an ordinary record and applies any changes on top. Screen tests go
// through open, which stores the user id, pushes the detail onto a fresh stack and waits for
// getJobByCode; they then tap, and read back the recorded requests, notices, alerts, stored
// deposit and the stack. The last group has the service close the screen before it answers.
// Declaring the metatype lets QJsonObject serve as a data column.
Q_DECLARE_METATYPE(QJsonObject)

namespace {

// Stored under the key the screen reads, and expected back in every request field named userid.
const QString userId = QStringLiteral("10001");

// An ordinary job as the service sends it; "now" is 2026-12-12 10:30.
QJsonObject job(const QJsonObject &changes = {})
{
    // A job that is open for applying, not applied for, not followed and without an earnest-money
    // check; its window contains the fixed now, and its working days lie after it.
    QJsonObject record{{"jobcode", "J1"},
                       {"jobname", "超市促销员"},
                       {"applystartdate", "2026-12-01"},
                       {"applyenddate", "2026-12-20"},
                       {"jobstartdate", "2026-12-15"},
                       {"jobenddate", "2026-12-18"},
                       {"jobstarttime", "09:00:00"},
                       {"jobendtime", "18:00:00"},
                       {"isApply", 0},
                       {"isEmploy", 0},
                       {"isFocus", "0"},
                       {"screenmsg1", "0"},
                       {"jobstate", ""},
                       {"salary", 120},
                       {"salarytype", "2"},
                       {"settlementtime", "1"},
                       {"settlementtype", "1"},
                       {"cityname", "上海市"},
                       {"areaname", "黄浦区"},
                       {"address", "南京东路100号"},
                       {"busfullname", "上海演示人力资源有限公司"},
                       {"buscode", "B1"},
                       {"bustype", 1},
                       {"recruitall", "8"}};
    // insert overwrites a key already present and adds a new one. A QJsonValue() change is stored
    // as null, which the cases without a window end or other notes rely on.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

PositionDetailsModel model(const QJsonObject &changes = {})
{
    return PositionDetailsModel::initWithDictionnary(job(changes));
}

// The first and last rows of pixels (of an image of the cell) where the label's
// text leaves a mark on the background.
QPair<int, int> inkRows(const QImage &image, const QWidget *cell, const QLabel *label)
{
    // Works in device pixels. At ratio 1.5, a label at x 20 whose text is 40 wide spans columns
    // ceil(30) to floor(90), so x0 is 30 and x1 is 90.
    const qreal ratio = image.devicePixelRatio();
    const QPoint at = label->mapTo(cell, QPoint(0, 0));
    const qreal width = QFontMetricsF(label->font()).horizontalAdvance(label->text());
    const int x0 = qCeil(at.x() * ratio);
    const int x1 = qMin(image.width(), qFloor((at.x() + width) * ratio));
    // The background is sampled at the label's first column on the top row, so that pixel must be
    // blank.
    const QRgb background = image.pixel(x0, 0);
    int first = -1;
    int last = -1;
    // A row counts once any pixel in the text's span differs from the background. first keeps the
    // earliest such row and last the latest; both stay -1 when nothing is drawn.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = x0; x < x1; ++x) {
            if (image.pixel(x, y) != background) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

}  // namespace

// detail is a QPointer, so the late-reply tests can see it turn null once the screen has been
// deleted.
class DetailTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;
    QPointer<NavigationController> nav;
    QPointer<MSGDetailsVC> detail;

    // Pushes the detail for the job code as the lists do and waits for its load.
    MSGDetailsVC *open(const QString &code = QStringLiteral("J1"), bool waitForLoad = true)
    {
        // Stored before every open, because getJobByCode sends this id.
        UIKongJian::saveDataForUesrdefaults(userId, "NSUSERID");
        nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        detail = new MSGDetailsVC;
        detail->setJobCode(code);
        detail->setDistJuli(QStringLiteral("相距1.20km"));
        nav->pushScreen(detail, false);
        // Skipped only for the empty-code case, which sends no request to wait for.
        if (waitForLoad)
            h->waitForRequests("getJobByCode");
        return detail;
    }

    MSGDetailsVC *openJob(const QJsonObject &record)
    {
        // Set before open, so the first load receives this record.
        h->service().setReply("getJobByCode", ServiceReply::ok({record}));
        open();
        return detail;
    }

    MSGDetailsCell1 *row(int section, int r) const
    {
        // qobject_cast gives null when the cell at that path is of another type.
        return qobject_cast<MSGDetailsCell1 *>(detail->tableView()->cellForRow({section, r}));
    }

    void tapApply() { QTest::mouseClick(detail->shenQingJob(), Qt::LeftButton); }

private slots:
    void initTestCase()
    {
        initTestProcess();
        // Registers the type at run time, alongside the compile-time declaration that QFETCH
        // needs.
        qRegisterMetaType<QJsonObject>();
    }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup()
    {
        detail = nullptr;
        h.reset();
    }

    // ---- texts ----

    void people_data()
    {
        QTest::addColumn<QJsonObject>("counts");
        QTest::addColumn<QString>("text");
        // Boy and girl counts together take precedence over recruitall, also when all three are
        // given. One count with recruitall gives the any-gender text, and a single count alone
        // gives a one-gender text. Counts may arrive as strings or ints, and none at all gives an
        // empty text.
        QTest::newRow("boys and girls") << QJsonObject{{"recruitboy", "5"}, {"recruitgirl", "3"}} << "男5人,女3人";
        QTest::newRow("boys and all") << QJsonObject{{"recruitboy", "5"}, {"recruitall", "8"}} << "8人,男女不限";
        QTest::newRow("boys only") << QJsonObject{{"recruitboy", 5}} << "5人,只限男生";
        QTest::newRow("girls only") << QJsonObject{{"recruitgirl", "3"}} << "3人,只限女生";
        QTest::newRow("all three") << QJsonObject{{"recruitboy", "2"}, {"recruitgirl", "3"}, {"recruitall", "9"}}
                                   << "男2人,女3人";
        QTest::newRow("none") << QJsonObject{} << "";
    }
    void people()
    {
        QFETCH(QJsonObject, counts);
        QFETCH(QString, text);
        QJsonObject record = counts;
        record.insert("jobcode", "J1");
        // The record holds only jobcode and the counts, so the text depends on nothing else.
        QCOMPARE(MSGDetailsVC::peopleText(PositionDetailsModel::initWithDictionnary(record)), text);
    }

    void workingTime_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QString>("text");
        // Section 2 row 0 is the working time. Dates are cut to month-day and times to
        // hour-minute. A nine-character date gives the any-date text, and times shorter than
        // HH:MM:SS give the any-time text. A date with a time part still shows month-day only.
        // jobcontinuous 1 picks the must-be-continuous line, and any other value picks the
        // free-choice line.
        QTest::newRow("dates, times, continuous")
            << QJsonObject{{"jobstartdate", "2016-07-12"}, {"jobenddate", "2016-07-15"},
                           {"jobstarttime", "08:30:00"}, {"jobendtime", "17:00:00"}, {"jobcontinuous", "1"}}
            << "07-12~07-15   08:30~17:00\n工作必须连续做";
        QTest::newRow("short date, free days")
            << QJsonObject{{"jobstartdate", "2016-07-1"}, {"jobcontinuous", "0"}}
            << "日期不限   09:00~18:00\n可自由选择工作日期";
        QTest::newRow("short times")
            << QJsonObject{{"jobstarttime", "9:00"}, {"jobendtime", "18:00"}, {"jobcontinuous", ""}}
            << "12-15~12-18   时间不限\n可自由选择工作日期";
        QTest::newRow("dates with times")
            << QJsonObject{{"jobstartdate", "2016-07-12 08:00:00"}, {"jobenddate", "2016-07-20 18:00:00"}}
            << "07-12~07-20   09:00~18:00\n可自由选择工作日期";
    }
    void workingTime()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QString, text);
        QCOMPARE(MSGDetailsVC::valueText(model(changes), 2, 0), text);
    }

    void otherValues_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        // Section 1 rows 2 to 4 are settlement, commission and window end, section 2 row 1 is the
        // address, section 3 holds degree and language, and section 4 holds description and other
        // notes. foreignid -1 takes otherforeign, a positive id takes foreignname, and 0 gives the
        // no-limit text even when a name is present.
        QTest::newRow("online settlement") << QJsonObject{{"settlementtype", 1}} << 1 << 2 << "线上结算";
        QTest::newRow("offline settlement") << QJsonObject{{"settlementtype", "2"}} << 1 << 2 << "线下结算";
        QTest::newRow("no commission") << QJsonObject{} << 1 << 3 << "无";
        QTest::newRow("window end") << QJsonObject{} << 1 << 4 << "2026-12-20";
        QTest::newRow("no window end") << QJsonObject{{"applyenddate", QJsonValue()}} << 1 << 4 << "不限";
        QTest::newRow("address") << QJsonObject{} << 2 << 1 << "上海市黄浦区南京东路100号";
        QTest::newRow("no address") << QJsonObject{{"cityname", ""}, {"areaname", ""}, {"address", ""}} << 2 << 1
                                    << "工作地点不限";
        QTest::newRow("no degree") << QJsonObject{} << 3 << 0 << "不限";
        QTest::newRow("other language") << QJsonObject{{"foreignid", "-1"}, {"otherforeign", "西班牙语"}} << 3 << 1
                                        << "西班牙语";
        QTest::newRow("listed language") << QJsonObject{{"foreignid", 2}, {"foreignname", "英语"}} << 3 << 1 << "英语";
        QTest::newRow("no language") << QJsonObject{{"foreignid", "0"}, {"foreignname", "英语"}} << 3 << 1 << "不限";
        QTest::newRow("description") << QJsonObject{{"jobdescription", "发传单"}} << 4 << 1 << "发传单";
        QTest::newRow("no other notes") << QJsonObject{{"other", QJsonValue()}} << 4 << 2 << "无";
    }
    void otherValues()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(int, section);
        QFETCH(int, row);
        QFETCH(QString, text);
        QCOMPARE(MSGDetailsVC::valueText(model(changes), section, row), text);
    }

    void tags()
    {
        // An unknown or empty code gives an empty tag rather than a fallback text.
        QCOMPARE(MSGDetailsVC::settlementTag("1"), QString("日结"));
        QCOMPARE(MSGDetailsVC::settlementTag("4"), QString("完工结算"));
        QCOMPARE(MSGDetailsVC::settlementTag("5"), QString(""));
        QCOMPARE(MSGDetailsVC::levelTag("3"), QString("学术交流"));
        QCOMPARE(MSGDetailsVC::levelTag(""), QString(""));
    }

    // The state text compares the first 10 characters of both window dates with today.
    void stateText_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QString>("text");
        // Only dates count, so an end on today's date is still open, and a start later today is
        // open too. A seven-character start doesn't block, even with an end before today. isApply,
        // as 1 or as the word true, takes precedence over an ended window.
        QTest::newRow("open") << QJsonObject{} << "报名中";
        QTest::newRow("ended yesterday") << QJsonObject{{"applyenddate", "2026-12-11"}} << "报名结束";
        QTest::newRow("ends today") << QJsonObject{{"applyenddate", "2026-12-12 08:00:00"}} << "报名中";
        QTest::newRow("starts tomorrow") << QJsonObject{{"applystartdate", "2026-12-13"}} << "未开始";
        QTest::newRow("starts later today") << QJsonObject{{"applystartdate", "2026-12-12 18:00:00"}} << "报名中";
        QTest::newRow("short dates") << QJsonObject{{"applystartdate", "2026-12"}, {"applyenddate", "2026-12-01"}}
                                     << "报名中";
        QTest::newRow("ended, applied") << QJsonObject{{"applyenddate", "2026-12-11"}, {"isApply", "1"}} << "已报名";
        QTest::newRow("applied as word") << QJsonObject{{"isApply", "true"}} << "已报名";
    }
    void stateText()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QString, text);
        QCOMPARE(MSGDetailsVC::stateText(model(changes)), text);
    }

    // ---- loading ----

    void loadsAndShowsTheJob()
    {
        openJob(job({{"isEmploy", 0}}));
        // The load goes to the job module with the stored id and the code given to setJobCode.
        const RecordedRequest request = h->service().lastRequest("getJobByCode");
        QCOMPARE(request.module, QString("job"));
        QCOMPARE(request.field("userid"), userId);
        QCOMPARE(request.field("jobcode"), QString("J1"));
        QVERIFY(detail->detailMd().has_value());
        QCOMPARE(detail->detailMd()->xiangJu, QString("相距1.20km"));
        QCOMPARE(detail->detailMd()->baoMingState, QString("报名中"));
        QVERIFY(detail->tableView() && detail->tableView()->isVisible());
        // Six sections; while not hired, section 2 has three rows, the last being the contact
        // notice.
        QCOMPARE(detail->tableView()->numberOfSections(), 6);
        QCOMPARE(detail->tableView()->numberOfRows(2), 3);
        // The bottom bar fills the last 46 points of the 414 by 736 window, so its top is at 736 -
        // 46 = 690.
        QCOMPARE(detail->bottomView()->geometry(), QRect(0, 736 - 46, 414, 46));
        QCOMPARE(detail->shenQingJob()->title(), QString("申请职位"));
        QCOMPARE(detail->guanZhuLab()->text(), QString("关注"));
        QVERIFY(!detail->guanXinJob()->isSelected());
        QVERIFY(h->shownHudTexts().isEmpty());

        // The company row and the marked rows.
        MSGDetailsCell1 *company = row(1, 0);
        // Only the company row has a disclosure arrow and a hidden explanation label.
        QVERIFY(company && company->hasDisclosureIndicator());
        QVERIFY(!company->explainLab()->isVisible());
        QCOMPARE(company->findChild<QLabel *>("companyName")->text(), QString("上海演示人力资源有限公司"));
        QVERIFY(row(1, 1)->lineImg()->isVisible());
        QVERIFY(!row(1, 2)->lineImg()->isVisible());
        QVERIFY(row(2, 0)->lineImg()->isVisible());
        QCOMPARE(row(1, 2)->findChild<QLabel *>("detailTag")->text(), QString("日结"));
        // The settlement tag sits at x 125 on the settlement row.
        QCOMPARE(row(1, 2)->findChild<QLabel *>("detailTag")->x(), 125);
        QCOMPARE(row(2, 2)->explainStr(), QString("联系方式:"));
        QCOMPARE(row(2, 2)->detailStr(), QString("需要企业录用后才会显示"));
        // The map pin follows the one-line address.
        auto *pin = row(2, 1)->findChild<QAbstractButton *>("mapPin");
        QVERIFY(pin);
        // The pin sits 94 points past the floored one-line width of the address in the 14-point
        // system font: for a width of 150.6 that gives x 244.
        const qreal w = std::floor(Geometry::textSize("上海市黄浦区南京东路100号", Geometry::systemFont(14)).width());
        QCOMPARE(pin->geometry(), QRect(int(w + 94), 12, 14, 16));
    }

    // The rows lie white on the grouped table's grey, the gaps between sections grey.
    void rowsWhiteOnTheGreyGaps()
    {
        openJob(job());
        TableView *table = detail->tableView();
        // grab renders at the device ratio, so colourAt scales logical points before reading
        // pixels.
        const QImage shot = table->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        const auto colourAt = [&](qreal x, qreal y) { return shot.pixelColor(int(x * ratio), int(y * ratio)); };
        int checked = 0;
        for (int section = 0; section < table->numberOfSections(); ++section) {
            // Only the last row of each section is probed, since the gap to the next section lies
            // just below it.
            TableViewCell *cell = table->cellForRow({section, table->numberOfRows(section) - 1});
            if (!cell)
                continue;
            const QRect frame(cell->mapTo(table, QPoint()), cell->size());
            // Sections whose gap would fall within 8 points of the table's bottom are skipped, as
            // the probe reads 6 points below the row.
            if (frame.bottom() + 8 >= table->height())
                continue;
            QCOMPARE(colourAt(frame.right() - 2, frame.top() + 2), QColor(Qt::white));
            QCOMPARE(colourAt(frame.center().x(), frame.bottom() + 6), QColor(239, 239, 244));
            ++checked;
        }
        // At least three sections must be checked, so a layout where the probes find nothing still
        // fails.
        QVERIFY(checked >= 3);
    }

    // An explanation and its value share their line at every scale: the same text in
    // both is drawn on the same rows of pixels (the line taller than the one given
    // grows alike for both).
    void explanationSharesItsValuesLine()
    {
        openJob(job());
        // Rows with a visible explanation; the company row is left out because its explanation is
        // hidden.
        const QList<IndexPath> paths{{1, 1}, {1, 3}, {1, 4}, {2, 0}, {3, 0}};
        for (const IndexPath &path : paths) {
            MSGDetailsCell1 *cell = row(path.section, path.row);
            QVERIFY(cell && cell->explainLab()->isVisible());
            // The same text in the same colour leaves the same marks.
            cell->setDetailStr(cell->explainStr());
            cell->detailLab()->setPalette(cell->explainLab()->palette());
            TextFit::flush();
            for (const qreal ratio : {1.0, 1.5, 2.0}) {
                // Sized in device pixels and tagged with the ratio, so render draws at that scale:
                // a 414 by 40 cell at 1.5 becomes 621 by 60 pixels.
                QImage image((QSizeF(cell->size()) * ratio).toSize(), QImage::Format_ARGB32);
                image.setDevicePixelRatio(ratio);
                image.fill(Qt::white);
                cell->render(&image);
                const auto explanation = inkRows(image, cell, cell->explainLab());
                // Checking for a row above 0 also rejects the -1 that a label drawing nothing
                // would give.
                QVERIFY(explanation.first > 0);
                QCOMPARE(inkRows(image, cell, cell->detailLab()), explanation);
            }
        }
    }

    void hiredStudentSeesContacts()
    {
        openJob(job({{"isEmploy", "1"}, {"contacts", "周经理"}, {"contactmphone", "13912345678"}}));
        // isEmploy given as the string 1 counts as hired, and section 2 grows to six rows.
        QCOMPARE(detail->tableView()->numberOfRows(2), 6);
        const QStringList explain{"联  系  人:", "联系电话:", "联系手机:", "联系邮箱:"};
        // A missing phone and a missing email both give the none text.
        const QStringList values{"周经理", "无", "13912345678", "无"};
        for (int r = 2; r < 6; ++r) {
            QCOMPARE(MSGDetailsVC::explainText(*detail->detailMd(), 2, r), explain[r - 2]);
            QCOMPARE(MSGDetailsVC::valueText(*detail->detailMd(), 2, r), values[r - 2]);
        }
        QCOMPARE(detail->tableView()->rectForRow({2, 5}).height(), 40.0);
        // A one-line value row is given 28; its value, from 11.5 down, needs a line
        // of this font, so the row grows to hold it whole.
        const QLabel *value = row(2, 2)->findChild<QLabel *>("detailLab");
        QVERIFY(value && value->height() >= QFontMetrics(value->font()).height());
        // A value row is the larger of 28 and the value label's bottom plus one; a label spanning
        // y 8 to 31 makes the row 32.
        QCOMPARE(detail->tableView()->rectForRow({2, 2}).height(), qMax(28.0, qreal(value->geometry().bottom() + 1)));
    }

    void emptyAddressHasNoPin()
    {
        openJob(job({{"cityname", ""}, {"areaname", ""}, {"address", ""}}));
        QCOMPARE(row(2, 1)->detailStr(), QString("工作地点不限"));
        // findChild finds none, so the pin is left out entirely, not merely hidden.
        QVERIFY(!row(2, 1)->findChild<QAbstractButton *>("mapPin"));
        // The row holds the text it shows whole.
        const QLabel *value = row(2, 1)->findChild<QLabel *>("detailLab");
        QVERIFY(value && value->height() >= QFontMetrics(value->font()).height());
        QVERIFY(detail->tableView()->rectForRow({2, 1}).height() >= value->geometry().bottom() + 1);
    }

    void failedLoads_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("kind");  // 0 empty list, 1 refusal, 2 no request
        QTest::addColumn<QString>("error");
        // An empty code sends no request and has its own notice; an empty list and a refusal each
        // send one request and show different notices.
        QTest::newRow("empty code") << "" << 2 << "岗位已下架!";
        QTest::newRow("empty list") << "J1" << 0 << "未找到数据!";
        QTest::newRow("refused") << "J1" << 1 << "查询失败!";
    }
    void failedLoads()
    {
        QFETCH(QString, code);
        QFETCH(int, kind);
        QFETCH(QString, error);
        // In the empty-code case this reply is never requested.
        h->service().setReply("getJobByCode", kind == 0 ? ServiceReply::ok({}) : ServiceReply::refused("内部错误"));
        open(code, kind != 2);
        QCOMPARE(h->requestCount("getJobByCode"), kind == 2 ? 0 : 1);
        QCOMPARE(h->shownHudTexts(), QStringList{error});
        // No table is built after any of these failures.
        QVERIFY(!detail->tableView());
        // The stack keeps both screens through 1599 ms after the notice and holds only the root
        // once the 1600th ms and a further 500 have passed.
        h->advance(1599);
        QCOMPARE(nav->screens().size(), 2);
        h->advance(1);
        h->advance(500);
        QCOMPARE(nav->screens().size(), 1);
    }

    void unreachableServiceKeepsTheTopBar()
    {
        // A raw 500 answer differs from a refusal: no notice, no table and no bottom bar, and the
        // screen is still on top after 3 s.
        h->service().setReply("getJobByCode", ServiceReply::raw(500, "down"));
        open();
        QVERIFY(h->shownHudTexts().isEmpty());
        QVERIFY(!detail->tableView());
        QVERIFY(!detail->bottomView());
        h->advance(3000);
        QCOMPARE(nav->topScreen(), detail.data());
        // The share button still works without a record.
        QVERIFY(h->click("shareBtn"));
        h->advance(500);
        auto *sheet = h->findVisible<ShareViewController>();
        QVERIFY(sheet);
        QCOMPARE(sheet->shareType(), 1);
        QVERIFY(!sheet->shareUrlStr().contains("J1"));
    }

    void sharesTheLoadedJob()
    {
        openJob(job());
        QVERIFY(h->click("shareBtn"));
        h->advance(500);
        auto *sheet = h->findVisible<ShareViewController>();
        QVERIFY(sheet);
        QCOMPARE(sheet->shareType(), 1);
        // With a loaded record, the share address ends with that job's code.
        QVERIFY(sheet->shareUrlStr().endsWith("jobcode=J1"));
    }

    // ---- following ----

    void follow_data()
    {
        QTest::addColumn<bool>("followed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("busy");
        QTest::addColumn<QString>("notice");
        QTest::newRow("follow") << false << true << "focusPosition" << "正在关注..." << "关注成功!";
        QTest::newRow("follow refused") << false << false << "focusPosition" << "正在关注..." << "关注失败!";
        QTest::newRow("unfollow") << true << true << "deleteFocusPosition" << "取消关注..." << "已取消关注!";
        QTest::newRow("unfollow refused") << true << false << "deleteFocusPosition" << "取消关注..."
                                          << "取消关注失败!";
    }
    void follow()
    {
        QFETCH(bool, followed);
        QFETCH(bool, accepted);
        QFETCH(QString, operation);
        QFETCH(QString, busy);
        QFETCH(QString, notice);
        openJob(job({{"isFocus", followed ? "1" : "0"}}));
        QCOMPARE(detail->guanXinJob()->isSelected(), followed);
        // Which operation is sent depends on the start state: deleteFocusPosition for a followed
        // job, focusPosition otherwise.
        h->service().setReply(operation, accepted ? ServiceReply::ok() : ServiceReply::refused("服务忙"));
        QVERIFY(h->click("guanXinJob"));
        // The busy notice shows right after the tap, before any reply.
        QCOMPARE(h->shownHudTexts(), QStringList{busy});
        QVERIFY(h->waitForRequests(operation));
        const RecordedRequest request = h->service().lastRequest(operation);
        QCOMPARE(request.module, QString("userJob"));
        // Both operations send the user id, type 0 and the job code under the name code.
        QCOMPARE(request.fields, (QMap<QString, QString>{{"userid", userId}, {"type", "0"}, {"code", "J1"}}));
        QCOMPARE(h->shownHudTexts(), QStringList{notice});
        // Acceptance flips the state and a refusal keeps it; the label text and colour follow the
        // state either way.
        const bool nowFollowed = accepted ? !followed : followed;
        QCOMPARE(detail->guanXinJob()->isSelected(), nowFollowed);
        QCOMPARE(detail->guanZhuLab()->text(), nowFollowed ? QString("已关注") : QString("关注"));
        QCOMPARE(detail->guanZhuLab()->palette().color(QPalette::WindowText),
                 nowFollowed ? QColor(23, 178, 235) : QColor(80, 80, 80));
    }

    // ---- applying ----

    // The checks in their order; what each case sends and shows.
    void applyOrder_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QString>("earnest");  // the account's "earnestmoney"; "-" for none sent
        QTest::addColumn<QString>("shown");    // hud, toast or "alert"
        QTest::addColumn<bool>("registers");
        // The checks run in order. Already applied comes first, even before the window opens. Then
        // come not open yet and closed, with only the dates compared, so a start at 23:00 today
        // passes. Only when screenmsg1 is 1, as a string or an int, is the account asked: 50 is
        // the least that passes, while 49.99 and an empty value bring the top-up alert. An empty
        // screenmsg1 registers without asking.
        QTest::newRow("already applied") << QJsonObject{{"isApply", 1}} << "-" << "不能重复报名" << false;
        QTest::newRow("applied before window")
            << QJsonObject{{"isApply", "1"}, {"applystartdate", "2026-12-20"}} << "-" << "不能重复报名" << false;
        QTest::newRow("not open yet") << QJsonObject{{"applystartdate", "2026-12-13"}} << "-"
                                      << "报名未开始,请耐心等待!" << false;
        QTest::newRow("closed") << QJsonObject{{"applyenddate", "2026-12-11"}} << "-" << "报名已结束,请选择其他职位!"
                                << false;
        QTest::newRow("opens today") << QJsonObject{{"applystartdate", "2026-12-12 23:00:00"}} << "-" << "报名成功!"
                                     << true;
        QTest::newRow("closes today") << QJsonObject{{"applyenddate", "2026-12-12"}} << "-" << "报名成功!" << true;
        QTest::newRow("no earnest money needed") << QJsonObject{{"screenmsg1", ""}} << "-" << "报名成功!" << true;
        QTest::newRow("earnest 49.99") << QJsonObject{{"screenmsg1", "1"}} << "49.99" << "alert" << false;
        QTest::newRow("earnest 50") << QJsonObject{{"screenmsg1", 1}} << "50" << "报名成功!" << true;
        QTest::newRow("earnest 80.5") << QJsonObject{{"screenmsg1", "1"}} << "80.5" << "报名成功!" << true;
        QTest::newRow("earnest empty") << QJsonObject{{"screenmsg1", "1"}} << "" << "alert" << false;
    }
    void applyOrder()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QString, earnest);
        QFETCH(QString, shown);
        QFETCH(bool, registers);
        openJob(job(changes));
        // Only cases that reach the deposit check get a getAccount reply.
        if (earnest != "-")
            h->service().setReply("getAccount", ServiceReply::ok({QJsonObject{{"earnestmoney", earnest}}}));
        h->service().setReply("registerJob", ServiceReply::ok());
        tapApply();
        if (earnest != "-")
            QVERIFY(h->waitForRequests("getAccount"));
        if (registers)
            QVERIFY(h->waitForRequests("registerJob"));
        else
            AppHarness::waitFor([]() { return false; }, 100);
        QCOMPARE(h->requestCount("getAccount"), earnest == "-" ? 0 : 1);
        QCOMPARE(h->requestCount("registerJob"), registers ? 1 : 0);
        if (earnest != "-")
            QCOMPARE(h->service().lastRequest("getAccount").fields, (QMap<QString, QString>{{"userid", userId}}));
        if (shown == "alert") {
            QVERIFY(AlertView::current());
            // The deposit alert is tagged 100 and offers cancel and top-up buttons.
            QCOMPARE(AlertView::current()->tag(), 100);
            QCOMPARE(AlertView::current()->record().title, QString("提示"));
            QCOMPARE(AlertView::current()->record().buttons, (QStringList{"取消", "充值"}));
        } else if (shown.startsWith("报名")) {
            QVERIFY(h->toasts().contains(shown) || h->shownHudTexts().contains(shown));
        } else {
            QVERIFY(h->toasts().contains(shown) || h->shownHudTexts().contains(shown));
        }
        if (registers) {
            QCOMPARE(h->service().lastRequest("registerJob").fields,
                     (QMap<QString, QString>{{"userid", userId}, {"jobcode", "J1"}}));
            QCOMPARE(detail->shenQingJob()->title(), QString("已报名"));
        }
        // The deposit is kept as the reply gave it, only when above 0.
        const QVariant stored = UIKongJian::takeDataForUesrdefaults(userId + "CHENGYIJIN");
        // The cases without a deposit request, and an empty deposit, leave nothing stored. 49.99
        // is stored even though it fails the check.
        if (earnest == "-" || earnest.isEmpty())
            QVERIFY(!stored.isValid());
        else
            QCOMPARE(stored.toString(), earnest);
    }

    void earnestMoneyAlertLeadsToTopUp()
    {
        openJob(job({{"screenmsg1", "1"}}));
        h->service().setReply("getAccount", ServiceReply::ok({QJsonObject{{"earnestmoney", 0}}}));
        tapApply();
        QVERIFY(h->waitForRequests("getAccount"));
        QVERIFY(AlertView::current());
        QCOMPARE(AlertView::current()->record().message,
                 QString("此岗位需要交纳诚意金才可以报名,你的诚意金金额不足,是否需要充值?"));
        // Answer 0 leaves the detail on top; a second tap asks the account again, and answer 1
        // opens the top-up screen without registering.
        AlertView::current()->answer(0);
        h->advance(500);
        QCOMPARE(nav->topScreen(), detail.data());
        tapApply();
        QVERIFY(h->waitForRequests("getAccount", 2));
        AlertView::current()->answer(1);
        h->advance(500);
        QVERIFY(qobject_cast<SincerityGoldVC *>(nav->topScreen()));
        QCOMPARE(h->requestCount("registerJob"), 0);
    }

    void earnestMoneyRefusalAndEmptyReply()
    {
        openJob(job({{"screenmsg1", "1"}}));
        h->service().setReply("getAccount", ServiceReply::refused("账户不存在"));
        tapApply();
        QVERIFY(h->waitForRequests("getAccount"));
        // A refusal shows the service's own message; after 2 s that notice has gone, so the
        // empty-list reply can be seen to show nothing and register nothing.
        QCOMPARE(h->shownHudTexts(), QStringList{"账户不存在"});
        h->advance(2000);
        h->service().setReply("getAccount", ServiceReply::ok({}));
        tapApply();
        QVERIFY(h->waitForRequests("getAccount", 2));
        QVERIFY(h->shownHudTexts().isEmpty());
        QVERIFY(!AlertView::current());
        QCOMPARE(h->requestCount("registerJob"), 0);
    }

    // After a registration the record is marked applied: a second tap is refused.
    void secondApplyIsRefused()
    {
        openJob(job());
        h->service().setReply("registerJob", ServiceReply::ok());
        tapApply();
        QVERIFY(h->waitForRequests("registerJob"));
        // The model itself is marked applied, so the next tap stops at the first check without
        // sending a request.
        QVERIFY(detail->detailMd()->isApply);
        QCOMPARE(detail->detailMd()->baoMingState, QString("已报名"));
        h->advance(2000);
        tapApply();
        AppHarness::waitFor([]() { return false; }, 100);
        QCOMPARE(h->requestCount("registerJob"), 1);
        QCOMPARE(h->shownHudTexts(), QStringList{"不能重复报名"});
    }

    void directRegistrationRefused()
    {
        // An empty jobstate registers directly. A refusal shows the service message as a toast,
        // and the button and model stay unapplied.
        openJob(job({{"jobenddate", "2026-12-18"}, {"jobstate", ""}}));
        h->service().setReply("registerJob", ServiceReply::refused("名额已满"));
        tapApply();
        QVERIFY(h->waitForRequests("registerJob"));
        QCOMPARE(h->toasts(), QStringList{"名额已满"});
        QCOMPARE(detail->shenQingJob()->title(), QString("申请职位"));
        QVERIFY(!detail->detailMd()->isApply);
    }

    // A job with working dates goes to the apply screen, whose success marks the job here.
    void workingDatesOpenTheApplyScreen()
    {
        // jobstate 1 opens the apply screen with the same job model instead of registering.
        openJob(job({{"jobstate", "1"}}));
        tapApply();
        h->advance(500);
        auto *apply = qobject_cast<ToApplyForJobVC *>(nav->topScreen());
        QVERIFY(apply);
        QCOMPARE(apply->positionModel().jobcode, QString("J1"));
        QCOMPARE(h->requestCount("registerJob"), 0);
        h->service().setReply("registerJob", ServiceReply::ok());
        apply->openDateSheet();
        h->advance(300);
        QVERIFY(clickIn(apply->dateSheet(), "chooseAll"));
        QVERIFY(clickIn(apply->dateSheet(), "sureBtn"));
        h->advance(300);
        QVERIFY(clickIn(apply, "sureBtn"));
        QVERIFY(h->waitForRequests("registerJob"));
        // Choosing every date sends each of the record's four working days with its hours cut to
        // minutes, comma-separated and in order.
        QCOMPARE(h->service().lastRequest("registerJob").field("dates"),
                 QString("2026-12-15 09:00~18:00,2026-12-16 09:00~18:00,2026-12-17 09:00~18:00,"
                         "2026-12-18 09:00~18:00"));
        QCOMPARE(detail->shenQingJob()->title(), QString("已报名"));
        QVERIFY(detail->detailMd()->isApply);
        // After 1600 plus 500 ms the apply screen has gone and the detail is on top again.
        h->advance(1600);
        h->advance(500);
        QCOMPARE(nav->topScreen(), detail.data());
    }

    // ---- company row, pictures, telephone, map ----

    void companyRow_data()
    {
        // The company page opens only when companyAllow is false and bustype is 1; bustype is sent
        // as a string here.
        QTest::addColumn<bool>("companyAllow");
        QTest::addColumn<int>("bustype");
        QTest::addColumn<bool>("opens");
        QTest::newRow("opens") << false << 1 << true;
        QTest::newRow("allowed flag") << true << 1 << false;
        QTest::newRow("bustype 2") << false << 2 << false;
    }
    void companyRow()
    {
        QFETCH(bool, companyAllow);
        QFETCH(int, bustype);
        QFETCH(bool, opens);
        // The screen is opened by hand here, not through open, so that setCompanyAllow can be
        // called before the push.
        h->service().setReply("getJobByCode", ServiceReply::ok({job({{"bustype", QString::number(bustype)}})}));
        UIKongJian::saveDataForUesrdefaults(userId, "NSUSERID");
        nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        detail = new MSGDetailsVC;
        detail->setJobCode("J1");
        detail->setCompanyAllow(companyAllow);
        nav->pushScreen(detail, false);
        QVERIFY(h->waitForRequests("getJobByCode"));
        TableViewCell *company = detail->tableView()->cellForRow({1, 0});
        QVERIFY(company);
        // Tapped at (100, 20), inside the company row.
        QTest::mouseClick(company, Qt::LeftButton, {}, QPoint(100, 20));
        h->advance(500);
        auto *page = qobject_cast<CompanyProfileVC *>(nav->topScreen());
        QCOMPARE(page != nullptr, opens);
        if (page)
            QCOMPARE(page->findChild<QLabel *>("titleLabel")->text(), QString("上海演示人力资源有限公司"));
    }

    void picturesAndTheirAddresses()
    {
        // Seven paths give seven grid items.
        openJob(job({{"imgs", "/p/1.png,/p/2.png,/p/3.png,/p/4.png,/p/5.png,/p/6.png,/p/7.png"},
                     {"jobdescription", "发传单"}}));
        detail->tableView()->scrollToRow({4, 1}, TableView::ScrollPosition::Top, false);
        h->advance(100);
        auto *grid = detail->tableView()->cellForRow({4, 1})->findChild<GridView *>("pictureGrid");
        QVERIFY(grid);
        QCOMPARE(grid->numberOfItems(), 7);
        // The grid is G wide, with G = 414 - (L + 30), and three rows of cells each G/3 tall. For
        // a label width L of 56, G is 328, the height is 328 and x is L + 25 = 81.
        const qreal W = 414;
        const qreal L = Geometry::textSize("岗位介绍", Geometry::systemFont(14)).width();
        const qreal G = W - (L + 30);
        QVERIFY(qAbs(Geometry::frame(grid).height() - G / 3 * 3) < 1);
        QVERIFY(qAbs(Geometry::frame(grid).x() - (L + 25)) < 1);

        // A tap on a picture that has arrived enlarges it; one still loading does nothing.
        auto *cell = grid->cellForItem(0);
        auto *view = cell->findChild<ImageView *>("imgView");
        QVERIFY(view);
        QTest::mouseClick(view, Qt::LeftButton);
        // A tap does nothing while the view has no image; once setImage gives it one, the tap
        // opens the enlarging overlay.
        QVERIFY(!ClickChangeBig::overlay());
        view->setImage(Images::named("upimg"));
        QTest::mouseClick(view, Qt::LeftButton);
        QVERIFY(ClickChangeBig::overlay());
    }

    void pictureAddresses_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("pathAfterHost");
        // Each path ends up under the service's scheme, host and port. A missing leading slash is
        // added. ? and # are percent-encoded into the path, so no query or fragment forms. A path
        // starting with // or @ stays in the path instead of naming a host or user.
        QTest::newRow("plain") << "/upload/a.png" << "/upload/a.png";
        QTest::newRow("no leading slash") << "upload/a.png" << "/upload/a.png";
        QTest::newRow("query and fragment stay in the path") << "/a.png?x=1#y" << "/a.png%3Fx=1%23y";
        QTest::newRow("another host stays a path") << "//evil.example/a.png" << "//evil.example/a.png";
        QTest::newRow("user info stays a path") << "@evil.example/a.png" << "/@evil.example/a.png";
    }
    void pictureAddresses()
    {
        QFETCH(QString, path);
        QFETCH(QString, pathAfterHost);
        const QUrl base(h->service().baseUrl());
        const QUrl url = MSGDetailsVC::pictureUrl(path);
        QCOMPARE(url.scheme(), base.scheme());
        QCOMPARE(url.host(), base.host());
        QCOMPARE(url.port(), base.port());
        QVERIFY(url.query().isEmpty());
        QVERIFY(url.fragment().isEmpty());
        QCOMPARE(url.toString(QUrl::FullyEncoded), base.toString() + pathAfterHost);
    }

    void telephoneAndMap()
    {
        QList<QUrl> opened;
        // Records opened URLs instead of opening them; the handler is cleared at the end of the
        // test.
        UrlOpener::setHandler([&opened](const QUrl &url) {
            opened << url;
            return true;
        });
        openJob(job());
        detail->tableView()->scrollToRow({5, 0}, TableView::ScrollPosition::Bottom, false);
        h->advance(100);
        auto *tips = qobject_cast<PostTipsCell *>(detail->tableView()->cellForRow({5, 0}));
        QVERIFY(tips);
        QCOMPARE(tips->mesLab()->text(), QString("若企业提出任何收费要求请一律拒绝,并向我们举报"));
        QTest::mouseClick(tips->phoneNumBtn(), Qt::LeftButton);
        // The phone button opens a tel: URL for the number PostTipsCell gives as its report
        // telephone.
        QCOMPARE(opened, QList<QUrl>{QUrl("tel:" + PostTipsCell::reportTelephone())});
        UrlOpener::setHandler({});
    }

    // ---- replies after the screen has gone ----

    void lateReplies_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("load") << "getJobByCode";
        QTest::newRow("follow") << "focusPosition";
        QTest::newRow("earnest money") << "getAccount";
        QTest::newRow("registration") << "registerJob";
        QTest::newRow("registration refused") << "registerJob-refused";
    }
    void lateReplies()
    {
        QFETCH(QString, operation);
        // A -refused suffix selects the refusing reply; the operation name is what comes before
        // the dash.
        const bool refused = operation.endsWith("-refused");
        operation = operation.section('-', 0, 0);
        // The service closes the screen while it works on the request, so the reply
        // arrives after the screen has gone.
        auto closeThenAnswer = [this, refused](ServiceReply reply) {
            // The handler pops the detail before returning a reply, so the screen is gone by the
            // time the reply is handled.
            return [this, refused, reply](const RecordedRequest &) {
                if (nav && detail) {
                    nav->popScreen(false);
                    // Runs pending deferred deletions at once, so an object already queued with
                    // deleteLater is destroyed before the reply returns.
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                }
                return refused ? ServiceReply::refused("名额已满") : reply;
            };
        };
        if (operation == "getJobByCode") {
            // Set before open, because the load is sent as soon as the detail is pushed.
            h->service().setOperationHandler(operation, closeThenAnswer(ServiceReply::ok({job()})));
            open();
        } else {
            // screenmsg1 is 1 only for getAccount, so tapping apply reaches that request; for
            // registerJob the tap goes straight to registration.
            openJob(job({{"screenmsg1", operation == "getAccount" ? "1" : "0"}}));
            h->service().setOperationHandler(
                operation, closeThenAnswer(ServiceReply::ok({QJsonObject{{"earnestmoney", "30"}}})));
            if (operation == "focusPosition")
                QVERIFY(h->click("guanXinJob"));
            else
                tapApply();
            QVERIFY(h->waitForRequests(operation));
        }
        // The QPointer is null, and no notice, toast or alert is shown for the reply; 5 s later
        // only the root screen remains.
        QVERIFY(!detail);
        QVERIFY(h->shownHudTexts().isEmpty());
        QVERIFY(h->toasts().isEmpty());
        QVERIFY(!AlertView::current());
        h->advance(5000);
        QCOMPARE(nav->screens().size(), 1);
        // The deposit is kept whether or not the screen is still there.
        if (operation == "getAccount")
            QCOMPARE(UIKongJian::takeDataForUesrdefaults(userId + "CHENGYIJIN").toString(), QString("30"));
    }
};

QTEST_MAIN(DetailTest)
#include "test_jobdetail_detail.moc"
