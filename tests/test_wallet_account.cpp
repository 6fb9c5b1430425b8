// The wallet with its account reply and the per-user values it keeps, the two
// account-binding forms and the withdrawal form.
#include "support/TestSupport.h"
#include "test_me_support.h"

#include "net/SendGuard.h"
#include "platform/Geometry.h"
#include "platform/GridCell.h"
#include "platform/Button.h"
#include "platform/GridView.h"
#include "platform/ProgressHud.h"
#include "platform/TextField.h"
#include "platform/UserDefaults.h"
#include "util/UIKongJian.h"
#include "wallet/BinDingWeiXinVC.h"
#include "wallet/BinDingZhiFuBaoVC.h"
#include "wallet/MyWalletVC.h"
#include "wallet/SincerityGoldVC.h"
#include "wallet/TransactionDetails.h"
#include "wallet/WithdrawalVC.h"
#include "widgets/ZhiFuHaoSelectVC.h"

#include <QJsonArray>
#include <QJsonObject>

Q_DECLARE_METATYPE(QJsonArray)

namespace {
// The one user every test acts as. Each stored value's key is this id followed by a suffix such as
// "YUE", so seeded and checked values meet under the same key.
const QString userId = QStringLiteral("10001");

// Builds the record the tests place first in a getAccount reply, holding balance and earnest. Both
// are taken as JSON values, so a row can pass either numbers or text and see how each is stored.
QJsonObject account(const QJsonValue &balance, const QJsonValue &earnest)
{
    return {{"balance", balance}, {"earnestmoney", earnest}};
}
// Builds a bound-account record for this user. The tests use type "1" for the Alipay form and type
// "2" for the WeChat form, the same codes the binding forms send in their "type" field.
QJsonObject bound(const QString &type, const QString &id, const QString &name)
{
    return {{"accountname", name}, {"userid", userId}, {"type", type}, {"accountid", id}};
}
// Reads a per-user value by key suffix. A key that was never written, or was removed, reads as an
// invalid QVariant, which is what the rows mean by QVariant().
QVariant stored(const char *suffix)
{
    return UIKongJian::takeDataForUesrdefaults(userId + QString::fromLatin1(suffix));
}
}  // namespace

// Drives the wallet, the two binding forms and the withdrawal form against the harness's fake
// service. Each test checks the requests sent, the values stored per user, the toasts and HUD
// texts, and where navigation ends up.
class WalletAccountTest : public PushedScreenTest
{
    Q_OBJECT

public:
    // Gives the base class the same id that the stored keys use, so login() and open() act for the
    // user whose keys the tests read.
    WalletAccountTest() : PushedScreenTest(userId) {}

private:
    // The wallet with an answered account request.
    MyWalletVC *openWallet(const QJsonArray &records)
    {
        // The reply must be set before open(), because the wallet asks for its account as soon as
        // it opens. A missing request returns null, so callers stop at QVERIFY(wallet) instead of
        // using a half-loaded screen.
        h->service().setReply("getAccount", ServiceReply::ok(records));
        auto *wallet = open<MyWalletVC>();
        if (!h->waitForRequests("getAccount"))
            return nullptr;
        return wallet;
    }

    void tapItem(MyWalletVC *wallet, int item)
    {
        // Calls the grid's selection handler as a tap would, then advances 400 ms so the pushed
        // screen's transition has finished before nav->topScreen() is read.
        wallet->didSelectItem(wallet->collectionView(), item);
        h->advance(400);
    }

private slots:
    // Setup for the whole process runs once. Each test gets a fresh AppHarness in init() and drops
    // it in cleanup(), so replies, toasts and recorded requests never carry from one test to the
    // next.
    void initTestCase() { initTestProcess(); }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup() { h.reset(); }

    // ---- the wallet ----

    void accountReply_data()
    {
        // The reply's records, the balance label's text, then the four stored values. An invalid
        // QVariant in a stored column means that key must be absent.
        QTest::addColumn<QJsonArray>("records");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("yue");
        QTest::addColumn<QVariant>("earnest");
        QTest::addColumn<QVariant>("alipay");
        QTest::addColumn<QVariant>("wechat");
        QTest::newRow("no accounts, zeroes")
            << QJsonArray{account(0, 0)} << "0.00" << QVariant("0.00") << QVariant() << QVariant() << QVariant();
        QTest::newRow("text amounts")
            << QJsonArray{account("12.5", "0.50")} << "12.50" << QVariant("12.50") << QVariant("0.50") << QVariant()
            << QVariant();
        // Balance 1234567.891 is shown and stored rounded to two decimals as "1234567.89". The
        // numeric earnest 50 is kept as the number 50.0, not as text.
        QTest::newRow("number earnest kept as number")
            << QJsonArray{account(1234567.891, 50), bound("1", "a@163.com", "林"), bound("2", "wx1", "满")}
            << "1234567.89" << QVariant("1234567.89") << QVariant(50.0) << QVariant("a@163.com") << QVariant("wx1");
        // The non-numeric balance "abc" falls back to "0.00". The empty Alipay id leaves its key
        // absent. Of the two WeChat records, the later one, "second", is the one kept.
        QTest::newRow("empty alipay id, two wechat")
            << QJsonArray{account("abc", -3), bound("1", "", "林"), bound("2", "first", "甲"), bound("2", "second", "乙")}
            << "0.00" << QVariant("0.00") << QVariant() << QVariant() << QVariant("second");
    }
    void accountReply()
    {
        QFETCH(QJsonArray, records);
        QFETCH(QString, shown);
        QFETCH(QVariant, yue);
        QFETCH(QVariant, earnest);
        QFETCH(QVariant, alipay);
        QFETCH(QVariant, wechat);
        // Values of an earlier reply go, whatever this one holds.
        login();
        // Writes "old" into all four keys first. Rows that expect an absent key then prove the
        // reply removes values from an earlier reply rather than leaving them in place.
        for (const char *k : {"YUE", "CHENGYIJIN", "ZHIFUBAO", "WEIXIN"})
            UIKongJian::saveDataForUesrdefaults("old", userId + k);
        MyWalletVC *wallet = openWallet(records);
        QVERIFY(wallet);
        // The account request carries the user id and no other field.
        QCOMPARE(h->service().lastRequest("getAccount").fields, (QMap<QString, QString>{{"userid", userId}}));
        QCOMPARE(wallet->yuEMoney()->text(), shown);
        QCOMPARE(stored("YUE"), yue);
        QCOMPARE(stored("CHENGYIJIN"), earnest);
        QCOMPARE(stored("ZHIFUBAO"), alipay);
        QCOMPARE(stored("WEIXIN"), wechat);
        // dataAry holds one entry fewer than the reply's records, which leaves out the leading
        // account record.
        QCOMPARE(wallet->dataAry().size(), records.size() - 1);
        // Once answered, the screen takes touches again; waitsForTheAnswer checks the opposite
        // state.
        QVERIFY(wallet->isEnabled());
    }

    // The grid keeps to the room above the withdraw button: whole where the window
    // has room for it, shorter and scrolling where it has not.
    void gridLiesAboveTheWithdrawButton_data()
    {
        QTest::addColumn<int>("windowHeight");
        QTest::addColumn<bool>("scrolls");
        // The first row uses 736, the design height. The second uses the smallest height the
        // window allows, where the grid no longer fits whole.
        QTest::newRow("design height") << 736 << false;
        QTest::newRow("short window") << AppWindow::minimumHeight << true;
    }

    void gridLiesAboveTheWithdrawButton()
    {
        QFETCH(int, windowHeight);
        QFETCH(bool, scrolls);
        h->window()->setFixedHeight(windowHeight);
        login();
        MyWalletVC *wallet = openWallet({account(12, 0)});
        QVERIFY(wallet);
        // gao is the tile height for a 414-wide window: 414 * 0.5 / 1.25 = 165.6. Two rows of
        // tiles therefore need qRound(331.2) = 331 pixels, and a grid shorter than that must
        // scroll.
        const qreal W = 414, gao = W * 0.5 / 1.25;
        const QRect grid = wallet->collectionView()->geometry();
        // The withdraw button is a 44-pixel bar across the full 414 width at the very bottom. At
        // the design height it sits at y = 736 - 44 = 692.
        QCOMPARE(wallet->tiXian()->geometry(), QRect(0, windowHeight - 44, 414, 44));
        QVERIFY(grid.bottom() < wallet->tiXian()->y());
        QCOMPARE(grid.height() < qRound(2 * gao), scrolls);
        QCOMPARE(wallet->collectionView()->isScrollEnabled(), scrolls);
    }

    // Before the answer the balance reads "00.00" and the screen takes no touches.
    void waitsForTheAnswer()
    {
        // never() leaves the request unanswered, so the screen stays in its waiting state for the
        // whole test.
        h->service().setReply("getAccount", ServiceReply::never());
        auto *wallet = open<MyWalletVC>();
        QVERIFY(h->waitForRequests("getAccount"));
        QCOMPARE(wallet->yuEMoney()->text(), QString("00.00"));
        QVERIFY(!wallet->isEnabled());
        QCOMPARE(wallet->collectionView()->numberOfItems(), 4);  // its tiles wait with it
        QCOMPARE(h->shownHudTexts(), QStringList{"钱包信息..."});
        QVERIFY(h->toasts().isEmpty());
        // Calls the withdraw action directly, getting past the disabled screen. With no balance
        // stored yet, it toasts the low-balance text instead of opening the form.
        wallet->tiXiaBtn();
        QCOMPARE(h->toasts(), QStringList{"余额不足,无法提现!"});
    }

    // An empty answer locks the grid and the withdraw button; a later answer with
    // records opens them again.
    void emptyReplyThenRecords()
    {
        // Unlike never(), an empty array is an answer. It brings a toast, a locked grid and
        // withdraw button, and no stored balance.
        MyWalletVC *wallet = openWallet({});
        QVERIFY(wallet);
        QCOMPARE(h->toasts(), QStringList{"未获取到钱包信息..."});
        QVERIFY(!wallet->collectionView()->isEnabled());
        QVERIFY(!wallet->tiXian()->isEnabled());
        QVERIFY(!stored("YUE").isValid());

        // getInfoMsg asks again. The wait counts two getAccount requests in all, the first being
        // the empty one.
        h->service().setReply("getAccount", ServiceReply::ok({account(3, 0)}));
        wallet->getInfoMsg();
        QVERIFY(h->waitForRequests("getAccount", 2));
        QVERIFY(wallet->collectionView()->isEnabled());
        QVERIFY(wallet->tiXian()->isEnabled());
        QCOMPARE(wallet->yuEMoney()->text(), QString("3.00"));
    }

    // A refused request keeps the stored values and leaves the wallet; an
    // unreachable service keeps everything.
    void refusedAndUnreachable()
    {
        login();
        // A seeded "9.00" lets the test show that neither a refused reply nor a server error
        // overwrites the stored balance.
        UIKongJian::saveDataForUesrdefaults("9.00", userId + "YUE");
        h->service().setReply("getAccount", ServiceReply::refused("内部错误"));
        open<MyWalletVC>();
        QVERIFY(h->waitForRequests("getAccount"));
        // A refused reply shows the wallet's own HUD text, not the service's message. By 400 ms
        // later the wallet has been popped, leaving only the root screen.
        QCOMPARE(h->shownHudTexts(), QStringList{"钱包加载失败!"});
        h->advance(400);
        QCOMPARE(nav->screens().size(), 1);
        QCOMPARE(stored("YUE"), QVariant("9.00"));

        // A 500 status with a body that is not JSON is treated as unreachable. The wallet stays on
        // top and enabled, and its label keeps the waiting text "00.00".
        h->service().setReply("getAccount", ServiceReply::raw(500, "boom"));
        auto *wallet = open<MyWalletVC>();
        QVERIFY(h->waitForRequests("getAccount", 2));
        QVERIFY(wallet->isEnabled());
        QCOMPARE(nav->topScreen(), wallet);
        QCOMPARE(stored("YUE"), QVariant("9.00"));
        QCOMPARE(wallet->yuEMoney()->text(), QString("00.00"));
        // Its tiles still lead on.
        GridCell *earnest = wallet->collectionView()->cellForItem(2);
        QVERIFY(earnest && earnest->isVisible());
        QTest::mouseClick(earnest, Qt::LeftButton, {}, earnest->rect().center());
        h->advance(400);
        QVERIFY(qobject_cast<SincerityGoldVC *>(nav->topScreen()));
    }

    // The grid opens the forms with the last bound name of their type; coming
    // back refreshes the account.
    void gridOpensWithPrefill()
    {
        // The Alipay record has an empty id, so its form gets the name only. The two WeChat
        // records check that the last one, "b" with "乙", fills the WeChat form.
        MyWalletVC *wallet = openWallet({account("12.5", 0), bound("1", "", "林小满"), bound("2", "a", "甲"),
                                         bound("2", "b", "乙")});
        QVERIFY(wallet);
        tapItem(wallet, 0);
        auto *alipay = qobject_cast<BinDingZhiFuBaoVC *>(nav->topScreen());
        QVERIFY(alipay);
        QCOMPARE(alipay->name()->text(), QString("林小满"));
        QCOMPARE(alipay->zhangHao()->text(), QString());
        // Returning from a form makes the wallet ask for its account again, which produces the
        // second getAccount request.
        alipay->returnBtn();
        h->advance(400);
        QVERIFY(h->waitForRequests("getAccount", 2));

        tapItem(wallet, 1);
        auto *wechat = qobject_cast<BinDingWeiXinVC *>(nav->topScreen());
        QVERIFY(wechat);
        QCOMPARE(wechat->name()->text(), QString("乙"));
        QCOMPARE(wechat->zhangHao()->text(), QString("b"));
        wechat->returnBtn();
        h->advance(400);

        tapItem(wallet, 2);
        QVERIFY(qobject_cast<SincerityGoldVC *>(nav->topScreen()));
        // Pops without animation, and advance(0) lets the pop finish before the next tile is
        // tapped.
        nav->popScreen(false);
        h->advance(0);
        tapItem(wallet, 3);
        QVERIFY(qobject_cast<TransactionDetails *>(nav->topScreen()));
        nav->popScreen(false);
        h->advance(0);

        // Waits for the refresh that followed each return to end, since the withdraw button is
        // clicked only once the wallet is enabled again.
        QVERIFY(AppHarness::waitFor([&]() { return wallet->isEnabled(); }));
        QVERIFY(clickIn(wallet, "tiXian"));
        h->advance(400);
        auto *withdrawal = qobject_cast<WithdrawalVC *>(nav->topScreen());
        QVERIFY(withdrawal);
        // The withdrawal form receives the balance formatted to two decimals: "12.50" from the
        // reply's text "12.5".
        QCOMPARE(withdrawal->yue(), QString("12.50"));
    }

    // An account no longer listed leaves its key absent and its form empty.
    void accountGoneLeavesEmptyForm()
    {
        MyWalletVC *wallet = openWallet({account(1, 0), bound("1", "x@qq.com", "林")});
        QVERIFY(wallet);
        QCOMPARE(stored("ZHIFUBAO"), QVariant("x@qq.com"));
        // The second reply lists only WeChat, so the stored Alipay key is removed and the Alipay
        // form opens with both fields empty.
        h->service().setReply("getAccount", ServiceReply::ok({account(1, 0), bound("2", "w", "满")}));
        wallet->getInfoMsg();
        QVERIFY(h->waitForRequests("getAccount", 2));
        QVERIFY(!stored("ZHIFUBAO").isValid());
        tapItem(wallet, 0);
        auto *alipay = qobject_cast<BinDingZhiFuBaoVC *>(nav->topScreen());
        QVERIFY(alipay);
        QCOMPARE(alipay->zhangHao()->text(), QString());
        QCOMPARE(alipay->name()->text(), QString());
    }

    // ---- binding ----

    void bindingChecks_data()
    {
        QTest::addColumn<bool>("alipay");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("toast");
        QTest::newRow("alipay no account") << true << "" << "林" << "请输入支付宝账号";
        QTest::newRow("alipay no name") << true << "a@qq.com" << "" << "请输入真实姓名";
        QTest::newRow("wechat no account") << false << "" << "" << "请输入你的微信账号!";
        QTest::newRow("wechat no name") << false << "wx" << "" << "请输入微信昵称!";
    }
    void bindingChecks()
    {
        QFETCH(bool, alipay);
        QFETCH(QString, account);
        QFETCH(QString, name);
        QFETCH(QString, toast);
        // Both forms are handled through their shared BindingForm base, so one test body covers
        // either type.
        BindingForm *form = alipay ? static_cast<BindingForm *>(open<BinDingZhiFuBaoVC>())
                                   : static_cast<BindingForm *>(open<BinDingWeiXinVC>());
        QVERIFY(typeIn(form, "zhangHao", account));
        QVERIFY(typeIn(form, "name", name));
        QVERIFY(clickIn(form, "sureBtn"));
        QCOMPARE(h->toasts(), QStringList{toast});
        // settle() lets pending work run. An empty request list afterwards shows the check stopped
        // the send, and not merely that the send had not happened yet.
        settle();
        QVERIFY(h->service().requests().isEmpty());
    }

    void bindingOutcomes_data()
    {
        QTest::addColumn<bool>("alipay");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("alipay bound") << true << true;
        QTest::newRow("wechat refused") << false << false;
    }
    void bindingOutcomes()
    {
        QFETCH(bool, alipay);
        QFETCH(bool, accepted);
        login();
        // Seeds the stored id for this form's type, so the test can see the form prefill its
        // account field from it.
        UIKongJian::saveDataForUesrdefaults("stored-id", userId + (alipay ? "ZHIFUBAO" : "WEIXIN"));
        BindingForm *form = alipay ? static_cast<BindingForm *>(open<BinDingZhiFuBaoVC>())
                                   : static_cast<BindingForm *>(open<BinDingWeiXinVC>());
        QCOMPARE(form->zhangHao()->text(), QString("stored-id"));
        h->service().setReply("bindingAccount", accepted ? ServiceReply::ok() : ServiceReply::refused("账号错误"));
        QVERIFY(typeIn(form, "zhangHao", "new id"));
        QVERIFY(typeIn(form, "name", "林 小满"));
        QVERIFY(clickIn(form, "sureBtn"));
        QVERIFY(h->waitForRequests("bindingAccount"));
        // The request carries the id and name exactly as typed, with the space in the name kept,
        // plus type "1" for Alipay or "2" for WeChat.
        QCOMPARE(h->service().lastRequest("bindingAccount").fields,
                 (QMap<QString, QString>{{"userid", userId}, {"accountid", "new id"}, {"accountname", "林 小满"},
                                         {"type", alipay ? "1" : "2"}}));
        QCOMPARE(h->shownHudTexts(), QStringList{accepted ? "绑定成功!" : "绑定失败!"});
        // The form never writes the stored ids.
        QCOMPARE(stored(alipay ? "ZHIFUBAO" : "WEIXIN"), QVariant("stored-id"));
        // At 1500 ms either form is still on top. By 2000 ms an accepted binding has popped it,
        // while a refused one stays.
        h->advance(1500);
        QCOMPARE(nav->topScreen(), form);
        h->advance(500);
        QCOMPARE(nav->topScreen() == form, !accepted);
    }

    // The mail-domain list: one list, filled again for every change.
    void mailCompletion()
    {
        // Typing "abc" opens the domain suggestions: 12 entries. The first is the typed text
        // itself, and each later entry is that text joined to a domain.
        auto *form = open<BinDingZhiFuBaoVC>();
        QVERIFY(typeIn(form, "zhangHao", "abc"));
        QVERIFY(form->isSuggesting());
        QCOMPARE(form->zhiFuBao()->dataArray().size(), 12);
        QCOMPARE(form->zhiFuBao()->dataArray().first(), QString("abc"));
        QCOMPARE(form->zhiFuBao()->dataArray().at(1), QString("abc@qq.com"));
        // Counts the list widgets now, so that later typing can be shown to refill the same list
        // rather than adding more.
        const int lists = form->findChildren<TableSelectView *>().size();

        auto *field = form->zhangHao();
        // Types one key at a time, so every change refreshes the list. Entries after the first are
        // built from the part before "@": "abc@qx" still gives "abc" and "abc" joined to each
        // domain.
        for (const char *more : {"@", "q", "x"})
            QTest::keyClicks(field, more);
        QCOMPARE(field->text(), QString("abc@qx"));
        QCOMPARE(form->zhiFuBao()->dataArray().first(), QString("abc"));
        QCOMPARE(form->zhiFuBao()->dataArray().at(2), QString("abc@163.com"));
        QCOMPARE(form->findChildren<TableSelectView *>().size(), lists);
        // The list sits at x 76, just under the field at y 77 + 37. It is as wide as the window
        // less 80 and is 180 tall.
        QCOMPARE(Geometry::frame(form->zhiFuBao()), QRectF(76, 77 + 37, 414 - 80, 180));

        // Picking fills the field without a new list.
        form->TableSelectView_selectStr(form->zhiFuBao(), "abc@163.com");
        QCOMPARE(field->text(), QString("abc@163.com"));
        QVERIFY(!form->isSuggesting());

        // Deleting everything shows none; the return key closes it too.
        QVERIFY(typeIn(form, "zhangHao", "zz"));
        QVERIFY(form->isSuggesting());
        // Clearing the field counts as a change and closes the list.
        field->clear();
        QVERIFY(!form->isSuggesting());
        QVERIFY(typeIn(form, "zhangHao", "zz"));
        // Emitting shouldReturn stands for the return key.
        emit field->shouldReturn();
        QVERIFY(!form->isSuggesting());
    }

    // ---- withdrawal ----

    void withdrawalChecks_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("toast");     // empty: sent
        QTest::addColumn<QString>("channel");
        QTest::newRow("no way") << "" << "5" << "请选择提现方式" << "";
        QTest::newRow("no amount") << "支付宝" << "" << "请输入提现金额" << "";
        QTest::newRow("negative") << "支付宝" << "-5" << "请输入正确的金额" << "";
        QTest::newRow("zero") << "支付宝" << "0" << "请输入正确的金额" << "";
        QTest::newRow("zero decimals") << "支付宝" << "0.00" << "请输入正确的金额" << "";
        QTest::newRow("letters") << "支付宝" << "abc" << "请输入正确的金额" << "";
        QTest::newRow("three decimals") << "支付宝" << "1.234" << "请输入正确的金额" << "";
        // 12.51 is one cent above the 12.50 balance, so it is refused. 12.5 in the next row equals
        // the balance and is sent with channel "1".
        QTest::newRow("above balance") << "支付宝" << "12.51" << "提现金额不能大于当前余额!" << "";
        QTest::newRow("whole balance") << "支付宝" << "12.5" << "" << "1";
        // An amount of 1 goes through, since there is no minimum. WeChat is sent as channel "2".
        QTest::newRow("no lower limit") << "微信" << "1" << "" << "2";
        QTest::newRow("alipay not bound") << "支付宝!" << "1" << "你还未绑定支付宝,无法提现哦!" << "";
        QTest::newRow("wechat not bound") << "微信!" << "1" << "你还未绑定微信,无法提现哦!" << "";
    }
    void withdrawalChecks()
    {
        QFETCH(QString, way);
        QFETCH(QString, amount);
        QFETCH(QString, toast);
        QFETCH(QString, channel);
        login();
        // A way ending in "!" has no bound account.
        if (!way.endsWith('!')) {
            UIKongJian::saveDataForUesrdefaults("a@qq.com", userId + "ZHIFUBAO");
            UIKongJian::saveDataForUesrdefaults("wx", userId + "WEIXIN");
        }
        // The "!" has already decided whether accounts were seeded, and is removed here so the
        // label shows the plain way.
        way.remove('!');
        h->service().setReply("save", ServiceReply::ok());
        // Builds the form directly with a set balance and pushes it on a fresh navigation stack.
        // This keeps the test independent of the wallet screen and its getAccount request.
        auto *form = new WithdrawalVC;
        form->setYue("12.50");
        nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        nav->pushScreen(form, false);
        h->advance(0);
        // With an empty way the label keeps whatever the form set, which the form treats as no way
        // chosen.
        if (!way.isEmpty())
            form->leftLab()->setText(way);
        QVERIFY(typeIn(form, "jinEMoney", amount));
        QVERIFY(clickIn(form, "sureBtn"));
        if (!toast.isEmpty()) {
            QCOMPARE(h->toasts(), QStringList{toast});
            settle();
            QVERIFY(h->service().requests().isEmpty());
            return;
        }
        QVERIFY(h->waitForRequests("save"));
        QCOMPARE(h->service().lastRequest("save").path, QString("/student/studentWithdraw.h8"));
        QCOMPARE(h->service().lastRequest("save").fields,
                 (QMap<QString, QString>{{"userid", userId}, {"amount", amount}, {"channel", channel}}));
        QCOMPARE(h->shownHudTexts(), QStringList{"申请成功"});
        // 1700 ms after the success HUD, the form has been popped, leaving the root screen alone.
        h->advance(1700);
        QCOMPARE(nav->screens().size(), 1);
    }

    // The way sheet confirmed unturned chooses Alipay; a double tap sends once; a
    // refused application shows nothing and allows another try.
    void withdrawalWayAndDoubleTap()
    {
        login();
        UIKongJian::saveDataForUesrdefaults("a@qq.com", userId + "ZHIFUBAO");
        auto *form = new WithdrawalVC;
        form->setYue("100.00");
        nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        nav->pushScreen(form, false);
        h->advance(0);
        QVERIFY(clickIn(form, "selectBtn"));
        h->advance(400);
        auto *sheet = h->window()->findChild<ZhiFuHaoSelectVC *>();
        QVERIFY(sheet);
        QCOMPARE(sheet->dataArray(), (QStringList{"支付宝", "微信"}));
        // Confirming the sheet without turning it takes its first row, "支付宝".
        sheet->confirmAction();
        h->advance(PickerSheet::closeMs + Screen::presentationMs);
        QCOMPARE(form->leftLab()->text(), QString("支付宝"));

        h->service().setReply("save", ServiceReply::refused("余额不足"));
        QVERIFY(typeIn(form, "jinEMoney", "20"));
        QVERIFY(clickIn(form, "sureBtn"));
        // The first click holds the send guard on the button. The second click lands while it is
        // held and sends nothing, so only one save request is counted.
        QVERIFY(SendGuard::isHeld(form->sureButton()));
        QTest::mouseClick(form->sureButton(), Qt::LeftButton);
        QVERIFY(h->waitForRequests("save"));
        // The guard lets go once the refused reply is handled. A refused application adds no toast
        // and leaves the form on top for another try.
        QVERIFY(AppHarness::waitFor([&]() { return !SendGuard::isHeld(form->sureButton()); }));
        QCOMPARE(h->requestCount("save"), 1);
        QVERIFY(h->toasts().isEmpty());
        QCOMPARE(nav->topScreen(), form);
    }
};

QTEST_MAIN(WalletAccountTest)
#include "test_wallet_account.moc"
