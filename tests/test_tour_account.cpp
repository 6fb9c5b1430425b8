// A walk through the account screens against the demo service, saving a
// screenshot of each (looked at, not compared).
#include "support/TestSupport.h"
#include "test_account_support.h"

#include "account/CJRegisterSuccessViewController.h"
#include "account/CJRegisterViewController.h"
#include "account/CJRetrieveViewController.h"
#include "account/ChangeMobileVC.h"
#include "account/ChangePasswordVC.h"
#include "platform/WebView.h"
#include "util/UIKongJian.h"
#include "widgets/WebVC.h"

#include <QLineEdit>

class AccountTourTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;

private slots:
    void initTestCase() { initTestProcess(); }
    // Each test fails at once when startOnDemo returns false, and otherwise runs on a fresh
    // harness.
    void init() { QVERIFY(startOnDemo(h)); }
    void cleanup() { h.reset(); }

    void registration()
    {
        auto *reg = h->openFromLogin<CJRegisterViewController>("registerBtn");
        QVERIFY(reg);
        QVERIFY(askForCode(*h, reg, "phoneText", "codeBtn", "13612345678"));
        // The code is read from what the demo service sent, and it must have 6 characters.
        const QString code = demoSmsCode(*h);
        QCOMPARE(code.size(), 6);
        typeIn(reg, "codeText", code);
        typeIn(reg, "pwdText", "secret");
        h->advance(2400);  // the notices have gone; the countdown runs
        h->shot("account-01-register");

        clickIn(reg, "agreementLink");
        auto *web = h->findVisible<WebVC>();
        QVERIFY(web);
        // Waits until the page text has loaded before taking the shot.
        QVERIFY(AppHarness::waitFor([&]() { return web->webView()->pageText().contains("账号注册"); }));
        h->shot("account-02-agreement");
        clickIn(web, "backButton");
        h->advance(0);

        // The success screen is looked for only after a "register" request has been seen.
        clickIn(reg, "sureBtn");
        QVERIFY(h->waitForRequests("register"));
        QVERIFY(h->findVisible<CJRegisterSuccessViewController>());
        h->advance(400);
        h->shot("account-03-register-success");
    }

    void reset()
    {
        // Only fills in the fields; nothing is submitted.
        auto *reset = h->openFromLogin<CJRetrieveViewController>("getPwdBtn");
        QVERIFY(reset);
        typeIn(reset, "nameText", "13800138000");
        typeIn(reset, "codeText", "123456");
        h->advance(400);
        h->shot("account-04-password-reset");
    }

    void passwordChange()
    {
        // The change screens are opened with this user id saved first.
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        auto *change = h->pushOnFreshStack<ChangePasswordVC>();
        typeIn(change, "oldPsw", "plok2026");
        h->advance(400);
        h->shot("account-05-password-change");
    }

    void mobileChange()
    {
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        // The phone is saved under the user id followed by STRTELPHONE, so it belongs to the id
        // saved just above.
        UIKongJian::saveDataForUesrdefaults("13800138000", "10001STRTELPHONE");
        auto *mobile = h->pushOnFreshStack<ChangeMobileVC>();
        // Asks for a code for the new number before the shot is taken.
        QVERIFY(askForCode(*h, mobile, "newPhone", "getMaBtn", "13698765432"));
        h->advance(2400);
        h->shot("account-06-mobile-change");
    }
};

QTEST_MAIN(AccountTourTest)
#include "test_tour_account.moc"
