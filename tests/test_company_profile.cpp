// The company page: loading its record, the figures, introduction and pictures,
// following and unfollowing, and the figures' handler.
#include "test_company_support.h"

#include "jobdetail/CompanyProfileVC.h"
#include "jobdetail/CumulativeHiringJobsVC.h"
#include "jobdetail/CumulativePeopleNumVC.h"
#include "jobdetail/HistoricalEvaluationVC.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/ProgressHud.h"
#include "widgets/ClickChangeBig.h"

#include <QJsonObject>

Q_DECLARE_METATYPE(ServiceReply)

namespace {

// The default record lists three picture addresses separated by commas. zpgw is a number, zprs a
// string and hdpj null, so the figures meet each kind of value.
QJsonObject company(const QString &busimg = "http://127.0.0.1:1/a.png,http://127.0.0.1:1/b.png,http://127.0.0.1:1/c.png")
{
    return QJsonObject{{"buscode", "B1001"}, {"busfullname", "汇远会展"}, {"zpgw", 12}, {"zprs", "0"},
                       {"hdpj", QJsonValue::Null}, {"isFocus", "0"}, {"buscontent", "专注于展会现场服务。"},
                       {"busimg", busimg}};
}

}  // namespace

class CompanyProfileTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;

    CompanyProfileVC *open(const QString &code = "B1001", const QString &name = "汇远会展服务有限公司")
    {
        return pushSetUp<CompanyProfileVC>(*h, [&](CompanyProfileVC *page) {
            page->setCompanyName(name);
            page->setBusCode(code);
        });
    }

    // Scripts the record, opens the page and waits for the query. It returns nullptr on timeout,
    // which callers catch with QVERIFY.
    CompanyProfileVC *openLoaded(const QJsonObject &record = company())
    {
        h->service().setReply("getBusInfoByBuscode", ServiceReply::ok({record}));
        CompanyProfileVC *page = open();
        if (!h->waitForRequests("getBusInfoByBuscode"))
            return nullptr;
        h->advance(2000);  // displays gone
        return page;
    }

    // The button's background image in its normal state.
    static QImage backgroundOf(Button *b) { return b->backgroundImage(Button::Normal); }

private slots:
    void initTestCase() { initTestProcess(); }
    // Uses a logged-in harness, so the user id "10001" goes out with the page's requests.
    void init() { h = loggedInHarness(); }
    void cleanup() { h.reset(); }

    // ---- loading ----

    void loadOutcomes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<ServiceReply>("reply");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("table");
        QTest::newRow("no code") << "" << ServiceReply::ok({company()}) << "没有相关信息!" << false;
        QTest::newRow("no record") << "B1001" << ServiceReply::ok({}) << "无公司数据!" << false;
        // A refused load shows a fixed notice, not the server's message.
        QTest::newRow("refused") << "B1001" << ServiceReply::refused("服务器忙") << "获取失败!" << false;
        QTest::newRow("record") << "B1001" << ServiceReply::ok({company()}) << "" << true;
    }
    void loadOutcomes()
    {
        QFETCH(QString, code);
        QFETCH(ServiceReply, reply);
        QFETCH(QString, notice);
        QFETCH(bool, table);
        h->service().setReply("getBusInfoByBuscode", reply);
        CompanyProfileVC *page = open(code);
        if (code.isEmpty()) {
            h->advance(50);
            QCOMPARE(h->requestCount("getBusInfoByBuscode"), 0);
        } else {
            QCOMPARE(h->shownHudTexts(), QStringList{"公司简介..."});
            QVERIFY(h->waitForRequests("getBusInfoByBuscode"));
            const RecordedRequest r = h->service().lastRequest("getBusInfoByBuscode");
            QCOMPARE(r.module, QString("job"));
            QCOMPARE(r.fields, (QMap<QString, QString>{{"buscode", code}, {"userid", "10001"}}));
        }
        QCOMPARE(h->shownHudTexts(), notice.isEmpty() ? QStringList() : QStringList{notice});
        // The table and the model exist only once a record has loaded.
        QCOMPARE(page->tableView() != nullptr, table);
        QCOMPARE(page->cmModel().has_value(), table);
    }

    void titleAndFollowState_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("isFocus");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("following");
        QTest::newRow("following") << "汇远会展服务有限公司" << "1" << "汇远会展服务有限公司" << true;
        QTest::newRow("not following") << "<b>汇远</b>" << "0" << "<b>汇远</b>" << false;
        // An empty name falls back to a default title, and an empty follow flag counts as not
        // following.
        QTest::newRow("no name, empty flag") << "" << "" << "公司名" << false;
    }
    void titleAndFollowState()
    {
        QFETCH(QString, name);
        QFETCH(QString, isFocus);
        QFETCH(QString, title);
        QFETCH(bool, following);
        QJsonObject record = company();
        record["isFocus"] = isFocus;
        h->service().setReply("getBusInfoByBuscode", ServiceReply::ok({record}));
        CompanyProfileVC *page = open("B1001", name);
        // Before the answer, the follow button always starts unselected with the unfollowed image.
        QVERIFY(!page->guanZhuCompanyBtn()->isSelected());
        QCOMPARE(backgroundOf(page->guanZhuCompanyBtn()), Images::named("foucsn"));
        auto *titleLabel = page->findChild<QLabel *>("titleLabel");
        QCOMPARE(titleLabel->text(), title);
        QCOMPARE(titleLabel->textFormat(), Qt::PlainText);
        // The follow button sits 36 points from the right edge of the 414-wide window.
        QCOMPARE(Geometry::frame(page->guanZhuCompanyBtn()), QRectF(414 - 36, 31, 26, 22));
        QVERIFY(h->waitForRequests("getBusInfoByBuscode"));
        QCOMPARE(page->guanZhuCompanyBtn()->isSelected(), following);
        QCOMPARE(backgroundOf(page->guanZhuCompanyBtn()), Images::named(following ? "foucsh" : "foucsn"));
    }

    // ---- what the page shows ----

    void figureTexts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << "0" << "0";
        QTest::newRow("empty") << "" << "0";
        // Empty and negative figures both show as 0.
        QTest::newRow("negative") << "-3" << "0";
        QTest::newRow("twelve") << "12" << "12";
    }
    void figureTexts()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QCOMPARE(CompanyProfileVC::figureText(value), shown);
    }

    void showsFiguresTextAndPictures()
    {
        CompanyProfileVC *page = openLoaded();
        QVERIFY(page);
        TableView *table = page->tableView();
        // The table fills the 736-tall window from 64 down.
        QCOMPARE(Geometry::frame(table), QRectF(0, 64, 414, 736 - 64));
        QCOMPARE(table->numberOfSections(), 3);
        // zpgw 12 shows as is, zprs "0" as 0, and the null hdpj as 0.
        const QStringList values{"12", "0", "0"};
        for (int i = 0; i < 3; ++i) {
            // The figure labels are named with tags 100 to 102, the same tags that click() takes
            // below.
            auto *value = page->findChild<QLabel *>(QStringLiteral("figureValue%1").arg(100 + i));
            QVERIFY(value);
            QCOMPARE(value->text(), values[i]);
        }
        auto *intro = page->findChild<QLabel *>("jianJieMsg");
        QVERIFY(intro);
        QCOMPARE(intro->text(), QString("专注于展会现场服务。"));
        QCOMPARE(intro->textFormat(), Qt::PlainText);

        // S is the content width: 414 minus 26 points of margins.
        const qreal S = 414 - 26;
        // Three pictures take two rows of height S/2.5: 70 + 2 * 388 / 2.5 = 380.4.
        QCOMPARE(table->rectForRow({2, 0}).height(), 70 + 2 * S / 2.5);
        QCOMPARE(table->rectForRow({0, 0}).height(), 60.0);
        table->scrollToRow({2, 0}, TableView::ScrollPosition::Bottom, false);
        h->advance(50);
        // Tiles go two to a row, each S/2 wide and S/2.5 tall, with 6-point gaps from (10, 36).
        // The second tile starts at x = 10 + 194 + 6 = 210, and the third drops by 155.2 + 6.
        const QRectF expected[] = {{10, 36, S / 2, S / 2.5}, {10 + S / 2 + 6, 36, S / 2, S / 2.5},
                                   {10, S / 2.5 + 6 + 36, S / 2, S / 2.5}};
        for (int i = 0; i < 3; ++i) {
            auto *tile = page->findChild<ImageView *>(QStringLiteral("busimg%1").arg(10000 + i));
            QVERIFY(tile);
            QCOMPARE(Geometry::frame(tile).toRect(), expected[i].toRect());
            QCOMPARE(tile->image(), Images::named("upimg"));  // the pictures cannot be reached
        }
        // Only as many tiles as pictures are built.
        QVERIFY(!page->findChild<ImageView *>("busimg10003"));
    }

    // Rows scrolled away and back get their cells again, pictures and all, and
    // no new ones; another record rebuilds what they show.
    void cellsAreReused()
    {
        // Eight pictures make the picture row tall enough to push the figures section off screen.
        QStringList eight;
        for (int i = 0; i < 8; ++i)
            eight << QStringLiteral("http://127.0.0.1:1/%1.png").arg(i);
        CompanyProfileVC *page = openLoaded(company(eight.join(',')));
        QVERIFY(page);
        TableView *table = page->tableView();
        // Counts every cell under the table, whether it is visible or waiting for reuse.
        const auto cells = [table]() { return table->findChildren<TableViewCell *>().size(); };
        table->scrollToRow({2, 0}, TableView::ScrollPosition::Bottom, false);
        h->advance(50);
        QVERIFY(!table->cellForRow({0, 0}));  // the figures scrolled away
        const QPointer<ImageView> tile = page->findChild<ImageView *>("busimg10000");
        QVERIFY(tile);
        const int built = cells();
        // At most one cell per section is built.
        QVERIFY(built <= 3);
        for (int i = 0; i < 5; ++i) {
            table->scrollToRow({0, 0}, TableView::ScrollPosition::Top, false);
            h->advance(50);
            table->scrollToRow({2, 0}, TableView::ScrollPosition::Bottom, false);
            h->advance(50);
        }
        QCOMPARE(cells(), built);
        // The tile is the same object as before, not a rebuilt one.
        QCOMPARE(page->findChildren<ImageView *>("busimg10000"), QList<ImageView *>{tile.data()});
        QCOMPARE(page->findChildren<QLabel *>("figureValue100").size(), 1);

        QJsonObject other = company("http://127.0.0.1:1/x.png");
        other.insert("buscontent", "另一段简介。");
        other.insert("zpgw", 3);
        h->service().setReply("getBusInfoByBuscode", ServiceReply::ok({other}));
        // Reloads the same page in place with a different record.
        page->getInfoMsg();
        QVERIFY(h->waitForRequests("getBusInfoByBuscode", 2));
        table->scrollToRow({0, 0}, TableView::ScrollPosition::Top, false);
        h->advance(50);
        QCOMPARE(page->findChild<QLabel *>("jianJieMsg")->text(), QString("另一段简介。"));
        // Rebuilding the figures leaves one label per tag, with no duplicates.
        QCOMPARE(page->findChildren<QLabel *>("figureValue100").size(), 1);
        QCOMPARE(page->findChild<QLabel *>("figureValue100")->text(), QString("3"));
        // The QPointer becomes null because the old tile was deleted.
        QVERIFY(!tile);  // the old pictures went with the old record
        QCOMPARE(cells(), built);
    }

    void pictureRowHeights_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("rows");
        QTest::newRow("one") << 1 << 1.0;
        QTest::newRow("two") << 2 << 1.0;
        QTest::newRow("three") << 3 << 2.0;
        QTest::newRow("four") << 4 << 2.0;
    }
    void pictureRowHeights()
    {
        QFETCH(int, n);
        QFETCH(double, rows);
        const qreal S = 375 - 26;
        // The row count is n halved, rounded up. At width 375, S = 349, so three pictures give 70
        // + 2 * 139.6 = 349.2.
        QCOMPARE(CompanyProfileVC::picturesRowHeight(n, 375), 70 + rows * S / 2.5);
    }

    // An empty picture list still gives one tile, the placeholder, and it enlarges.
    void emptyPicturesShowOnePlaceholder()
    {
        CompanyProfileVC *page = openLoaded(company(""));
        QVERIFY(page);
        TableView *table = page->tableView();
        // An empty list still counts as one row of pictures.
        QCOMPARE(table->rectForRow({2, 0}).height(), 70 + (414 - 26) / 2.5);
        table->scrollToRow({2, 0}, TableView::ScrollPosition::Bottom, false);
        h->advance(50);
        auto *tile = page->findChild<ImageView *>("busimg10000");
        QVERIFY(tile);
        QCOMPARE(tile->image(), Images::named("upimg"));
        QVERIFY(!page->findChild<ImageView *>("busimg10001"));
        QTest::mouseClick(tile, Qt::LeftButton);
        QVERIFY(ClickChangeBig::overlay());
        // Clicking the placeholder opens the enlarged overlay with the same image.
        QCOMPARE(ClickChangeBig::overlay()->image(), Images::named("upimg"));
    }

    // ---- following ----

    void followAndUnfollow()
    {
        CompanyProfileVC *page = openLoaded();
        QVERIFY(page);
        // Both replies are scripted up front because the one button toggles between the two
        // operations.
        h->service().setReply("focusPosition", ServiceReply::ok({}));
        h->service().setReply("deleteFocusPosition", ServiceReply::ok({}));
        QVERIFY(clickIn(page, "guanZhuCompanyBtn"));
        QCOMPARE(h->shownHudTexts(), QStringList{"正在关注..."});
        QVERIFY(h->waitForRequests("focusPosition"));
        // type "1" plus the company's business code. Unfollowing sends the same fields.
        const QMap<QString, QString> params{{"userid", "10001"}, {"type", "1"}, {"code", "B1001"}};
        QCOMPARE(h->service().lastRequest("focusPosition").fields, params);
        QCOMPARE(h->service().lastRequest("focusPosition").module, QString("userJob"));
        QCOMPARE(h->shownHudTexts(), QStringList{"关注成功"});
        QVERIFY(page->guanZhuCompanyBtn()->isSelected());
        QCOMPARE(backgroundOf(page->guanZhuCompanyBtn()), Images::named("foucsh"));
        h->advance(2000);

        QVERIFY(clickIn(page, "guanZhuCompanyBtn"));
        QCOMPARE(h->shownHudTexts(), QStringList{"取消关注..."});
        QVERIFY(h->waitForRequests("deleteFocusPosition"));
        QCOMPARE(h->service().lastRequest("deleteFocusPosition").fields, params);
        QCOMPARE(h->shownHudTexts(), QStringList{"取消关注成功"});
        QVERIFY(!page->guanZhuCompanyBtn()->isSelected());
        QCOMPARE(backgroundOf(page->guanZhuCompanyBtn()), Images::named("foucsn"));
        // Following and unfollowing change the button state locally, without loading the record
        // again.
        QCOMPARE(h->requestCount("getBusInfoByBuscode"), 1);  // no reload
    }

    void refusedFollowKeepsState_data()
    {
        QTest::addColumn<QString>("isFocus");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("notice");
        // A refused follow shows a fixed notice, while a refused unfollow shows the server's own
        // message.
        QTest::newRow("follow") << "0" << "focusPosition" << "关注失败!";
        QTest::newRow("unfollow") << "1" << "deleteFocusPosition" << "已取消过了";
    }
    void refusedFollowKeepsState()
    {
        QFETCH(QString, isFocus);
        QFETCH(QString, operation);
        QFETCH(QString, notice);
        QJsonObject record = company();
        record["isFocus"] = isFocus;
        CompanyProfileVC *page = openLoaded(record);
        QVERIFY(page);
        h->service().setReply(operation, ServiceReply::refused("已取消过了"));
        QVERIFY(clickIn(page, "guanZhuCompanyBtn"));
        QVERIFY(h->waitForRequests(operation));
        QCOMPARE(h->shownHudTexts(), QStringList{notice});
        // A refusal leaves the selection as the record set it.
        QCOMPARE(page->guanZhuCompanyBtn()->isSelected(), isFocus == "1");
    }

    // Without a loaded record there is no company to follow.
    void followWithoutRecordSendsNothing()
    {
        // The load is never answered, so no record exists when the button is tapped.
        h->service().setReply("getBusInfoByBuscode", ServiceReply::never());
        CompanyProfileVC *page = open();
        QVERIFY(clickIn(page, "guanZhuCompanyBtn"));
        h->advance(50);
        CompanyProfileVC *other = nullptr;
        Q_UNUSED(other);
        QCOMPARE(h->requestCount("focusPosition"), 0);
        QVERIFY(!page->guanZhuCompanyBtn()->isSelected());
    }

    // ---- the figures' handler ----

    void figuresHandler()
    {
        QJsonObject record = company();
        // The figures are given as strings here, unlike the numeric zpgw in company().
        record["zpgw"] = "5";
        record["zprs"] = "0";
        record["hdpj"] = "3";
        CompanyProfileVC *page = openLoaded(record);
        QVERIFY(page);
        NavigationController *nav = page->navigationController();

        // Tag 101 is the hired count. With zero it shows a toast and stays on the page.
        page->click(101);
        QCOMPARE(h->toasts(), QStringList{"暂时没有已招人数!"});
        QCOMPARE(nav->topScreen(), page);
        // Tag 103 pushes nothing.
        page->click(103);
        QCOMPARE(nav->topScreen(), page);

        page->click(100);
        auto *jobs = qobject_cast<CumulativeHiringJobsVC *>(nav->topScreen());
        QVERIFY(jobs);
        QCOMPARE(jobs->busCode(), QString("B1001"));
        // The jobs screen gets the company's business code, and zpgw ("5") becomes its total head
        // count.
        QCOMPARE(jobs->allNumPeople(), QString("5"));
        // Pops without animation so the next click pushes straight onto the profile page.
        nav->popScreen(false);

        page->click(102);
        auto *evaluations = qobject_cast<HistoricalEvaluationVC *>(nav->topScreen());
        QVERIFY(evaluations);
        // Tag 102 opens the evaluations with typeForm 1.
        QCOMPARE(evaluations->typeForm(), 1);
    }
};

QTEST_MAIN(CompanyProfileTest)
#include "test_company_profile.moc"
