// The category lists, the campus and online lists and the job search with its
// history, against the scripted service.
#include "support/TestSupport.h"

#include "jobdetail/MSGDetailsVC.h"
#include "jobs/BtnSelect.h"
#include "jobs/CJHomeViewController.h"
#include "jobs/CJSearchTableView.h"
#include "jobs/CJSearchViewController.h"
#include "jobs/CJSocietyWorkViewController.h"
#include "jobs/CampusandOnlineVC.h"
#include "jobs/SelectdataView.h"
#include "platform/TextField.h"
#include "util/CJTool.h"
#include "util/UIKongJian.h"

#include <QJsonObject>

namespace {

// Builds one job record with the keys the lists read; city, area and address are empty and the
// apply dates and star count are fixed, so rows differ only by code and name.
QJsonObject job(const QString &code, const QString &name)
{
    return QJsonObject{{"jobcode", code}, {"jobname", name}, {"cityname", ""}, {"areaname", ""}, {"address", ""},
                       {"applystartdate", "2026-01-01"}, {"applyenddate", "2027-01-01"}, {"starNum", "4"}};
}

// Returns count rows numbered from first, each coded by its number as text: page(1, 3) gives codes
// "1" to "3", and page(10, 1) gives a single row coded "10", which searchResults uses to tell a
// second search's rows from the first's.
QJsonArray page(int first, int count)
{
    QJsonArray rows;
    for (int i = first; i < first + count; ++i)
        rows.append(job(QString::number(i), QStringLiteral("岗位%1").arg(i)));
    return rows;
}

}  // namespace

// Each test drives real screens against the harness's scripted service, reads what the service
// recorded and advances simulated time instead of sleeping.
class DiscoveryListsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;

    // Opens T on a new navigation stack made the window's root; setUp runs before the push so that
    // a title set there is in place when the screen loads and sends its first query.
    template <typename T>
    T *push(std::function<void(T *)> setUp)
    {
        auto *nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        auto *vc = new T;
        setUp(vc);
        nav->pushScreen(vc, false);
        return vc;
    }

    // The most recent job query the scripted service recorded; the tests first wait for a given
    // request count so that this is the query just sent.
    RecordedRequest lastQuery() const { return h->service().requestsFor("getJobByCondition").last(); }

private slots:
    void initTestCase() { initTestProcess(); }
    // Runs before every test row: a new harness, the stored keyword history deleted and user id
    // "77" stored, so each query carries userid and history counts start from nothing.
    void init()
    {
        h = std::make_unique<AppHarness>();
        CJTool::deleteData("searchHistory");
        UIKongJian::saveDataForUesrdefaults("77", "NSUSERID");
    }
    void cleanup() { h.reset(); }

    // Campus lists are expected to send publisher "1" and online lists "3"; only the online list
    // adds the stored city, and only when one is stored, as the third row shows.
    void campusAndOnlineQueries_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("cityStored");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("campus, city stored") << "校内兼职" << true << QStringList{"indexPage", "publisher", "userid"};
        QTest::newRow("online, city stored") << "在线兼职" << true << QStringList{"city", "indexPage", "publisher", "userid"};
        QTest::newRow("online, no city") << "在线兼职" << false << QStringList{"indexPage", "publisher", "userid"};
    }
    void campusAndOnlineQueries()
    {
        QFETCH(QString, title);
        QFETCH(bool, cityStored);
        QFETCH(QStringList, fields);
        if (cityStored)
            UIKongJian::saveDataForUesrdefaults("330100", "NOWCityCode");
        h->service().setReply("getJobByCondition", ServiceReply::ok(page(1, 3)));
        auto *vc = push<CampusandOnlineVC>([&](CampusandOnlineVC *v) { v->setTxtTitle(title); });
        QVERIFY(h->waitForRequests("getJobByCondition"));
        const RecordedRequest r = lastQuery();
        QCOMPARE(r.fields.keys(), fields);
        QCOMPARE(r.field("publisher"), QString(title == "校内兼职" ? "1" : "3"));
        QCOMPARE(r.field("indexPage"), QString("1"));
        QVERIFY(AppHarness::waitFor([&]() { return vc->rows().count() == 3; }));

        // A tapped job opens its detail; a campus job's company page stays closed.
        h->advance(10);
        // Row 1 is tapped rather than row 0, so the jobcode check proves the detail gets the
        // tapped row's code and not simply the first.
        QTest::mouseClick(vc->tableView()->cellForRow({0, 1}), Qt::LeftButton);
        // A second of simulated time lets the push finish before the visible detail screen is
        // looked up.
        h->advance(1000);
        auto *detail = h->findVisible<MSGDetailsVC>();
        QVERIFY(detail);
        QCOMPARE(detail->jobCode(), vc->rows().at(1).jobcode);
        QCOMPARE(detail->companyAllow(), title == "校内兼职");
    }

    // Pages: "2" after the first page, unchanged after an empty one; a refused next
    // page shows the error display on the campus list and keeps the rows.
    void pagingAndRefusals()
    {
        // A full page of 20 rows moves the page counter from 1 to 2.
        h->service().setReply("getJobByCondition", ServiceReply::ok(page(1, 20)));
        auto *vc = push<CampusandOnlineVC>([](CampusandOnlineVC *v) { v->setTxtTitle("校内兼职"); });
        QVERIFY(h->waitForRequests("getJobByCondition"));
        QVERIFY(AppHarness::waitFor([&]() { return vc->rows().count() == 20; }));
        QCOMPARE(vc->pageNumCJ(), 2);

        // An ok reply with no rows: the query asked for page 2, yet the counter stays at 2, so the
        // next load-more asks for page 2 again.
        h->service().setReply("getJobByCondition", ServiceReply::ok());
        vc->loadMoreData();
        QVERIFY(h->waitForRequests("getJobByCondition", 2));
        QCOMPARE(lastQuery().field("indexPage"), QString("2"));
        QCOMPARE(vc->pageNumCJ(), 2);

        // A refused load-more reports its message in the HUD and raises no toast, and the 20 rows
        // already shown stay.
        h->service().setReply("getJobByCondition", ServiceReply::refused("没有更多"));
        vc->loadMoreData();
        QVERIFY(h->waitForRequests("getJobByCondition", 3));
        QVERIFY(h->hudTexts().contains("没有更多"));
        QVERIFY(h->toasts().isEmpty());
        QCOMPARE(vc->rows().count(), 20);

        // The first page refused: the toast, and the empty row only.
        vc->getAllJobMBSHOW(false);
        // Reloading the first page against the same refusal shows the message as a toast instead,
        // and the table drops to its single empty row.
        QVERIFY(h->waitForRequests("getJobByCondition", 4));
        QCOMPARE(h->toasts(), QStringList{"没有更多"});
        QCOMPARE(vc->tableView()->numberOfRows(0), 1);
    }

    // A first page that fails leaves the list on its first page: the next load-more
    // (or pull) asks for page 1, and only once it has come is the next one page 2.
    void failedFirstPageComesFirst_data()
    {
        // Each of the three screens runs twice, once refused by the service and once unreachable
        // through an HTTP 503 reply, six rows in all.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("unreachable");
        for (const char *screen : {"首页", "公益活动", "校内兼职"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 refused").arg(QString::fromUtf8(screen))))
                << QString::fromUtf8(screen) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 unreachable").arg(QString::fromUtf8(screen))))
                << QString::fromUtf8(screen) << true;
        }
    }
    void failedFirstPageComesFirst()
    {
        QFETCH(QString, screen);
        QFETCH(bool, unreachable);
        // A city name and code are stored before any screen opens, so all three screens start from
        // the same city.
        UIKongJian::saveDataForUesrdefaults("上海市", "NOWCity");
        UIKongJian::saveDataForUesrdefaults("310100", "NOWCityCode");
        h->service().setReply("getJobByCondition",
                              unreachable ? ServiceReply::raw(503, "down") : ServiceReply::refused("服务繁忙"));
        // The home screen and the job lists expose their table, page counter and rows through
        // different types; these three handles let one script drive either kind.
        TableView *table = nullptr;
        std::function<int()> pageNum;
        std::function<int()> rowCount;
        if (screen == "首页") {
            auto *home = h->pushOnFreshStack<CJHomeViewController>();
            table = home->tableView();
            pageNum = [home]() { return home->pageNumCJ(); };
            rowCount = [home]() { return int(home->shopInfoModals().count()); };
        } else {
            JobListVC *list = nullptr;
            if (screen == "校内兼职")
                list = push<CampusandOnlineVC>([&](CampusandOnlineVC *v) { v->setTxtTitle(screen); });
            else
                list = push<CJSocietyWorkViewController>([&](CJSocietyWorkViewController *v) { v->setTopTitle(screen); });
            table = list->tableView();
            pageNum = [list]() { return list->pageNumCJ(); };
            rowCount = [list]() { return int(list->rows().count()); };
        }
        QVERIFY(h->waitForRequests("getJobByCondition"));
        // advance(0) lets the failed reply's queued handling run before the empty row count is
        // checked.
        h->advance(0);
        QCOMPARE(rowCount(), 0);

        // Scrolling the empty list to its end: the first page, appended to nothing.
        h->service().setReply("getJobByCondition", ServiceReply::ok(page(1, 20)));
        // With a full page now scripted, scrolling to the end asks for indexPage 1, not 2, because
        // the failed first page never advanced the counter.
        table->triggerLoadMore();
        h->advance(800);
        QVERIFY(h->waitForRequests("getJobByCondition", 2));
        QCOMPARE(lastQuery().field("indexPage"), QString("1"));
        QVERIFY(AppHarness::waitFor([&]() { return rowCount() == 20; }));
        QCOMPARE(pageNum(), 2);
        // Only after the first page has arrived does a load-more ask for page 2.
        table->triggerLoadMore();
        h->advance(800);
        QVERIFY(h->waitForRequests("getJobByCondition", 3));
        QCOMPARE(lastQuery().field("indexPage"), QString("2"));

        // A pull after a failed pull asks for the first page too.
        h->service().setReply("getJobByCondition", ServiceReply::refused("服务繁忙"));
        // A refused pull, settled with advance(0), so the next pull starts from a failed state
        // rather than a loaded one.
        table->beginRefreshing();
        QVERIFY(h->waitForRequests("getJobByCondition", 4));
        h->advance(0);
        h->service().setReply("getJobByCondition", ServiceReply::ok(page(1, 20)));
        table->beginRefreshing();
        QVERIFY(h->waitForRequests("getJobByCondition", 5));
        QCOMPARE(lastQuery().field("indexPage"), QString("1"));
        QVERIFY(AppHarness::waitFor([&]() { return rowCount() == 20; }));
        QCOMPARE(pageNum(), 2);
    }

    // Welfare lists are expected to send jobtype "2" and social lists "1"; both send sortType "1",
    // and the key list shows no city field here.
    void categoryQueries_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("jobtype");
        QTest::newRow("welfare") << "公益活动" << "2";
        QTest::newRow("social") << "社会兼职" << "1";
    }
    void categoryQueries()
    {
        QFETCH(QString, title);
        QFETCH(QString, jobtype);
        h->service().setReply("getJobByCondition", ServiceReply::ok(page(1, 2)));
        auto *vc = push<CJSocietyWorkViewController>([&](CJSocietyWorkViewController *v) { v->setTopTitle(title); });
        QVERIFY(h->waitForRequests("getJobByCondition"));
        QCOMPARE(lastQuery().fields.keys(), (QStringList{"indexPage", "jobtype", "sortType", "userid"}));
        QCOMPARE(lastQuery().field("jobtype"), jobtype);
        QCOMPARE(lastQuery().field("sortType"), QString("1"));
        // The table starts 112 down the screen; categoryFilters expects the opened filter panel to
        // be 736 - 112 high, filling the rest below that same offset.
        QCOMPARE(vc->tableView()->geometry().top(), 112);
    }

    // The filter panel: "全部方式" drops the settlement, a day is sent and "全部日期"
    // drops it again, "距离最近" sorts without a request.
    void categoryFilters()
    {
        // With a city code stored, the category query carries it as city.
        UIKongJian::saveDataForUesrdefaults("310100", "NOWCityCode");
        h->service().setReply("getJobByCondition", ServiceReply::ok(page(1, 2)));
        auto *vc = push<CJSocietyWorkViewController>([](CJSocietyWorkViewController *v) { v->setTopTitle("社会兼职"); });
        QVERIFY(h->waitForRequests("getJobByCondition"));
        QCOMPARE(lastQuery().field("city"), QString("310100"));

        // Opening filter button 1 drops its panel over the list and stops the list from scrolling
        // beneath it.
        vc->clickSelectChange(vc->filterButton(1));
        h->advance(200);
        QCOMPARE(vc->filterView()->height(), 736 - 112);
        QVERIFY(!vc->tableView()->isScrollEnabled());
        // typeInt takes the filter column, the parameter key, its value and the label: "日结" sends
        // settlementtype "1", closes the panel to height 0 and puts the label on button 1.
        vc->typeInt(1, "settlementtype", "1", "日结");
        QVERIFY(h->waitForRequests("getJobByCondition", 2));
        QCOMPARE(lastQuery().field("settlementtype"), QString("1"));
        h->advance(200);
        QCOMPARE(vc->filterView()->height(), 0);
        QCOMPARE(vc->filterButton(1)->titleName(), QString("日结"));
        // Value "5" labelled "全部方式" removes settlementtype from the query instead of sending it.
        vc->typeInt(1, "settlementtype", "5", "全部方式");
        QVERIFY(h->waitForRequests("getJobByCondition", 3));
        QVERIFY(!lastQuery().fields.contains("settlementtype"));

        // Request 4 follows the yueHao call with the day's label, while for "全部日期" the requestDate
        // call alone is enough to bring request 5 without jobdate.
        vc->requestDate("2026-12-20");
        vc->yueHao("12月20号");
        QVERIFY(h->waitForRequests("getJobByCondition", 4));
        QCOMPARE(lastQuery().field("jobdate"), QString("2026-12-20"));
        vc->requestDate("全部日期");
        QVERIFY(h->waitForRequests("getJobByCondition", 5));
        QVERIFY(!lastQuery().fields.contains("jobdate"));

        QVERIFY(AppHarness::waitFor([&]() { return vc->rows().count() == 2; }));
        // Sorting by distance sends nothing: the count stays at 5, and sortType is absent from the
        // parameters the list keeps.
        vc->typeInt(3, "sortType", "4", "距离最近");
        h->advance(100);
        QCOMPARE(h->requestCount("getJobByCondition"), 5);
        QVERIFY(!vc->jobParam().contains("sortType"));
    }

    // History: each keyword once, newest first; an empty search records and sends
    // nothing; "关闭" empties the field; clearing deletes the file.
    void searchHistory()
    {
        h->service().setReply("getJobByCondition", ServiceReply::ok(page(1, 2)));
        auto *vc = push<CJSearchViewController>([](CJSearchViewController *) {});
        h->advance(200);
        // The history panel opens on entry with no keywords, since init deleted the stored
        // history, and the result table stays hidden until a search.
        QVERIFY(vc->searchTableView());
        QVERIFY(vc->searchTableView()->keyWord().isEmpty());
        QVERIFY(vc->tableView()->isHidden());

        // The repeated "A" is moved to the front instead of being stored twice, so three searches
        // leave the history {"A", "B"}.
        for (const char *key : {"A", "B", "A"}) {
            vc->searchBarTextDidBeginEditing();
            vc->searchBar()->setText(key);
            QVERIFY(clickIn(vc, "searchBtn"));
        }
        QVERIFY(h->waitForRequests("getJobByCondition", 3));
        QCOMPARE(CJSearchTableView::loadHistory(), (QStringList{"A", "B"}));
        // A search closes the history panel and shows the results; the query carries only jobname
        // and userid.
        QVERIFY(!vc->searchTableView());
        QVERIFY(vc->tableView()->isVisible());
        QCOMPARE(lastQuery().fields.keys(), (QStringList{"jobname", "userid"}));

        vc->searchBarTextDidBeginEditing();
        // An empty search bar sends nothing: the count stays at 3.
        vc->searchBar()->setText(QString());
        QVERIFY(clickIn(vc, "searchBtn"));
        h->advance(50);
        QCOMPARE(h->requestCount("getJobByCondition"), 3);

        // Picking a keyword fills the field, moves it first and searches.
        vc->searchBarTextDidBeginEditing();
        QCOMPARE(vc->searchTableView()->keyWord(), (QStringList{"A", "B"}));
        // Row 1 of the history holds "B"; tapping it puts "B" in the bar, searches for it and
        // moves it ahead of "A".
        QTest::mouseClick(vc->searchTableView()->tableView()->cellForRow({0, 1}), Qt::LeftButton);
        QCOMPARE(vc->searchBar()->text(), QString("B"));
        QVERIFY(h->waitForRequests("getJobByCondition", 4));
        QCOMPARE(lastQuery().field("jobname"), QString("B"));
        QCOMPARE(CJSearchTableView::loadHistory(), (QStringList{"B", "A"}));

        vc->searchBarTextDidBeginEditing();
        // The panel's close button empties the bar and closes the panel without a request.
        QVERIFY(clickIn(vc->searchTableView(), "closeBtn"));
        QCOMPARE(vc->searchBar()->text(), QString());
        QVERIFY(!vc->searchTableView());

        vc->searchBarTextDidBeginEditing();
        // The clear button empties the panel and deletes the stored history data, again without a
        // request, so the count stays at 4.
        QVERIFY(clickIn(vc->searchTableView(), "clearBtn"));
        QVERIFY(vc->searchTableView()->keyWord().isEmpty());
        QVERIFY(!CJTool::loadData("searchHistory").has_value());
        QCOMPARE(h->requestCount("getJobByCondition"), 4);
    }

    // A press on the history panel outside its table and buttons leaves the field
    // its focus; a press on the screen outside the panel and controls takes it.
    void pressesAroundThePanel()
    {
        auto *vc = push<CJSearchViewController>([](CJSearchViewController *) {});
        h->advance(200);
        CJSearchTableView *panel = vc->searchTableView();
        QVERIFY(panel);
        QVERIFY(vc->searchBar()->hasFocus());
        // A point centred across the panel and four fifths down it is first checked to hold no
        // child widget, so the press lands on the panel itself.
        const QPoint belowTable(panel->width() / 2, panel->height() * 4 / 5);
        QCOMPARE(panel->childAt(belowTable), nullptr);
        QTest::mouseClick(panel, Qt::LeftButton, {}, belowTable);
        QVERIFY(vc->searchBar()->hasFocus());
        QCOMPARE(vc->searchTableView(), panel);

        // A press 5 in from the right edge near the top of the screen takes the bar's focus yet
        // leaves the same panel open.
        QTest::mouseClick(vc, Qt::LeftButton, {}, QPoint(vc->width() - 5, 10));
        QVERIFY(!vc->searchBar()->hasFocus());
        QCOMPARE(vc->searchTableView(), panel);
    }

    // A second search shows only its own results; no match shows the empty row.
    void searchResults()
    {
        UIKongJian::saveDataForUesrdefaults("310100", "NOWCityCode");
        auto *vc = push<CJSearchViewController>([](CJSearchViewController *) {});
        h->service().setReply("getJobByCondition", ServiceReply::ok(page(1, 3)));
        // saveKeyWordHistory records the keyword and sends its search directly, without going
        // through the search bar.
        vc->saveKeyWordHistory("服务员");
        QVERIFY(h->waitForRequests("getJobByCondition"));
        QCOMPARE(lastQuery().field("city"), QString("310100"));
        QVERIFY(AppHarness::waitFor([&]() { return vc->searchJobs().count() == 3; }));
        // The second reply holds one row coded "10"; a count of 1 and that code show the first
        // search's three rows were replaced, not added to.
        h->service().setReply("getJobByCondition", ServiceReply::ok(page(10, 1)));
        vc->saveKeyWordHistory("快递");
        QVERIFY(h->waitForRequests("getJobByCondition", 2));
        QVERIFY(AppHarness::waitFor([&]() { return vc->searchJobs().count() == 1; }));
        h->advance(50);
        QCOMPARE(vc->searchJobs().at(0).jobcode, QString("10"));
        h->service().setReply("getJobByCondition", ServiceReply::ok());
        vc->saveKeyWordHistory("无此岗位");
        QVERIFY(h->waitForRequests("getJobByCondition", 3));
        h->advance(50);
        QCOMPARE(vc->tableView()->numberOfRows(0), 1);
        // The empty row is 200 high, which tells it apart from a job row.
        QCOMPARE(vc->tableView()->rectForRow({0, 0}).height(), 200.0);
    }
};

QTEST_MAIN(DiscoveryListsTest)
#include "test_discovery_lists.moc"
