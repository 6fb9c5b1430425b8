// The applications of one state: the query per state, the rows in the order the
// distance answers come (answers of an older fetch dropped), the empty row, the row
// buttons, opening the detail, the hint strip and the day strip in the header.
#include "test_work_support.h"

#include "jobs/JobDescriptionCell.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "work/CJCalendarView.h"
#include "work/EmptyCell.h"
#include "work/EvaluationVC.h"
#include "work/MyWorkDetailVC.h"
#include "work/MyWorkListVC.h"

class WorkListTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    HeldGeocoder *geo = nullptr;
    QPointer<NavigationController> nav;

    MyWorkListVC *open(int state)
    {
        logIn();
        nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        auto *list = new MyWorkListVC;
        list->workType = state;
        nav->pushScreen(list, false);
        h->advance(0);
        return list;
    }
    QStringList rowNames(MyWorkListVC *list) const
    {
        QStringList out;
        for (const WorkListModel &r : list->rows())
            out << r.jobname;
        return out;
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        auto g = std::make_unique<HeldGeocoder>();
        geo = g.get();
        Geocoder::setInstance(std::move(g));
    }
    void cleanup() { h.reset(); }

    void queryPerState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("byDay");
        QTest::addColumn<QString>("button");
        QTest::newRow("1") << 1 << "待录用" << false << "";
        QTest::newRow("2") << 2 << "待签到" << true << "扫码签到";
        QTest::newRow("3") << 3 << "待结算" << false << "";
        QTest::newRow("4") << 4 << "待评价" << false << "添加评价";
        QTest::newRow("5") << 5 << "未录用" << false << "";
        QTest::newRow("6") << 6 << "爽约" << true << "";
        QTest::newRow("7") << 7 << "已评价" << false << "";
    }
    void queryPerState()
    {
        QFETCH(int, state);
        QFETCH(QString, title);
        QFETCH(bool, byDay);
        QFETCH(QString, button);
        h->service().setReply("getRegisterJobByCondition", ServiceReply::ok({application("1", "甲")}));
        MyWorkListVC *list = open(state);
        QCOMPARE(h->shownHudTexts(), QStringList{"正在加载..."});
        QVERIFY(h->waitForRequests("getRegisterJobByCondition"));
        QMap<QString, QString> expected{{"userid", "10001"}, {"postStatus", QString::number(state)}};
        if (byDay)
            expected.insert("jobdate", "2026-12-12");
        QCOMPARE(h->service().lastRequest("getRegisterJobByCondition").fields, expected);
        QCOMPARE(list->workTitle(), title);
        QCOMPARE(list->headView() != nullptr, byDay);
        QVERIFY(geo->answer("上海市黄浦区南京东路1号"));
        h->advance(0);
        QCOMPARE(list->rows().size(), 1);
        QCOMPARE(list->rows().first().baoMingState, title);
        QCOMPARE(list->rows().first().xiangJu, QString("相距1.50km"));
        auto *cell = qobject_cast<JobDescriptionCell *>(list->tableView()->cellForRow({0, 0}));
        QVERIFY(cell);
        QCOMPARE(cell->eventBtn()->isVisibleTo(cell), !button.isEmpty());
        if (!button.isEmpty())
            QCOMPARE(cell->eventBtn()->currentTitle(), button);
    }

    // Rows enter in the order of the distance answers; a newer fetch empties the
    // list at once and drops the older answers; an empty reply shows one empty row.
    void rowsInAnswerOrder()
    {
        h->service().setReply("getRegisterJobByCondition",
                              ServiceReply::ok({application("1", "甲"), application("2", "乙"), application("3", "丙")}));
        MyWorkListVC *list = open(2);
        QVERIFY(h->waitForRequests("getRegisterJobByCondition"));
        QVERIFY(qobject_cast<EmptyCell *>(list->tableView()->cellForRow({0, 0})));
        QVERIFY(geo->answer("上海市黄浦区南京东路3号"));
        QVERIFY(geo->answer("上海市黄浦区南京东路1号"));
        h->advance(0);
        QCOMPARE(rowNames(list), (QStringList{"丙", "甲"}));

        // Another day: the old rows go at once; the old reply's last answer is dropped.
        h->service().setReply("getRegisterJobByCondition", ServiceReply::ok({application("4", "丁")}));
        list->dateView()->dayButtonAction(1);
        QVERIFY(h->waitForRequests("getRegisterJobByCondition", 2));
        QCOMPARE(h->service().lastRequest("getRegisterJobByCondition").field("jobdate"), QString("2026-12-13"));
        QCOMPARE(list->selectTime(), QString("2026-12-13"));
        QVERIFY(list->rows().isEmpty());
        QCOMPARE(list->tableView()->numberOfRows(0), 1);
        QVERIFY(geo->answer("上海市黄浦区南京东路2号"));
        QVERIFY(geo->answer("上海市黄浦区南京东路4号"));
        h->advance(0);
        QCOMPARE(rowNames(list), QStringList{"丁"});

        // An empty reply: the single empty row, 160 high, and a tap does nothing.
        h->service().setReply("getRegisterJobByCondition", ServiceReply::ok({}));
        list->getWorkInfoMsg(list->requestDic());
        QVERIFY(h->waitForRequests("getRegisterJobByCondition", 3));
        h->advance(0);
        QCOMPARE(list->tableView()->numberOfRows(0), 1);
        QCOMPARE(list->tableView()->rectForRow({0, 0}).height(), 160.0);
        QVERIFY(tapRow(list->tableView(), {0, 0}));
        list->eventCorresponding(0);
        h->advance(400);
        QCOMPARE(nav->topScreen(), list);

        // A refused fetch leaves everything as it was.
        h->service().setReply("getRegisterJobByCondition", ServiceReply::refused("查询失败"));
        list->getWorkInfoMsg(list->requestDic());
        QVERIFY(h->waitForRequests("getRegisterJobByCondition", 4));
        QCOMPARE(list->tableView()->numberOfRows(0), 1);
        QVERIFY(h->shownHudTexts().isEmpty());
    }

    void rowOpensDetail()
    {
        QJsonObject record = application("7", "戊");
        h->service().setReply("getRegisterJobByCondition", ServiceReply::ok({record}));
        h->service().setReply("getRegisterJobDetail", ServiceReply::ok({record}));
        MyWorkListVC *list = open(6);
        QVERIFY(h->waitForRequests("getRegisterJobByCondition"));
        list->dateView()->dayButtonAction(0);
        QVERIFY(h->waitForRequests("getRegisterJobByCondition", 2));
        QVERIFY(geo->answer("上海市黄浦区南京东路7号"));  // the first fetch's, dropped
        QVERIFY(geo->answer("上海市黄浦区南京东路7号"));
        h->advance(0);
        QCOMPARE(list->rows().size(), 1);
        QVERIFY(tapRow(list->tableView(), {0, 0}));
        h->advance(400);
        auto *detail = qobject_cast<MyWorkDetailVC *>(nav->topScreen());
        QVERIFY(detail);
        QCOMPARE(detail->applyJobid, QString("7"));
        QCOMPARE(detail->Title, QString("爽约"));
        QCOMPARE(detail->juli, QString("相距1.50km"));
        QCOMPARE(detail->timeWork, QString("2026-12-12"));
        QCOMPARE(detail->postStatus, 6);
        QCOMPARE(detail->workid, QString("W7"));
        QCOMPARE(detail->settlementid, QString("S7"));
    }

    void rateButtonOpensRating()
    {
        h->service().setReply("getRegisterJobByCondition", ServiceReply::ok({application("8", "己")}));
        MyWorkListVC *list = open(4);
        QVERIFY(h->waitForRequests("getRegisterJobByCondition"));
        QVERIFY(geo->answer("上海市黄浦区南京东路8号"));
        h->advance(0);
        QVERIFY(clickIn(list->tableView(), "eventBtn0"));
        h->advance(400);
        auto *rating = qobject_cast<EvaluationVC *>(nav->topScreen());
        QVERIFY(rating);
        QCOMPARE(rating->jobCode, QString("J8"));
        QCOMPARE(rating->applyCode, QString("8"));
        // A button of a row that a newer reply removed does nothing.
        nav->popScreen(false);
        h->advance(0);
        h->service().setReply("getRegisterJobByCondition", ServiceReply::ok({}));
        list->getWorkInfoMsg(list->requestDic());
        QVERIFY(h->waitForRequests("getRegisterJobByCondition", 2));
        list->eventCorresponding(0);
        h->advance(400);
        QCOMPARE(nav->topScreen(), list);
    }

    // The header: closing the hint moves the strip up by 50s; expanding the strip
    // grows the header by two columns and collapsing shrinks it back.
    void headerFollowsTheStrip()
    {
        const qreal W = Geometry::screenWidth();
        const qreal s = Geometry::unit();
        h->service().setReply("getRegisterJobByCondition", ServiceReply::ok({}));
        MyWorkListVC *list = open(2);
        QVERIFY(h->waitForRequests("getRegisterJobByCondition"));
        // The expand bar's arrow, a 40-point line, is taller than its bar on this
        // font: the bar and the strip grow by as much, and so does the header,
        // keeping the 10 below the strip.
        const int grown = list->dateView()->height() - qRound(W / 7 + 80 * s);
        QVERIFY(grown > 0);
        const QLabel *arrow = list->findChild<QLabel *>("calendarArrow");
        QVERIFY(arrow && arrow->height() >= QFontMetrics(arrow->font()).height());
        const int start = list->headView()->height();
        QCOMPARE(start, qRound(50 * s) + qRound(W / 7 + 80 * s) + grown + 10);
        QCOMPARE(list->tableView()->tableHeaderView(), list->headView());
        QVERIFY(clickIn(list->headView(), "deleteButton"));
        QCOMPARE(list->headView()->height(), start - qRound(50 * s));
        QCOMPARE(list->dateView()->y(), 0);
        QVERIFY(clickIn(list->headView(), "calendarExpandBar"));
        QCOMPARE(list->headView()->height(), start - qRound(50 * s) + qRound(2 * W / 7));
        QCOMPARE(list->dateView()->height(), qRound(W / 7 + 80 * s) + qRound(2 * W / 7) + grown);
        QCOMPARE(list->dateView()->dayButtons().size(), 15);
        QVERIFY(clickIn(list->headView(), "calendarExpandBar"));
        QCOMPARE(list->headView()->height(), start - qRound(50 * s));
        QCOMPARE(h->requestCount("getRegisterJobByCondition"), 1);
    }
};

QTEST_MAIN(WorkListTest)
#include "test_work_list.moc"
