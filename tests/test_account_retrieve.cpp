// Password reset, driven from the login screen's "忘记密码?".
#include "support/TestSupport.h"
#include "test_account_support.h"

#include "account/CJLandViewController.h"
#include "account/CJRetrieveViewController.h"
#include "account/LoginStore.h"
#include "platform/ProgressHud.h"
#include "platform/SecretStore.h"

#include <QJsonObject>
#include <QLineEdit>

Q_DECLARE_METATYPE(ServiceReply)

namespace {
// The one number every code request in this file goes to; the 13912345679 rows of confirmChecks
// differ from it only in the last digit.
const QString number = QStringLiteral("13912345678");

}  // namespace

class RetrieveTest : public QObject
{
    Q_OBJECT

private:
    // Built in init and dropped in cleanup, so each test function and each data row starts with
    // its own harness, replies and recorded requests.
    std::unique_ptr<AppHarness> h;
    // A QPointer, so resets and failures can ask after advancing time whether the reset screen has
    // been destroyed.
    QPointer<CJRetrieveViewController> screen;

    void openReset()
    {
        // Reaches the reset screen the way a user does, by tapping getPwdBtn on the login screen.
        screen = h->openFromLogin<CJRetrieveViewController>("getPwdBtn");
        QVERIFY(screen);
    }

    // Scoped to the reset screen's widgets, since the login screen below has fields with the same
    // names.
    bool typeIn(const QString &name, const QString &text) { return ::typeIn(screen, name, text); }
    bool clickIn(const QString &name) { return ::clickIn(screen, name); }

    void receiveCode(const QString &phone, const QString &code)
    {
        // Both replies are set before the tap because the check's answer decides whether the send
        // is made; numberTaken is also what the reset kind uses to go on in the SMS code tests.
        h->service().setReply("checkStudentUserByPhone", numberTaken());
        h->service().setReply("sendMsgCode", codeSent(code));
        QVERIFY(askForCode(*h, screen, "nameText", "codeBtn", phone));
    }

    void fillAndConfirm(const QString &phone, const QString &code, const QString &password)
    {
        QVERIFY(typeIn("nameText", phone));
        QVERIFY(typeIn("codeText", code));
        QVERIFY(typeIn("paswdTxt", password));
        QVERIFY(clickIn("sureBtn"));
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup()
    {
        screen = nullptr;
        h.reset();
    }

    void layout()
    {
        openReset();
        QCOMPARE(screen->findChild<QLabel *>("titleLabel")->text(), QString("密码重置"));
        QCOMPARE(screen->findChild<QLineEdit *>("paswdTxt")->placeholderText(), QString("请输入新密码"));
        QCOMPARE(screen->findChild<QLineEdit *>("paswdTxt")->echoMode(), QLineEdit::Password);
        auto *sure = screen->findChild<QAbstractButton *>("sureBtn");
        QCOMPARE(sure->text(), QString("确定"));
        // The width is 414 - 40 = 374, so at x 20 the right edge sits at 394.
        QCOMPARE(sure->geometry(), QRect(20, 266, 414 - 40, 44));
    }

    // The confirm tests, in their order; each stops before any request.
    void confirmChecks_data()
    {
        QTest::addColumn<bool>("withCode");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("toast");
        // The rows follow the order of the screen's checks: with an empty number only the number
        // toast appears, even though code and password are empty too.
        QTest::newRow("empty number") << true << "" << "" << "" << "请输入手机号!";
        // The number differs and the code is empty, yet the toast asks for the code, so the
        // empty-code check comes before the number match.
        QTest::newRow("empty code before numbers") << true << "13912345679" << "" << "" << "请输入验证码!";
        QTest::newRow("one digit differs") << true << "13912345679" << "135790" << "pw"
                                           << "手机号与获取验证码的手机号不符";
        // No code was requested, so the right number with any code still gets the mismatch toast.
        QTest::newRow("no code requested") << false << number << "135790" << "pw" << "手机号与获取验证码的手机号不符";
        // 135791 differs from the received 135790 in the last digit; the password is empty too,
        // but the code toast wins, so the code is checked before the password.
        QTest::newRow("wrong code") << true << number << "135791" << "" << "验证码不正确!";
        QTest::newRow("empty password") << true << number << "135790" << "" << "请输入新密码!";
    }
    void confirmChecks()
    {
        QFETCH(bool, withCode);
        QFETCH(QString, phone);
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, toast);
        openReset();
        if (withCode)
            receiveCode(number, "135790");
        fillAndConfirm(phone, code, password);
        // Exactly one toast per row shows that the checks stop at the first one that fails.
        QCOMPARE(h->toasts(), QStringList{toast});
        AppHarness::settle();
        // settle runs queued work first, so a lookup sent late would still be caught here.
        QVERIFY(h->service().requestsFor("getStudentUserIdByPhone").isEmpty());
    }

    // A tap with a malformed number still becomes the number of the request.
    void malformedTapReplacesNumber()
    {
        openReset();
        receiveCode(number, "135790");
        // 60000 ms ends the countdown, so codeBtn can be tapped again.
        h->advance(60000);
        QVERIFY(typeIn("nameText", "12345678901"));
        QVERIFY(clickIn("codeBtn"));
        // Only one check request was recorded, yet phoneNum now holds the malformed number, so
        // confirming with the original number gets the mismatch toast.
        QCOMPARE(screen->phoneNum(), QString("12345678901"));
        QCOMPARE(h->service().requestsFor("checkStudentUserByPhone").size(), 1);
        fillAndConfirm(number, "135790", "newpass");
        QCOMPARE(h->toasts(), QStringList{"手机号与获取验证码的手机号不符"});
    }

    // The whole reset: the user id of the number, then its new password; the
    // screen closes 1.6 s after "重置成功" and the stored login password stays.
    void resets()
    {
        // Saved first so the end of the test can show that the reset leaves the stored login
        // password alone.
        LoginStore::savePassword("old-password");
        openReset();
        receiveCode(number, "135790");
        // The userid arrives as the JSON number 10001 and must go into the change request, and
        // into userid(), as the string "10001".
        h->service().setReply("getStudentUserIdByPhone", ServiceReply::ok({QJsonObject{{"userid", 10001}}}));
        h->service().setReply("modifyStudentUserPassword", ServiceReply::ok({}, "ok"));
        h->advance(2000);  // the send's success display is gone
        fillAndConfirm(number, "135790", "n3w pass");
        // Right after the tap only the busy display has been shown.
        QCOMPARE(h->shownHudTexts(), QStringList{"密码重置..."});
        QVERIFY(h->waitForRequests("modifyStudentUserPassword"));
        QCOMPARE(h->service().lastRequest("getStudentUserIdByPhone").field("telephone"), number);
        const RecordedRequest change = h->service().lastRequest("modifyStudentUserPassword");
        // The change request carries exactly these two fields and nothing else.
        QCOMPARE(change.fields, (QMap<QString, QString>{{"userid", "10001"}, {"password", "n3w pass"}}));
        QCOMPARE(screen->userid(), QString("10001"));
        QCOMPARE(h->shownHudTexts(), QStringList{"重置成功"});

        // At 1500 ms the screen is still open; 100 ms more closes it, which makes the 1.6 s.
        h->advance(1500);
        QVERIFY(screen);
        h->advance(100);
        QVERIFY(screen.isNull());
        auto *login = h->findVisible<CJLandViewController>();
        QVERIFY(login);
        QCOMPARE(login->findChild<QLineEdit *>("pwdText")->text(), QString("old-password"));
        QCOMPARE(secret("NSpassword"), std::optional<QString>("old-password"));
    }

    // The failures of the two requests; the screen stays.
    void failures_data()
    {
        QTest::addColumn<ServiceReply>("idReply");
        QTest::addColumn<ServiceReply>("changeReply");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<QStringList>("displays");
        QTest::addColumn<bool>("changeSent");
        // A reply with no record and a record with an empty userid both stop silently: no toast,
        // no display and no change request.
        QTest::newRow("no user id") << ServiceReply::ok() << ServiceReply::ok() << QStringList() << QStringList()
                                    << false;
        QTest::newRow("empty user id") << ServiceReply::ok({QJsonObject{{"userid", ""}}}) << ServiceReply::ok()
                                       << QStringList() << QStringList() << false;
        // A refused lookup shows its message as a toast, while a refused change shows its message
        // as a display.
        QTest::newRow("id refused") << ServiceReply::refused("该手机号尚未注册") << ServiceReply::ok()
                                    << QStringList{"该手机号尚未注册"} << QStringList() << false;
        QTest::newRow("change refused") << ServiceReply::ok({QJsonObject{{"userid", "10001"}}})
                                        << ServiceReply::refused("密码过于简单") << QStringList()
                                        << QStringList{"密码过于简单"} << true;
    }
    void failures()
    {
        QFETCH(ServiceReply, idReply);
        QFETCH(ServiceReply, changeReply);
        QFETCH(QStringList, toasts);
        QFETCH(QStringList, displays);
        QFETCH(bool, changeSent);
        openReset();
        receiveCode(number, "135790");
        h->advance(2000);
        h->service().setReply("getStudentUserIdByPhone", idReply);
        h->service().setReply("modifyStudentUserPassword", changeReply);
        fillAndConfirm(number, "135790", "pw");
        QVERIFY(h->waitForRequests("getStudentUserIdByPhone"));
        if (changeSent)
            QVERIFY(h->waitForRequests("modifyStudentUserPassword"));
        AppHarness::settle();
        // Counted after settle, so a change request sent late would still show up.
        QCOMPARE(h->service().requestsFor("modifyStudentUserPassword").size(), changeSent ? 1 : 0);
        QCOMPARE(h->toasts(), toasts);
        QCOMPARE(h->shownHudTexts(), displays);
        // Three seconds on, the screen is still open and no display remains; a failure never
        // closes it, unlike the success path at 1.6 s.
        h->advance(3000);
        QVERIFY(screen);
        QVERIFY(h->shownHudTexts().isEmpty());
    }
};

QTEST_MAIN(RetrieveTest)
#include "test_account_retrieve.moc"
