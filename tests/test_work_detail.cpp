// An application's detail: the records it reads, its sections for each state, the
// single-record rule, the bottom button by state, and cancelling.
#include "test_work_support.h"

#include "jobdetail/MSGDetailsVC.h"
#include "jobs/JobDescriptionCell.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "platform/UrlOpener.h"
#include "util/HudNotice.h"
#include "work/EvaluationVC.h"
#include "work/MyWorkDetailVC.h"
#include "work/WorkAllDataModel.h"
#include "work/WorkPJCell.h"
#include "work/Workdcell.h"

#include <QJsonDocument>
#include <QLabel>

namespace {

// This is one application record as the detail service returns it: two working days, three sign-in
// days, one missed day, an empty telephone, a null mail, and two comments, the second with an
// empty nickname and a numeric level.
QJsonObject detailRecord()
{
    QJsonObject r = application("12", "展会引导员");
    r.insert("registerid", 12);
    r.insert("dates", "2026-12-12 09:00-17:00,2026-12-13 09:00-17:00");
    r.insert("signDates", "2026-12-01,2026-12-02,2026-12-03");
    r.insert("missDates", "2026-12-04");
    r.insert("contacts", "周经理");
    r.insert("contactmphone", "13911112222");
    r.insert("contactphone", "");
    r.insert("contactmail", QJsonValue());
    r.insert("commentList", QJsonArray{QJsonObject{{"nickname", "甲"}, {"level", "4"}, {"content", "好"}},
                                       QJsonObject{{"nickname", ""}, {"level", 5}, {"content", "很好"}}});
    return r;
}

}  // namespace

class WorkDetailTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    QPointer<NavigationController> nav;
    // This is the bare root screen under the detail; the back and cancel tests check that it is on
    // top again.
    QPointer<Screen> below;
    // There is one entry per call of the refresh callback given to the detail, holding the value
    // it was called with.
    QList<bool> refreshes;

    // This builds a fresh navigation stack on each call, so a test may open several details in
    // turn; the detail gets the fields a list row would hand it, with the title taken from states
    // 1 to 7 in order.
    MyWorkDetailVC *open(int state, const QJsonArray &records)
    {
        static const QStringList titles{"待录用", "待签到", "待结算", "待评价", "未录用", "爽约", "已评价"};
        logIn();
        h->service().setReply("getRegisterJobDetail", ServiceReply::ok(records));
        below = new Screen;
        nav = new NavigationController(below);
        h->window()->setRootScreen(nav);
        auto *detail = new MyWorkDetailVC;
        detail->applyJobid = "12";
        detail->Title = titles.value(state - 1);
        detail->juli = "相距2.00km";
        detail->timeWork = "2026-12-12";
        detail->postStatus = state;
        detail->workid = "W12";
        detail->settlementid = "S12";
        detail->refreshTableView([this](bool yes) { refreshes << yes; });
        nav->pushScreen(detail, false);
        h->advance(0);
        // QVERIFY needs a void function, hence the lambda; once this passes, the detail's request
        // has been sent.
        [&]() { QVERIFY(h->waitForRequests("getRegisterJobDetail")); }();
        return detail;
    }
    static Workdcell *row(MyWorkDetailVC *d, int section, int r = 0)
    {
        // The row is scrolled into view before its cell is asked for; the cast yields null for a
        // cell of another type.
        d->tableView()->scrollToRow({section, r}, TableView::ScrollPosition::Top, false);
        return qobject_cast<Workdcell *>(d->tableView()->cellForRow({section, r}));
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        refreshes.clear();
    }
    void cleanup()
    {
        // emptyTextsAndMap installs a handler that captures its local list, so the handler is
        // cleared before the next test.
        UrlOpener::setHandler({});
        h.reset();
    }

    // Field reading: a numeric registerid becomes "12", a null jobname becomes an empty but
    // non-null string, a null mail and an absent provice become empty strings, and a numeric level
    // becomes "5"; a commentList that is a string or is missing gives no comments.
    void readsRecords()
    {
        QJsonObject r = detailRecord();
        r.insert("jobname", QJsonValue());
        WorkAllDataModel m = WorkAllDataModel::initWithDic(r);
        QCOMPARE(m.registerid, QString("12"));
        QCOMPARE(m.jobname, QString(""));
        QVERIFY(!m.jobname.isNull());
        QCOMPARE(m.contactmail, QString(""));
        QCOMPARE(m.provice, QString(""));
        QCOMPARE(m.commentList.size(), 2);
        QCOMPARE(m.commentList[0].nickname, QString("甲"));
        QCOMPARE(m.commentList[1].level, QString("5"));
        r.insert("commentList", "none");
        QVERIFY(WorkAllDataModel::initWithDic(r).commentList.isEmpty());
        r.remove("commentList");
        QVERIFY(WorkAllDataModel::initWithDic(r).commentList.isEmpty());
    }

    void sectionsPerState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("id");          // the id sent: key=value
        QTest::addColumn<QString>("dates");       // section 1: caption|text
        QTest::addColumn<QString>("contact");     // section 3, first row: caption|text
        QTest::addColumn<int>("contactRows");
        QTest::addColumn<int>("lastRows");        // rows of section 4; -1: no section 4
        QTest::addColumn<QString>("button");      // empty: hidden
        const QString applied = "报名详情:|2026-12-12 09:00-17:00\n2026-12-13 09:00-17:00";
        const QString signedIn = "到岗日期:|2026-12-01\n2026-12-02\n2026-12-03";
        const QString hidden = "联系方式:|需要企业录用后才会显示";
        const QString person = "联  系  人:|周经理";
        // States 1 and 5 hide the contact behind one row; states 2 and 6 send the workid, state 3
        // sends the settlementid, and the rest send the registerid.
        QTest::newRow("1") << 1 << "registerid=12" << applied << hidden << 1 << -1 << "取消申请";
        QTest::newRow("2") << 2 << "workid=W12" << applied << person << 4 << -1 << "扫码签到";
        QTest::newRow("3") << 3 << "settlementid=S12" << signedIn << person << 4 << -1 << "";
        QTest::newRow("4") << 4 << "registerid=12" << signedIn << person << 4 << -1 << "评价";
        QTest::newRow("5") << 5 << "registerid=12" << applied << hidden << 1 << -1 << "重新申请";
        QTest::newRow("6") << 6 << "workid=W12" << applied << person << 4 << 1 << "";
        QTest::newRow("7") << 7 << "registerid=12" << signedIn << person << 4 << 2 << "";
    }
    void sectionsPerState()
    {
        QFETCH(int, state);
        QFETCH(QString, id);
        QFETCH(QString, dates);
        QFETCH(QString, contact);
        QFETCH(int, contactRows);
        QFETCH(int, lastRows);
        QFETCH(QString, button);
        MyWorkDetailVC *d = open(state, {detailRecord()});
        const QStringList idParts = id.split('=');
        // The request carries exactly these three fields and nothing more.
        QCOMPARE(h->service().lastRequest("getRegisterJobDetail").fields,
                 (QMap<QString, QString>{{"userid", "10001"}, {"postStatus", QString::number(state)},
                                         {idParts[0], idParts[1]}}));
        TableView *table = d->tableView();
        QVERIFY(table);
        // States 6 and 7 add a fifth section, holding the missed day or the comments.
        QCOMPARE(table->numberOfSections(), lastRows < 0 ? 4 : 5);
        auto *job = qobject_cast<JobDescriptionCell *>(table->cellForRow({0, 0}));
        QVERIFY(job);
        QCOMPARE(job->workListModel()->baoMingState, d->Title);
        QCOMPARE(job->workListModel()->xiangJu, QString("相距2.00km"));
        Workdcell *c = row(d, 1);
        QCOMPARE(c->leftStr() + "|" + c->rightStr(), dates);
        // The height is lines × lineHeight + 14: the applied text has one line break, giving 2 ×
        // lineHeight + 14, and the sign-in text has three lines, giving 3 × lineHeight + 14.
        QCOMPARE(table->rectForRow({1, 0}).height(), (dates.count('\n') + 1) * Workdcell::lineHeight() + 14);
        c = row(d, 2);
        QCOMPARE(c->rightStr(), QString("上海市黄浦区南京东路12号"));
        QCOMPARE(table->numberOfRows(3), contactRows);
        c = row(d, 3);
        QCOMPARE(c->leftStr() + "|" + c->rightStr(), contact);
        if (contactRows == 4) {
            QCOMPARE(row(d, 3, 2)->rightStr(), QString("无"));  // an empty telephone
            QCOMPARE(row(d, 3, 3)->leftStr() + row(d, 3, 3)->rightStr(), QString("联系邮箱:无"));
        }
        if (lastRows >= 0)
            QCOMPARE(table->numberOfRows(4), lastRows);
        if (state == 6)
            QCOMPARE(row(d, 4)->leftStr() + row(d, 4)->rightStr(), QString("爽约日期:2026-12-04"));
        if (state == 7) {
            // The second comment sits at the bottom of section 4; its empty nickname shows as 无
            // and its level 5 picks the star-10 picture.
            table->scrollToRow({4, 1}, TableView::ScrollPosition::Bottom, false);
            auto *pj = qobject_cast<WorkPJCell *>(table->cellForRow({4, 1}));
            QVERIFY(pj);
            QCOMPARE(pj->titleLab()->text(), QString("无"));
            QCOMPARE(pj->starName(), QString("star-10"));
        }
        const qreal H = Geometry::screenHeight();
        QCOMPARE(d->bottomBtn()->isVisibleTo(d), !button.isEmpty());
        // The table fills the screen below a 64-point top; a visible bottom button takes a further
        // 44 points (108 − 64).
        QCOMPARE(Geometry::frame(table).height(), button.isEmpty() ? H - 64 : H - 108);
        if (!button.isEmpty())
            QCOMPARE(d->bottomBtn()->currentTitle(), button);
    }

    // Only a reply of exactly one record builds the screen; otherwise only the top bar.
    void singleRecord_data()
    {
        QTest::addColumn<QJsonArray>("records");
        QTest::newRow("none") << QJsonArray();
        QTest::newRow("two") << QJsonArray{detailRecord(), detailRecord()};
    }
    void singleRecord()
    {
        QFETCH(QJsonArray, records);
        MyWorkDetailVC *d = open(1, records);
        QVERIFY(!d->tableView());
        QVERIFY(!d->bottomBtn());
        // The top bar's back button still works without a table; the 400 lets the animated pop
        // finish.
        QVERIFY(clickIn(d, "backButton"));
        h->advance(400);
        QCOMPARE(nav->topScreen(), below.data());
    }

    // Empty days, an empty place, and the map button after a one-line address.
    void emptyTextsAndMap()
    {
        QJsonObject r = detailRecord();
        r.insert("dates", "");
        MyWorkDetailVC *d = open(2, {r});
        // Empty dates fall back to one line of default text, so the row is one lineHeight + 14
        // high.
        QCOMPARE(row(d, 1)->rightStr(), QString("具体工作时间由商家跟您协商"));
        QCOMPARE(d->tableView()->rectForRow({1, 0}).height(), Workdcell::lineHeight() + 14);
        Workdcell *place = row(d, 2);
        const qreal w = std::trunc(Geometry::textSize("上海市黄浦区南京东路12号", Geometry::systemFont(14)).width());
        // The map button sits right after the single-line address: x is the truncated text width
        // plus 84, rounded, and y is 12.
        QCOMPARE(Geometry::frame(place->mapButton()).topLeft(), QPointF(qRound(w + 84), 12));
        QVERIFY(place->mapButton()->isVisibleTo(place));
        QList<QUrl> opened;
        // The handler records each URL instead of opening it and reports success.
        UrlOpener::setHandler([&](const QUrl &u) {
            opened << u;
            return true;
        });
        auto *g = new TableGeocoder;
        g->addPlace({"南京东路", "上海市", "上海市", 31.2383, 121.4786});
        // The geocoder knows the street of the address, so the map click can produce a URL to
        // open.
        Geocoder::setInstance(std::unique_ptr<Geocoder>(g));
        QTest::mouseClick(place->mapButton(), Qt::LeftButton);
        QVERIFY(AppHarness::waitFor([&]() { return !opened.isEmpty(); }));

        r.insert("cityname", "");
        r.insert("areaname", "");
        r.insert("address", "");
        r.insert("signDates", "");
        // State 4 shows sign-in days, so emptying signDates leaves the caption alone; an empty
        // city, area and address replace the place with the no-limit text and hide the map button.
        d = open(4, {r});
        QCOMPARE(row(d, 1)->leftStr() + row(d, 1)->rightStr(), QString("到岗日期:"));
        QCOMPARE(row(d, 2)->rightStr(), QString("工作地址不限"));
        QVERIFY(!row(d, 2)->mapButton()->isVisibleTo(row(d, 2)));
    }

    // Cancelling: the registerid alone; confirmed: the success display, and 1.6 s later
    // the list fetches again and the detail goes; refused: the error display.
    void cancelling()
    {
        MyWorkDetailVC *d = open(1, {detailRecord()});
        // A refused cancel shows the server's text, keeps the detail open after 2000, and never
        // calls the refresh callback.
        h->service().setReply("deleteRegisterJob", ServiceReply::refused("商家已处理"));
        QVERIFY(clickIn(d, "bottomBtn"));
        QVERIFY(h->waitForRequests("deleteRegisterJob"));
        QCOMPARE(h->service().lastRequest("deleteRegisterJob").fields, (QMap<QString, QString>{{"registerid", "12"}}));
        QCOMPARE(h->shownHudTexts(), QStringList{"商家已处理"});
        h->advance(2000);
        QCOMPARE(nav->topScreen(), d);
        QVERIFY(refreshes.isEmpty());

        // The list shows its own busy display as it fetches again; going back leaves it.
        d->refreshTableView([this](bool yes) {
            refreshes << yes;
            HudNotice::showMessage("正在加载...");
        });
        h->service().setReply("deleteRegisterJob", ServiceReply::ok({}, "取消成功"));
        QVERIFY(clickIn(d, "bottomBtn"));
        QVERIFY(h->waitForRequests("deleteRegisterJob", 2));
        QCOMPARE(h->shownHudTexts(), QStringList{"取消成功"});
        // Advancing 1599 and then 1 pins the refresh to exactly 1600 ms after the success answer,
        // called once with true.
        h->advance(1599);
        QVERIFY(refreshes.isEmpty());
        h->advance(1);
        QCOMPARE(refreshes, QList<bool>{true});
        // The pop takes another 400; after it, only the list's loading text remains shown.
        h->advance(400);
        QCOMPARE(nav->topScreen(), below.data());
        QCOMPARE(h->shownHudTexts(), QStringList{"正在加载..."});
    }

    void rateAndApplyAgain()
    {
        MyWorkDetailVC *d = open(4, {detailRecord()});
        QVERIFY(clickIn(d, "bottomBtn"));
        h->advance(400);
        auto *rating = qobject_cast<EvaluationVC *>(nav->topScreen());
        QVERIFY(rating);
        // The rating screen receives the record's job code and the application id the detail was
        // opened with.
        QCOMPARE(rating->jobCode, QString("J12"));
        QCOMPARE(rating->applyCode, QString("12"));

        d = open(5, {detailRecord()});
        QVERIFY(clickIn(d, "bottomBtn"));
        h->advance(400);
        auto *job = qobject_cast<MSGDetailsVC *>(nav->topScreen());
        QVERIFY(job);
        // Applying again opens the job's own page, carrying the distance text the detail was
        // given.
        QCOMPARE(job->jobCode(), QString("J12"));
        QCOMPARE(job->distJuli(), QString("相距2.00km"));
    }
};

QTEST_MAIN(WorkDetailTest)
#include "test_work_detail.moc"
