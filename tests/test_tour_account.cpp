// A walk through the account screens against the demo service, saving a
// screenshot of each (looked at, not compared).
#include "support/TestSupport.h"

#include "account/CJRegisterSuccessViewController.h"
#include "account/CJRegisterViewController.h"
#include "account/CJRetrieveViewController.h"
#include "account/ChangeMobileVC.h"
#include "account/ChangePasswordVC.h"
#include "platform/WebView.h"
#include "util/UIKongJian.h"
#include "widgets/WebVC.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>

class AccountTourTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;
    void shot(const QString &name)
    {
        h->advance(0);
        const QString path = h->screenshot(name);
        QVERIFY(QFileInfo(path).size() > 0);
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        QVERIFY(h->useDemoService());
    }
    void cleanup() { h.reset(); }

    void registration()
    {
        h->launch();
        h->advance(0);
        QVERIFY(h->click("registerBtn"));
        auto *reg = h->window()->findChild<CJRegisterViewController *>();
        QVERIFY(reg);
        typeIn(reg, "phoneText", "13612345678");
        clickIn(reg, "codeBtn");
        QVERIFY(h->waitForRequests("sendMsgCode"));
        // The demo's SMS is the text of the success display.
        static const QRegularExpression digits(QStringLiteral("验证码(\\d{6})"));
        QString code;
        for (const QString &text : h->hudTexts()) {
            if (const auto m = digits.match(text); m.hasMatch())
                code = m.captured(1);
        }
        QCOMPARE(code.size(), 6);
        typeIn(reg, "codeText", code);
        typeIn(reg, "pwdText", "secret");
        h->advance(2400);  // the notices have gone; the countdown runs
        shot("account-01-register");

        clickIn(reg, "agreementLink");
        auto *web = h->findVisible<WebVC>();
        QVERIFY(web);
        QVERIFY(AppHarness::waitFor([&]() { return web->webView()->pageText().contains("账号注册"); }));
        shot("account-02-agreement");
        clickIn(web, "backButton");
        h->advance(0);

        clickIn(reg, "sureBtn");
        QVERIFY(h->waitForRequests("register"));
        QVERIFY(h->findVisible<CJRegisterSuccessViewController>());
        h->advance(400);
        shot("account-03-register-success");
    }

    void reset()
    {
        h->launch();
        h->advance(0);
        QVERIFY(h->click("getPwdBtn"));
        auto *reset = h->window()->findChild<CJRetrieveViewController *>();
        QVERIFY(reset);
        typeIn(reset, "nameText", "13800138000");
        typeIn(reset, "codeText", "123456");
        h->advance(400);
        shot("account-04-password-reset");
    }

    void passwordChange()
    {
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        auto *change = h->pushOnFreshStack<ChangePasswordVC>();
        typeIn(change, "oldPsw", "plok2026");
        h->advance(400);
        shot("account-05-password-change");
    }

    void mobileChange()
    {
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        UIKongJian::saveDataForUesrdefaults("13800138000", "10001STRTELPHONE");
        auto *mobile = h->pushOnFreshStack<ChangeMobileVC>();
        typeIn(mobile, "newPhone", "13698765432");
        clickIn(mobile, "getMaBtn");
        QVERIFY(h->waitForRequests("sendMsgCode"));
        h->advance(2400);
        shot("account-06-mobile-change");
    }
};

QTEST_MAIN(AccountTourTest)
#include "test_tour_account.moc"
