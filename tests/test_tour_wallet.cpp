// A walk through the wallet's screens against the demo service, saving a
// screenshot of each (looked at, not compared).
#include "support/TestSupport.h"

#include "platform/ImageView.h"
#include "platform/PaymentKit.h"
#include "util/UIKongJian.h"
#include "wallet/BinDingZhiFuBaoVC.h"
#include "wallet/IntegralSubsidiaryVC.h"
#include "wallet/MyWalletVC.h"
#include "wallet/PayVC.h"
#include "wallet/SGPopView.h"
#include "wallet/ShareErWeiMaVC.h"
#include "wallet/ShareRecord.h"
#include "wallet/SincerityGoldVC.h"
#include "wallet/TransactionDetails.h"
#include "wallet/WithdeawalDetailVC.h"
#include "wallet/WithdrawalVC.h"
#include "widgets/ZhiFuHaoSelectVC.h"

#include <QFileInfo>
#include <QLabel>

// init builds its own harness on the demo service and saves user id 10001 without signing in; the
// referral check depends on that id.
class WalletTourTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;
    // QPointer, so nav reads null if the navigation controller it points to is deleted.
    QPointer<NavigationController> nav;

    // Builds a new navigation stack with an empty Screen as its root, makes it the window's root,
    // pushes a new T without animation and returns it; each call replaces the previous stack.
    template <typename T>
    T *open()
    {
        nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        auto *s = new T;
        nav->pushScreen(s, false);
        h->advance(0);
        return s;
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        QVERIFY(h->useDemoService());
        UIKongJian::saveDataForUesrdefaults(QStringLiteral("10001"), "NSUSERID");
    }
    void cleanup() { h.reset(); }

    // Wallet, earnest money with its payment, binding, withdrawal; the balance
    // follows what the student does.
    void walletAndMoney()
    {
        auto *wallet = open<MyWalletVC>();
        QVERIFY(h->waitForRequests("getAccount"));
        // 268.50 is the demo service's starting balance; later steps change it.
        QCOMPARE(wallet->yuEMoney()->text(), QString("268.50"));
        h->advance(2000);
        h->shot("wallet-01-wallet");

        wallet->didSelectItem(wallet->collectionView(), 0);
        h->advance(400);
        auto *bind = qobject_cast<BinDingZhiFuBaoVC *>(nav->topScreen());
        QVERIFY(bind);
        QVERIFY(typeIn(bind, "zhangHao", "xiaoman"));
        h->shot("wallet-02-bind-alipay");
        // Going back makes the wallet load the account again, which is the second getAccount
        // request.
        bind->returnBtn();
        h->advance(400);
        QVERIFY(h->waitForRequests("getAccount", 2));

        // The earnest money, paid through the desktop kit's sheet.
        wallet->didSelectItem(wallet->collectionView(), 2);
        h->advance(400);
        auto *gold = qobject_cast<SincerityGoldVC *>(nav->topScreen());
        QVERIFY(gold);
        h->shot("wallet-03-earnest-money");
        // The desktop kit is installed before the tap, so the pay screen's flow opens its sheet.
        PaymentKit::setInstance(std::make_unique<DesktopPaymentKit>());
        QVERIFY(clickIn(gold, "chongZhiBtn"));
        h->advance(400);
        auto *pay = qobject_cast<PayVC *>(nav->topScreen());
        QVERIFY(pay);
        h->shot("wallet-04-pay");
        QVERIFY(clickIn(pay, "sureBtn"));
        QVERIFY(h->waitForRequests("pingpay"));
        // Each pass advances time by 50 ms, answering any pending prompts, until the sheet's
        // paymentAmount label appears.
        QVERIFY(AppHarness::waitFor([&]() {
            h->advanceAfterAnswers(50);
            return h->findVisible<QLabel>("paymentAmount") != nullptr;
        }));
        h->advance(400);
        h->shot("wallet-05-payment-sheet");
        QVERIFY(h->click("payConfirmBtn"));
        QVERIFY(h->waitForRequests("webhook"));  // the sheet tells the service it was paid
        h->advance(2400);
        QCOMPARE(nav->topScreen(), gold);
        // After the payment's webhook, the earnest-money screen is back on top and shows the paid
        // amount.
        QCOMPARE(gold->goldMoney()->text(), QString("50.00元"));
        gold->returnBtn();
        h->advance(400);
        QVERIFY(h->waitForRequests("getAccount", 3));

        // A withdrawal lowers the balance.
        QVERIFY(clickIn(wallet, "tiXian"));
        h->advance(400);
        auto *withdrawal = qobject_cast<WithdrawalVC *>(nav->topScreen());
        QVERIFY(withdrawal);
        // The payout method is set directly on the label instead of through its chooser.
        withdrawal->leftLab()->setText("支付宝");
        QVERIFY(typeIn(withdrawal, "jinEMoney", "100"));
        h->shot("wallet-06-withdrawal");
        QVERIFY(clickIn(withdrawal, "sureBtn"));
        QVERIFY(h->waitForRequests("save"));
        h->advance(2000);
        QVERIFY(h->waitForRequests("getAccount", 4));
        // The 100 withdrawn lowers the balance: 268.50 − 100 = 168.50, once the fourth getAccount
        // request has refreshed it.
        QCOMPARE(wallet->yuEMoney()->text(), QString("168.50"));
    }

    void transactions()
    {
        auto *screen = open<TransactionDetails>();
        QVERIFY(h->waitForRequests("getTradeDetails"));
        // The demo history is expected to hold at least five entries.
        QVERIFY(screen->dataArray().size() >= 5);
        h->advance(2000);
        h->shot("wallet-07-transactions");
        QVERIFY(clickIn(screen, "souSuoBtn"));
        h->shot("wallet-08-transactions-search");
    }

    void referral()
    {
        auto *screen = open<ShareErWeiMaVC>();
        QVERIFY(h->waitForRequests("getShareWay"));
        QVERIFY(AppHarness::waitFor([&]() { return !screen->erweimaImg()->image().isNull(); }));
        // The link carries the user id that init saved.
        QVERIFY(screen->shareUrl().contains("referrer=10001"));
        h->shot("wallet-09-referral");
        QVERIFY(clickIn(screen, "yaoqingjiluBtn"));
        h->advance(400);
        QVERIFY(h->waitForRequests("getInviteRecord"));
        auto *record = qobject_cast<ShareRecord *>(nav->topScreen());
        QVERIFY(record);
        QCOMPARE(record->dataAry().size(), 3);
        h->shot("wallet-10-invitations");
    }

    // These screens are opened directly with open<T>, since no step of the tour leads to them.
    void unreachedScreens()
    {
        open<IntegralSubsidiaryVC>();
        h->shot("wallet-11-points");
        open<WithdeawalDetailVC>();
        h->shot("wallet-12-withdrawal-detail");
        auto *host = open<Screen>();
        // The options list starts with the same placeholder shown as the current choice.
        host->presentScreen(new SGPopView(1, "提现至", "余额", "方式", "--请选择--", {"--请选择--", "微信", "余额", "支付宝"}),
                            true);
        h->advance(400);
        h->shot("wallet-13-pay-way");
    }
};

QTEST_MAIN(WalletTourTest)
#include "test_tour_wallet.moc"
