// A newcomer's account life against the demo service: register, log in, reset,
// change the password and the number, all through the screens.
#include "support/TestSupport.h"
#include "test_account_support.h"

#include "account/CJLandViewController.h"
#include "account/CJRegisterSuccessViewController.h"
#include "account/CJRegisterViewController.h"
#include "account/CJRetrieveViewController.h"
#include "account/ChangeMobileVC.h"
#include "account/ChangePasswordVC.h"
#include "platform/TabBarController.h"
#include "util/UIKongJian.h"

#include <QLineEdit>

namespace {
const QString newcomer = QStringLiteral("13612345678");
}

class AccountDemoTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;

    // Asks for a code on a screen; answers the code the SMS carried.
    QString requestCode(QWidget *screen, const QString &numberField, const QString &button, const QString &number)
    {
        if (!askForCode(*h, screen, numberField, button, number))
            return {};
        return demoSmsCode(*h);
    }

    // The login screen of a fresh start, logging in.
    bool logIn(const QString &number, const QString &password)
    {
        UIKongJian::removeDataForUesrdefaults("NSUSERID");
        h->launch();
        h->advance(0);
        const int logins = h->requestCount("login");
        if (!h->logIn(number, password))
            return false;
        h->waitForRequests("login", logins + 1);
        h->advance(0);
        return h->mainTabs() != nullptr;
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { QVERIFY(startOnDemo(h)); }
    void cleanup() { h.reset(); }

    void newcomerLife()
    {
        // Register.
        auto *reg = h->openFromLogin<CJRegisterViewController>("registerBtn");
        QVERIFY(reg);
        const QString code = requestCode(reg, "phoneText", "codeBtn", newcomer);
        QCOMPARE(code.size(), 6);
        typeIn(reg, "codeText", code);
        typeIn(reg, "pwdText", "first-pass");
        QVERIFY(clickIn(reg, "sureBtn"));
        QVERIFY(h->waitForRequests("register", 1));
        auto *success = h->findVisible<CJRegisterSuccessViewController>();
        QVERIFY(success);
        const QString userId = UIKongJian::huoquUserid();
        QVERIFY(!userId.isEmpty());
        QVERIFY(userId != "10001");
        QVERIFY(clickIn(success, "jumpBtn"));
        h->advance(0);
        QVERIFY(h->mainTabs());

        // The number is taken now.
        QVERIFY(logIn(newcomer, "first-pass"));
        QVERIFY(!logIn(newcomer, "wrong"));

        // Reset the forgotten password from the login screen.
        auto *login = h->window()->findChild<CJLandViewController *>();
        QVERIFY(clickIn(login, "getPwdBtn"));
        auto *reset = h->window()->findChild<CJRetrieveViewController *>();
        const QString resetCode = requestCode(reset, "nameText", "codeBtn", newcomer);
        QCOMPARE(resetCode.size(), 6);
        h->advance(2000);
        typeIn(reset, "codeText", resetCode);
        typeIn(reset, "paswdTxt", "second-pass");
        QVERIFY(clickIn(reset, "sureBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserPassword", 1));
        QCOMPARE(h->hudTexts().last(), QString("重置成功"));
        h->advance(1600);
        QVERIFY(!h->window()->findChild<CJRetrieveViewController *>());
        QVERIFY(logIn(newcomer, "second-pass"));

        // Change the password: the current one is checked by the service.
        auto *change = h->pushOnFreshStack<ChangePasswordVC>();
        typeIn(change, "oldPsw", "first-pass");
        typeIn(change, "newPsd", "third-pass");
        typeIn(change, "againPsd", "third-pass");
        QVERIFY(clickIn(change, "sureBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserPassword", 2));
        QCOMPARE(h->hudTexts().last(), QString("修改失败!"));
        h->advance(2000);
        typeIn(change, "oldPsw", "second-pass");
        QVERIFY(clickIn(change, "sureBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserPassword", 3));
        QVERIFY(h->findVisible<CJLandViewController>());
        QVERIFY(UIKongJian::huoquUserid().isEmpty());
        QVERIFY(logIn(newcomer, "third-pass"));

        // Change the number; the demo account's number is taken.
        auto *mobile = h->pushOnFreshStack<ChangeMobileVC>();
        typeIn(mobile, "newPhone", "13800138000");
        QVERIFY(clickIn(mobile, "getMaBtn"));
        QVERIFY(h->waitForRequests("checkStudentUserByPhone", 3));
        QCOMPARE(h->toasts().last(), QString("您输入的号码已被注册,请填写其他手机号!"));
        const QString mobileCode = requestCode(mobile, "newPhone", "getMaBtn", "13698765432");
        QCOMPARE(mobileCode.size(), 6);
        typeIn(mobile, "yanZhengMa", mobileCode);
        QVERIFY(clickIn(mobile, "sureBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserInfo", 1));
        QCOMPARE(UIKongJian::takeDataForUesrdefaults("NStelephone").toString(), QString("13698765432"));
        QVERIFY(!logIn(newcomer, "third-pass"));
        QVERIFY(logIn("13698765432", "third-pass"));
    }
};

QTEST_MAIN(AccountDemoTest)
#include "test_account_demo.moc"
