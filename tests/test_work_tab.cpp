// The Work tab: the seven states in code order, their counts (shown only from 1),
// the count request each time the tab comes into view, and opening a state's list.
#include "test_work_support.h"

#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/NavigationController.h"
#include "work/CJWorkCell.h"
#include "work/CJWorkViewController.h"
#include "work/MyWorkListVC.h"

#include <QLabel>

// Checks CJWorkViewController at the root of a NavigationController. It covers the seven one-row
// sections with their titles, icons and heights, and the count labels filled from the
// "getRegisterJobNum" reply. It also checks that the count request is repeated whenever the tab
// comes back into view, and the MyWorkListVC pushed for a tapped row. The metatype declaration
// lets QJsonObject serve as a QTest data column. Replies are set before open(), because open shows
// the tab and its first count request goes out during advance(0).
Q_DECLARE_METATYPE(QJsonObject)

class WorkTabTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    // Guarded pointers, nulled when the harness teardown deletes the screens.
    QPointer<NavigationController> nav;
    QPointer<CJWorkViewController> tab;

    // Logs in before the tab exists, so the count request carries userid "10001".
    void open()
    {
        logIn();
        tab = new CJWorkViewController;
        nav = new NavigationController(tab);
        h->window()->setRootScreen(nav);
        h->advance(0);
    }
    // Collects the detail text of each of the seven rows in section order. "?" stands in for a row
    // with no cell, so a missing cell fails the comparison instead of crashing.
    QStringList shownCounts() const
    {
        QStringList out;
        for (int s = 0; s < 7; ++s) {
            auto *cell = qobject_cast<CJWorkCell *>(tab->tableView()->cellForRow({s, 0}));
            out << (cell ? cell->detailTextLabel()->text() : QStringLiteral("?"));
        }
        return out;
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup() { h.reset(); }

    void statesInCodeOrder()
    {
        // A reply with one empty object leaves every count missing.
        h->service().setReply("getRegisterJobNum", ServiceReply::ok({QJsonObject()}));
        open();
        const QStringList titles{"待录用", "待签到", "待结算", "待评价", "未录用", "爽约", "已评价"};
        const QStringList icons{"dailuyong", "daiqiandao", "daijiesuan", "daipingjia", "weiluyong", "shuangyue", "yipingjia"};
        TableView *table = tab->tableView();
        QCOMPARE(table->numberOfSections(), 7);
        for (int s = 0; s < 7; ++s) {
            QCOMPARE(table->numberOfRows(s), 1);
            auto *cell = qobject_cast<CJWorkCell *>(table->cellForRow({s, 0}));
            QVERIFY(cell);
            QCOMPARE(cell->titleLabel()->text(), titles[s]);
            QVERIFY(!cell->iconView()->image().isNull());
            QCOMPARE(cell->iconView()->image(), Images::named(icons[s]));
            QCOMPARE(table->rectForRow({s, 0}).height(), 54.0);
        }
        // The footers after states 2, 4 and 6 make the groups 1-2, 3-4, 5-6 and 7.
        QCOMPARE(table->rectForSection(1).height(), 64.0);
        // Rows are 54 high, so sections 1 and 5 measuring 64 carry a 10-high footer, while
        // sections 2 and 6 have none.
        QCOMPARE(table->rectForSection(2).height(), 54.0);
        QCOMPARE(table->rectForSection(5).height(), 64.0);
        QCOMPARE(table->rectForSection(6).height(), 54.0);
        // The title shown by the navigation bar, not by the tab's table.
        QCOMPARE(h->findVisible<QLabel>("titleLabel")->text(), QString("我的工作"));
    }

    void counts_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QStringList>("shown");
        // Integers and numeric strings are both shown. A count of 0 shows nothing.
        QTest::newRow("numbers and texts")
            << QJsonObject{{"dlyNum", 3}, {"dqdNum", "1"}, {"djsNum", 0}, {"dpjNum", "12"}, {"wlyNum", 1},
                           {"syNum", "2"}, {"ypjNum", 40}}
            << QStringList{"3", "1", "", "12", "1", "2", "40"};
        // Anything that is not a positive number shows nothing, including wlyNum, which is absent
        // from this record.
        QTest::newRow("zero, negative, empty, not a number, missing, null")
            << QJsonObject{{"dlyNum", "0"}, {"dqdNum", -2}, {"djsNum", ""}, {"dpjNum", "abc"}, {"syNum", QJsonValue()},
                           {"ypjNum", "5"}}
            << QStringList{"", "", "", "", "", "", "5"};
    }
    void counts()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QStringList, shown);
        h->service().setReply("getRegisterJobNum", ServiceReply::ok({record}));
        open();
        QVERIFY(h->waitForRequests("getRegisterJobNum"));
        QCOMPARE(shownCounts(), shown);
        const RecordedRequest r = h->service().lastRequest("getRegisterJobNum");
        QCOMPARE(r.path, QString("/student/userJob.h8"));
        QCOMPARE(r.fields, (QMap<QString, QString>{{"userid", "10001"}}));
        // Counting runs without a busy HUD.
        QVERIFY(h->huds().isEmpty());  // no busy display
    }

    // Before the first reply nothing is counted; an empty reply and a refusal keep
    // the counts; every appearance asks again.
    void countsKeptAndAskedAgain()
    {
        // While no reply arrives, every row shows an empty string, never a zero.
        h->service().setReply("getRegisterJobNum", ServiceReply::never());
        open();
        QCOMPARE(shownCounts(), QStringList(7, QString()));
        h->service().setReply("getRegisterJobNum", ServiceReply::ok({QJsonObject{{"dlyNum", 2}}}));
        // setJobNumData sends the count request again directly, without the tab reappearing.
        tab->setJobNumData();
        QVERIFY(h->waitForRequests("getRegisterJobNum", 2));
        QCOMPARE(shownCounts().first(), QString("2"));

        // An empty list in the reply leaves the shown counts as they were.
        h->service().setReply("getRegisterJobNum", ServiceReply::ok({}));
        tab->setJobNumData();
        QVERIFY(h->waitForRequests("getRegisterJobNum", 3));
        QCOMPARE(shownCounts().first(), QString("2"));

        // A refusal shows the service's message as a toast and still keeps the old counts.
        h->service().setReply("getRegisterJobNum", ServiceReply::refused("统计失败"));
        tab->setJobNumData();
        QVERIFY(h->waitForRequests("getRegisterJobNum", 4));
        QCOMPARE(shownCounts().first(), QString("2"));
        QVERIFY(h->toasts().contains("统计失败"));

        // Opening a state's list and coming back asks again.
        h->service().setReply("getRegisterJobByCondition", ServiceReply::ok({}));
        // Pushing the list does not ask again (the count stays at 4). Returning from it with the
        // back button triggers the fifth request, and its count of 1 replaces the 2.
        h->service().setReply("getRegisterJobNum", ServiceReply::ok({QJsonObject{{"dlyNum", 1}}}));
        QVERIFY(tapRow(tab->tableView(), {0, 0}));
        h->advance(400);
        QVERIFY(qobject_cast<MyWorkListVC *>(nav->topScreen()));
        QCOMPARE(h->requestCount("getRegisterJobNum"), 4);
        QVERIFY(clickIn(nav->topScreen(), "backButton"));
        h->advance(400);
        QVERIFY(h->waitForRequests("getRegisterJobNum", 5));
        QCOMPARE(shownCounts().first(), QString("1"));
    }

    void rowOpensItsState_data()
    {
        QTest::addColumn<int>("section");
        // Rows are named "row 1" to "row 7", matching the state codes.
        for (int s = 0; s < 7; ++s)
            QTest::addRow("row %d", s + 1) << s;
    }
    void rowOpensItsState()
    {
        QFETCH(int, section);
        h->service().setReply("getRegisterJobNum", ServiceReply::ok({}));
        h->service().setReply("getRegisterJobByCondition", ServiceReply::ok({}));
        open();
        // Scrolling first makes sure the row has a cell, which tapRow needs.
        tab->tableView()->scrollToRow({section, 0}, TableView::ScrollPosition::Top, false);
        QVERIFY(tapRow(tab->tableView(), {section, 0}));
        h->advance(400);
        auto *list = qobject_cast<MyWorkListVC *>(nav->topScreen());
        QVERIFY(list);
        QCOMPARE(list->workType, section + 1);
        QVERIFY(list->hidesBottomBarWhenPushed());
        QVERIFY(h->waitForRequests("getRegisterJobByCondition"));
        QCOMPARE(h->service().lastRequest("getRegisterJobByCondition").field("postStatus"), QString::number(section + 1));
    }
};

QTEST_MAIN(WorkTabTest)
#include "test_work_tab.moc"
