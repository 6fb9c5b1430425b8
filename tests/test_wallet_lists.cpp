// The transactions with their search, the referral screen with its QR picture
// and the invitation record, and the three screens that nothing opens.
#include "support/TestSupport.h"
#include "test_me_support.h"

#include "jobdetail/ShareViewController.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/PhotoAlbum.h"
#include "platform/ProgressHud.h"
#include "util/UIKongJian.h"
#include "wallet/IntegralSubsidiaryCell.h"
#include "wallet/IntegralSubsidiaryVC.h"
#include "wallet/InvitationRecord.h"
#include "wallet/SGPopView.h"
#include "wallet/ShareErWeiMaVC.h"
#include "wallet/ShareRecord.h"
#include "wallet/TransactionDetails.h"
#include "wallet/WithdeawalDetailVC.h"
#include "widgets/CJDatewPickerViewController.h"
#include "widgets/ZhiFuHaoSelectVC.h"

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

#include <algorithm>

// Registers QJsonObject with Qt's meta-type system so it can serve as a QTest data column fetched
// with QFETCH.
Q_DECLARE_METATYPE(QJsonObject)

namespace {
// The user every test acts as; request fields and stored keys are checked against it.
const QString userId = QStringLiteral("10001");

// Builds a trade record with a fixed amount and time. An undefined state leaves "tradestate" out
// entirely, which is how a row tests a record with no state.
QJsonObject trade(const QString &name, const QJsonValue &state)
{
    QJsonObject t{{"amounts", "12.00"}, {"tradename", name}, {"userid", userId}, {"isdelete", "0"},
                  {"tradeway", "1"},    {"ordercode", "O"},  {"tradetime", "2026-11-02 11:40:00"},
                  {"tradetype", "2"}};
    if (!state.isUndefined())
        t.insert("tradestate", state);
    return t;
}

// Encodes an 8×8 image of one colour as PNG bytes in memory. The fake service can then serve a
// real picture whose colour is checked after it is saved.
QByteArray pngOf(const QColor &color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Counts the PNG files in the album folder. init() removes that folder, so each test starts the
// count at zero.
int picturesSaved()
{
    return int(QDir(PhotoAlbum::folder()).entryList({"*.png"}, QDir::Files).size());
}
}  // namespace

// Covers the transaction list and its search panel, the referral screen with its QR picture, save
// sheet and share sheet, the invitation record, and three screens with built-in data.
class WalletListsTest : public PushedScreenTest
{
    Q_OBJECT

public:
    WalletListsTest() : PushedScreenTest(userId) {}

private:
    QString integralText(TableView *table, int row)
    {
        // Returns a marker text when the row has no cell of the expected type. A comparison then
        // fails with a readable value instead of dereferencing null.
        auto *cell = qobject_cast<IntegralSubsidiaryCell *>(table->cellForRow({0, row}));
        return cell ? cell->integralLab()->text() : QString("<no cell>");
    }

    // Picks the start and end dates (today) and a type in the search panel.
    void pickSearch(TransactionDetails *screen, bool start, bool end, int typeRow)
    {
        if (start) {
            // Each picker is confirmed unturned, which takes today for the dates. The test waits
            // 400 ms for the sheet to come up, then closeMs + presentationMs for it to close.
            screen->selectSatrtDate();
            h->advance(400);
            h->window()->findChild<CJDatewPickerViewController *>()->confirmAction();
            h->advance(PickerSheet::closeMs + Screen::presentationMs);
        }
        if (end) {
            screen->selectAsOfDate();
            h->advance(400);
            h->window()->findChild<CJDatewPickerViewController *>()->confirmAction();
            h->advance(PickerSheet::closeMs + Screen::presentationMs);
        }
        // typeRow 0 skips the type sheet, leaving the panel's default. Rows 1 and 2 are chosen by
        // index before confirming.
        if (typeRow > 0) {
            screen->selectBtn();
            h->advance(400);
            auto *sheet = h->window()->findChild<ZhiFuHaoSelectVC *>();
            sheet->didSelectRow(sheet->pickerView(), typeRow, 0);
            sheet->confirmAction();
            h->advance(PickerSheet::closeMs + Screen::presentationMs);
        }
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        // Removing the album folder before each test resets picturesSaved() to zero.
        QDir(PhotoAlbum::folder()).removeRecursively();
    }
    void cleanup() { h.reset(); }

    // ---- transactions ----

    // The records' texts as received, "(null)" for a missing value.
    void transactionRows_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("amountText");
        QTest::addColumn<QString>("time");
        QTest::newRow("completed") << trade("工资", "1") << "金额:12.00元\n状态:已完成" << "2026-11-02 11:40:00";
        // The numeric state 2 reads the same as its text form and shows the failed state.
        QTest::newRow("failed number") << trade("x", 2) << "金额:12.00元\n状态:交易失败" << "2026-11-02 11:40:00";
        QTest::newRow("no state") << trade("x", QJsonValue::Undefined) << "金额:12.00元\n状态:待完成"
                                  << "2026-11-02 11:40:00";
        // An unknown state "7" leaves the state line empty; only the newline after the amount
        // stays.
        QTest::newRow("other state") << trade("x", "7") << "金额:12.00元\n" << "2026-11-02 11:40:00";
        // A missing key shows "(null)", while an explicit JSON null shows "<null>". The rows keep
        // these two cases apart.
        QTest::newRow("nothing") << QJsonObject{} << "金额:(null)元\n状态:待完成" << "(null)";
        QTest::newRow("nulls") << QJsonObject{{"amounts", QJsonValue()}, {"tradetime", QJsonValue()}}
                               << "金额:<null>元\n状态:待完成" << "<null>";
    }
    void transactionRows()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, amountText);
        QFETCH(QString, time);
        h->service().setReply("getTradeDetails", ServiceReply::ok({record}));
        auto *screen = open<TransactionDetails>();
        QVERIFY(h->waitForRequests("getTradeDetails"));
        QCOMPARE(h->service().lastRequest("getTradeDetails").fields, (QMap<QString, QString>{{"userid", userId}}));
        QCOMPARE(screen->dataArray().size(), 1);
        auto *cell = qobject_cast<IntegralSubsidiaryCell *>(screen->tableView()->cellForRow({0, 0}));
        QVERIFY(cell);
        QCOMPARE(cell->integralLab()->text(), amountText);
        QCOMPARE(cell->dateStringLab()->text(), time);
        QVERIFY(!cell->isMarked());
    }

    void transactionLoadOutcomes()
    {
        // ok() with no records is answered, but empty, and gives the no-transactions toast.
        h->service().setReply("getTradeDetails", ServiceReply::ok());
        open<TransactionDetails>();
        QVERIFY(h->waitForRequests("getTradeDetails"));
        QCOMPARE(h->toasts(), QStringList{"暂时没有交易"});

        h->service().setReply("getTradeDetails", ServiceReply::refused("查询失败"));
        open<TransactionDetails>();
        QVERIFY(h->waitForRequests("getTradeDetails", 2));
        // Checked with contains() because the loading HUD text can appear beside the service's
        // message.
        QVERIFY(h->shownHudTexts().contains("查询失败"));

        // Unreachable: the panel with its button alone; the button loads again.
        h->service().setReply("getTradeDetails", ServiceReply::raw(503, "down"));
        auto *screen = open<TransactionDetails>();
        QVERIFY(h->waitForRequests("getTradeDetails", 3));
        QVERIFY(screen->noNetworkPanel() && screen->noNetworkPanel()->isVisible());
        // The panel's text label is empty; only its retry button is there to act on.
        QCOMPARE(screen->noNetworkPanel()->findChild<QLabel *>("noNetworkText")->text(), QString());
        h->service().setReply("getTradeDetails", ServiceReply::ok({trade("a", "1"), trade("b", "0")}));
        QVERIFY(clickIn(screen, "chongShiBtn"));
        QVERIFY(h->waitForRequests("getTradeDetails", 4));
        // After a successful retry the panel is removed, so the getter returns null, and the two
        // records are listed.
        QVERIFY(AppHarness::waitFor([&]() { return !screen->noNetworkPanel(); }));
        QCOMPARE(screen->dataArray().size(), 2);
    }

    // The search checks in order; the panel closes whatever they find.
    void searchChecks_data()
    {
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("end");
        QTest::addColumn<int>("typeRow");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("tradetype");
        // The checks run start date, then end date, then type. Each row leaves out exactly one
        // item, and the end and type are set in the first row to show the start is still checked
        // first.
        QTest::newRow("no start, type chosen") << false << true << 1 << "请选择开始日期" << "";
        QTest::newRow("no end") << true << false << 1 << "请选择结束日期" << "";
        QTest::newRow("type all") << true << true << 0 << "请选择交易状态" << "";
        QTest::newRow("income") << true << true << 1 << "" << "1";
        QTest::newRow("expense") << true << true << 2 << "" << "2";
    }
    void searchChecks()
    {
        QFETCH(bool, start);
        QFETCH(bool, end);
        QFETCH(int, typeRow);
        QFETCH(QString, error);
        QFETCH(QString, tradetype);
        h->service().setReply("getTradeDetails", ServiceReply::ok({trade("a", "1"), trade("b", "1")}));
        auto *screen = open<TransactionDetails>();
        QVERIFY(h->waitForRequests("getTradeDetails"));
        QVERIFY(clickIn(screen, "souSuoBtn"));
        QVERIFY(screen->searchPanel()->isVisible());
        QVERIFY(screen->searchToggle()->isSelected());
        pickSearch(screen, start, end, typeRow);
        QVERIFY(screen->searchPanel()->isVisible());
        // The search reply is empty, so on success the list becomes empty and the empty-search
        // toast appears.
        h->service().setReply("getTradeDetails", ServiceReply::ok());
        QVERIFY(clickIn(screen, "searchBtn"));
        // The panel closes and the toggle clears whether a check failed or the request went out.
        QVERIFY(!screen->searchPanel()->isVisible());
        QVERIFY(!screen->searchToggle()->isSelected());
        const QString today = testNow().date().toString("yyyy-MM-dd");
        if (!error.isEmpty()) {
            QCOMPARE(h->shownHudTexts(), QStringList{error});
            settle();
            // When a check fails, no second request goes out and the two rows from the first load
            // stay.
            QCOMPARE(h->requestCount("getTradeDetails"), 1);
            QCOMPARE(screen->dataArray().size(), 2);
            return;
        }
        QVERIFY(h->waitForRequests("getTradeDetails", 2));
        // Both dates are today, because each picker was confirmed unturned. tradetype is the
        // picked row's code, "1" or "2".
        QCOMPARE(h->service().lastRequest("getTradeDetails").fields,
                 (QMap<QString, QString>{{"userid", userId}, {"startTime", today}, {"endTime", today},
                                         {"tradetype", tradetype}}));
        QCOMPARE(screen->dataArray().size(), 0);
        QCOMPARE(h->toasts(), QStringList{"暂时没有相应的交易明细"});
        // The picked values stay for the next search.
        QCOMPARE(screen->startTime(), today);
        QCOMPARE(screen->findChild<Button *>("startBtn")->title(), today);
    }

    // The toggle can be seen on its white bar, and opens and closes the panel; so
    // does a tap on the cover.
    void panelToggles()
    {
        h->service().setReply("getTradeDetails", ServiceReply::ok());
        auto *screen = open<TransactionDetails>();
        QVERIFY(h->waitForRequests("getTradeDetails"));
        auto *toggle = screen->findChild<Button *>("souSuoBtn");
        QVERIFY(toggle);
        // Reads every pixel of the toggle from a grab of the window. The darkest grey must be
        // under 100 so the icon can be seen, and a pixel 8 px to its left must be white, the bar
        // it sits on.
        const QPoint at = toggle->mapTo(h->window(), QPoint(0, 0));
        const QImage shown = h->window()->grab().toImage();
        int darkest = 255;
        for (int y = 0; y < toggle->height(); ++y) {
            for (int x = 0; x < toggle->width(); ++x)
                darkest = std::min(darkest, qGray(shown.pixel(at + QPoint(x, y))));
        }
        QCOMPARE(shown.pixelColor(at + QPoint(-8, toggle->height() / 2)), QColor(Qt::white));
        QVERIFY2(darkest < 100, qPrintable(QString::number(darkest)));

        QVERIFY(clickIn(screen, "souSuoBtn"));
        QVERIFY(screen->searchPanel()->isVisible());
        QVERIFY(toggle->isSelected());
        const auto labels = screen->searchPanel()->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *l) { return l->text() == "交易时间:"; }));
        // A tap on the cover closes the panel, just as a second tap on the toggle does below.
        QVERIFY(clickIn(screen, "backGroung"));
        QVERIFY(!screen->searchPanel()->isVisible());
        QVERIFY(clickIn(screen, "souSuoBtn"));
        QVERIFY(clickIn(screen, "souSuoBtn"));
        QVERIFY(!screen->searchPanel()->isVisible());
        settle();
        // Only the first load was sent; opening and closing the panel sends nothing.
        QCOMPARE(h->requestCount("getTradeDetails"), 1);
    }

    // ---- referral ----

    void referralLoadsPicture()
    {
        // Serves the red PNG for every "qr" request, so the picture the screen loads can be
        // recognised by its colour after saving.
        h->service().setOperationHandler("qr", [](const RecordedRequest &) {
            return ServiceReply::raw(200, pngOf(Qt::red), "image/png");
        });
        // The QR address points back at the fake service, which makes it an http address the
        // screen will fetch.
        const QString qr = h->service().baseUrl() + "/student/x.h8?reqCode=qr";
        h->service().setReply("getShareWay", ServiceReply::ok({QJsonObject{{"shareUrl", "https://example.com/r?u=1"},
                                                                           {"QRcodeUrl", qr}}}));
        auto *screen = open<ShareErWeiMaVC>();
        QCOMPARE(h->shownHudTexts(), QStringList{"加载推广码"});
        QVERIFY(h->waitForRequests("getShareWay"));
        QCOMPARE(h->service().lastRequest("getShareWay").fields, (QMap<QString, QString>{{"userid", userId}}));
        QCOMPARE(screen->shareUrl(), QString("https://example.com/r?u=1"));
        QCOMPARE(screen->tgmImgurl(), qr);
        QVERIFY(AppHarness::waitFor([&]() { return !screen->erweimaImg()->image().isNull(); }));

        // A long press of 0.6 s offers the save; saving writes one picture.
        AlertView::resetForTests();
        QTest::mousePress(screen->erweimaImg(), Qt::LeftButton);
        // No sheet at 500 ms but one at 600 ms: the long press fires after 0.6 s of holding.
        h->advance(500);
        QVERIFY(AlertView::shown().isEmpty());
        h->advance(100);
        QCOMPARE(AlertView::shown().size(), 1);
        QCOMPARE(AlertView::shown().first().buttons, (QStringList{"取消", "保存图片到相册"}));
        QTest::mouseRelease(screen->erweimaImg(), Qt::LeftButton);
        // Releases the press, then lets the sheet's buttons finish moving in before their places
        // are measured.
        h->advance(1000);
        // The save above, the cancel at the bottom, where every sheet has it.
        auto *cancel = h->findVisible<Button>("alertButton0");
        auto *save = h->findVisible<Button>("alertButton1");
        QVERIFY(cancel && save);
        QCOMPARE(cancel->title(), QString("取消"));
        QCOMPARE(save->title(), QString("保存图片到相册"));
        // The save button ends above the cancel button, and the cancel button reaches within 20 px
        // of the window's bottom.
        QVERIFY(save->mapToGlobal(QPoint()).y() + save->height() <= cancel->mapToGlobal(QPoint()).y());
        QVERIFY(cancel->mapToGlobal(QPoint()).y() + cancel->height() >= h->window()->height() - 20);
        QTest::mouseClick(save, Qt::LeftButton);
        h->advance(0);
        QCOMPARE(h->toasts(), QStringList{"保存成功"});
        QCOMPARE(picturesSaved(), 1);
        const QImage saved(QDir(PhotoAlbum::folder()).entryInfoList({"*.png"}).first().filePath());
        // A red pixel at (2, 2) shows the saved file is the picture fetched from the QR address.
        QCOMPARE(saved.pixelColor(2, 2), QColor(Qt::red));

        // "取消" saves nothing.
        QTest::mousePress(screen->erweimaImg(), Qt::LeftButton);
        h->advance(600);
        QTest::mouseRelease(screen->erweimaImg(), Qt::LeftButton);
        h->advance(1000);
        QTest::mouseClick(h->findVisible<Button>("alertButton0"), Qt::LeftButton);
        h->advance(0);
        QCOMPARE(picturesSaved(), 1);

        // The share sheet shares the invitation with the link.
        QVERIFY(clickIn(screen, "shareBtn"));
        h->advance(400);
        auto *sheet = h->window()->findChild<ShareViewController *>();
        QVERIFY(sheet);
        // The share sheet opens with type 2, carrying the link from the load.
        QCOMPARE(sheet->shareType(), 2);
        QCOMPARE(sheet->shareUrlStr(), QString("https://example.com/r?u=1"));
        // Closes the share sheet and waits for it to leave before the record button is clicked.
        sheet->removeSelfAction();
        h->advance(600);

        QVERIFY(clickIn(screen, "yaoqingjiluBtn"));
        h->advance(400);
        QVERIFY(qobject_cast<ShareRecord *>(nav->topScreen()));
    }

    // Only an http or https address is fetched; without a picture a save fails
    // and writes nothing.
    void referralWithoutPicture_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("relative") << "/student/x.h8?reqCode=qr";
        QTest::newRow("empty") << "";
        // "@base" is replaced by the service's base URL at run time. That makes this an http
        // address that is fetched, yet whose body will not decode as a picture.
        QTest::newRow("not a picture") << "@base/student/x.h8?reqCode=qr";
    }
    void referralWithoutPicture()
    {
        QFETCH(QString, address);
        h->service().setReply("qr", ServiceReply::raw(200, "not a picture", "image/png"));
        address.replace("@base", h->service().baseUrl());
        h->service().setReply("getShareWay", ServiceReply::ok({QJsonObject{{"shareUrl", "u"}, {"QRcodeUrl", address}}}));
        auto *screen = open<ShareErWeiMaVC>();
        QVERIFY(h->waitForRequests("getShareWay"));
        // Only an address starting with "http" is fetched; the other rows must send no "qr"
        // request at all.
        if (address.startsWith("http"))
            QVERIFY(h->waitForRequests("qr"));
        settle();
        QCOMPARE(h->requestCount("qr"), address.startsWith("http") ? 1 : 0);
        QVERIFY(screen->erweimaImg()->image().isNull());
        // Calls the long-press handler directly and answers button 1, the save. A save with no
        // picture loaded then toasts failure and writes no file.
        screen->handleLongPress();
        AlertView::current()->answer(1);
        h->advance(0);
        QCOMPARE(h->toasts(), QStringList{"保存失败!"});
        QCOMPARE(picturesSaved(), 0);
    }

    // After a refused load the share sheet opens with an empty link.
    void referralRefused()
    {
        h->service().setReply("getShareWay", ServiceReply::refused("未登录"));
        auto *screen = open<ShareErWeiMaVC>();
        QVERIFY(h->waitForRequests("getShareWay"));
        // A refused referral load shows the service's own message as a toast.
        QCOMPARE(h->toasts(), QStringList{"未登录"});
        QCOMPARE(screen->shareUrl(), QString());
        QVERIFY(clickIn(screen, "shareBtn"));
        h->advance(400);
        auto *sheet = h->window()->findChild<ShareViewController *>();
        QVERIFY(sheet);
        QCOMPARE(sheet->shareType(), 2);
        QCOMPARE(sheet->shareUrlStr(), QString());
    }

    void invitationRecords()
    {
        // The second record has a null phone and no time. Both of its labels show empty text
        // rather than "<null>".
        h->service().setReply("getInviteRecord",
                              ServiceReply::ok({QJsonObject{{"telephone", "138****2233"}, {"createtime", "2026-12-03"}},
                                                QJsonObject{{"telephone", QJsonValue()}}}));
        auto *screen = open<ShareRecord>();
        QCOMPARE(h->shownHudTexts(), QStringList{"邀请记录..."});
        QVERIFY(h->waitForRequests("getInviteRecord"));
        // The invitation request sends the user id under "referrer", not "userid".
        QCOMPARE(h->service().lastRequest("getInviteRecord").fields, (QMap<QString, QString>{{"referrer", userId}}));
        QCOMPARE(screen->dataAry().size(), 2);
        auto *first = qobject_cast<InvitationRecord *>(screen->tabView()->cellForRow({0, 0}));
        auto *second = qobject_cast<InvitationRecord *>(screen->tabView()->cellForRow({0, 1}));
        QVERIFY(first && second);
        QCOMPARE(first->phoneLab()->text(), QString("138****2233"));
        QCOMPARE(first->timeLab()->text(), QString("2026-12-03"));
        QCOMPARE(second->phoneLab()->text(), QString());
        QCOMPARE(second->timeLab()->text(), QString());
        QVERIFY(h->toasts().isEmpty());

        h->service().setReply("getInviteRecord", ServiceReply::ok());
        auto *empty = open<ShareRecord>();
        QVERIFY(h->waitForRequests("getInviteRecord", 2));
        QCOMPARE(h->toasts(), QStringList{"暂时没有邀请记录"});
        QCOMPARE(empty->dataAry().size(), 0);
    }

    // ---- the screens nothing opens ----

    void pointsEditing()
    {
        // The screen prints its record count to the console. ignoreMessage expects that exact
        // line, and QTest fails the test if it never arrives.
        QTest::ignoreMessage(QtInfoMsg, "8");  // the record count, on the console
        auto *screen = open<IntegralSubsidiaryVC>();
        TableView *table = screen->tableView();
        // The screen builds eight records itself, with no request; row 3 shows "4".
        QCOMPARE(screen->objAry().size(), 8);
        QCOMPARE(integralText(table, 3), QString("4"));
        QVERIFY(!screen->bottomBar()->isVisible());

        // Outside edit mode a tap marks nothing.
        screen->didSelectRow(table, {0, 0});
        QVERIFY(!screen->objAry().at(0).isselected);

        QVERIFY(clickIn(screen, "editing"));
        // Waits out the switch into edit mode before checking the table and the bottom bar.
        h->advance(200 + 260);
        QVERIFY(table->isEditing());
        QVERIFY(screen->bottomBar()->isVisible());
        // Marking every row turns "全选" on; unmarking one turns it off.
        for (int row = 0; row < 8; ++row)
            screen->ClickCell(row);
        QVERIFY(screen->selectAllButton()->isSelected());
        screen->ClickCell(5);
        QVERIFY(!screen->selectAllButton()->isSelected());
        auto *marked = qobject_cast<IntegralSubsidiaryCell *>(table->cellForRow({0, 0}));
        QVERIFY(marked && marked->isMarked());

        // Deleting the marked rows leaves the unmarked one and edit mode.
        QVERIFY(clickIn(screen, "deleateBtn"));
        h->advance(260);
        QCOMPARE(screen->objAry().size(), 1);
        QCOMPARE(screen->objAry().first().jiFenStr, QString("+60"));
        QVERIFY(!table->isEditing());
        QVERIFY(!screen->bottomBar()->isVisible());

        // "删除" with nothing marked removes nothing; "全选" then "删除" removes all.
        QVERIFY(clickIn(screen, "editing"));
        h->advance(460);
        // Deleting with nothing marked removes no rows.
        QVERIFY(clickIn(screen, "deleateBtn"));
        h->advance(260);
        QCOMPARE(screen->objAry().size(), 1);
        QVERIFY(clickIn(screen, "editing"));
        h->advance(460);
        QVERIFY(clickIn(screen, "selectAllBtn"));
        QVERIFY(clickIn(screen, "deleateBtn"));
        h->advance(260);
        QCOMPARE(screen->objAry().size(), 0);
        QVERIFY(clickIn(screen, "editing"));
        // With no rows left, the edit button toasts instead of entering edit mode.
        QCOMPARE(h->toasts(), QStringList{"没有可编辑内容"});

        // Pulling down stops at once without changing the rows.
        table->beginRefreshing();
        // beginRefreshing ends at once, so pulling down never reloads these fixed rows.
        QVERIFY(!table->isRefreshing());
    }

    void withdrawalDetail()
    {
        auto *screen = open<WithdeawalDetailVC>();
        // Five fixed rows, built by the screen with no request.
        QCOMPARE(screen->tableView()->numberOfRows(0), 5);
        QStringList lines;
        for (int row = 0; row < 5; ++row) {
            TableViewCell *cell = screen->tableView()->cellForRow({0, row});
            QVERIFY(cell);
            // Joins each row's two labels as "title=detail", so all five rows are compared in one
            // go.
            lines << cell->findChild<QLabel *>("textLabel")->text() + "=" + cell->findChild<QLabel *>("detailTextLabel")->text();
        }
        QCOMPARE(lines, (QStringList{"流水号=1611012792788109302", "类型=提现", "支出=100", "支付方式=余额",
                                     "交易时间=2016.06.06"}));
        // The amount row's detail text is drawn in the colour (23, 178, 235).
        QCOMPARE(screen->tableView()->cellForRow({0, 2})->findChild<QLabel *>("detailTextLabel")->palette().color(QPalette::WindowText),
                 QColor(23, 178, 235));
    }

    void payWayChooser_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("bound");
        QTest::addColumn<QString>("line");
        QTest::newRow("wechat bound") << "微信" << true << "微信:wx-1";
        QTest::newRow("wechat not bound") << "微信" << false << "你还未绑定微信";
        QTest::newRow("balance") << "余额" << true << "当前余额:8.50";
        // With nothing stored, the balance line shows "(null)" for the missing value.
        QTest::newRow("no balance") << "余额" << false << "当前余额:(null)";
        QTest::newRow("alipay") << "支付宝" << true << "支付宝:a@qq.com";
        QTest::newRow("alipay not bound") << "支付宝" << false << "你还未绑定支付宝";
    }
    void payWayChooser()
    {
        QFETCH(QString, way);
        QFETCH(bool, bound);
        QFETCH(QString, line);
        // Seeds the id under "NSUSERID" in every row. The three per-user values are written only
        // in the bound rows.
        UIKongJian::saveDataForUesrdefaults(userId, "NSUSERID");
        if (bound) {
            UIKongJian::saveDataForUesrdefaults("wx-1", userId + "WEIXIN");
            UIKongJian::saveDataForUesrdefaults("8.50", userId + "YUE");
            UIKongJian::saveDataForUesrdefaults("a@qq.com", userId + "ZHIFUBAO");
        }
        auto *host = open<Screen>();
        // Held in a QPointer so the test can see the pop view being deleted after it closes.
        QPointer<SGPopView> pop = new SGPopView(1, "提现至", "余额", "方式", "--请选择--", {"--请选择--", "微信", "余额", "支付宝"});
        host->presentScreen(pop, true);
        h->advance(400);
        // The card starts at 280×170, with the way line hidden.
        QCOMPARE(Geometry::frame(pop->popView()).size(), QSizeF(280, 170));
        QVERIFY(!pop->tiXianZhi()->isVisible());
        QVERIFY(clickIn(pop, "selectWayBtn"));
        h->advance(400);
        auto *sheet = h->window()->findChild<ZhiFuHaoSelectVC *>();
        QVERIFY(sheet);
        // Picks the row whose index matches the way in the same list the pop view was given.
        sheet->didSelectRow(sheet->pickerView(), int(QStringList({"--请选择--", "微信", "余额", "支付宝"}).indexOf(way)), 0);
        sheet->confirmAction();
        h->advance(400);
        QCOMPARE(pop->twolabTwo()->text(), way);
        QVERIFY(pop->tiXianZhi()->isVisible());
        QCOMPARE(pop->tiXianZhi()->text(), line);
        // Once a way is chosen, the card grows to 220 tall at x 67, with its top at half of 736
        // minus 130.
        QCOMPARE(Geometry::frame(pop->popView()), QRectF(67, 736 / 2.0 - 130, 280, 220));
        // Back to "--请选择--": the card shrinks and the line goes.
        pop->wayChosen("--请选择--");
        QVERIFY(!pop->tiXianZhi()->isVisible());
        QCOMPARE(Geometry::frame(pop->popView()).height(), 170.0);
        // A tap inside the card keeps it; "确定" closes it.
        QTest::mouseClick(pop->popView(), Qt::LeftButton, {}, QPoint(5, 5));
        h->advance(400);
        QVERIFY(pop && pop->isVisible());
        QVERIFY(clickIn(pop, "queDingBtn"));
        h->advance(400);
        // The QPointer becomes null once the pop view is deleted after "确定".
        QVERIFY(AppHarness::waitFor([&]() { return !pop; }));
    }
};

QTEST_MAIN(WalletListsTest)
#include "test_wallet_lists.moc"
