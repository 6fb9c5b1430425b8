// The followed jobs and companies: both loads and their tab counts, the rows'
// states and distances (with and without the student's position), answers of an
// earlier load, the tabs and the pager, the no-network panel, opening a row.
#include "support/FakeLocation.h"
#include "support/TestSupport.h"

#include "jobdetail/CompanyProfileVC.h"
#include "jobdetail/MSGDetailsVC.h"
#include "jobs/JobDescriptionCell.h"
#include "platform/Button.h"
#include "platform/Geocoder.h"
#include "platform/Geometry.h"
#include "platform/ProgressHud.h"
#include "profile/AttentionEnterpriseCell.h"
#include "profile/MyAttentionVC.h"
#include "util/CJTool.h"
#include "util/UIKongJian.h"
#include "widgets/NoNetworkView.h"

#include <QJsonObject>
#include <QTimer>

namespace {

// A geocoder whose address answers wait until the test lets them go, in any
// order; positions are placed at once (or fail with the rest).
class HeldGeocoder final : public Geocoder
{
public:
    struct Pending
    {
        QString address;
        QPointer<QObject> context;
        Callback done;
    };
    QList<Pending> pending;
    QHash<QString, Placemark> places;
    bool failing = false;

    void geocodeAddress(const QString &address, QObject *context, Callback done) override
    {
        pending.append({address, context, std::move(done)});
    }
    void reverseGeocode(double latitude, double longitude, QObject *context, Callback done) override
    {
        QPointer<QObject> guard(context);
        const bool fail = failing;
        QTimer::singleShot(0, [=]() {
            if (!guard)
                return;
            done(fail ? QList<Placemark>() : QList<Placemark>{Placemark{"", "上海市", "上海市", latitude, longitude}},
                 fail);
        });
    }
    // Answers the address asked for under that index of the pending list.
    void answer(int index)
    {
        Pending p = pending.takeAt(index);
        if (!p.context)
            return;
        if (failing)
            p.done({}, true);
        else if (places.contains(p.address))
            p.done({places.value(p.address)}, false);
        else
            p.done({}, false);
    }
    void answerAll()
    {
        while (!pending.isEmpty())
            answer(0);
    }
};

QJsonObject job(const QString &code, const QString &address, const QString &start = "2026-12-01",
                const QString &end = "2026-12-20")
{
    return QJsonObject{{"jobcode", code},        {"jobname", "岗位" + code}, {"address", address},
                       {"areaname", "黄浦区"},   {"cityname", "上海市"},     {"applystartdate", start},
                       {"applyenddate", end},    {"salary", "120"},          {"salarytype", "2"},
                       {"isApply", "1"}};
}

QJsonObject company(const QString &code, const QJsonValue &name)
{
    return QJsonObject{{"id", "9"}, {"code", code}, {"busfullname", name}, {"buslogo", QJsonValue::Null},
                       {"type", "1"}, {"userid", "77"}};
}

const GeoPosition student{31.2323, 121.4757};  // the student stands here

}  // namespace

class AttentionListsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;
    FakeLocationService *location = nullptr;
    HeldGeocoder *geocoder = nullptr;

    MyAttentionVC *open() { return h->pushOnFreshStack<MyAttentionVC>(); }

    static QStringList codes(const MyAttentionVC *screen)
    {
        QStringList out;
        for (const WorkJianModel &j : screen->dataAry1().rows())
            out << j.jobcode;
        return out;
    }

    // The student located and placed, as the phone reports it.
    void locate()
    {
        location->enabled = true;
        location->position = student;
        location->status = LocationService::Authorization::WhenInUse;
    }

    // A press and moves at window-independent (global) points, delivered to the
    // widget wherever it has moved meanwhile, as a real pointer's would be.
    static void drag(QWidget *w, const QList<QPoint> &globals)
    {
        QTest::mousePress(w, Qt::LeftButton, {}, w->mapFromGlobal(globals.first()));
        for (qsizetype i = 1; i < globals.size(); ++i)
            QTest::mouseMove(w, w->mapFromGlobal(globals.at(i)));
    }
    static void release(QWidget *w, const QPoint &global)
    {
        QTest::mouseRelease(w, Qt::LeftButton, {}, w->mapFromGlobal(global));
    }

    void addPlace(const QString &address, double latitude, double longitude)
    {
        geocoder->places.insert(address, Placemark{address, "上海市", "上海市", latitude, longitude});
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        UIKongJian::saveDataForUesrdefaults("77", "NSUSERID");
        auto fake = std::make_unique<FakeLocationService>();
        fake->enabled = false;
        location = fake.get();
        LocationService::setInstance(std::move(fake));
        auto held = std::make_unique<HeldGeocoder>();
        geocoder = held.get();
        Geocoder::setInstance(std::move(held));
        h->service().setReply("getFocusPosition", ServiceReply::ok());
        h->service().setReply("getFocusBus", ServiceReply::ok());
    }
    void cleanup()
    {
        h.reset();
        LocationService::setInstance(nullptr);
        Geocoder::setInstance(nullptr);
    }

    // Both loads: the requests, the counts as soon as the replies are in, the job
    // rows as their places are found (in answer order), the company rows at once.
    void loadsBothLists()
    {
        locate();
        addPlace("人民广场", 31.2323, 121.4757);
        addPlace("陆家嘴", 31.2397, 121.4998);
        h->service().setReply("getFocusPosition",
                              ServiceReply::ok({job("J1", "人民广场"), job("J2", "陆家嘴"), job("J3", "人民广场")}));
        h->service().setReply("getFocusBus",
                              ServiceReply::ok({company("B01", "沪上优选"), company("B02", QJsonValue::Null)}));
        MyAttentionVC *screen = open();
        QCOMPARE(h->shownHudTexts(), QStringList{"正在加载..."});
        QCOMPARE(screen->positionBtn()->title(), QString("关注职位(0)"));
        QVERIFY(h->waitForRequests("getFocusPosition"));
        QVERIFY(h->waitForRequests("getFocusBus"));
        for (const QString op : {"getFocusPosition", "getFocusBus"}) {
            QCOMPARE(h->service().lastRequest(op).module, QString("userJob"));
            QCOMPARE(h->service().lastRequest(op).fields, (QMap<QString, QString>{{"userid", "77"}}));
        }
        h->advance(0);
        QVERIFY(h->shownHudTexts().isEmpty());
        QVERIFY(h->toasts().isEmpty());
        QCOMPARE(screen->positionBtn()->title(), QString("关注职位(3)"));
        QCOMPARE(screen->tableView1()->numberOfRows(0), 0);  // nothing placed yet
        QCOMPARE(geocoder->pending.size(), 3);
        QCOMPARE(geocoder->pending.at(1).address, QString("陆家嘴"));  // the street address alone

        geocoder->answer(1);  // J2 first
        geocoder->answerAll();
        h->advance(0);
        QCOMPARE(codes(screen), (QStringList{"J2", "J1", "J3"}));
        QCOMPARE(screen->tableView1()->numberOfRows(0), 3);
        QCOMPARE(screen->dataAry1().at(1).xiangJu, QString("相距:0.00km"));
        const double metres = CJTool::distanceByLongitude(121.4998, 31.2397, student.longitude, student.latitude);
        QCOMPARE(screen->dataAry1().at(0).xiangJu, QString::asprintf("相距:%.2fkm", metres / 1000.0));
        auto *row = qobject_cast<JobDescriptionCell *>(screen->tableView1()->cellForRow({0, 0}));
        QVERIFY(row && row->jianModel());
        QCOMPARE(row->distanceLab()->text(), screen->dataAry1().at(0).xiangJu);
        QCOMPARE(screen->tableView1()->rectForRow({0, 0}).height(),
                 JobDescriptionCell::rowHeight(screen->dataAry1().at(0)));

        QCOMPARE(screen->enterpriseBtn()->title(), QString("关注公司(2)"));
        QCOMPARE(screen->tableView2()->numberOfRows(0), 2);
        QCOMPARE(screen->tableView2()->rectForRow({0, 1}).height(), 68.0);
        QCOMPARE(screen->dataAry2().at(0).code, QString("B01"));
        QCOMPARE(screen->dataAry2().at(0).AEPid, QString("9"));
        QCOMPARE(screen->dataAry2().at(1).busfullname, QString());
    }

    // The screen's frames: the two tabs side by side, the pager below them.
    void layout()
    {
        MyAttentionVC *screen = open();
        const qreal W = Geometry::screenWidth();
        // Frames land on whole pixels: within half a point of the design.
        auto near = [](const QRectF &a, const QRectF &b) {
            return qAbs(a.left() - b.left()) <= 0.5 && qAbs(a.top() - b.top()) <= 0.5 && a.size() == b.size();
        };
        // The tabs share the width inside the screen (on whole pixels the designed
        // half-point overhang at the edges would lie outside it).
        QVERIFY(near(Geometry::frame(screen->positionBtn()), QRectF(0, 63.5, W / 2, 44)));
        QVERIFY(near(Geometry::frame(screen->enterpriseBtn()), QRectF(W / 2, 63.5, W / 2, 44)));
        QCOMPARE(Geometry::frame(screen->scrollView()), QRectF(0, 108, W, Geometry::screenHeight() - 108));
        QCOMPARE(Geometry::frame(screen->tableView2()).left(), W);
        QVERIFY(screen->imgLines1()->isVisibleTo(screen));
        QVERIFY(!screen->imgLines2()->isVisibleTo(screen));
        QCOMPARE(screen->positionBtn()->backgroundColor(), QColor(245, 245, 245));
    }

    // Empty lists: a toast for the jobs only; both counts go to 0.
    void emptyLists()
    {
        MyAttentionVC *screen = open();
        QVERIFY(h->waitForRequests("getFocusPosition"));
        QVERIFY(h->waitForRequests("getFocusBus"));
        QCOMPARE(h->toasts(), QStringList{"暂时没有已关注的职位"});
        QCOMPARE(screen->positionBtn()->title(), QString("关注职位(0)"));
        QCOMPARE(screen->enterpriseBtn()->title(), QString("关注公司(0)"));
        QCOMPARE(screen->tableView1()->numberOfRows(0), 0);
        QCOMPARE(screen->tableView2()->numberOfRows(0), 0);
    }

    // The state of a followed job comes from its window alone, never "已报名".
    void rowStates()
    {
        h->service().setReply("getFocusPosition",
                              ServiceReply::ok({job("OVER", "", "2026-12-01", "2026-12-11 18:00"),
                                                job("AHEAD", "", "2026-12-13", "2026-12-20"),
                                                job("OPEN", "", "2026-12-01", "2026-12-20"),
                                                job("SHORT", "", "2026-12-1", "2026-12-11"),
                                                job("BOTH", "", "2026-12-13", "2026-12-11")}));
        MyAttentionVC *screen = open();
        QVERIFY(h->waitForRequests("getFocusPosition"));
        geocoder->answerAll();
        h->advance(0);
        QHash<QString, QString> state;
        for (const WorkJianModel &j : screen->dataAry1().rows())
            state.insert(j.jobcode, j.baoMingState);
        QCOMPARE(state.value("OVER"), QString("报名结束"));
        QCOMPARE(state.value("AHEAD"), QString("未开始"));
        QCOMPARE(state.value("OPEN"), QString("报名中"));
        QCOMPARE(state.value("SHORT"), QString("报名中"));
        QCOMPARE(state.value("BOTH"), QString("未开始"));
    }

    // Without the student's position, or without the job's place, a row tells no
    // distance ("相距0km"), never one measured from latitude 0, longitude 0.
    void distanceWithoutPositionOrPlace_data()
    {
        QTest::addColumn<bool>("located");
        QTest::addColumn<bool>("placedStudent");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("failing");
        QTest::newRow("locating off") << false << false << "人民广场" << false;
        QTest::newRow("position not placed") << true << false << "人民广场" << false;
        QTest::newRow("address not found") << true << true << "火星基地" << false;
        QTest::newRow("empty address") << true << true << "" << false;
        QTest::newRow("geocoder fails") << true << true << "人民广场" << true;
    }
    void distanceWithoutPositionOrPlace()
    {
        QFETCH(bool, located);
        QFETCH(bool, placedStudent);
        QFETCH(QString, address);
        QFETCH(bool, failing);
        addPlace("人民广场", 31.2323, 121.4757);
        if (located)
            locate();
        geocoder->failing = !placedStudent;
        h->service().setReply("getFocusPosition", ServiceReply::ok({job("J1", address)}));
        MyAttentionVC *screen = open();
        QVERIFY(h->waitForRequests("getFocusPosition"));
        h->advance(0);
        QCOMPARE(screen->start().has_value(), located && placedStudent);
        geocoder->failing = failing;
        geocoder->answerAll();
        h->advance(0);
        QCOMPARE(screen->dataAry1().count(), 1);
        QCOMPARE(screen->dataAry1().at(0).xiangJu, QString("相距0km"));
    }

    // The position is read when a job's place comes: one placed later still counts.
    void positionPlacedLaterCounts()
    {
        addPlace("陆家嘴", 31.2397, 121.4998);
        location->enabled = true;
        h->service().setReply("getFocusPosition", ServiceReply::ok({job("J1", "陆家嘴")}));
        MyAttentionVC *screen = open();
        QVERIFY(h->waitForRequests("getFocusPosition"));
        QCOMPARE(location->starts, 1);
        QVERIFY(!screen->start());
        location->position = student;
        location->report(LocationService::Authorization::WhenInUse);
        h->advance(0);
        QVERIFY(screen->start());
        geocoder->answerAll();
        h->advance(0);
        QVERIFY(screen->dataAry1().at(0).xiangJu.startsWith("相距:"));
        QVERIFY(screen->dataAry1().at(0).xiangJu != "相距:0.00km");
    }

    // A refresh replaces the rows; places found for the earlier load are dropped,
    // and so are the rows of a load whose reply has been overtaken.
    void staleAnswersDropped()
    {
        h->service().setReply("getFocusPosition", ServiceReply::ok({job("OLD1", "a"), job("OLD2", "b")}));
        MyAttentionVC *screen = open();
        QVERIFY(h->waitForRequests("getFocusPosition"));
        geocoder->answer(0);  // OLD1 shows
        h->advance(0);
        QCOMPARE(codes(screen), QStringList{"OLD1"});

        h->service().setReply("getFocusPosition", ServiceReply::ok({job("NEW", "c")}));
        screen->tableView1()->beginRefreshing();
        QVERIFY(h->waitForRequests("getFocusPosition", 2));
        QVERIFY(h->shownHudTexts().isEmpty());  // a pull shows no busy display
        QVERIFY(!screen->tableView1()->isRefreshing());
        QCOMPARE(codes(screen), QStringList{});
        geocoder->answerAll();  // OLD2's place comes late
        h->advance(0);
        QCOMPARE(codes(screen), QStringList{"NEW"});

        // A load still under way when a newer one is answered lands nowhere.
        h->service().setReply("getFocusPosition", ServiceReply::never());
        screen->getInfoMsg1MBSHOW(false);
        QVERIFY(h->waitForRequests("getFocusPosition", 3));
        h->service().setReply("getFocusPosition", ServiceReply::ok({job("LATEST", "d")}));
        screen->getInfoMsg1MBSHOW(false);
        QVERIFY(h->waitForRequests("getFocusPosition", 4));
        geocoder->answerAll();
        h->advance(0);
        QCOMPARE(codes(screen), QStringList{"LATEST"});
    }

    // Refused: the jobs show the service's message; the companies show nothing.
    void refused()
    {
        h->service().setReply("getFocusPosition", ServiceReply::refused("暂不可用"));
        h->service().setReply("getFocusBus", ServiceReply::never());
        MyAttentionVC *screen = open();
        QVERIFY(h->waitForRequests("getFocusPosition"));
        h->advance(0);
        QCOMPARE(h->shownHudTexts(), QStringList{"暂不可用"});
        QVERIFY(!screen->noNetView());
        h->advance(2000);

        h->service().setReply("getFocusBus", ServiceReply::refused("忙"));
        screen->tableView2()->beginRefreshing();
        QVERIFY(h->waitForRequests("getFocusBus", 2));
        h->advance(0);
        QVERIFY(!screen->tableView2()->isRefreshing());
        QVERIFY(h->shownHudTexts().isEmpty());
        QVERIFY(h->toasts().isEmpty());
        QCOMPARE(screen->enterpriseBtn()->title(), QString("关注公司(0)"));
    }

    // Unreachable: the panel for the jobs only; its retry loads both again (the busy
    // display for the jobs alone) and goes.
    void noNetworkPanelAndRetry()
    {
        h->service().setReply("getFocusPosition", ServiceReply::raw(500, "down"));
        h->service().setReply("getFocusBus", ServiceReply::raw(500, "down"));
        MyAttentionVC *screen = open();
        QVERIFY(h->waitForRequests("getFocusPosition"));
        QVERIFY(h->waitForRequests("getFocusBus"));
        h->advance(0);
        QVERIFY(screen->noNetView());
        QCOMPARE(screen->findChildren<NoNetworkView *>().size(), 1);
        QCOMPARE(Geometry::frame(screen->noNetView()).top(), 64.0);
        QCOMPARE(screen->noNetView()->label()->text(), QString());  // the client hands over no code

        h->service().setReply("getFocusPosition", ServiceReply::never());
        h->service().setReply("getFocusBus", ServiceReply::never());
        QVERIFY(clickIn(screen, "CHONGSHIBTN"));
        QVERIFY(h->waitForRequests("getFocusPosition", 2));
        QVERIFY(h->waitForRequests("getFocusBus", 2));
        QCOMPARE(h->shownHudTexts(), QStringList{"正在加载..."});
        h->advance(0);
        QVERIFY(!screen->noNetView());
    }

    // Tabs style at once and slide the pager; a sideways drag that comes to rest on
    // a page selects its tab; an upright drag stays with the list.
    void tabsAndSwipes()
    {
        h->service().setReply("getFocusPosition", ServiceReply::ok({job("J1", "")}));
        MyAttentionVC *screen = open();
        QVERIFY(h->waitForRequests("getFocusPosition"));
        geocoder->answerAll();
        h->advance(0);
        const qreal W = Geometry::screenWidth();
        AttentionPager *pager = screen->scrollView();

        QVERIFY(clickIn(screen, "enterpriseBtn"));
        QCOMPARE(screen->enterpriseBtn()->backgroundColor(), QColor(245, 245, 245));
        QVERIFY(screen->imgLines2()->isVisibleTo(screen));
        QCOMPARE(pager->contentOffsetX(), 0.0);
        h->advance(AttentionPager::slideMs);
        QCOMPARE(pager->contentOffsetX(), W);

        QVERIFY(clickIn(screen, "positionBtn"));
        h->advance(AttentionPager::slideMs);
        QCOMPARE(pager->contentOffsetX(), 0.0);
        QVERIFY(screen->imgLines1()->isVisibleTo(screen));

        // A drag across the job list, released past a fifth of the width.
        QWidget *row = screen->tableView1()->cellForRow({0, 0});
        QVERIFY(row);
        const QPoint from = row->mapToGlobal(QPoint(300, 40));
        drag(row, {from, from - QPoint(20, 0), from - QPoint(120, 2)});
        QCOMPARE(pager->contentOffsetX(), 120.0);
        QVERIFY(!screen->imgLines2()->isVisibleTo(screen));  // between the pages: no change
        release(row, from - QPoint(120, 2));
        h->advance(AttentionPager::slideMs + MyAttentionVC::tabStyleMs);
        QCOMPARE(pager->contentOffsetX(), W);
        QVERIFY(screen->imgLines2()->isVisibleTo(screen));
        QCOMPARE(screen->enterpriseBtn()->backgroundColor(), QColor(245, 245, 245));
        QCOMPARE(screen->positionBtn()->backgroundColor(), QColor(Qt::white));
        QCOMPARE(screen->positionBtn()->title(), QString("关注职位(1)"));
        QCOMPARE(screen->navigationController()->topScreen(), screen);  // a drag opens nothing

        // A short drag back springs back to the page it began on.
        QWidget *page2 = screen->tableView2();
        const QPoint at = page2->mapToGlobal(QPoint(100, 100));
        drag(page2, {at, at + QPoint(30, 0), at + QPoint(50, 0)});
        QCOMPARE(pager->contentOffsetX(), W - 50);
        release(page2, at + QPoint(50, 0));
        h->advance(AttentionPager::slideMs + MyAttentionVC::tabStyleMs);
        QCOMPARE(pager->contentOffsetX(), W);
        QVERIFY(screen->imgLines2()->isVisibleTo(screen));

        // An upright drag scrolls the list and leaves the pager alone.
        const QPoint top = page2->mapToGlobal(QPoint(100, 100));
        drag(page2, {top, top + QPoint(0, 30), top + QPoint(40, 60)});
        release(page2, top + QPoint(40, 60));
        h->advance(AttentionPager::slideMs);
        QCOMPARE(pager->contentOffsetX(), W);
    }

    // Opening rows: the detail or profile with the row's values, the row number
    // kept until the back action.
    void openingRows()
    {
        h->service().setReply("getFocusPosition",
                              ServiceReply::ok({job("J1", ""), job("J2", ""), job("J3", "")}));
        h->service().setReply("getFocusBus", ServiceReply::ok({company("B07", "申城会展")}));
        MyAttentionVC *screen = open();
        QVERIFY(h->waitForRequests("getFocusPosition"));
        QVERIFY(h->waitForRequests("getFocusBus"));
        geocoder->answerAll();
        h->advance(0);
        NavigationController *nav = screen->navigationController();

        QWidget *third = screen->tableView1()->cellForRow({0, 2});
        QVERIFY(third);
        QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(50, 30));
        h->advance(400);
        auto *detail = qobject_cast<MSGDetailsVC *>(nav->topScreen());
        QVERIFY(detail);
        QCOMPARE(detail->jobCode(), screen->dataAry1().at(2).jobcode);
        QCOMPARE(detail->distJuli(), QString("相距0km"));
        QCOMPARE(UIKongJian::takeDataForUesrdefaults("MYATTENTION1").toString(), QString("2"));
        nav->popScreen(false);

        screen->didSelectRow(screen->tableView2(), {0, 0});
        h->advance(400);
        auto *profile = qobject_cast<CompanyProfileVC *>(nav->topScreen());
        QVERIFY(profile);
        QCOMPARE(profile->companyName(), QString("申城会展"));
        QCOMPARE(profile->busCode(), QString("B07"));
        QCOMPARE(UIKongJian::takeDataForUesrdefaults("MYATTENTION2").toString(), QString("0"));
        nav->popScreen(false);

        screen->returnBtn();
        QVERIFY(!UIKongJian::takeDataForUesrdefaults("MYATTENTION1").isValid());
        QVERIFY(!UIKongJian::takeDataForUesrdefaults("MYATTENTION2").isValid());
    }
};

QTEST_MAIN(AttentionListsTest)
#include "test_attention_lists.moc"
