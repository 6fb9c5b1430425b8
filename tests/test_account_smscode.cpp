// The SMS code request and its countdown, driven through the three screens that
// carry it: registration, password reset and the mobile-number change.
#include "support/TestSupport.h"
#include "test_account_support.h"

#include "account/CJLandViewController.h"
#include "account/CJRegisterViewController.h"
#include "account/CJRetrieveViewController.h"
#include "account/ChangeMobileVC.h"
#include "account/SmsCodeButton.h"
#include "net/NetworkRequestObj.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHud.h"
#include "util/UIKongJian.h"

#include <QJsonObject>
#include <QLineEdit>

namespace {

// Stored as int in the data columns; in sheetFor any value other than Register and Reset gets the
// mobile-change sheet.
enum Kind { Register, Reset, Mobile };

// What differs between the three screens, as a test sees them.
struct Sheet
{
    QString numberField;
    QString codeField;
    QString codeButton;
    QString passwordField;  // filled before confirming; empty: none
    // The first request the confirm button sends once the local checks pass: register, the user-id
    // lookup, or modifyStudentUserInfo.
    QString confirmOperation;
    // Expected when the typed code differs from the held one, and also when no code is held at
    // all, as in checkStops and sendWithoutCode.
    QString wrongCodeToast;
};

Sheet sheetFor(int kind)
{
    switch (kind) {
    case Register:
        return {"phoneText", "codeText", "codeBtn", "pwdText", "register", "验证码输入错误!"};
    case Reset:
        return {"nameText", "codeText", "codeBtn", "paswdTxt", "getStudentUserIdByPhone", "验证码不正确!"};
    default:
        // The mobile screen has no password field, so confirm types no password for it.
        return {"newPhone", "yanZhengMa", "getMaBtn", "", "modifyStudentUserInfo", "你输入的验证码有误"};
    }
}

// numberA is where codes are requested; numberB tests that a code stays bound to the number it was
// sent to.
const QString numberA = QStringLiteral("13912345678");
const QString numberB = QStringLiteral("13787654321");

}  // namespace

class SmsCodeTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;
    QPointer<Screen> screen;
    // Remembered by open so that sheet(), button() and the check replies follow the screen that is
    // open.
    int kind = Register;

    void open(int k)
    {
        kind = k;
        if (k == Mobile) {
            // The mobile screen gets user id 10001 saved first and is pushed on a fresh stack
            // instead of being opened from the login screen.
            UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
            screen = h->pushOnFreshStack<ChangeMobileVC>();
        } else {
            if (k == Register)
                screen = h->openFromLogin<CJRegisterViewController>("registerBtn");
            else
                screen = h->openFromLogin<CJRetrieveViewController>("getPwdBtn");
        }
        QVERIFY(screen);
    }

    Sheet sheet() const { return sheetFor(kind); }

    // Widgets of the screen under test (the login screen below has fields of the same names).
    bool typeIn(const QString &name, const QString &text) { return ::typeIn(screen, name, text); }
    bool clickIn(const QString &name) { return ::clickIn(screen, name); }

    // Looked up by the sheet's button name on each call.
    SmsCodeButton *button() const { return screen->findChild<SmsCodeButton *>(sheet().codeButton); }

    // The check's reply that lets the screen go on to send the code.
    ServiceReply checkGoesOn() const
    {
        // The reset check goes on when the number is already taken, and the other screens go on
        // when it is free.
        return kind == Reset ? numberTaken() : numberFree();
    }
    ServiceReply checkStops(const QString &msg) const
    {
        // The reset screen stops on an ok reply that carries msg; the others stop on a refused
        // reply.
        return kind == Reset ? ServiceReply::ok({}, msg) : ServiceReply::refused(msg);
    }

    // Types the number and taps the code button.
    void tapCodeButton(const QString &number)
    {
        QVERIFY(typeIn(sheet().numberField, number));
        QVERIFY(clickIn(sheet().codeButton));
    }

    // A code arrives for the number.
    void receiveCode(const QString &number, const QString &code)
    {
        h->service().setReply("checkStudentUserByPhone", checkGoesOn());
        h->service().setReply("sendMsgCode", codeSent(code));
        // Beyond the helper's own check, the button must be counting once a code has arrived.
        QVERIFY(askForCode(*h, screen, sheet().numberField, sheet().codeButton, number));
        QVERIFY(button()->isCounting());
    }

    // Confirms with a number and a code: the confirm request's operation when it
    // was sent, otherwise the toast that stopped it.
    QString confirm(const QString &number, const QString &code)
    {
        // An answer that leads nowhere further: no user id, or a refused change.
        h->service().setReply(sheet().confirmOperation,
                              kind == Mobile ? ServiceReply::refused("stop") : ServiceReply::ok());
        // The typeIn and clickIn results are not checked here, so a missing field does not end the
        // test inside this helper.
        typeIn(sheet().numberField, number);
        typeIn(sheet().codeField, code);
        if (!sheet().passwordField.isEmpty())
            typeIn(sheet().passwordField, "secret-1");
        // Counted before the click, so the wait below needs a request from this confirm and not
        // one sent earlier.
        const int before = h->service().requestsFor(sheet().confirmOperation).size();
        const int toastsBefore = h->toasts().size();
        clickIn("sureBtn");
        // A new toast means a local check stopped the confirm, and that toast is the result.
        if (h->toasts().size() > toastsBefore)
            return h->toasts().last();
        // Neither a toast nor a request: "nothing" makes the comparison in the caller fail.
        if (!h->waitForRequests(sheet().confirmOperation, before + 1))
            return QStringLiteral("nothing");
        return sheet().confirmOperation;
    }

    // Requests left without an answer give up (the client's time limit), so that
    // none of them ends in a later case.
    void giveUpHeldRequests()
    {
        const int before = h->toasts().size();
        // Advancing by the client's time limit should end each held request with a toast, which
        // the wait confirms.
        h->advance(NetworkRequestObj::timeoutMs);
        QVERIFY(AppHarness::waitFor([&]() { return h->toasts().size() > before; }));
    }

    static void addKinds()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("registration") << int(Register);
        QTest::newRow("password reset") << int(Reset);
        QTest::newRow("mobile change") << int(Mobile);
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup()
    {
        screen = nullptr;
        h.reset();
    }

    void buttonLooks_data() { addKinds(); }
    void buttonLooks()
    {
        QFETCH(int, kind);
        open(kind);
        SmsCodeButton *b = button();
        QVERIFY(b);
        QVERIFY(b->isEnabled());
        // Only the mobile screen uses its own title and a filled background; the other two are
        // transparent.
        QCOMPARE(b->currentTitle(), kind == Mobile ? QString("获取验证码") : QString("发送验证码"));
        QCOMPARE(b->backgroundColor(), kind == Mobile ? QColor(23, 178, 235) : QColor(Qt::transparent));
    }

    // The number tests stop before any request.
    void numberTests_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("display");
        // Registration shows a display for 10, 12 or zero digits; the reset screen gives a toast
        // for an empty number but a display for 12345678901, which has 11 digits and still fails.
        QTest::newRow("registration 10 digits") << int(Register) << "1380013800" << "" << "手机号格式有误";
        QTest::newRow("registration 12 digits") << int(Register) << "138001380001" << "" << "手机号格式有误";
        QTest::newRow("registration empty") << int(Register) << "" << "" << "手机号格式有误";
        QTest::newRow("reset empty") << int(Reset) << "" << "请输入手机号!" << "";
        QTest::newRow("reset pattern") << int(Reset) << "12345678901" << "" << "手机号有误!";
        QTest::newRow("reset 10 digits") << int(Reset) << "1391234567" << "" << "手机号有误!";
        QTest::newRow("mobile empty") << int(Mobile) << "" << "" << "请输入新手机号!";
        QTest::newRow("mobile short") << int(Mobile) << "1380013800" << "" << "手机号格式有误";
    }
    void numberTests()
    {
        QFETCH(int, kind);
        QFETCH(QString, number);
        QFETCH(QString, toast);
        QFETCH(QString, display);
        open(kind);
        tapCodeButton(number);
        AppHarness::settle();
        // An empty expected string stands for no toast or display at all.
        QCOMPARE(h->toasts(), toast.isEmpty() ? QStringList() : QStringList{toast});
        QCOMPARE(h->hudTexts(), display.isEmpty() ? QStringList() : QStringList{display});
        // No request of any kind, so every row stops before the check.
        QVERIFY(h->service().requests().isEmpty());
    }

    // Busy displays during the check and the send.
    void busyDisplays_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("duringCheck");
        QTest::addColumn<QStringList>("duringSend");
        QTest::newRow("registration") << int(Register) << QStringList{"检测账号..."} << QStringList{"发送验证码..."};
        QTest::newRow("password reset") << int(Reset) << QStringList{} << QStringList{};
        QTest::newRow("mobile change") << int(Mobile) << QStringList{"检测账号..."} << QStringList{};
    }
    void busyDisplays()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, duringCheck);
        QFETCH(QStringList, duringSend);
        open(kind);
        // never() holds the check open, so what is shown during it can be read; the reset screen
        // shows nothing.
        h->service().setReply("checkStudentUserByPhone", ServiceReply::never());
        tapCodeButton(numberA);
        QVERIFY(h->waitForRequests("checkStudentUserByPhone"));
        QCOMPARE(h->shownHudTexts(), duringCheck);
        // The held check is given up before the harness is replaced, so it cannot end inside the
        // second half.
        giveUpHeldRequests();

        // Afresh, with a check that answers and a send that does not.
        screen = nullptr;
        h.reset();
        h = std::make_unique<AppHarness>();
        open(kind);
        h->service().setReply("checkStudentUserByPhone", checkGoesOn());
        h->service().setReply("sendMsgCode", ServiceReply::never());
        tapCodeButton(numberA);
        QVERIFY(h->waitForRequests("sendMsgCode"));
        // 400 ms into the held send, the registration screen shows its send display and the others
        // show none.
        h->advance(400);
        QCOMPARE(h->shownHudTexts(), duringSend);
        giveUpHeldRequests();
    }

    // The check goes on: the code is sent to the number with the screen's type,
    // the reply's msg shows as the success display and the countdown starts.
    void sendAccepted_data() { addKinds(); }
    void sendAccepted()
    {
        QFETCH(int, kind);
        open(kind);
        receiveCode(numberA, "482913");
        QCOMPARE(h->service().lastRequest("checkStudentUserByPhone").field("telephone"), numberA);
        const RecordedRequest send = h->service().lastRequest("sendMsgCode");
        QCOMPARE(send.field("telephone"), numberA);
        // Registration sends type "1"; reset and mobile change both send "2".
        QCOMPARE(send.field("type"), kind == Register ? QString("1") : QString("2"));
        QVERIFY(h->shownHudTexts().contains("验证码已发送"));
        QVERIFY(!button()->isEnabled());
        QCOMPARE(button()->currentTitle(), QString("剩余:60s"));
        // The received code with its own number passes every local check, so the confirm request
        // is sent.
        QCOMPARE(confirm(numberA, "482913"), sheet().confirmOperation);
    }

    // The check goes the other way: its notice, no code is sent.
    void checkStops_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("toast");
        QTest::newRow("registration: taken") << int(Register) << "该手机号已注册";
        QTest::newRow("reset: not registered") << int(Reset) << "该手机号尚未注册";
        QTest::newRow("mobile: taken") << int(Mobile) << "您输入的号码已被注册,请填写其他手机号!";
    }
    void checkStops()
    {
        QFETCH(int, kind);
        QFETCH(QString, toast);
        open(kind);
        h->service().setReply("checkStudentUserByPhone",
                              checkStops(kind == Reset ? "该手机号尚未注册" : "该手机号已注册"));
        tapCodeButton(numberA);
        QVERIFY(h->waitForRequests("checkStudentUserByPhone"));
        AppHarness::settle();
        QCOMPARE(h->toasts(), QStringList{toast});
        QVERIFY(h->service().requestsFor("sendMsgCode").isEmpty());
        QVERIFY(button()->isEnabled());
        // With no code held, the reset screen first reports the empty code, while the other
        // screens report a wrong code.
        QCOMPARE(confirm(numberA, ""), kind == Reset ? QString("请输入验证码!") : sheet().wrongCodeToast);

        // Only the reset screen closes, 1.6 s later.
        h->advance(1500);
        QVERIFY(screen);
        h->advance(100);
        // Only on the reset screen does a stopping check close it, 1.6 s later, back to the login
        // screen.
        QCOMPARE(screen.isNull(), kind == Reset);
        if (kind == Reset)
            QVERIFY(h->findVisible<CJLandViewController>());
    }

    // A refused send: its notice; nothing held, no countdown.
    void sendRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("asToast");
        QTest::newRow("registration") << int(Register) << true;
        QTest::newRow("password reset") << int(Reset) << false;
        QTest::newRow("mobile change") << int(Mobile) << false;
    }
    void sendRefused()
    {
        QFETCH(int, kind);
        QFETCH(bool, asToast);
        open(kind);
        h->service().setReply("checkStudentUserByPhone", checkGoesOn());
        h->service().setReply("sendMsgCode", ServiceReply::refused("发送过于频繁"));
        tapCodeButton(numberA);
        QVERIFY(h->waitForRequests("sendMsgCode"));
        // Registration shows the refusal as a toast, the other two as a display.
        if (asToast)
            QCOMPARE(h->toasts(), QStringList{"发送过于频繁"});
        else
            QVERIFY(h->shownHudTexts().contains("发送过于频繁"));
        QVERIFY(button()->isEnabled());
        QCOMPARE(button()->currentTitle(), kind == Mobile ? QString("获取验证码") : QString("发送验证码"));
        QVERIFY(!button()->isCounting());
    }

    // A handled send reply without a usable code holds nothing and starts no countdown.
    void sendWithoutCode_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("typed");
        // Each body reports success, but the record list is empty, lacks randomCode, holds null or
        // holds an empty string.
        const QByteArray noRecord = R"({"bflag":1,"success":true,"msg":"ok","defaultAList":[]})";
        const QByteArray noKey = R"({"bflag":1,"success":true,"msg":"ok","defaultAList":[{"x":1}]})";
        const QByteArray nullCode = R"({"bflag":1,"success":true,"msg":"ok","defaultAList":[{"randomCode":null}]})";
        const QByteArray emptyCode = R"({"bflag":1,"success":true,"msg":"ok","defaultAList":[{"randomCode":""}]})";
        QTest::newRow("registration, no record") << int(Register) << noRecord << "";
        QTest::newRow("registration, no key") << int(Register) << noKey << "";
        QTest::newRow("reset, no record") << int(Reset) << noRecord << "000000";
        QTest::newRow("reset, null code") << int(Reset) << nullCode << "000000";
        QTest::newRow("mobile, no key") << int(Mobile) << noKey << "";
        QTest::newRow("mobile, null code") << int(Mobile) << nullCode << "";
        QTest::newRow("mobile, empty code") << int(Mobile) << emptyCode << "";
    }
    void sendWithoutCode()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, body);
        QFETCH(QString, typed);
        open(kind);
        h->service().setReply("checkStudentUserByPhone", checkGoesOn());
        h->service().setReply("sendMsgCode", ServiceReply::raw(200, body, "application/json"));
        tapCodeButton(numberA);
        QVERIFY(h->waitForRequests("sendMsgCode"));
        // Every row gets the same toast, whichever way the code is missing.
        QCOMPARE(h->toasts(), QStringList{"未获取到验证码!"});
        QVERIFY(button()->isEnabled());
        QVERIFY(!button()->isCounting());
        // Even 000000 typed on the reset screen is refused as a wrong code, so an empty or null
        // code is never taken for a match.
        QCOMPARE(confirm(numberA, typed), sheet().wrongCodeToast);
        QVERIFY(h->service().requestsFor(sheet().confirmOperation).isEmpty());
    }

    // The title counts 60 .. 1 a second apart; at 60 s the button offers "重新获取".
    void countdown_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("nine");
        QTest::addColumn<QString>("one");
        // Registration pads seconds below ten to two digits; the other screens do not.
        QTest::newRow("registration") << int(Register) << "剩余:09s" << "剩余:01s";
        QTest::newRow("password reset") << int(Reset) << "剩余:9s" << "剩余:1s";
        QTest::newRow("mobile change") << int(Mobile) << "剩余:9s" << "剩余:1s";
    }
    void countdown()
    {
        QFETCH(int, kind);
        QFETCH(QString, nine);
        QFETCH(QString, one);
        open(kind);
        receiveCode(numberA, "111111");
        QCOMPARE(button()->currentTitle(), QString("剩余:60s"));
        // The first tick comes at exactly 1000 ms: 60 at 0 s, 59 at 1 s, 10 at 50 s, 9 at 51 s, 1
        // at 59 s, and re-enabled at 60 s.
        h->advance(999);
        QCOMPARE(button()->currentTitle(), QString("剩余:60s"));
        h->advance(1);
        QCOMPARE(button()->currentTitle(), QString("剩余:59s"));
        h->advance(49000);
        QCOMPARE(button()->currentTitle(), QString("剩余:10s"));
        h->advance(1000);
        QCOMPARE(button()->currentTitle(), nine);
        h->advance(8000);
        QCOMPARE(button()->currentTitle(), one);
        QVERIFY(!button()->isEnabled());
        h->advance(1000);
        QVERIFY(button()->isEnabled());
        QCOMPARE(button()->currentTitle(), QString("重新获取"));
        QVERIFY(!button()->isCounting());
        // The timer is gone: nothing changes any more.
        h->advance(5000);
        QCOMPARE(button()->currentTitle(), QString("重新获取"));
        QVERIFY(button()->isEnabled());
    }

    // "重新获取" repeats the request; the new code replaces the old one.
    void secondSendReplacesCode_data() { addKinds(); }
    void secondSendReplacesCode()
    {
        QFETCH(int, kind);
        open(kind);
        receiveCode(numberA, "111111");
        // 60000 ms ends the first countdown, freeing the button for a second request.
        h->advance(60000);
        QCOMPARE(button()->currentTitle(), QString("重新获取"));
        receiveCode(numberA, "222222");
        QCOMPARE(h->service().requestsFor("sendMsgCode").size(), 2);
        QCOMPARE(button()->currentTitle(), QString("剩余:60s"));
        // The first code no longer counts once the second has arrived.
        QCOMPARE(confirm(numberA, "111111"), sheet().wrongCodeToast);
        QCOMPARE(confirm(numberA, "222222"), sheet().confirmOperation);
        // The new countdown runs its full length: still disabled at 59 s, enabled at 60 s.
        h->advance(59000);
        QVERIFY(!button()->isEnabled());
        h->advance(1000);
        QVERIFY(button()->isEnabled());
    }

    // A code counts only for the number it was sent to.
    void codeBelongsToItsNumber_data() { addKinds(); }
    void codeBelongsToItsNumber()
    {
        QFETCH(int, kind);
        open(kind);
        receiveCode(numberA, "654321");
        // Every kind refuses a right code with another number and sends no confirm request.
        QCOMPARE(confirm(numberB, "654321"), QString("手机号与获取验证码的手机号不符"));
        QVERIFY(h->service().requestsFor(sheet().confirmOperation).isEmpty());
        QCOMPARE(confirm(numberA, "654321"), sheet().confirmOperation);
    }

    // Asking for another number lets the held code go, even when no new code comes.
    void newNumberDropsHeldCode_data() { addKinds(); }
    void newNumberDropsHeldCode()
    {
        QFETCH(int, kind);
        open(kind);
        receiveCode(numberA, "654321");
        h->advance(60000);
        // The check still goes on with the reply set by receiveCode; only the send to numberB is
        // refused.
        h->service().setReply("sendMsgCode", ServiceReply::refused("发送失败"));
        tapCodeButton(numberB);
        QVERIFY(h->waitForRequests("sendMsgCode", 2));
        QCOMPARE(h->service().lastRequest("sendMsgCode").field("telephone"), numberB);
        // The reset screen reports the number mismatch because it now holds numberB; the others
        // report a wrong code because the held code was dropped.
        const QString expected = kind == Reset ? QString("手机号与获取验证码的手机号不符") : sheet().wrongCodeToast;
        QCOMPARE(confirm(numberA, "654321"), expected);
        QVERIFY(h->service().requestsFor(sheet().confirmOperation).isEmpty());
    }

    // The number typed while the check runs is the one that receives the code,
    // and the code is bound to it; the reset screen also holds to the checked number.
    void codeBoundToTheNumberItWentTo_data() { addKinds(); }
    void codeBoundToTheNumberItWentTo()
    {
        QFETCH(int, kind);
        open(kind);
        const QString numberField = sheet().numberField;
        const ServiceReply goesOn = checkGoesOn();
        // The handler edits the number field while the check is under way, before its reply
        // returns.
        h->service().setOperationHandler("checkStudentUserByPhone", [this, numberField, goesOn](const RecordedRequest &) {
            typeIn(numberField, numberB);  // edited while the check travels
            return goesOn;
        });
        h->service().setReply("sendMsgCode", codeSent("777777"));
        tapCodeButton(numberA);
        QVERIFY(h->waitForRequests("sendMsgCode"));
        QCOMPARE(h->service().lastRequest("checkStudentUserByPhone").field("telephone"), numberA);
        // The check carried numberA while the send carried numberB, so the send reads the field
        // again after the check.
        QCOMPARE(h->service().lastRequest("sendMsgCode").field("telephone"), numberB);
        QCOMPARE(confirm(numberA, "777777"), QString("手机号与获取验证码的手机号不符"));
        // On the reset screen numberA and numberB both get the mismatch toast, so the code is not
        // accepted there with either one.
        QCOMPARE(confirm(numberB, "777777"),
                 kind == Reset ? QString("手机号与获取验证码的手机号不符") : sheet().confirmOperation);
    }

    // The countdown ends with its screen; nothing fires on a closed screen.
    void countdownEndsWithScreen_data() { addKinds(); }
    void countdownEndsWithScreen()
    {
        QFETCH(int, kind);
        open(kind);
        receiveCode(numberA, "111111");
        h->advance(3000);
        // Taken before closing, to show that the button goes away with its screen.
        QPointer<SmsCodeButton> b(button());
        QVERIFY(clickIn("backButton"));
        h->advance(400);
        QVERIFY(screen.isNull());
        QVERIFY(b.isNull());
        // Running past a whole countdown after the close must not touch the destroyed button.
        h->advance(61000);
    }

    // Replies that come after the screen closed change nothing.
    void repliesAfterScreenClosed_data() { addKinds(); }
    void repliesAfterScreenClosed()
    {
        QFETCH(int, kind);
        open(kind);
        h->service().setReply("checkStudentUserByPhone", checkGoesOn());
        h->service().setReply("sendMsgCode", codeSent("111111"));
        tapCodeButton(numberA);
        // Back is tapped right after the code button, before any reply is processed.
        QVERIFY(clickIn("backButton"));
        h->advance(400);
        QVERIFY(screen.isNull());
        AppHarness::settle();
        h->advance(61000);
        // No send was made, so the check's reply, arriving after the close, went no further.
        QVERIFY(h->service().requestsFor("sendMsgCode").isEmpty());
    }
};

QTEST_MAIN(SmsCodeTest)
#include "test_account_smscode.moc"
