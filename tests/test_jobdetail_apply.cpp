// Applying with working dates: the window of offered days, the date sheet with its
// preselection, select-all and continuity rule, and the apply screen's registration.
#include "support/TestSupport.h"

#include "jobdetail/ApplyDateCell.h"
#include "jobdetail/PositionDetailsModel.h"
#include "jobdetail/SelectApplyDate.h"
#include "jobdetail/ToApplyForJobCell.h"
#include "jobdetail/ToApplyForJobVC.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/GridCell.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/ProgressHud.h"
#include "util/UIKongJian.h"

#include <QJsonObject>
#include <QTimeZone>

// Lets QJsonObject serve as a data column in window_data; it is also registered at run time in
// initTestCase.
Q_DECLARE_METATYPE(QJsonObject)

namespace {

const QString userId = QStringLiteral("10001");

// Builds a job from a fixed record: 15 to 17 December, 09:00 to 18:00, pay 150 with salarytype
// "2", and a full address. Any key in changes overwrites the fixed one, so each row states only
// what differs.
PositionDetailsModel job(const QJsonObject &changes = {})
{
    QJsonObject record{{"jobcode", "J7"},
                       {"jobname", "展会礼仪"},
                       {"jobstartdate", "2026-12-15"},
                       {"jobenddate", "2026-12-17"},
                       {"jobstarttime", "09:00:00"},
                       {"jobendtime", "18:00:00"},
                       {"jobcontinuous", "0"},
                       {"jobstate", "1"},
                       {"salary", "150"},
                       {"salarytype", "2"},
                       {"cityname", "上海市"},
                       {"areaname", "浦东新区"},
                       {"address", "世纪大道1号"}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        record.insert(it.key(), it.value());
    return PositionDetailsModel::initWithDictionnary(record);
}

// Parses "yyyy-MM-dd HH:mm:ss" as local time; the window tests give the same instant to the clock
// and to dateWindow.
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss");
}

}  // namespace

class ApplyTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;
    QPointer<NavigationController> nav;
    QPointer<ToApplyForJobVC> screen;
    QPointer<QWidget> host;
    // Shared sink for both callbacks. The sheet appends its joined date string; the apply screen
    // appends its result number as text.
    QStringList results;
    // Counts only the apply screen's callback, so the tests can show that a failure leaves it
    // uncalled.
    int callbacks = 0;

    // The sheet is shown over a 414 × 736 host, parented to the root screen when one exists and to
    // the window otherwise. The 300 ms advance lets it slide in before its geometry is read or it
    // is tapped.
    SelectApplyDate *sheet(bool lianxu, const QString &start, const QString &end, const QString &earlier = {})
    {
        host = new QWidget(h->window()->rootScreen() ? static_cast<QWidget *>(h->window()->rootScreen())
                                                     : h->window());
        host->setGeometry(0, 0, 414, 736);
        host->show();
        auto *s = SelectApplyDate::showView(host, lianxu, start, end, "09:00~18:00", earlier,
                                            [this](const QString &dates) { results << dates; });
        h->advance(300);
        return s;
    }

    // Toggles a row by clicking the button inside its cell; row indexes the sheet's dates.
    void tapRow(SelectApplyDate *s, int row)
    {
        auto *cell = qobject_cast<ApplyDateCell *>(s->tableView()->cellForRow({0, row}));
        QVERIFY(cell);
        QTest::mouseClick(cell->button(), Qt::LeftButton);
    }

    // Returns the strdate of each chosen entry in the sheet's order, for example "5月3日".
    QStringList chosen(SelectApplyDate *s) const
    {
        QStringList days;
        for (const ApplyDateModel &m : s->dateArray()) {
            if (m.chosen())
                days << m.strdate;
        }
        return days;
    }

    // The user id is stored before the screen exists, because registration sends it. The callback
    // records its result in both callbacks and results. The 100 ms advance lets the pushed screen
    // settle.
    ToApplyForJobVC *openScreen(const PositionDetailsModel &model)
    {
        UIKongJian::saveDataForUesrdefaults(userId, "NSUSERID");
        nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        screen = new ToApplyForJobVC;
        screen->setPositionModel(model);
        screen->ApplyJobYesOrNo([this](int result) {
            ++callbacks;
            results << QString::number(result);
        });
        nav->pushScreen(screen, false);
        h->advance(100);
        return screen;
    }

    ToApplyForJobCell *applyRow(int row) const
    {
        return qobject_cast<ToApplyForJobCell *>(screen->tableView()->cellForRow({0, row}));
    }

private slots:
    void initTestCase()
    {
        initTestProcess();
        qRegisterMetaType<QJsonObject>();
    }
    void init()
    {
        h = std::make_unique<AppHarness>();
        results.clear();
        callbacks = 0;
    }
    void cleanup()
    {
        screen = nullptr;
        h.reset();
    }

    // ---- the window ----

    void window_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("time");
        QTest::newRow("future start date") << "2026-12-12 10:30:00" << QJsonObject{} << "2026-12-15" << "2026-12-17"
                                           << "09:00~18:00";
        // At 08:59:58 on a job already running, the window still opens today.
        QTest::newRow("started, before today's start time")
            << "2026-12-16 08:59:58" << QJsonObject{} << "2026-12-16" << "2026-12-17" << "09:00~18:00";
        // One second later, at 08:59:59, today is dropped and the window opens tomorrow, so the
        // cut comes a second before the 09:00 start.
        QTest::newRow("one second before the start time")
            << "2026-12-16 08:59:59" << QJsonObject{} << "2026-12-17" << "2026-12-17" << "09:00~18:00";
        // On the start day at noon, past the start time, the window begins the next day.
        QTest::newRow("start day is today") << "2026-12-15 12:00:00" << QJsonObject{} << "2026-12-16" << "2026-12-17"
                                            << "09:00~18:00";
        // On the last day after the start time, the start moves to the 18th, past the end on the
        // 17th, which leaves an empty window.
        QTest::newRow("last day after the start time")
            << "2026-12-17 09:30:00" << QJsonObject{} << "2026-12-18" << "2026-12-17" << "09:00~18:00";
        // The end date is only a month, so the window runs from today to today plus 61 days: 12
        // December to 11 February. It opens today because 08:00 is before the start time.
        QTest::newRow("short dates: today plus 61")
            << "2026-12-12 08:00:00" << QJsonObject{{"jobenddate", "2026-12"}} << "2026-12-12" << "2027-02-11"
            << "09:00~18:00";
        // Same span with an empty start date, but at 10:30 the window starts on the 13th.
        QTest::newRow("short dates after the start time")
            << "2026-12-12 10:30:00" << QJsonObject{{"jobstartdate", ""}} << "2026-12-13" << "2027-02-11"
            << "09:00~18:00";
        // Without a start time the span text becomes "00:00~00:00". One second past midnight the
        // window already starts tomorrow.
        QTest::newRow("empty start time: tomorrow, no span")
            << "2026-12-12 00:00:01" << QJsonObject{{"jobstartdate", ""}, {"jobstarttime", ""}} << "2026-12-13"
            << "2027-02-11" << "00:00~00:00";
        // Times that are not full "HH:mm:ss" values are joined unchanged.
        QTest::newRow("short times as they are")
            << "2026-12-12 06:00:00" << QJsonObject{{"jobstarttime", "7:00"}, {"jobendtime", "9"}} << "2026-12-15"
            << "2026-12-17" << "7:00~9";
        // Start and end values that include a time are cut to their date part.
        QTest::newRow("dates with times") << "2026-12-12 10:30:00"
                                          << QJsonObject{{"jobstartdate", "2026-12-14 09:00:00"},
                                                         {"jobenddate", "2026-12-20 18:00:00"}}
                                          << "2026-12-14" << "2026-12-20" << "09:00~18:00";
    }
    void window()
    {
        QFETCH(QString, now);
        QFETCH(QJsonObject, changes);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, time);
        // The clock is set as well as passed in, so both sources of "now" agree.
        Clock::setNow(at(now));
        const ToApplyForJobVC::Window w = ToApplyForJobVC::dateWindow(job(changes), at(now));
        QCOMPARE(w.start, start);
        QCOMPARE(w.end, end);
        QCOMPARE(w.time, time);
    }

    // ---- the sheet ----

    void rowsOfAWindow()
    {
        // 1 May 2016 fell on a Sunday, so the rows run 周日 to 周二. Each datetime joins the date with
        // the span text.
        SelectApplyDate *s = sheet(false, "2016-05-01", "2016-05-03");
        QCOMPARE(s->dateArray().size(), 3);
        QCOMPARE(s->dateArray().at(0).strdate, QString("5月1日"));
        QCOMPARE(s->dateArray().at(0).strweek, QString("周日"));
        QCOMPARE(s->dateArray().at(2).strweek, QString("周二"));
        QCOMPARE(s->dateArray().at(2).datetime, QString("2016-05-03 09:00~18:00"));
        QCOMPARE(s->dateArray().at(1).strtime, QString("09:00~18:00"));
        QCOMPARE(s->chooseAllButton()->title(), QString("全选"));
        auto *cell = qobject_cast<ApplyDateCell *>(s->tableView()->cellForRow({0, 0}));
        QCOMPARE(cell->dataLabel()->text(), QString("5月1日"));
        QVERIFY(!cell->duiHaoImg()->isVisible());
        QVERIFY(cell->timeLabel()->isVisible());
        // The panel covers the lower half once it has slid in.
        QCOMPARE(Geometry::frame(s->bgView()), QRectF(0, 368, 414, 368));
        // An offered window raises no toast.
        QVERIFY(h->toasts().isEmpty());
    }

    // Calendar days, also across a change of daylight-saving time.
    void daysAcrossTimeChanges_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("days");
        // Each range crosses the last Sunday of March or October, when Berlin's clocks change.
        // Counting calendar days still gives four.
        QTest::newRow("spring forward") << "2026-03-28" << "2026-03-31" << 4;
        QTest::newRow("fall back") << "2026-10-24" << "2026-10-27" << 4;
        QTest::newRow("one day") << "2026-12-12" << "2026-12-12" << 1;
        // A start after the end, or a start that is not a full date, gives no rows and the "你来晚啦"
        // toast.
        QTest::newRow("start after end") << "2026-12-13" << "2026-12-12" << 0;
        QTest::newRow("unreadable") << "2026-12" << "2026-12-12" << 0;
    }
    void daysAcrossTimeChanges()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, days);
        const QByteArray oldTz = qgetenv("TZ");
        // TZ is changed only while the sheet is built and its days compared, then put back.
        qputenv("TZ", "Europe/Berlin");
        SelectApplyDate *s = sheet(false, start, end);
        QCOMPARE(s->dateArray().size(), days);
        if (days > 1) {
            QCOMPARE(s->dateArray().first().datetime.left(10), start);
            QCOMPARE(s->dateArray().last().datetime.left(10), end);
        }
        QCOMPARE(h->toasts(), days == 0 ? QStringList{"你来晚啦!!工作已结束"} : QStringList{});
        QCOMPARE(s->chooseAllButton()->title(), QString("全选"));
        if (oldTz.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", oldTz);
        if (days == 0) {
            // "确定" closes an empty sheet without a result.
            QVERIFY(clickIn(s, "sureBtn"));
            h->advance(300);
            // Closed means either removed from the host or no longer visible.
            QVERIFY(host->findChildren<SelectApplyDate *>().isEmpty() || !s->isVisible());
            QVERIFY(results.isEmpty());
        }
    }

    void preselection_data()
    {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("allTitle");
        QTest::newRow("none") << "" << QStringList{} << "全选";
        // Giving every offered day preselects all three, and the button then offers "取消全选".
        QTest::newRow("every day")
            << "2016-05-03 09:00~18:00,2016-05-04 09:00~18:00,2016-05-05 09:00~18:00"
            << QStringList{"5月3日", "5月4日", "5月5日"} << "取消全选";
        // An earlier day outside 3 to 5 May is ignored. Only 5月4日 is chosen, so select-all still
        // reads "全选".
        QTest::newRow("a day no longer offered")
            << "2016-05-02 09:00~18:00,2016-05-04 09:00~18:00" << QStringList{"5月4日"} << "全选";
        // Matching needs the same span text as well: 10:00~12:00 against the offered 09:00~18:00
        // chooses nothing.
        QTest::newRow("another time span") << "2016-05-04 10:00~12:00" << QStringList{} << "全选";
    }
    void preselection()
    {
        QFETCH(QString, earlier);
        QFETCH(QStringList, chosen);
        QFETCH(QString, allTitle);
        SelectApplyDate *s = sheet(false, "2016-05-03", "2016-05-05", earlier);
        QCOMPARE(this->chosen(s), chosen);
        QCOMPARE(s->chooseAllButton()->title(), allTitle);
    }

    void selectAllAndSingleDays()
    {
        SelectApplyDate *s = sheet(false, "2016-05-03", "2016-05-05");
        // Select-all chooses all three rows and flips its title. A chosen cell shows duiHaoImg and
        // hides timeLabel.
        QVERIFY(clickIn(s, "chooseAll"));
        QCOMPARE(chosen(s).size(), 3);
        QCOMPARE(s->chooseAllButton()->title(), QString("取消全选"));
        auto *cell = qobject_cast<ApplyDateCell *>(s->tableView()->cellForRow({0, 1}));
        QVERIFY(cell->duiHaoImg()->isVisible());
        QVERIFY(!cell->timeLabel()->isVisible());
        // Unchoosing one row turns the title back to "全选", and choosing it again restores "取消全选".
        // The title follows whether every row is chosen.
        tapRow(s, 1);
        QCOMPARE(chosen(s), (QStringList{"5月3日", "5月5日"}));
        QCOMPARE(s->chooseAllButton()->title(), QString("全选"));
        tapRow(s, 1);
        QCOMPARE(s->chooseAllButton()->title(), QString("取消全选"));
        QVERIFY(clickIn(s, "chooseAll"));
        QVERIFY(chosen(s).isEmpty());
        QCOMPARE(s->chooseAllButton()->title(), QString("全选"));
        // Nothing chosen: the error display, the sheet stays.
        QVERIFY(clickIn(s, "sureBtn"));
        QCOMPARE(h->shownHudTexts(), QStringList{"请选择日期"});
        QVERIFY(s->isVisible());
        QVERIFY(results.isEmpty());
    }

    void confirming_data()
    {
        QTest::addColumn<bool>("lianxu");
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("toast");
        const QString all5 = "2016-05-03 09:00~18:00,2016-05-04 09:00~18:00,2016-05-05 09:00~18:00,"
                             "2016-05-06 09:00~18:00,2016-05-07 09:00~18:00";
        // Under the continuity rule, four of five days are refused with a toast and no result.
        QTest::newRow("continuous, four of five") << true << QList<int>{0, 1, 2, 3} << "" << "当前工作要求必须连续做!";
        // All five days, tapped in any order, come back in date order joined by commas.
        QTest::newRow("continuous, all five") << true << QList<int>{4, 2, 0, 3, 1} << all5 << "";
        // Without the rule any subset passes: taps on rows 3 and 0 give 3 May before 6 May.
        QTest::newRow("free days in date order")
            << false << QList<int>{3, 0} << "2016-05-03 09:00~18:00,2016-05-06 09:00~18:00" << "";
    }
    void confirming()
    {
        QFETCH(bool, lianxu);
        QFETCH(QList<int>, taps);
        QFETCH(QString, result);
        QFETCH(QString, toast);
        SelectApplyDate *s = sheet(lianxu, "2016-05-03", "2016-05-07");
        QPointer<SelectApplyDate> guard(s);
        for (int row : taps)
            tapRow(s, row);
        QVERIFY(clickIn(s, "sureBtn"));
        h->advance(300);
        QCOMPARE(results, result.isEmpty() ? QStringList{} : QStringList{result});
        QCOMPARE(h->toasts(), toast.isEmpty() ? QStringList{} : QStringList{toast});
        // The sheet is deleted only when it delivered a result; a refusal leaves it up.
        QCOMPARE(guard.isNull(), !result.isEmpty());
    }

    void tapOutsideCloses()
    {
        SelectApplyDate *s = sheet(false, "2016-05-03", "2016-05-05");
        QPointer<SelectApplyDate> guard(s);
        // A tap on the panel's empty part does nothing; above the panel it closes.
        QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(200, 368 + 41 + 3 * 60 + 20));
        // The first tap at y = 368 + 41 + 3 × 60 + 20 = 609 lies inside the panel, which spans 368
        // to 736, below the three rows. The second tap, at y 100, is above the panel.
        h->advance(300);
        QVERIFY(guard);
        QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(200, 100));
        h->advance(300);
        QVERIFY(!guard);
        QVERIFY(results.isEmpty());
    }

    // ---- the apply screen ----

    void rows()
    {
        // Empty city, area and address make the location row read "任意地点".
        openScreen(job({{"cityname", ""}, {"areaname", ""}, {"address", ""}}));
        QCOMPARE(screen->findChild<QLabel *>("titleLabel")->text(), QString("申请职位"));
        QCOMPARE(applyRow(0)->leftLab()->text(), QString("岗位名称:"));
        QCOMPARE(applyRow(0)->rightLab()->text(), QString("展会礼仪"));
        QCOMPARE(applyRow(1)->leftLab()->text(), QString("选择日期:"));
        QCOMPARE(applyRow(1)->findChild<QLabel *>("chooseTime")->text(), QString("   请点击选择日期"));
        QCOMPARE(applyRow(2)->rightLab()->text(), QString("150元/天"));
        QCOMPARE(applyRow(3)->rightLab()->text(), QString("任意地点"));
        // Before any dates are chosen, the date row has the same 53-point height as the other
        // rows.
        QCOMPARE(screen->tableView()->rectForRow({0, 3}).height(), 53.0);
        QCOMPARE(screen->tableView()->rectForRow({0, 1}).height(), 53.0);
        QCOMPARE(screen->dayAll(), QString("共0天"));
        // payText gives 元/时 for type "1", 元/单 for "3" and an empty text for "4". Row 2 above shows
        // that type "2" gives 元/天.
        QCOMPARE(ToApplyForJobVC::payText("20", "1"), QString("20元/时"));
        QCOMPARE(ToApplyForJobVC::payText("5", "3"), QString("5元/单"));
        QCOMPARE(ToApplyForJobVC::payText("5", "4"), QString(""));
    }

    void nothingChosenSendsNothing()
    {
        openScreen(job());
        // Without dates, "确定" only shows a toast and sends no registerJob request.
        QVERIFY(clickIn(screen, "sureBtn"));
        QCOMPARE(h->toasts(), QStringList{"请选择工作日期!"});
        AppHarness::waitFor([]() { return false; }, 80);
        QCOMPARE(h->requestCount("registerJob"), 0);
    }

    void choosingAndReopening()
    {
        openScreen(job());
        // A tap inside the date row opens the sheet.
        QTest::mouseClick(applyRow(1), Qt::LeftButton, {}, QPoint(100, 20));
        h->advance(300);
        SelectApplyDate *s = screen->dateSheet();
        QVERIFY(s);
        QCOMPARE(s->dateArray().size(), 3);
        // The rows are tapped as 2, 0, 1, yet upDateStr lists the days in date order.
        tapRow(s, 2);
        tapRow(s, 0);
        tapRow(s, 1);
        QVERIFY(clickIn(s, "sureBtn"));
        h->advance(300);
        QCOMPARE(screen->dayAll(), QString("共3天"));
        QCOMPARE(screen->upDateStr(),
                 QString("2026-12-15 09:00~18:00,2026-12-16 09:00~18:00,2026-12-17 09:00~18:00"));
        // The row holds one tag label per chosen day and grows to riqiHeight, which is above 53.
        QCOMPARE(applyRow(1)->findChildren<QLabel *>("tagLabel").size(), 3);
        QVERIFY(screen->riqiHeight() > 53);
        QCOMPARE(screen->tableView()->rectForRow({0, 1}).height(), screen->riqiHeight());
        QVERIFY(applyRow(1)->findChild<QLabel *>("allTimeDay")->text().contains("3"));

        // Reopened: the three days come preselected; cancelling keeps the choice.
        QTest::mouseClick(applyRow(1), Qt::LeftButton, {}, QPoint(100, 20));
        h->advance(300);
        QCOMPARE(chosen(screen->dateSheet()).size(), 3);
        QCOMPARE(screen->dateSheet()->chooseAllButton()->title(), QString("取消全选"));
        QVERIFY(clickIn(screen->dateSheet(), "cancelBtn"));
        h->advance(300);
        QCOMPARE(screen->dayAll(), QString("共3天"));
    }

    void registration_data()
    {
        QTest::addColumn<int>("outcome");  // 0 success, 1 refusal, 2 unreachable
        QTest::newRow("success") << 0;
        QTest::newRow("refused") << 1;
        QTest::newRow("unreachable") << 2;
    }
    void registration()
    {
        QFETCH(int, outcome);
        openScreen(job());
        // openDateSheet opens the same sheet that a tap on the date row opens.
        screen->openDateSheet();
        h->advance(300);
        QVERIFY(clickIn(screen->dateSheet(), "chooseAll"));
        QVERIFY(clickIn(screen->dateSheet(), "sureBtn"));
        h->advance(300);
        // The reply is chosen only now, after the dates are set, since nothing has been requested
        // yet.
        h->service().setReply("registerJob", outcome == 0   ? ServiceReply::ok()
                                             : outcome == 1 ? ServiceReply::refused("名额已满")
                                                            : ServiceReply::raw(503, "busy"));
        QVERIFY(clickIn(screen, "sureBtn"));
        QVERIFY(h->waitForRequests("registerJob"));
        const RecordedRequest request = h->service().lastRequest("registerJob");
        // Registration goes to module userJob, with the joined dates exactly as upDateStr holds
        // them.
        QCOMPARE(request.module, QString("userJob"));
        QCOMPARE(request.fields, (QMap<QString, QString>{{"userid", userId},
                                                         {"jobcode", "J7"},
                                                         {"dates", screen->upDateStr()}}));
        auto *sure = screen->findChild<Button *>("sureBtn");
        if (outcome == 0) {
            QCOMPARE(h->shownHudTexts(), QStringList{"报名成功!"});
            QCOMPARE(sure->title(), QString("已报名"));
            QVERIFY(!sure->isEnabled());
            // Only success calls the ApplyJobYesOrNo callback, with 1.
            QCOMPARE(results, QStringList{"1"});
        } else if (outcome == 1) {
            QCOMPARE(h->shownHudTexts(), QStringList{"名额已满"});
            QCOMPARE(callbacks, 0);
        } else {
            QVERIFY(h->shownHudTexts().isEmpty());
            QCOMPARE(callbacks, 0);
        }
        // At 1599 ms both screens are still there. By 2100 ms a success or a refusal has popped
        // the screen, while the unreachable case stays.
        h->advance(1599);
        QCOMPARE(nav->screens().size(), 2);
        h->advance(1);
        h->advance(500);
        QCOMPARE(nav->screens().size(), outcome == 2 ? 2 : 1);
    }

    // The opener hears of a registration whose reply comes after this screen has gone.
    void lateRegistration()
    {
        openScreen(job());
        screen->openDateSheet();
        h->advance(300);
        QVERIFY(clickIn(screen->dateSheet(), "chooseAll"));
        QVERIFY(clickIn(screen->dateSheet(), "sureBtn"));
        h->advance(300);
        // The handler pops the screen and forces its deferred deletion before answering, so the
        // reply arrives after the screen is gone.
        h->service().setOperationHandler("registerJob", [this](const RecordedRequest &) {
            if (nav && screen) {
                nav->popScreen(false);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            return ServiceReply::ok();
        });
        QVERIFY(clickIn(screen, "sureBtn"));
        QVERIFY(h->waitForRequests("registerJob"));
        QVERIFY(!screen);
        // The callback still fires, with 1.
        QCOMPARE(results, QStringList{"1"});
        h->advance(3000);
        // Only the root remains; nothing pops a second time.
        QCOMPARE(nav->screens().size(), 1);
    }
};

QTEST_MAIN(ApplyTest)
#include "test_jobdetail_apply.moc"
