// Registration and the registration-success screen, driven from the login screen.
#include "support/TestSupport.h"
#include "test_account_support.h"

#include "account/CJLandViewController.h"
#include "account/CJRegisterSuccessViewController.h"
#include "account/CJRegisterViewController.h"
#include "platform/Button.h"
#include "platform/Images.h"
#include "platform/SecretStore.h"
#include "platform/TabBarController.h"
#include "platform/UserDefaults.h"
#include "profile/FillMyInformationVC.h"
#include "util/UIKongJian.h"
#include "widgets/WebVC.h"

#include <QJsonObject>
#include <QLineEdit>

namespace {
// An 11-digit number. The confirm rows build 10- and 12-digit variants of it to fail the length
// check.
const QString number = QStringLiteral("13912345678");

}  // namespace

// Each test gets a fresh harness. reg is a QPointer, so it turns null once the registration screen
// is destroyed by going back or by jumping to the main screen.
class RegisterTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;
    QPointer<CJRegisterViewController> reg;

    void openRegistration()
    {
        // The registration screen is reached the way a user reaches it, through the login screen's
        // registerBtn.
        reg = h->openFromLogin<CJRegisterViewController>("registerBtn");
        QVERIFY(reg);
    }

    void receiveCode(const QString &code)
    {
        h->service().setReply("checkStudentUserByPhone", numberFree());
        h->service().setReply("sendMsgCode", codeSent(code));
        // The code is always asked for `number`. Rows that type another number then test the
        // mismatch check.
        QVERIFY(askForCode(*h, reg, "phoneText", "codeBtn", number));
    }

    void fillAndConfirm(const QString &phone, const QString &code, const QString &password)
    {
        // Typing the phone again replaces whatever number the code was asked for.
        QVERIFY(typeIn(reg, "phoneText", phone));
        QVERIFY(typeIn(reg, "codeText", code));
        QVERIFY(typeIn(reg, "pwdText", password));
        QVERIFY(clickIn(reg, "sureBtn"));
    }

    void verifyNothingStored()
    {
        // After a failed registration, no user id, no login number and no secret password may be
        // kept.
        QVERIFY(!UserDefaults::standard().contains("NSUSERID"));
        QVERIFY(!UserDefaults::standard().contains("NStelephone"));
        QVERIFY(!secret("NSpassword").has_value());
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup()
    {
        reg = nullptr;
        // reg is cleared before the harness goes, so no later test sees a widget from this one.
        h.reset();
    }

    void layout()
    {
        openRegistration();
        QCOMPARE(reg->findChild<QLabel *>("titleLabel")->text(), QString("注册"));
        auto *pwd = reg->findChild<QLineEdit *>("pwdText");
        QCOMPARE(pwd->echoMode(), QLineEdit::Password);
        QCOMPARE(reg->findChild<QLineEdit *>("phoneText")->placeholderText(), QString("请输入手机号"));
        QCOMPARE(reg->findChild<QLineEdit *>("codeText")->placeholderText(), QString("请输入验证码"));
        QCOMPARE(pwd->placeholderText(), QString("请输入密码"));
        auto *sure = reg->findChild<Button *>("sureBtn");
        QCOMPARE(sure->currentTitle(), QString("确认注册"));
        // The layout is for a 414-wide window: the confirm button is 384 wide (414 - 30), and the
        // code button's left edge is at x 318 (414 - 96).
        QCOMPARE(sure->geometry(), QRect(15, 257, 414 - 30, 44));
        QCOMPARE(reg->findChild<Button *>("codeBtn")->geometry().topLeft(), QPoint(414 - 96, 138));
        QCOMPARE(reg->findChild<Button *>("agreeBtn")->geometry(), QRect(15, 323, 16, 16));
    }

    // The confirm tests, in their order; each stops before "register".
    void confirmChecks_data()
    {
        QTest::addColumn<bool>("withCode");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("toast");
        // The code and password are wrong too, but only the number message appears, because the
        // number is checked first.
        QTest::newRow("short number first") << true << "1391234567" << "000000" << "" << "请输入正确的手机号!";
        QTest::newRow("long number") << true << "139123456789" << "246810" << "pw" << "请输入正确的手机号!";
        // No code was requested, so even a well-formed typed code is wrong.
        QTest::newRow("no code received") << false << number << "246810" << "pw" << "验证码输入错误!";
        QTest::newRow("no code received, empty typed") << false << number << "" << "pw" << "验证码输入错误!";
        // A wrong code is reported before the empty password, so the code check comes before the
        // password check.
        QTest::newRow("wrong code before password") << true << number << "246811" << "" << "验证码输入错误!";
        QTest::newRow("another number") << true << "13787654321" << "246810" << "pw"
                                        << "手机号与获取验证码的手机号不符";
        // Everything else passes, and only the empty password stops the registration.
        QTest::newRow("empty password") << true << number << "246810" << "" << "请输入密码!";
    }
    void confirmChecks()
    {
        QFETCH(bool, withCode);
        QFETCH(QString, phone);
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, toast);
        openRegistration();
        // Without a code request, the screen has no code to match the typed one against.
        if (withCode)
            receiveCode("246810");
        fillAndConfirm(phone, code, password);
        QCOMPARE(h->toasts(), QStringList{toast});
        AppHarness::settle();
        // settle() runs queued events, so a late "register" request would still be caught.
        QVERIFY(h->service().requestsFor("register").isEmpty());
    }

    void agreementTick()
    {
        openRegistration();
        auto *tick = reg->findChild<Button *>("agreeBtn");
        auto *sure = reg->findChild<Button *>("sureBtn");
        // The tick starts on, with the confirm button enabled and blue (23, 178, 235).
        QCOMPARE(tick->backgroundImage(), Images::named("icon-agree-yes"));
        QVERIFY(sure->isEnabled());
        QCOMPARE(sure->backgroundColor(), QColor(23, 178, 235));

        QVERIFY(clickIn(reg, "agreeBtn"));
        QVERIFY(reg->isAgreementOff());
        QCOMPARE(tick->backgroundImage(), Images::named("icon-agree-no"));
        QVERIFY(!sure->isEnabled());
        QCOMPARE(sure->backgroundColor(), QColor(170, 170, 170));
        // The click still lands on the disabled button but raises no toast and does not run the
        // checks.
        QVERIFY(clickIn(reg, "sureBtn"));  // does nothing
        QVERIFY(h->toasts().isEmpty());

        QVERIFY(clickIn(reg, "agreeBtn"));
        QVERIFY(!reg->isAgreementOff());
        QCOMPARE(tick->backgroundImage(), Images::named("icon-agree-yes"));
        QVERIFY(sure->isEnabled());
        QCOMPARE(sure->backgroundColor(), QColor(23, 178, 235));
        QVERIFY(clickIn(reg, "sureBtn"));
        // With the tick back on, confirm runs the checks again and stops at the empty number.
        QCOMPARE(h->toasts(), QStringList{"请输入正确的手机号!"});
    }

    // A registration: the request, the stores and the success screen.
    void registers()
    {
        // This old login number lets the test show that the login screen built earlier keeps it
        // (731), while the stored value changes (712).
        UIKongJian::saveDataForUesrdefaults("13800000000", "NStelephone");
        openRegistration();
        receiveCode("246810");
        // The reply's record carries the id under "uesrid" as a number. It is stored as the string
        // "10002".
        h->service().setReply("register", ServiceReply::ok({QJsonObject{{"uesrid", 10002}}}, "注册成功"));
        fillAndConfirm(number, "246810", "my pass+&1");
        QVERIFY(h->waitForRequests("register"));
        const RecordedRequest r = h->service().lastRequest("register");
        QCOMPARE(r.field("telephone"), number);
        // The space, '+' and '&' reach the service unchanged.
        QCOMPARE(r.field("password"), QString("my pass+&1"));

        QCOMPARE(UIKongJian::takeDataForUesrdefaults("NStelephone").toString(), number);
        QCOMPARE(UIKongJian::takeDataForUesrdefaults("NSUSERID").toString(), QString("10002"));
        // The password goes to the secret store only, never into user defaults.
        QCOMPARE(secret("NSpassword"), std::optional<QString>("my pass+&1"));
        QVERIFY(!UserDefaults::standard().contains("NSpassword"));  // never in the clear

        auto *success = h->findVisible<CJRegisterSuccessViewController>();
        QVERIFY(success);
        QCOMPARE(success->findChild<QLabel *>("titleLabel")->text(), QString("注册成功"));
        QCOMPARE(success->findChild<QLabel *>("successLabel")->text(), QString("恭喜你注册成功!"));

        // Back twice: the login screen built before registration, fields as they were.
        QVERIFY(clickIn(success, "backButton"));
        h->advance(0);
        QVERIFY(h->findVisible<CJRegisterViewController>());
        // The first back returns to the still-visible registration screen. The second back
        // destroys it and leaves the login screen.
        QVERIFY(clickIn(reg, "backButton"));
        h->advance(0);
        QVERIFY(reg.isNull());
        auto *login = h->findVisible<CJLandViewController>();
        QVERIFY(login);
        QCOMPARE(login->findChild<QLineEdit *>("nameText")->text(), QString("13800000000"));

        // A login screen built now shows the new login data.
        auto *fresh = new CJLandViewController;
        h->window()->setRootScreen(fresh);
        h->advance(0);
        QCOMPARE(fresh->findChild<QLineEdit *>("nameText")->text(), number);
        // A newly built login screen reads the stored number and the secret password.
        QCOMPARE(fresh->findChild<QLineEdit *>("pwdText")->text(), QString("my pass+&1"));
    }

    // A handled reply that gives no user id is not a registration.
    void noUserId_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("toasts");
        // An empty record list: nothing is stored and there is no toast.
        QTest::newRow("no record") << QByteArray(R"({"bflag":1,"success":true,"msg":"","defaultAList":[]})")
                                   << QStringList();
        // The record has "userid", not "uesrid", so no id is found. The reply's msg is shown as a
        // toast.
        QTest::newRow("no key, msg")
            << QByteArray(R"({"bflag":1,"success":true,"msg":"请稍后再试","defaultAList":[{"userid":"7"}]})")
            << QStringList{"请稍后再试"};
        QTest::newRow("null id") << QByteArray(R"({"bflag":1,"success":true,"defaultAList":[{"uesrid":null}]})")
                                 << QStringList();
        QTest::newRow("empty id") << QByteArray(R"({"bflag":1,"success":true,"defaultAList":[{"uesrid":""}]})")
                                  << QStringList();
    }
    void noUserId()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, toasts);
        openRegistration();
        receiveCode("246810");
        // A raw 200 JSON body gives full control over the reply's shape.
        h->service().setReply("register", ServiceReply::raw(200, body, "application/json"));
        fillAndConfirm(number, "246810", "pw");
        QVERIFY(h->waitForRequests("register"));
        verifyNothingStored();
        QCOMPARE(h->toasts(), toasts);
        QVERIFY(!h->window()->findChild<CJRegisterSuccessViewController *>());
        // The registration screen stays alive, and no success screen replaced it.
        QVERIFY(reg);
    }

    void refused()
    {
        openRegistration();
        receiveCode("246810");
        h->service().setReply("register", ServiceReply::refused("该手机号已注册"));
        fillAndConfirm(number, "246810", "pw");
        QVERIFY(h->waitForRequests("register"));
        // A refusal shows the service's own message as a toast.
        QCOMPARE(h->toasts(), QStringList{"该手机号已注册"});
        verifyNothingStored();
        QVERIFY(!h->window()->findChild<CJRegisterSuccessViewController *>());
    }

    // "跳过" opens the main screen without a request; the next start goes there too.
    void skipToMain()
    {
        openRegistration();
        receiveCode("246810");
        h->service().setReply("register", ServiceReply::ok({QJsonObject{{"uesrid", "10002"}}}));
        fillAndConfirm(number, "246810", "pw");
        QVERIFY(h->waitForRequests("register"));
        // The main screen's own job list aside.
        auto accountRequests = [this]() {
            int n = 0;
            for (const RecordedRequest &r : h->service().requests())
                n += r.operation != QLatin1String("getJobByCondition");
            return n;
        };
        const int requests = accountRequests();
        auto *success = h->findVisible<CJRegisterSuccessViewController>();
        QVERIFY(clickIn(success, "jumpBtn"));
        h->advance(0);
        QVERIFY(qobject_cast<TabBarController *>(h->window()->rootScreen()));
        QVERIFY(reg.isNull());
        h->advance(61000);  // the countdown ended with its screen
        // No account request went out after the jump, even once the countdown had run out.
        QCOMPARE(accountRequests(), requests);

        // A relaunch goes straight to the tabs, using the login kept by the registration.
        h->launch();
        h->advance(100);
        QVERIFY(qobject_cast<TabBarController *>(h->window()->rootScreen()));
    }

    // "完善个人信息" opens the empty resume editor, whose back button leads to the main screen.
    void completeProfile()
    {
        openRegistration();
        receiveCode("246810");
        h->service().setReply("register", ServiceReply::ok({QJsonObject{{"uesrid", "10002"}}}));
        fillAndConfirm(number, "246810", "pw");
        QVERIFY(h->waitForRequests("register"));
        auto *success = h->findVisible<CJRegisterSuccessViewController>();
        QVERIFY(clickIn(success, "perfectBtn"));
        h->advance(0);
        auto *editor = h->findVisible<FillMyInformationVC>();
        QVERIFY(editor);
        // The editor is opened with pushWhere 1 and presented by the success screen. Its back
        // button then leads to the tab root.
        QCOMPARE(editor->pushWhere(), 1);
        QCOMPARE(editor->presentingScreen(), success);
        QVERIFY(clickIn(editor, "backButton"));
        h->advance(0);
        QVERIFY(qobject_cast<TabBarController *>(h->window()->rootScreen()));
    }

    // The link opens the user agreement of the service's host in the web page screen.
    void agreementLink()
    {
        openRegistration();
        QVERIFY(clickIn(reg, "agreementLink"));
        h->advance(0);
        auto *web = h->findVisible<WebVC>();
        QVERIFY(web);
        QCOMPARE(web->titleWeb(), QString("用户协议"));
        QCOMPARE(web->intoWay(), 1);
        // The page lives on the service's own host: baseUrl plus the fixed agreement path.
        QCOMPARE(web->urlWeb(), h->service().baseUrl() + "/ht-qysj/yonghuxieyi.html");
        QCOMPARE(web->presentingScreen(), reg.data());
        // settle() lets the web screen finish its pending work before going back.
        AppHarness::settle();
        QVERIFY(clickIn(web, "backButton"));
        h->advance(0);
        QVERIFY(!h->window()->findChild<WebVC *>());
        // Closing the page removes the WebVC, and the registration screen is still alive.
        QVERIFY(reg);
    }
};

QTEST_MAIN(RegisterTest)
#include "test_account_register.moc"
