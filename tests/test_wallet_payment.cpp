// The earnest money, its payment (order, charge, payment kit) and the desktop
// payment kit.
#include "support/SystemMouse.h"
#include "support/TestSupport.h"
#include "test_me_support.h"

#include "net/SendGuard.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/PaymentKit.h"
#include "platform/UserDefaults.h"
#include "platform/ProgressHud.h"
#include "util/UIKongJian.h"
#include "wallet/PayVC.h"
#include "wallet/PayVCCell.h"
#include "wallet/SincerityGoldVC.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

// Tests the earnest-money screen and the payment screen against a scripted service and a recording
// payment kit. The earnest screen shows the stored amount and asks before withdrawing through
// etob. The payment runs as an order save, then a pingpay charge, then a hand-off to the kit,
// whose result sets the stored amount. init builds a fresh AppHarness for each test and cleanup
// drops it, so replies, toasts and recorded requests never carry over. The desktop-kit tests swap
// PaymentKit's instance and put a RecordingPaymentKit back before they return. The metatype
// declaration lets ServiceReply be a QTest data column, as in sequenceStops_data.
Q_DECLARE_METATYPE(ServiceReply)

namespace {
const QString userId = QStringLiteral("123");
// The stored earnest money lives under userId followed by a fixed suffix, so this key belongs to
// user "123" only.
const QString earnestKey = QStringLiteral("123CHENGYIJIN");

// The amount 5000 is in fen: the desktop sheet shows it as ¥50.00 and the channel alipay as 支付宝.
// paymentSequence compares the kit's charge with this object, so the pingpay record must reach the
// kit unchanged.
QJsonObject charge(const QString &id = QStringLiteral("ch_1"))
{
    return {{"id", id}, {"object", "charge"}, {"amount", 5000}, {"channel", "alipay"}, {"extra", QJsonObject{{"k", 1}}}};
}
}  // namespace

class WalletPaymentTest : public PushedScreenTest
{
    Q_OBJECT

public:
    // The base class gets the same userId that the tests store under "NSUSERID".
    WalletPaymentTest() : PushedScreenTest(userId) {}

private:
    // The order and charge replies of a successful start.
    void scriptPayment(const QJsonValue &orderAmount = 50)
    {
        // The order reply's amount varies per paymentSequence row to test the fen conversion: 50
        // or "50" becomes "5000.00" and 0.01 becomes "1.00". Its ordercode O1 must come back as
        // pingpay's order_no.
        h->service().setReply("studentOrder", "save",
                              ServiceReply::ok({QJsonObject{{"amount", orderAmount}, {"ordercode", "O1"}}}));
        h->service().setReply("pingpay", ServiceReply::ok({charge()}));
    }

private slots:
    // Runs once, before any test slot.
    void initTestCase() { initTestProcess(); }
    // A new harness per test, so each test starts with no scripted replies or recorded requests.
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup() { h.reset(); }

    // ---- earnest money ----

    void earnestShownAndTested_data()
    {
        // An invalid stored value means nothing is saved under the key. Both text and number
        // values are shown with two decimals and 元.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("toast");  // empty: the alert comes
        // With no money, or less than 1 as in "0.50", the tap gives only a toast and no alert.
        // Only 50 and 70 reach the confirmation.
        QTest::newRow("none") << QVariant() << "0.00元" << "你还未充值诚意金!";
        QTest::newRow("text below 1") << QVariant("0.50") << "0.50元" << "金额不足!";
        QTest::newRow("number") << QVariant(50.0) << "50.00元" << "";
        QTest::newRow("text") << QVariant("70.00") << "70.00元" << "";
    }
    void earnestShownAndTested()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QFETCH(QString, toast);
        // The user id is saved before the screen opens, so the screen starts with it.
        UIKongJian::saveDataForUesrdefaults(userId, "NSUSERID");
        if (stored.isValid())
            UIKongJian::saveDataForUesrdefaults(stored, earnestKey);
        auto *screen = open<SincerityGoldVC>();
        QCOMPARE(screen->goldMoney()->text(), shown);
        // Clears earlier alerts, so the checks below count only the one from this tap.
        AlertView::resetForTests();
        QVERIFY(clickIn(screen, "tiXianBtn"));
        if (!toast.isEmpty()) {
            QCOMPARE(h->toasts(), QStringList{toast});
            QVERIFY(AlertView::shown().isEmpty());
            return;
        }
        QCOMPARE(AlertView::shown().size(), 1);
        QCOMPARE(AlertView::shown().first().message, QString("诚意金提现后会立即发放到你的账户余额,是否继续?"));
        QCOMPARE(AlertView::shown().first().buttons, (QStringList{"取消", "继续"}));
        // "取消" sends nothing.
        AlertView::current()->answer(0);
        settle();
        // settle lets pending events run first, so an empty request list shows that cancelling
        // sent no etob.
        QVERIFY(h->service().requests().isEmpty());
    }

    // A successful move removes the stored earnest money; a double tap sends once.
    void etobMoves()
    {
        UIKongJian::saveDataForUesrdefaults(userId, "NSUSERID");
        // Saved as a number. The request below still carries "50", so the amount is sent without
        // decimals.
        UIKongJian::saveDataForUesrdefaults(50.0, earnestKey);
        h->service().setReply("etob", ServiceReply::ok());
        auto *screen = open<SincerityGoldVC>();
        auto *button = screen->findChild<QAbstractButton *>("tiXianBtn");
        AlertView::resetForTests();
        // Answers the next alert with its second button, "继续", before it appears.
        AlertView::setNextAnswer(1);
        QVERIFY(clickIn(screen, "tiXianBtn"));
        // Waits until the button is held by SendGuard. The click right after must then raise no
        // second alert (checked next) and send no second etob (checked after settle).
        QVERIFY(AppHarness::waitFor([&]() { return SendGuard::isHeld(button); }));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(AlertView::shown().size(), 1);
        QVERIFY(h->waitForRequests("etob"));
        const RecordedRequest r = h->service().lastRequest("etob");
        QCOMPARE(r.path, QString("/student/studentWithdraw.h8"));
        QCOMPARE(r.fields, (QMap<QString, QString>{{"userid", userId}, {"amount", "50"}}));
        QCOMPARE(h->shownHudTexts(), QStringList{"提现成功!"});
        // A successful withdrawal removes the key itself, not just its value, and the label drops
        // to 0.00元.
        QVERIFY(!UserDefaults::standard().contains(earnestKey));
        QCOMPARE(screen->goldMoney()->text(), QString("0.00元"));
        settle();
        QCOMPARE(h->requestCount("etob"), 1);
        h->advance(1700);
        // Within 1700 ms the earnest screen is popped, leaving one screen on the stack.
        QCOMPARE(nav->screens().size(), 1);
    }

    void etobRefused()
    {
        UIKongJian::saveDataForUesrdefaults(userId, "NSUSERID");
        UIKongJian::saveDataForUesrdefaults("20", earnestKey);
        // A refused reply's message is shown as the toast word for word.
        h->service().setReply("etob", ServiceReply::refused("有进行中的工作"));
        auto *screen = open<SincerityGoldVC>();
        AlertView::setNextAnswer(1);
        QVERIFY(clickIn(screen, "tiXianBtn"));
        QVERIFY(h->waitForRequests("etob"));
        QCOMPARE(h->toasts(), QStringList{"有进行中的工作"});
        // The stored text "20" stays as it was, type included, and the guard is released so the
        // user can try again.
        QCOMPARE(UIKongJian::takeDataForUesrdefaults(earnestKey), QVariant("20"));
        QVERIFY(AppHarness::waitFor([&]() { return !SendGuard::isHeld(screen->findChild<QAbstractButton *>("tiXianBtn")); }));
        QCOMPARE(nav->topScreen(), screen);
    }

    // ---- payment ----

    void channelChoice_data()
    {
        // A tap of -1 means no tap. The row with tap 0 first selects row 1 through ClickChoose, so
        // tapping cell 0 really switches back.
        QTest::addColumn<int>("tap");  // -1: none
        QTest::addColumn<QString>("channel");
        QTest::newRow("alipay at start") << -1 << "alipay";
        QTest::newRow("wechat") << 1 << "wx";
        QTest::newRow("back to alipay") << 0 << "alipay";
    }
    void channelChoice()
    {
        QFETCH(int, tap);
        QFETCH(QString, channel);
        scriptPayment();
        auto *pay = open<PayVC>();
        if (tap == 0)
            pay->ClickChoose(1);
        if (tap >= 0) {
            // Cells are found by object name: payCell0 is alipay and payCell1 is wx, as the data
            // rows show.
            auto *cell = pay->findChild<PayVCCell *>(QStringLiteral("payCell%1").arg(tap));
            QVERIFY(cell);
            QTest::mouseClick(cell->selectWayBtn(), Qt::LeftButton);
        }
        // With no tap, row 0 (alipay) stays the default.
        const int chosen = tap < 0 ? 0 : tap;
        QCOMPARE(pay->way(), qint64(chosen));
        for (int row = 0; row < 2; ++row)
            QCOMPARE(pay->payArray().at(row).YESORNO, QString(row == chosen ? "1" : "0"));
        QVERIFY(clickIn(pay, "sureBtn"));
        QVERIFY(h->waitForRequests("pingpay"));
        // The save sends price and amount 50 with type 2, and the chosen channel is sent both here
        // and to pingpay.
        QCOMPARE(h->service().lastRequest("save").fields,
                 (QMap<QString, QString>{{"userid", userId}, {"price", "50"}, {"type", "2"}, {"amount", "50"},
                                         {"channel", channel}}));
        QCOMPARE(h->service().lastRequest("pingpay").field("channel"), channel);
    }

    // The whole sequence, then the kit's answer.
    void paymentSequence_data()
    {
        QTest::addColumn<QJsonValue>("orderAmount");
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QVariant>("after");
        // Each success row adds 50 to before: 0+50, 50+50 and 20+50. Even the row whose order
        // amount is 0.01 ends at 70.00, so the credit does not follow the order reply's amount. A
        // cancel leaves "5.00" as it was.
        QTest::newRow("nothing stored") << QJsonValue(50) << "5000.00" << QVariant() << "success" << QVariant("50.00");
        QTest::newRow("text stored") << QJsonValue("50") << "5000.00" << QVariant("50.00") << "success"
                                     << QVariant("100.00");
        QTest::newRow("number stored") << QJsonValue(0.01) << "1.00" << QVariant(20.0) << "success" << QVariant("70.00");
        QTest::newRow("cancelled") << QJsonValue(50) << "5000.00" << QVariant("5.00") << "cancel" << QVariant("5.00");
    }
    void paymentSequence()
    {
        QFETCH(QJsonValue, orderAmount);
        QFETCH(QString, fen);
        QFETCH(QVariant, before);
        QFETCH(QString, result);
        QFETCH(QVariant, after);
        UIKongJian::saveDataForUesrdefaults(userId, "NSUSERID");
        if (before.isValid())
            UIKongJian::saveDataForUesrdefaults(before, earnestKey);
        scriptPayment(orderAmount);
        auto *gold = open<SincerityGoldVC>();
        QVERIFY(clickIn(gold, "chongZhiBtn"));
        // Gives the pushed PayVC 400 ms to become the top screen.
        h->advance(400);
        auto *pay = qobject_cast<PayVC *>(nav->topScreen());
        QVERIFY(pay);
        QVERIFY(clickIn(pay, "sureBtn"));
        QCOMPARE(h->shownHudTexts(), QStringList{"生成单号..."});
        QVERIFY(h->waitForRequests("pingpay"));
        QCOMPARE(h->service().lastRequest("pingpay").path, QString("/student/pingpay.h8"));
        // subject is the body text followed by userId. amount is the order amount converted to
        // fen, and order_no is the save reply's ordercode.
        QCOMPARE(h->service().lastRequest("pingpay").fields,
                 (QMap<QString, QString>{{"userid", userId}, {"body", "诚意金充值"}, {"subject", "诚意金充值123"},
                                         {"channel", "alipay"}, {"amount", fen}, {"order_no", "O1"},
                                         {"order_type", "studentOrder"}}));
        QVERIFY(AppHarness::waitFor([&]() { return h->paymentKit().payments.size() == 1; }));
        const auto &payment = h->paymentKit().payments.first();
        QCOMPARE(payment.charge, charge());
        // The kit gets the payment screen to present from and the "tembrook" scheme for its
        // answer.
        QCOMPARE(payment.presenting.data(), static_cast<Screen *>(pay));
        QCOMPARE(payment.scheme, QString("tembrook"));
        // The sure button stays held while the kit's answer is pending.
        QVERIFY(SendGuard::isHeld(pay->sureButton()));

        QVERIFY(h->paymentKit().complete(result));
        // Reads the stored value after the kit's result: changed on success, untouched on cancel.
        QCOMPARE(UIKongJian::takeDataForUesrdefaults(earnestKey), after);
        if (result != "success") {
            QVERIFY(!SendGuard::isHeld(pay->sureButton()));
            QCOMPARE(h->toasts(), QStringList{"充值失败或已取消"});
            // After a failure the payment screen stays on top even 2100 ms later.
            h->advance(2100);
            QCOMPARE(nav->topScreen(), pay);
            return;
        }
        QCOMPARE(h->shownHudTexts(), QStringList{"充值成功"});
        // After success the payment screen is still shown at 1900 ms and gone by 2400 ms, back to
        // the earnest screen.
        h->advance(1900);
        QCOMPARE(nav->topScreen(), pay);
        h->advance(500);
        QCOMPARE(nav->topScreen(), gold);
        // The earnest-money screen shows the new amount.
        QCOMPARE(gold->goldMoney()->text(), after.toString() + "元");
    }

    // Replies that end the sequence before the kit.
    void sequenceStops_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<ServiceReply>("reply");
        QTest::addColumn<QString>("toast");
        // A refusal toasts its own message. An ok reply with no records ends silently. A record
        // whose ordercode is null gets its own toast.
        QTest::newRow("order refused") << "save" << ServiceReply::refused("请稍后再试") << "请稍后再试";
        QTest::newRow("order without records") << "save" << ServiceReply::ok() << "";
        QTest::newRow("order without code")
            << "save" << ServiceReply::ok({QJsonObject{{"amount", 50}, {"ordercode", QJsonValue()}}})
            << "获取的单号为空,请重试";
        QTest::newRow("charge refused") << "pingpay" << ServiceReply::refused("渠道错误") << "渠道错误";
        QTest::newRow("charge without record") << "pingpay" << ServiceReply::ok() << "";
    }
    void sequenceStops()
    {
        QFETCH(QString, step);
        QFETCH(ServiceReply, reply);
        QFETCH(QString, toast);
        scriptPayment();
        if (step == "save")
            h->service().setReply("studentOrder", "save", reply);
        else
            h->service().setReply("pingpay", reply);
        auto *pay = open<PayVC>();
        QVERIFY(clickIn(pay, "sureBtn"));
        // waitForRequests takes the step's name, so it waits for the save or for the pingpay
        // request.
        QVERIFY(h->waitForRequests(step));
        settle();
        // pingpay goes out only when the order step succeeded.
        QCOMPARE(h->requestCount("pingpay"), step == "save" ? 0 : 1);
        QCOMPARE(h->toasts(), toast.isEmpty() ? QStringList() : QStringList{toast});
        QVERIFY(h->paymentKit().payments.isEmpty());
        // Whichever step stops the sequence, the sure button's guard must end up released.
        QVERIFY(AppHarness::waitFor([&]() { return !SendGuard::isHeld(pay->sureButton()); }));
    }

    // A double tap makes one order.
    void doubleTap()
    {
        scriptPayment();
        auto *pay = open<PayVC>();
        QVERIFY(clickIn(pay, "sureBtn"));
        // The second click comes right after the first, before any reply. The third comes once the
        // kit holds the payment. Neither may start another order.
        QTest::mouseClick(pay->sureButton(), Qt::LeftButton);
        QVERIFY(h->waitForRequests("pingpay"));
        QVERIFY(AppHarness::waitFor([&]() { return h->paymentKit().payments.size() == 1; }));
        QTest::mouseClick(pay->sureButton(), Qt::LeftButton);
        settle();
        QCOMPARE(h->requestCount("save"), 1);
        QCOMPARE(h->paymentKit().payments.size(), 1);
    }

    // A student's double click on 充值 opens the payment screen and nothing more: its
    // second click, which lies on 确认支付 there, makes no order and opens no payment.
    void doubleClickOnRecharge_data()
    {
        QTest::addColumn<int>("gap");  // ms between the presses
        // Presses 200, 300 and 450 ms apart.
        for (int gap : {200, 300, 450})
            QTest::addRow("%d ms", gap) << gap;
    }
    void doubleClickOnRecharge()
    {
        QFETCH(int, gap);
        scriptPayment();
        auto *gold = open<SincerityGoldVC>();
        auto *recharge = gold->findChild<QWidget *>("chongZhiBtn");
        // The press spot is in window coordinates, so the same point can be checked against the
        // screen pushed next.
        const QPoint spot = recharge->mapTo(h->window(), recharge->rect().center());
        SystemMouse mouse(h->window());
        mouse.click(spot, 0);
        // Presses are given times 0 and gap. Advancing by gap minus the mouse's release time puts
        // the clock at the second press when it happens.
        h->advance(gap - SystemMouse::releaseMs);
        mouse.click(spot, gap);
        h->advance(400);
        auto *pay = qobject_cast<PayVC *>(nav->topScreen());
        QVERIFY(pay);
        QAbstractButton *sure = pay->sureButton();
        // The second press really lands on the new screen's sure button, so an order here would
        // have come from that press.
        QVERIFY(sure->rect().contains(sure->mapFrom(h->window(), spot)));
        settle();
        QCOMPARE(h->requestCount("save"), 0);
        QVERIFY(h->paymentKit().payments.isEmpty());
        // A click of its own there pays.
        mouse.click(spot, 1000);
        QVERIFY(h->waitForRequests("save"));
    }

    // The payment's data effect happens even when the screen has gone.
    void successAfterLeaving()
    {
        scriptPayment();
        auto *pay = open<PayVC>();
        QVERIFY(clickIn(pay, "sureBtn"));
        QVERIFY(AppHarness::waitFor([&]() { return h->paymentKit().payments.size() == 1; }));
        // Leaves the payment screen while the kit still holds the payment.
        pay->returnBtn();
        h->advance(400);
        QVERIFY(h->paymentKit().complete("success"));
        // The success still stores 50.00, although the payment screen is gone.
        QCOMPARE(UIKongJian::takeDataForUesrdefaults(earnestKey), QVariant("50.00"));
        h->advance(2100);
        QCOMPARE(nav->screens().size(), 1);
    }

    // ---- the desktop kit ----

    void desktopKit_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("result");
        QTest::newRow("confirm") << "payConfirmBtn" << "success";
        QTest::newRow("cancel") << "payCancelBtn" << "cancel";
    }
    void desktopKit()
    {
        QFETCH(QString, button);
        QFETCH(QString, result);
        // Replaces the kit, so the static_cast below refers to the instance just set.
        PaymentKit::setInstance(std::make_unique<DesktopPaymentKit>());
        auto &kit = static_cast<DesktopPaymentKit &>(PaymentKit::instance());
        auto *pay = open<PayVC>();
        QStringList results;
        kit.createPayment(charge(), pay, "tembrook", [&](const QString &r, const QJsonObject &) { results << r; });
        h->advance(400);
        QCOMPARE(kit.pendingCount(), 1);
        QLabel *channel = h->findVisible<QLabel>("paymentChannel");
        QVERIFY(channel);
        QCOMPARE(channel->text(), QString("支付宝"));
        // The sheet shows the charge's 5000 fen as ¥50.00.
        QCOMPARE(h->findVisible<QLabel>("paymentAmount")->text(), QString("¥50.00"));
        // A result for another charge, or under another scheme, is not the kit's.
        QVERIFY(!kit.handleOpenUrl(DesktopPaymentKit::resultUrl("tembrook", "ch_2", "success")));
        QVERIFY(!kit.handleOpenUrl(DesktopPaymentKit::resultUrl("other", "ch_1", "success")));
        // The delegate also rejects a URL that is not a payment result.
        QVERIFY(!h->delegate()->openURL("https://example.com/result?charge=ch_1&result=success"));
        QVERIFY(results.isEmpty());
        // The sheet answers through the road of an incoming URL.
        QVERIFY(h->click(button));
        h->advance(400);
        QCOMPARE(results, QStringList{result});
        QCOMPARE(kit.pendingCount(), 0);
        QVERIFY(!h->findVisible<QLabel>("paymentChannel"));
        // Resolved once only.
        QVERIFY(!h->delegate()->openURL(DesktopPaymentKit::resultUrl("tembrook", "ch_1", "success").toString()));
        QCOMPARE(results.size(), 1);

        // A payment whose result comes back from outside.
        kit.createPayment(charge("ch_9"), pay, "tembrook", [&](const QString &r, const QJsonObject &) { results << r; });
        h->advance(400);
        // A result for ch_9 reaches the kit through the delegate's openURL without any click, so
        // the callback runs a second time.
        QVERIFY(h->delegate()->openURL(DesktopPaymentKit::resultUrl("tembrook", "ch_9", result).toString()));
        QCOMPARE(results, (QStringList{result, result}));
        // Restores the recording kit so later tests don't run with the desktop one.
        PaymentKit::setInstance(std::make_unique<RecordingPaymentKit>());
    }

    // On the demo service the earnest money is credited only once the payment sheet
    // confirms the payment: a charge nobody confirms, or one cancelled, leaves the
    // account as it was.
    void demoCreditsConfirmedPaymentsOnly()
    {
        QVERIFY(h->useDemoService());
        PaymentKit::setInstance(std::make_unique<DesktopPaymentKit>());
        DemoService &demo = *h->demo();
        // Reads the first row of the demo's walletAccounts table again on each call, so each
        // comparison sees the current data.
        const auto account = [&demo]() { return demo.table("walletAccounts").first().toObject(); };
        const QJsonObject before = account();
        const qsizetype trades = demo.table("trades").size();
        auto *pay = open<PayVC>();
        UIKongJian::saveDataForUesrdefaults(QStringLiteral("10001"), "NSUSERID");
        // Starts the nth payment. It waits for the nth pingpay request, then keeps advancing past
        // answers until the sheet's amount label is visible.
        const auto startPayment = [&](int n) {
            QVERIFY(clickIn(pay, "sureBtn"));
            QVERIFY(h->waitForRequests("pingpay", n));
            QVERIFY(AppHarness::waitFor([&]() {
                h->advanceAfterAnswers(50);
                return h->findVisible<QLabel>("paymentAmount") != nullptr;
            }));
            h->advance(400);
        };

        startPayment(1);
        // Creating a charge alone changes nothing in the account, and the charge is stored unpaid.
        QCOMPARE(account(), before);
        QCOMPARE(demo.table("walletCharges").last().toObject().value("paid"), QJsonValue(false));
        QVERIFY(h->click("payCancelBtn"));
        h->advance(400);
        QCOMPARE(h->toasts(), QStringList{"充值失败或已取消"});
        settle();
        // A cancelled payment sends no webhook, adds no trade and leaves its order unpaid.
        QCOMPARE(h->requestCount("webhook"), 0);
        QCOMPARE(account(), before);
        QCOMPARE(demo.table("trades").size(), trades);
        QCOMPARE(demo.table("walletOrders").last().toObject().value("paid"), QJsonValue(false));

        startPayment(2);
        QVERIFY(h->click("payConfirmBtn"));
        QVERIFY(h->waitForRequests("webhook"));
        // Lets the webhook's answer be handled before the HUD and the tables are read.
        h->advance(0);
        QCOMPARE(h->shownHudTexts(), QStringList{"充值成功"});
        // Only earnestmoney grows, by the 50 paid. The balance stays the same and one trade is
        // added.
        QCOMPARE(account().value("earnestmoney").toDouble(), before.value("earnestmoney").toDouble() + 50);
        QCOMPARE(account().value("balance"), before.value("balance"));
        QCOMPARE(demo.table("trades").size(), trades + 1);
        const QJsonArray charges = demo.table("walletCharges");
        QCOMPARE(charges.size(), 2);
        // The cancelled charge stays unpaid after the second one succeeds.
        QCOMPARE(charges.at(0).toObject().value("paid"), QJsonValue(false));  // the cancelled one
        QCOMPARE(charges.at(1).toObject().value("paid"), QJsonValue(true));
        QCOMPARE(demo.table("walletOrders").last().toObject().value("paid"), QJsonValue(true));
        PaymentKit::setInstance(std::make_unique<RecordingPaymentKit>());
    }

    // A charge the kit cannot pay is answered as a failure.
    void desktopKitRefusesBadCharge()
    {
        // A kit of its own, used directly and not through PaymentKit::instance.
        DesktopPaymentKit kit;
        QStringList results;
        // The charge has an amount but no id or channel, and nothing to present from.
        kit.createPayment(QJsonObject{{"amount", 5000}}, nullptr, "tembrook",
                          [&](const QString &r, const QJsonObject &) { results << r; });
        // The answer is read only after advance(0) lets queued work run. It is "fail", and nothing
        // stays pending.
        h->advance(0);
        QCOMPARE(results, QStringList{"fail"});
        QCOMPARE(kit.pendingCount(), 0);
    }
};

// Creates the application and runs every private slot, with initTestCase first and init and
// cleanup around each test.
QTEST_MAIN(WalletPaymentTest)
#include "test_wallet_payment.moc"
