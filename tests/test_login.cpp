// The login screen: prefill, checks, the "login" exchange, its stores and the keyboard shift.
#include "support/TestSupport.h"

#include "account/CJLandViewController.h"
#include "account/CJRegisterViewController.h"
#include "account/CJRetrieveViewController.h"
#include "platform/KeyboardObserver.h"
#include "platform/SecretStore.h"
#include "platform/TabBarController.h"
#include "platform/TextField.h"
#include "platform/UserDefaults.h"
#include "util/UIKongJian.h"

#include <QFile>

// A fresh AppHarness is built before each test and dropped after it; the helpers below reach
// widgets through it, so they are valid only between init and cleanup.
class LoginTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;

    // Returns null when no login screen is visible; the tests use this both to get the screen and
    // to check that it is shown.
    CJLandViewController *login() const { return h->findVisible<CJLandViewController>(); }
    TextField *field(const char *name) const { return h->findVisible<TextField>(name); }
    // The main screen counts as shown when the window's root screen is a TabBarController.
    bool onMain() const { return qobject_cast<TabBarController *>(h->window()->rootScreen()); }

    // Types into both fields by object name, then presses the login button; a failed click ends
    // this helper, not the calling test.
    void submit(const QString &phone, const QString &password)
    {
        h->type("nameText", phone);
        h->type("pwdText", password);
        QVERIFY(h->click("loginBtn"));
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup() { h.reset(); }

    void emptyFieldsShowPlaceholders()
    {
        h->launch();
        QVERIFY(login());
        QCOMPARE(field("nameText")->text(), QString());
        QCOMPARE(field("nameText")->placeholderText(), QString("请输入手机号"));
        QCOMPARE(field("pwdText")->placeholderText(), QString("请输入密码"));
        QVERIFY(field("pwdText")->isSecureTextEntry());
        // The geometry pins the login layout at the harness window size.
        QCOMPARE(field("nameText")->geometry(), QRect(102, 240, 296, 30));
        QCOMPARE(h->findVisible<QAbstractButton>("loginBtn")->geometry(), QRect(15, 352, 384, 44));
    }

    void storedValuesPrefill()
    {
        // The number is stored in the user defaults and the password in the secret store; launch
        // reads both into the fields.
        UIKongJian::saveDataForUesrdefaults("13800138000", "NStelephone");
        SecretStore::instance().write("NSpassword", "secret1");
        h->launch();
        QCOMPARE(field("nameText")->text(), QString("13800138000"));
        QCOMPARE(field("pwdText")->text(), QString("secret1"));
    }

    void checksInOrder_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("toast");
        QTest::newRow("no number") << "" << "" << "请输入账号";
        // The number is checked before the password, so an empty number shows its toast whatever
        // the password holds.
        QTest::newRow("no number, password") << "" << "x" << "请输入账号";
        QTest::newRow("no password") << "123" << "" << "请输入密码";
    }
    void checksInOrder()
    {
        QFETCH(QString, phone);
        QFETCH(QString, password);
        QFETCH(QString, toast);
        h->launch();
        submit(phone, password);
        QCOMPARE(h->toasts(), QStringList{toast});
        // A failed check shows no progress HUD.
        QVERIFY(h->huds().isEmpty());
        // advance(0) runs queued work, so a request sent later would still be seen before the
        // check below.
        h->advance(0);
        QVERIFY(h->service().requests().isEmpty());
    }

    void successfulLoginStoresAndOpensMain()
    {
        // The reply carries values other than those typed, so the checks can tell which side each
        // stored value comes from.
        h->service().setReply("login", ServiceReply::ok({QJsonObject{
                                            {"telephone", "13800138000"}, {"password", "fromserver"}, {"userid", "10001"}}}));
        h->launch();
        submit("1", "typed");  // any number is sent as typed
        // The progress HUD is up as soon as the button is pressed, before the reply.
        QCOMPARE(h->hudTexts(), QStringList{"正在登录..."});
        QVERIFY(h->waitForRequests("login"));
        const RecordedRequest r = h->service().lastRequest("login");
        QCOMPARE(r.module, QString("studentUser"));
        QCOMPARE(r.field("telephone"), QString("1"));
        QCOMPARE(r.field("password"), QString("typed"));
        QVERIFY(AppHarness::waitFor([&]() { return onMain(); }));
        // The stored number is the reply's, not the typed one.
        QCOMPARE(UIKongJian::takeDataForUesrdefaults("NStelephone").toString(), QString("13800138000"));
        QCOMPARE(UIKongJian::huoquUserid(), QString("10001"));
        // The password from the reply is kept in the secret store, never in the user defaults.
        QCOMPARE(secret("NSpassword"), std::optional<QString>("fromserver"));
        QVERIFY(!UIKongJian::takeDataForUesrdefaults("NSpassword").isValid());
        // The defaults file is read raw, so the password must be absent under every key, not only
        // under NSpassword.
        QFile file(UserDefaults::standard().filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("fromserver"));
    }

    void refusedLoginShowsTheMessage()
    {
        // A refused reply's message is shown as a toast; no user id is stored and the screen
        // stays.
        h->service().setReply("login", ServiceReply::refused("密码错误"));
        h->launch();
        submit("13800138000", "wrong");
        QVERIFY(h->waitForRequests("login"));
        QVERIFY(AppHarness::waitFor([&]() { return h->toasts() == QStringList{"密码错误"}; }));
        QVERIFY(!onMain());
        QVERIFY(!UIKongJian::takeDataForUesrdefaults("NSUSERID").isValid());
    }

    void handledWithoutRecordDoesNothing()
    {
        // An accepted reply with no record: even after 500 ms nothing is stored, shown or opened.
        h->service().setReply("login", ServiceReply::ok());
        h->launch();
        submit("13800138000", "pw");
        QVERIFY(h->waitForRequests("login"));
        h->advance(500);
        QVERIFY(!onMain());
        QVERIFY(h->toasts().isEmpty());
        QVERIFY(!UIKongJian::takeDataForUesrdefaults("NSUSERID").isValid());
    }

    void unreachableShowsOnlyTheClientNotice()
    {
        // A 502 from the transport produces one client-side toast; the body text of the reply is
        // not shown.
        h->service().setReply("login", ServiceReply::raw(502, "bad gateway"));
        h->launch();
        submit("13800138000", "pw");
        QVERIFY(h->waitForRequests("login"));
        QVERIFY(AppHarness::waitFor([&]() { return !h->toasts().isEmpty(); }));
        QCOMPARE(h->toasts(), QStringList{"请求失败：错误网关（502）"});
        QVERIFY(!onMain());
    }

    // A handled reply is a login only when its first record is an object with a
    // usable "userid"; then odd values are kept as texts. Anything else stores
    // nothing, stays on the screen and shows the reply's msg when it has one.
    void oddLoginRecords_data()
    {
        QTest::addColumn<QJsonArray>("records");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<bool>("isLogin");
        QTest::addColumn<QString>("telephone");
        QTest::addColumn<QString>("userid");
        QTest::addColumn<QString>("password");
        QTest::newRow("missing keys") << QJsonArray{QJsonObject{}} << "" << false << "" << "" << "";
        // A null id is no login, and the reply's msg is the only toast.
        QTest::newRow("null id") << QJsonArray{QJsonObject{{"telephone", "1"}, {"userid", QJsonValue()}}} << "账号异常"
                                 << false << "" << "" << "";
        QTest::newRow("empty id") << QJsonArray{QJsonObject{{"telephone", "1"}, {"userid", ""}}} << "" << false << ""
                                  << "" << "";
        QTest::newRow("null text id") << QJsonArray{QJsonObject{{"userid", "<null>"}}} << "" << false << "" << "" << "";
        // An id held in an array or object is no login either.
        QTest::newRow("array id") << QJsonArray{QJsonObject{{"userid", QJsonArray{7}}}} << "" << false << "" << "" << "";
        QTest::newRow("object id") << QJsonArray{QJsonObject{{"userid", QJsonObject{{"id", 7}}}}} << "" << false << ""
                                   << "" << "";
        // A record that is a plain string is no login, and its msg is shown.
        QTest::newRow("record not an object") << QJsonArray{"10001"} << "请重试" << false << "" << "" << "";
        // Containers under telephone and password become empty texts, while the usable id still
        // makes this a login.
        QTest::newRow("containers") << QJsonArray{QJsonObject{{"telephone", QJsonArray{1}}, {"password", QJsonObject{}},
                                                              {"userid", "9"}}}
                                    << "" << true << "" << "9" << "";
        // Numbers are stored as plain digit texts; the double telephone gets no exponent or
        // decimal part.
        QTest::newRow("numbers") << QJsonArray{QJsonObject{{"telephone", 13800138000.0}, {"password", 123456},
                                                           {"userid", 10001}}}
                                 << "" << true << "13800138000" << "10001" << "123456";
        // The texts "(null)" and "<null>" are read as empty.
        QTest::newRow("null texts") << QJsonArray{QJsonObject{{"telephone", "(null)"}, {"password", "<null>"},
                                                              {"userid", "7"}}}
                                    << "" << true << "" << "7" << "";
    }
    void oddLoginRecords()
    {
        QFETCH(QJsonArray, records);
        QFETCH(QString, msg);
        QFETCH(bool, isLogin);
        QFETCH(QString, telephone);
        QFETCH(QString, userid);
        QFETCH(QString, password);
        // A number stored beforehand lets the failure rows check that it is left untouched.
        UIKongJian::saveDataForUesrdefaults("13900000000", "NStelephone");
        h->service().setReply("login", ServiceReply::ok(records, msg));
        h->launch();
        submit("13800138000", "pw");
        QVERIFY(h->waitForRequests("login"));
        if (!isLogin) {
            // Nothing observable arrives on failure, so the test waits 500 ms before checking that
            // nothing happened.
            h->advance(500);
            QVERIFY(!onMain());
            QCOMPARE(h->toasts(), msg.isEmpty() ? QStringList() : QStringList{msg});
            QCOMPARE(UIKongJian::takeDataForUesrdefaults("NStelephone"), QVariant("13900000000"));
            QVERIFY(!UIKongJian::takeDataForUesrdefaults("NSUSERID").isValid());
            QVERIFY(!secret("NSpassword"));
            return;
        }
        QVERIFY(AppHarness::waitFor([&]() { return onMain(); }));
        QCOMPARE(UIKongJian::takeDataForUesrdefaults("NStelephone"), QVariant(telephone));
        QCOMPARE(UIKongJian::takeDataForUesrdefaults("NSUSERID"), QVariant(userid));
        QCOMPARE(secret("NSpassword"), std::optional<QString>(password));
    }

    // The stores happen even when the screen is gone before the reply.
    void screenGoneBeforeReply()
    {
        // The handler builds the reply when the request arrives, after the screen below has been
        // replaced.
        h->service().setOperationHandler("login", [](const RecordedRequest &) {
            return ServiceReply::ok({QJsonObject{{"telephone", "138"}, {"password", "p"}, {"userid", "42"}}});
        });
        h->launch();
        submit("138", "p");
        // The login screen is replaced before the queued request runs; advance(0) then lets it go
        // out.
        h->window()->setRootScreen(new Screen);
        h->advance(0);
        QVERIFY(h->waitForRequests("login"));
        QCOMPARE(UIKongJian::huoquUserid(), QString("42"));
        // The user id is stored, but no switch to the main screen happens once the login screen is
        // gone.
        QVERIFY(!onMain());
    }

    void linksPresentRegistrationAndReset()
    {
        h->launch();
        // A QPointer becomes null if its screen is deleted, so the final compare also proves the
        // login screen outlived the three presented screens.
        QPointer<CJLandViewController> screen = login();
        QVERIFY(h->click("registerBtn"));
        QVERIFY(qobject_cast<CJRegisterViewController *>(h->window()->topScreen()));
        h->window()->topScreen()->dismissScreen(false);
        h->advance(0);
        // The arrow opens registration just like the button.
        QVERIFY(h->click("registerArrow"));
        QVERIFY(qobject_cast<CJRegisterViewController *>(h->window()->topScreen()));
        h->window()->topScreen()->dismissScreen(false);
        h->advance(0);
        // The reset link presents the password-retrieval screen.
        QVERIFY(h->click("getPwdBtn"));
        QVERIFY(qobject_cast<CJRetrieveViewController *>(h->window()->topScreen()));
        h->window()->topScreen()->dismissScreen(false);
        h->advance(0);
        QCOMPARE(login(), screen.data());  // back on the same login screen
    }

    // The field being edited is kept 20 points above the keyboard, and the view returns.
    void keyboardShift()
    {
        h->launch();
        CJLandViewController *screen = login();
        TextField *pwd = field("pwdText");
        pwd->setFocus();
        QCOMPARE(screen->textFieldY(), float(pwd->geometry().top() + 30));  // 284 + 30
        // The keyboard's top edge is at 300 in window coordinates.
        KeyboardObserver::instance().setKeyboardFrame(QRectF(0, 300, 414, 436));
        // 300 ms lets the shift animation finish before the position is read.
        h->advance(300);
        // The field's bottom at 314 must sit at 280 or higher, so the view moves 34 up and y turns
        // negative.
        QCOMPARE(screen->y(), -34);  // 314 - (300 - 20)
        // Return ends editing, which clears focus and moves the view back to 0.
        QTest::keyClick(pwd, Qt::Key_Return);
        h->advance(300);
        QCOMPARE(screen->y(), 0);
        QVERIFY(!pwd->hasFocus());

        // A keyboard that leaves the field visible moves nothing.
        field("nameText")->setFocus();
        // The name field's bottom is 240 + 30 = 270, above the allowed 500 - 20 = 480, so no shift
        // is needed.
        KeyboardObserver::instance().setKeyboardFrame(QRectF(0, 500, 414, 236));
        h->advance(300);
        QCOMPARE(screen->y(), 0);

        // Ending editing by a touch outside the fields also puts the view back.
        pwd->setFocus();
        KeyboardObserver::instance().setKeyboardFrame(QRectF(0, 300, 414, 436));
        h->advance(300);
        QCOMPARE(screen->y(), -34);
        // The touch at (200, 600) falls outside both fields, which ends editing.
        QTest::mouseClick(screen, Qt::LeftButton, {}, QPoint(200, 600));
        h->advance(300);
        QCOMPARE(screen->y(), 0);
    }
};

QTEST_MAIN(LoginTest)
#include "test_login.moc"
