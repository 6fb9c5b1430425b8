// The home tab's job list against the scripted service and a geocoder the test
// answers: the query and its pages, filters and sorts, refused and unreachable
// replies, distance answers of superseded queries, the empty list and opening a job.
#include "support/SystemMouse.h"
#include "support/TestSupport.h"

#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include "jobdetail/MSGDetailsVC.h"
#include "jobs/BtnSelect.h"
#include "jobs/CJHomeViewController.h"
#include "jobs/CJNOShopJobTableViewCell.h"
#include "jobs/JobDescriptionCell.h"
#include "jobs/SelectdataView.h"
#include "net/NetworkRequestObj.h"
#include "platform/AlertView.h"
#include "platform/Geocoder.h"
#include "platform/Geometry.h"
#include "platform/GridCell.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHud.h"
#include "util/CJTool.h"
#include "util/UIKongJian.h"
#include "widgets/CalenderView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

Q_DECLARE_METATYPE(ServiceReply)

namespace {

// Answers lookups from a table of places, only when the test releases them (or at
// once when not holding).
class HeldGeocoder final : public Geocoder
{
public:
    bool holding = false;
    QHash<QString, QPair<double, double>> places;  // address -> latitude, longitude

    void geocodeAddress(const QString &address, QObject *context, Callback done) override
    {
        m_pending.append({address, QPointer<QObject>(context), std::move(done)});
        if (!holding)
            release();
    }
    void reverseGeocode(double, double, QObject *, Callback done) override { done({}, true); }
    // Answers every lookup asked so far, in the order asked.
    void release()
    {
        const auto pending = std::exchange(m_pending, {});
        for (const Pending &p : pending) {
            if (!p.context)
                continue;
            QList<Placemark> found;
            for (auto it = places.cbegin(); it != places.cend(); ++it) {
                if (p.address.contains(it.key())) {
                    Placemark m;
                    m.name = it.key();
                    m.latitude = it.value().first;
                    m.longitude = it.value().second;
                    found.append(m);
                }
            }
            p.done(found, false);
        }
    }
    int pendingCount() const { return int(m_pending.size()); }

private:
    struct Pending
    {
        QString address;
        QPointer<QObject> context;
        Callback done;
    };
    QList<Pending> m_pending;
};

// The located position: 人民广场.
constexpr double hereLat = 31.2323;
constexpr double hereLon = 121.4757;

QJsonObject job(const QString &code, const QString &area = "黄浦区", const QString &address = "",
                const QString &name = QString())
{
    return {{"jobcode", code},
            {"jobname", name.isEmpty() ? "岗位" + code : name},
            {"cityname", area.isEmpty() && address.isEmpty() ? "" : "上海市"},
            {"areaname", area},
            {"address", address},
            {"salary", 100},
            {"salarytype", "2"},
            {"settlementtime", "1"},
            {"starNum", "4"},
            {"labelnames", "a"}};
}

// Records with empty places, which enter the list at once.
QJsonArray page(const QString &prefix, int count)
{
    QJsonArray records;
    for (int i = 0; i < count; ++i)
        records.append(job(prefix + QString::number(i), "", ""));
    return records;
}

// A press on the widget at the point, moved by `by` on the screen in ten steps and
// released there.
void drag(QWidget *widget, QPoint at, QPoint by)
{
    const QPoint start = widget->mapToGlobal(at);
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(widget, widget->mapFromGlobal(start + by * i / 10));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFromGlobal(start + by));
}

}  // namespace

class JobsHomeTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;
    HeldGeocoder *geocoder = nullptr;
    QPointer<CJHomeViewController> home;

    ScriptedService &service() { return h->service(); }

    void replyWith(const QJsonArray &records) { service().setReply("getJobByCondition", ServiceReply::ok(records)); }

    // The home tab on a navigation stack, after its first page has arrived.
    void open(const QJsonArray &firstPage = {})
    {
        replyWith(firstPage);
        home = h->pushOnFreshStack<CJHomeViewController>();
        QVERIFY(h->waitForRequests("getJobByCondition", 1));
        settle();
    }

    void settle()
    {
        h->advance(0);
        h->advance(0);
    }

    QStringList rowCodes() const
    {
        QStringList codes;
        for (const WorkJianModel &m : home->shopInfoModals().rows())
            codes << m.jobcode;
        return codes;
    }

    RecordedRequest last() { return service().lastRequest("getJobByCondition"); }
    int sent() { return int(service().requestsFor("getJobByCondition").size()); }

    // Held requests time out, as the client gives them up.
    void giveUpHeldRequests()
    {
        h->advance(NetworkRequestObj::timeoutMs);
        QVERIFY(AppHarness::waitFor([&]() { return !home->isRefreshing(); }));
    }

    void loadMore()
    {
        home->tableView()->triggerLoadMore();
        h->advance(CJHomeViewController::loadMoreDelayMs);
    }

    void openPanel(int tag)
    {
        QTest::mouseClick(home->filterButton(tag), Qt::LeftButton);
        h->advance(CJHomeViewController::panelMs + 50);
    }

    void chooseRow(int row)
    {
        SelectdataView *panel = home->sldView();
        panel->didSelectRow(panel->sltTabView(), {0, row});
        h->advance(300);
    }

    // The top bar's background opacity (0 to 255), read from what it draws (over
    // nothing) where none of its children lies.
    int topBarAlpha() const
    {
        QWidget *bar = home->topView();
        QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        bar->render(&image, {}, {}, QWidget::DrawChildren);
        return qAlpha(image.pixel(image.width() / 2, 8));
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        auto fake = std::make_unique<HeldGeocoder>();
        geocoder = fake.get();
        geocoder->places = {{"南京东路", {31.2383, 121.4786}},
                            {"陆家嘴", {31.2397, 121.4998}},
                            {"徐家汇", {31.195, 121.4375}},
                            {"五角场", {31.2993, 121.5145}}};
        Geocoder::setInstance(std::move(fake));
        CJTool::saveData("NowCity", {{"longitude", QString::number(hereLon, 'f', 4)},
                                     {"latitude", QString::number(hereLat, 'f', 4)}});
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        UIKongJian::saveDataForUesrdefaults("上海市", "NOWCity");
        UIKongJian::saveDataForUesrdefaults("310100", "NOWCityCode");
    }
    void cleanup()
    {
        // Replies finished in this case are deleted before it ends: a running loop
        // takes the deletions that were asked for outside any loop.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
        h.reset();
        Geocoder::setInstance(std::make_unique<TableGeocoder>());
    }

    void firstQueryUsesTheCity_data()
    {
        QTest::addColumn<QString>("storedCity");
        QTest::addColumn<QString>("storedCode");
        QTest::addColumn<QString>("city");
        QTest::newRow("both stored") << "北京市" << "110100" << "110100";
        QTest::newRow("only the name") << "北京市" << "" << "310100";
        QTest::newRow("nothing") << "" << "" << "310100";
    }
    void firstQueryUsesTheCity()
    {
        QFETCH(QString, storedCity);
        QFETCH(QString, storedCode);
        QFETCH(QString, city);
        UIKongJian::removeDataForUesrdefaults("NOWCity");
        UIKongJian::removeDataForUesrdefaults("NOWCityCode");
        // Without both keys the home locates; here it cannot, and "取消" takes the fallback city.
        AlertView::setNextAnswer(0);
        if (!storedCity.isEmpty())
            UIKongJian::saveDataForUesrdefaults(storedCity, "NOWCity");
        if (!storedCode.isEmpty())
            UIKongJian::saveDataForUesrdefaults(storedCode, "NOWCityCode");
        open(page("J", 3));
        const QMap<QString, QString> expected = {
            {"userid", "10001"}, {"city", city}, {"sortType", "1"}, {"indexPage", "1"}};
        QCOMPARE(last().fields, expected);
        QCOMPARE(rowCodes(), QStringList({"J0", "J1", "J2"}));
        QCOMPARE(home->nowCityCode(), city);
    }

    void pagesCountOnlyPagesWithRecords()
    {
        open(page("A", 20));
        replyWith(page("B", 20));
        loadMore();
        QVERIFY(h->waitForRequests("getJobByCondition", 2));
        settle();
        QCOMPARE(last().field("indexPage"), "2");
        QCOMPARE(home->pageNumCJ(), 3);
        QCOMPARE(home->shopInfoModals().count(), 40);
        QVERIFY(!home->tableView()->isLoadingMore());

        replyWith(page("C", 5));
        loadMore();
        QVERIFY(h->waitForRequests("getJobByCondition", 3));
        settle();
        QCOMPARE(last().field("indexPage"), "3");

        replyWith({});  // nothing more: the counter stays
        loadMore();
        QVERIFY(h->waitForRequests("getJobByCondition", 4));
        settle();
        QCOMPARE(last().field("indexPage"), "4");
        loadMore();
        QVERIFY(h->waitForRequests("getJobByCondition", 5));
        settle();
        QCOMPARE(last().field("indexPage"), "4");
        QCOMPARE(home->shopInfoModals().count(), 45);

        // A refresh starts again at page 1; the next page is 2.
        replyWith(page("D", 20));
        home->getHomeJobMBSHOW(false);
        QVERIFY(h->waitForRequests("getJobByCondition", 6));
        settle();
        QCOMPARE(last().field("indexPage"), "1");
        QCOMPARE(home->pageNumCJ(), 2);
        QCOMPARE(rowCodes().first(), "D0");
    }

    void filterChoices_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");  // empty: the key is not sent
        QTest::addColumn<QString>("title");
        QTest::newRow("daily") << 1 << 0 << "settlementtype" << "1" << "日结";
        QTest::newRow("all modes") << 1 << 4 << "settlementtype" << "" << "全部方式";
        QTest::newRow("newest") << 3 << 0 << "sortType" << "1" << "最新发布";
        QTest::newRow("best rated") << 3 << 1 << "sortType" << "2" << "好评优先";
        QTest::newRow("default order") << 3 << 4 << "sortType" << "5" << "默认排序";
    }
    void filterChoices()
    {
        QFETCH(int, tag);
        QFETCH(int, row);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, title);
        open(page("J", 2));
        if (key == "settlementtype") {  // a choice before, to see "全部方式" remove it
            openPanel(1);
            chooseRow(1);
            QVERIFY(h->waitForRequests("getJobByCondition", 2));
            QCOMPARE(last().field("settlementtype"), "2");
        }
        const int before = sent();
        openPanel(tag);
        QCOMPARE(home->sldView()->height(), 220);
        QCOMPARE(home->sldView()->sltTabView()->numberOfRows(0), 5);
        QVERIFY(!home->tableView()->isScrollEnabled());
        QVERIFY(home->filterButton(tag)->isSelect());
        chooseRow(row);
        QVERIFY(h->waitForRequests("getJobByCondition", before + 1));
        settle();
        QCOMPARE(last().fields.value(key), value);
        QCOMPARE(last().fields.contains(key), !value.isEmpty());
        QCOMPARE(last().field("indexPage"), "1");
        QCOMPARE(home->filterButton(tag)->titleName(), title);
        QVERIFY(!home->filterButton(tag)->isSelect());
        QCOMPARE(home->filterView()->height(), 0);
        QVERIFY(home->tableView()->isScrollEnabled());

        // The chosen row is marked the next time the list opens.
        openPanel(tag);
        QCOMPARE(tag == 1 ? home->sldView()->indexSelect1() : home->sldView()->indexSelect3(), row);
    }

    // On a short window over an empty list each panel opens under the bar where it
    // stands, in less room than it needs: the overlay ends at the tab bar and
    // scrolls the panel, so the wheel brings its last choice into view.
    void shortWindowPanelsScroll_data()
    {
        QTest::addColumn<int>("tag");
        QTest::newRow("settlement") << 1;
        QTest::newRow("date") << 2;
        QTest::newRow("sort") << 3;
    }
    void shortWindowPanelsScroll()
    {
        QFETCH(int, tag);
        const int H = 560;
        h->window()->setFixedSize(Geometry::designWidth, H);
        open();
        openPanel(tag);
        QWidget *overlay = home->filterView();
        QCOMPARE(overlay->geometry().bottom() + 1, H - 49);
        auto *area = qobject_cast<QAbstractScrollArea *>(overlay);
        QWidget *view = area ? area->viewport() : overlay;
        SelectdataView *panel = home->sldView();
        QWidget *last = tag == 2 ? panel->calendarView()->findChild<QWidget *>("allDateButton")
                                 : static_cast<QWidget *>(panel->sltTabView()->cellForRow({0, 4}));
        QVERIFY(last && last->isVisibleTo(overlay));
        auto shown = [&]() { return view->rect().contains(QRect(last->mapTo(view, QPoint()), last->size())); };
        QVERIFY(!shown());
        for (int turn = 0; turn < 20 && !shown(); ++turn) {
            const QPointF at(view->width() / 2.0, view->height() / 2.0);
            QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
        }
        QVERIFY(shown());
    }

    // On a short window the date panel also follows a drag that starts on its
    // controls: a day or the next-month button dragged scrolls the panel and picks
    // nothing (the panel stays open); tapped, they act as ever.
    void shortWindowPanelDrags_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("drags");
        QTest::newRow("day: drag") << "day" << true;
        QTest::newRow("day: tap") << "day" << false;
        QTest::newRow("next month: drag") << "next" << true;
        QTest::newRow("next month: tap") << "next" << false;
    }
    void shortWindowPanelDrags()
    {
        QFETCH(QString, target);
        QFETCH(bool, drags);
        h->window()->setFixedSize(Geometry::designWidth, 560);
        open();
        openPanel(2);
        auto *area = qobject_cast<QAbstractScrollArea *>(home->filterView());
        QVERIFY(area);
        QScrollBar *bar = area->verticalScrollBar();
        QVERIFY(bar->maximum() >= 40);
        CalenderView *calendar = home->sldView()->calendarView();
        const QString month = calendar->titleLabel()->text();
        // Today's day, which may be picked.
        const QDate today = CalenderView::getLocalDate().date();
        QWidget *control = target == "day"
            ? static_cast<QWidget *>(calendar->collectionview()->cellForItem(calendar->getWeekOfDayOfMonth() + today.day() - 1))
            : calendar->findChild<QWidget *>("nextButton");
        QVERIFY(control);
        const QPoint center(control->width() / 2, control->height() / 2);
        const QRect inView(control->mapTo(area->viewport(), QPoint()), control->size());
        QVERIFY(area->viewport()->rect().contains(inView));
        // Pressed where the mouse would press: on the deepest widget there.
        QWidget *widget = control->childAt(center) ? control->childAt(center) : control;
        const QPoint at = widget->mapFromGlobal(control->mapToGlobal(center));
        const int before = sent();
        drag(widget, at, QPoint(0, drags ? -100 : 0));
        h->advance(CalenderView::pageTurnMs + CJHomeViewController::panelMs + 50);
        const bool picked = !drags && target == "day";
        if (picked)
            QVERIFY(h->waitForRequests("getJobByCondition", before + 1));
        settle();

        QCOMPARE(bar->value(), drags ? qMin(100, bar->maximum()) : 0);
        QCOMPARE(sent(), before + (picked ? 1 : 0));
        QCOMPARE(home->filterButton(2)->isSelect(), !picked);
        QCOMPARE(calendar->titleLabel()->text() != month, !drags && target == "next");
    }

    // A short list pulled from the empty part below its last row refreshes.
    void pullFromBelowTheRows()
    {
        open(page("A", 1));
        TableView *table = home->tableView();
        QWidget *viewport = table->viewport();
        const QWidget *content = table->findChild<QWidget *>("tableContent");
        QVERIFY(content);
        const QPoint at(viewport->width() / 2, content->geometry().bottom() + 40);
        QVERIFY(at.y() < viewport->height());
        QCOMPARE(viewport->childAt(at), nullptr);
        service().setReply("getJobByCondition", ServiceReply::ok(page("B", 1)));
        drag(viewport, at, QPoint(0, 160));
        QVERIFY(h->waitForRequests("getJobByCondition", 2));
        QCOMPARE(last().field("indexPage"), "1");
        settle();
        QCOMPARE(rowCodes(), QStringList{"B0"});
    }

    void panelsSwitchAndClose()
    {
        open(page("J", 2));
        openPanel(1);
        QCOMPARE(home->sldView()->typeBtntag(), 1);
        openPanel(2);  // another button: the panel switches without closing
        QVERIFY(!home->filterButton(1)->isSelect());
        QVERIFY(home->filterButton(2)->isSelect());
        QCOMPARE(home->sldView()->height(), 314);
        QVERIFY(home->sldView()->calendarView()->isVisibleTo(home->sldView()));
        QVERIFY(!home->sldView()->sltTabView()->isVisibleTo(home->sldView()));
        const int before = sent();
        openPanel(2);  // the open button closes it, sending nothing
        QVERIFY(!home->filterButton(2)->isSelect());
        QCOMPARE(home->filterButton(2)->titleName(), "全部日期");
        QCOMPARE(home->filterView()->height(), 0);
        h->advance(300);
        QCOMPARE(sent(), before);
        QVERIFY(home->tableView()->isScrollEnabled());
    }

    void dateChoice()
    {
        open(page("J", 2));
        openPanel(2);
        CalenderView *calendar = home->sldView()->calendarView();
        // A day: "jobdate" is sent and the panel closes with "MM月dd号".
        int sentBefore = sent();
        for (int i = 0; i < CalenderView::itemCount && sent() == sentBefore; ++i) {
            calendar->didSelectItem(calendar->collectionview(), i);
            h->advance(0);
            QVERIFY(h->waitForAnswers("getJobByCondition"));  // a query sent has arrived
        }
        QVERIFY(h->waitForRequests("getJobByCondition", sentBefore + 1));
        h->advance(300);
        QVERIFY(last().field("jobdate").startsWith("2026-12-"));
        QVERIFY(last().field("jobdate") >= "2026-12-12");
        QVERIFY(home->filterButton(2)->titleName().startsWith("12月"));
        QCOMPARE(home->filterView()->height(), 0);

        openPanel(2);
        sentBefore = sent();
        calendar->alldate();
        QVERIFY(h->waitForRequests("getJobByCondition", sentBefore + 1));
        h->advance(300);
        QVERIFY(!last().fields.contains("jobdate"));
        QCOMPARE(home->filterButton(2)->titleName(), "全部日期");
    }

    // "距离最近" sorts what is loaded, sends nothing and leaves the query without a sort.
    void nearestFirst()
    {
        open({job("far", "杨浦区", "五角场1号"), job("free", "", ""), job("lost", "黄浦区", "无名路"),
              job("near", "黄浦区", "南京东路2号"), job("far2", "杨浦区", "五角场9号"), job("mid", "徐汇区", "徐家汇")});
        QCOMPARE(home->shopInfoModals().count(), 6);
        const int before = sent();
        openPanel(3);
        chooseRow(3);
        h->advance(300);
        QCOMPARE(sent(), before);
        QCOMPARE(rowCodes(), QStringList({"free", "lost", "near", "mid", "far", "far2"}));
        QCOMPARE(home->shopInfoModals().at(0).xiangJu, "地址不限");
        QCOMPARE(home->shopInfoModals().at(1).xiangJu, "相距0km");
        QCOMPARE(home->filterButton(3)->titleName(), "距离最近");

        replyWith(page("P", 2));
        loadMore();
        QVERIFY(h->waitForRequests("getJobByCondition", before + 1));
        settle();
        QVERIFY(!last().fields.contains("sortType"));
        QCOMPARE(rowCodes().mid(6), QStringList({"P0", "P1"}));  // appended unsorted
    }

    void distanceTexts()
    {
        open({job("near", "黄浦区", "南京东路2号")});
        QCOMPARE(home->shopInfoModals().at(0).xiangJu, QString::asprintf("相距%0.2lfkm",
            CJTool::distanceByLongitude(121.4786, 31.2383, hereLon, hereLat) / 1000.0));
    }

    // Answers of a superseded query never land in the new list.
    void staleDistancesDropped()
    {
        geocoder->holding = true;
        open({job("old1", "黄浦区", "南京东路1号"), job("old2", "徐汇区", "徐家汇")});
        QCOMPARE(home->shopInfoModals().count(), 0);
        QCOMPARE(geocoder->pendingCount(), 2);

        replyWith({job("new1", "黄浦区", "陆家嘴")});
        home->getHomeJobMBSHOW(false);
        QVERIFY(h->waitForRequests("getJobByCondition", 2));
        settle();
        geocoder->release();
        settle();
        QCOMPARE(rowCodes(), QStringList({"new1"}));

        // A page asked for before a refresh: its rows are dropped too.
        replyWith({job("more1", "黄浦区", "南京东路3号")});
        loadMore();
        QVERIFY(h->waitForRequests("getJobByCondition", 3));
        settle();
        replyWith({job("fresh", "", "")});
        home->getHomeJobMBSHOW(false);
        QVERIFY(h->waitForRequests("getJobByCondition", 4));
        settle();
        geocoder->release();
        settle();
        QCOMPARE(rowCodes(), QStringList({"fresh"}));
        QCOMPARE(home->pageNumCJ(), 2);
    }

    // A page whose reply arrives after a refresh began is dropped whole.
    void pageReplyAfterRefreshDropped()
    {
        open(page("A", 20));
        replyWith(page("B", 20));
        loadMore();  // sent, not yet answered
        home->getHomeJobMBSHOW(false);
        QVERIFY(h->waitForRequests("getJobByCondition", 3));
        settle();
        QCOMPARE(home->pageNumCJ(), 2);
        QCOMPARE(home->shopInfoModals().count(), 20);
        QVERIFY(!home->tableView()->isLoadingMore());
    }

    void noPageDuringRefresh()
    {
        open(page("A", 20));
        service().setReply("getJobByCondition", ServiceReply::never());
        home->getHomeJobMBSHOW(false);
        QVERIFY(h->waitForRequests("getJobByCondition", 2));
        QVERIFY(home->isRefreshing());
        // The rows are gone from the table as well: it shows the empty row only.
        QCOMPARE(home->tableView()->numberOfRows(1), 1);
        loadMore();
        h->advance(0);
        QCOMPARE(sent(), 2);
        QVERIFY(!home->tableView()->isLoadingMore());
        giveUpHeldRequests();
    }

    void refusedAndUnreachable()
    {
        open(page("A", 3));
        service().setReply("getJobByCondition", ServiceReply::refused("服务繁忙"));
        home->getHomeJobMBSHOW(false);
        QVERIFY(h->waitForRequests("getJobByCondition", 2));
        settle();
        QVERIFY(h->toasts().contains("服务繁忙"));
        QCOMPARE(home->shopInfoModals().count(), 0);
        QVERIFY(!home->tableView()->isRefreshing());

        replyWith(page("B", 3));
        home->getHomeJobMBSHOW(false);
        QVERIFY(h->waitForRequests("getJobByCondition", 3));
        settle();
        service().setReply("getJobByCondition", ServiceReply::refused("没有更多"));
        loadMore();
        QVERIFY(h->waitForRequests("getJobByCondition", 4));
        settle();
        QVERIFY(h->toasts().contains("没有更多"));
        QCOMPARE(home->shopInfoModals().count(), 3);  // as it was
        QVERIFY(!home->tableView()->isLoadingMore());

        service().setReply("getJobByCondition", ServiceReply::raw(500, "down"));
        home->getHomeJobMBSHOW(false);
        QVERIFY(h->waitForRequests("getJobByCondition", 5));
        settle();
        QCOMPARE(home->shopInfoModals().count(), 0);
        QVERIFY(!home->tableView()->isRefreshing());
        QCOMPARE(home->tableView()->numberOfRows(1), 1);
    }

    void emptyRowIsInert()
    {
        open({});
        TableView *table = home->tableView();
        QCOMPARE(table->numberOfRows(1), 1);
        QCOMPARE(table->rectForRow({1, 0}).height(), CJNOShopJobTableViewCell::rowHeight);
        table->scrollToRow({1, 0}, TableView::ScrollPosition::Bottom, false);
        h->advance(0);
        TableViewCell *cell = table->cellForRow({1, 0});
        QVERIFY(qobject_cast<CJNOShopJobTableViewCell *>(cell));
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(20, 20));
        h->advance(600);
        QVERIFY(!h->window()->findChild<MSGDetailsVC *>());
    }

    void tapOpensTheJob()
    {
        open({job("J7", "黄浦区", "南京东路7号"), job("J8", "", "")});
        TableView *table = home->tableView();
        table->scrollToRow({1, 0}, TableView::ScrollPosition::Top, false);
        h->advance(0);
        const int row = rowCodes().indexOf("J7");
        TableViewCell *cell = table->cellForRow({1, row});
        QVERIFY(qobject_cast<JobDescriptionCell *>(cell));
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(200, 20));
        h->advance(600);
        auto *detail = h->window()->findChild<MSGDetailsVC *>();
        QVERIFY(detail);
        QCOMPARE(detail->jobCode(), "J7");
        QCOMPARE(detail->distJuli(), home->shopInfoModals().at(row).xiangJu);
        QVERIFY(detail->distJuli().startsWith("相距"));
        QVERIFY(detail->hidesBottomBarWhenPushed());
    }

    // The top bar follows the list's offset whatever moved it: a filter choice
    // empties the list, which goes back to its top, and the bar clears with it.
    void topBarFollowsAReload()
    {
        open(page("A", 20));
        TableView *table = home->tableView();
        const qreal banner = Geometry::screenWidth() / 2.5;
        table->setContentOffset({0, banner + 200});
        h->advance(0);
        QCOMPARE(topBarAlpha(), 255);
        replyWith(page("B", 2));
        openPanel(1);
        chooseRow(0);
        QVERIFY(h->waitForRequests("getJobByCondition", 2));
        settle();
        QCOMPARE(rowCodes(), QStringList({"B0", "B1"}));
        QCOMPARE(table->contentOffset().y(), 0.0);
        QCOMPARE(topBarAlpha(), 0);  // y / (W / 2.5) at the top
        QVERIFY(home->topView()->isVisible());
    }


    void doubleClickOnTheFilterBar_data()
    {
        QTest::addColumn<QString>("on");  // 周结 in the open panel, or 结算方式 with the list at its top or scrolled
        QTest::addColumn<int>("gap");     // ms between the presses
        QTest::addColumn<int>("presses");
        for (const char *on : {"option", "button", "button at the top"}) {
            for (int gap : {150, 300}) {
                QTest::addRow("%s, %d ms", on, gap) << QString(on) << gap << 2;
                QTest::addRow("%s, %d ms, three presses", on, gap) << QString(on) << gap << 3;
            }
        }
    }
    // A double or triple click on a filter option or button, as the window system
    // sends it, is one intent: the list's jump to its top brings a tile under the
    // pointer, the opening panel an option, and neither takes a later click; a
    // button that stays where it is opens its panel and closes it at each press.
    void doubleClickOnTheFilterBar()
    {
        QFETCH(QString, on);
        QFETCH(int, gap);
        QFETCH(int, presses);
        open(page("A", 20));
        NavigationController *nav = home->navigationController();
        BtnSelect *button = home->filterButton(1);
        SystemMouse mouse(h->window());
        if (on == "button at the top") {
            home->tableView()->scrollToRow({1, 0}, TableView::ScrollPosition::Top, false);
            h->advance(0);
        }
        QPoint spot = button->mapTo(h->window(), button->rect().center());
        if (on == "option") {
            mouse.click(spot, 0);  // the bar goes to the top, the panel opens under it
            h->advance(1000);
            TableViewCell *weekly = home->sldView()->sltTabView()->cellForRow({0, 1});
            spot = weekly->mapTo(h->window(), weekly->rect().center());
        }
        const int before = sent();
        mouse.click(spot, 1000);
        for (int press = 2; press <= presses; ++press) {
            h->advance(gap - SystemMouse::releaseMs);
            mouse.click(spot, gap);
        }
        h->advance(1000);
        if (on == "option")
            QVERIFY(h->waitForRequests("getJobByCondition", before + 1));
        settle();
        QCOMPARE(nav->topScreen(), home.data());
        QCOMPARE(sent(), before + (on == "option" ? 1 : 0));
        const bool panelOpen = on == "button" || (on == "button at the top" && presses % 2 == 1);
        QCOMPARE(button->isSelect(), panelOpen);
        QCOMPARE(button->titleName(), on == "option" ? "周结" : "结算方式");
        if (on == "option")
            QCOMPARE(last().field("settlementtype"), "2");

        // A click of its own does what lies there: the tile opens its list, the
        // option is chosen, the button opens its panel.
        mouse.click(spot, 1000);
        h->advance(1000);
        if (on == "option") {
            QVERIFY(nav->topScreen() != home.data());
        } else if (on == "button") {
            QVERIFY(h->waitForRequests("getJobByCondition", before + 1));
            QCOMPARE(last().field("settlementtype"), "4");
            QCOMPARE(button->titleName(), "完工结算");
        } else {
            QCOMPARE(button->isSelect(), !panelOpen);
        }
    }

    // Pulling the list down hides the top bar and refreshes without the busy display.
    void pullToRefresh()
    {
        open(page("A", 20));
        TableView *table = home->tableView();
        table->setContentOffset(QPointF(0, Geometry::screenWidth() / 5));
        h->advance(0);
        QVERIFY(home->topView()->isVisible());
        service().setReply("getJobByCondition", ServiceReply::never());
        table->beginRefreshing();
        QVERIFY(table->contentOffset().y() < -30);
        QVERIFY(!home->topView()->isVisible());
        QVERIFY(h->waitForRequests("getJobByCondition", 2));
        QCOMPARE(last().field("indexPage"), "1");
        for (ProgressHud *hud : h->huds())
            QVERIFY(hud->isHiding());
        QCOMPARE(table->numberOfRows(1), 1);
        giveUpHeldRequests();
        QVERIFY(!table->isRefreshing());
        QVERIFY(home->topView()->isVisible());
    }
};

QTEST_MAIN(JobsHomeTest)
#include "test_jobs_home.moc"
