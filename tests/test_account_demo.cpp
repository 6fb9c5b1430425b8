// A newcomer's account life against the demo service: register, change the
// password, log in, reset it, change it again and change the number, all through
// the screens.
#include "support/TestSupport.h"
#include "test_account_support.h"

#include "account/CJLandViewController.h"
#include "account/CJRegisterSuccessViewController.h"
#include "account/CJRegisterViewController.h"
#include "account/CJRetrieveViewController.h"
#include "account/ChangeMobileVC.h"
#include "account/ChangePasswordVC.h"
#include "account/StoredPassword.h"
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

    // The Me tab on show, once the student's record has arrived and been kept.
    bool openMeTab()
    {
        TabBarController *tabs = h->mainTabs();
        if (!tabs)
            return false;
        const int loads = h->requestCount("getStudentUserInfo");
        tabs->setSelectedIndex(3);
        if (!h->waitForRequests("getStudentUserInfo", loads + 1))
            return false;
        StoredPassword::finishPendingForTests();
        return true;
    }

    // 修改密码 with the current password as typed and a new one twice; true once the
    // service has received the change as its `count`th.
    bool changePassword(const QString &current, const QString &fresh, int count)
    {
        auto *change = h->pushOnFreshStack<ChangePasswordVC>();
        return typeIn(change, "oldPsw", current) && typeIn(change, "newPsd", fresh) && typeIn(change, "againPsd", fresh)
            && clickIn(change, "sureBtn") && h->waitForRequests("modifyStudentUserPassword", count);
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

        // Change the password once the Me tab has the record: the service judges the
        // current one.
        QVERIFY(openMeTab());
        QVERIFY(changePassword("wrong-pass", "second-pass", 1));
        QCOMPARE(h->hudTexts().last(), QString("修改失败!"));
        h->advance(2000);
        QVERIFY(changePassword("first-pass", "second-pass", 2));
        QVERIFY(h->findVisible<CJLandViewController>());
        QVERIFY(UIKongJian::huoquUserid().isEmpty());

        // The number is taken now.
        QVERIFY(logIn(newcomer, "second-pass"));
        QVERIFY(!logIn(newcomer, "wrong"));

        // Reset the forgotten password from the login screen.
        auto *login = h->window()->findChild<CJLandViewController *>();
        QVERIFY(clickIn(login, "getPwdBtn"));
        auto *reset = h->window()->findChild<CJRetrieveViewController *>();
        const QString resetCode = requestCode(reset, "nameText", "codeBtn", newcomer);
        QCOMPARE(resetCode.size(), 6);
        h->advance(2000);
        typeIn(reset, "codeText", resetCode);
        typeIn(reset, "paswdTxt", "third-pass");
        QVERIFY(clickIn(reset, "sureBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserPassword", 3));
        QCOMPARE(h->hudTexts().last(), QString("重置成功"));
        h->advance(1600);
        QVERIFY(!h->window()->findChild<CJRetrieveViewController *>());

        // After a reset too.
        QVERIFY(logIn(newcomer, "third-pass"));
        QVERIFY(openMeTab());
        QVERIFY(changePassword("third-pass", "fourth-pass", 4));
        QVERIFY(h->findVisible<CJLandViewController>());
        QVERIFY(logIn(newcomer, "fourth-pass"));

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
        QVERIFY(!logIn(newcomer, "fourth-pass"));
        QVERIFY(logIn("13698765432", "fourth-pass"));
    }
};

QTEST_MAIN(AccountDemoTest)
#include "test_account_demo.moc"
