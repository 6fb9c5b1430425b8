// The logged-in student's password change and mobile-number change, opened the
// way the settings open them (pushed on a navigation stack), and the digest kept
// for the record's password.
#include "support/TestSupport.h"
#include "test_account_support.h"

#include "account/CJLandViewController.h"
#include "account/ChangeMobileVC.h"
#include "account/ChangePasswordVC.h"
#include "account/LoginStore.h"
#include "account/StoredPassword.h"
#include "app/ViewController.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHud.h"
#include "platform/SecretStore.h"
#include "platform/UserDefaults.h"
#include "util/HudNotice.h"
#include "util/UIKongJian.h"

#include <QJsonObject>
#include <QLineEdit>

// Registers ServiceReply with QMetaType so that mobileRefused_data can use it as a column type and
// QFETCH can read it back out of each row.
Q_DECLARE_METATYPE(ServiceReply)

namespace {
// The logged-in student's id, which open() saves as NSUSERID. The per-user keys these tests read
// are spelled with it as prefix, such as "10001PASSWORD" and "10001STRTELPHONE", so those literals
// must change along with it.
const QString userId = QStringLiteral("10001");
// An 11-digit number that every mobile test asks a code for. The "short" row in mobileChecks_data
// drops one digit from it to fail the length check.
const QString newNumber = QStringLiteral("13987654321");

}  // namespace

// Each test function and each data row gets a fresh AppHarness from init(), which cleanup() then
// drops. nav and screen are QPointers, so they turn null once a pop or the harness destroys their
// widgets. backPops and mobileChanges rely on this to see that a screen is gone.
class ChangeTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;
    // The stack that open() builds with a bare root Screen under the screen being tested. After a
    // back or an automatic pop, it holds exactly one screen.
    QPointer<NavigationController> nav;
    // Cleared in cleanup() before h is reset, so no test reads a pointer to a widget from an
    // earlier harness.
    QPointer<Screen> screen;

    // Logged in, with the settings' way of opening the screen.
    template <typename T>
    T *open()
    {
        // The login state is written before any screen exists: the user id, the login number and,
        // through LoginStore, the password "old-pass". passwordRefused expects that password to
        // survive, and passwordChanges expects it to be removed.
        UIKongJian::saveDataForUesrdefaults(userId, "NSUSERID");
        UIKongJian::saveDataForUesrdefaults("13800138000", "NStelephone");
        LoginStore::savePassword("old-pass");
        // The root Screen gives a back press something to pop to, so the stack drops from 2
        // screens to 1.
        nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        auto *s = new T;
        // Pushed animated, as the settings do. The 400 ms advance lets the slide finish before a
        // test types into the screen.
        nav->pushScreen(s, true);
        h->advance(400);
        screen = s;
        return s;
    }

    // These helpers bind the shared typeIn/clickIn to the current screen. Callers wrap the result
    // in QVERIFY, so a field that can't be used fails the test at that step.
    bool typeIn(const QString &name, const QString &text) { return ::typeIn(screen, name, text); }
    bool clickIn(const QString &name) { return ::clickIn(screen, name); }

    // Fills the three fields and presses confirm. QVERIFY in a void helper only returns from the
    // helper, so after a failure here the calling test goes on and fails at its own checks.
    void changePassword(const QString &oldPw, const QString &newPw, const QString &again)
    {
        QVERIFY(typeIn("oldPsw", oldPw));
        QVERIFY(typeIn("newPsd", newPw));
        QVERIFY(typeIn("againPsd", again));
        QVERIFY(clickIn("sureBtn"));
    }

    void receiveCode(const QString &number, const QString &code)
    {
        // Both replies are scripted before asking: the number is free, and the send succeeds with
        // `code`. mobileChecks relies on the screen matching later input against this number and
        // code.
        h->service().setReply("checkStudentUserByPhone", numberFree());
        h->service().setReply("sendMsgCode", codeSent(code));
        QVERIFY(askForCode(*h, screen, "newPhone", "getMaBtn", number));
        h->advance(2000);  // the send's success display is gone
    }

private slots:
    void initTestCase() { initTestProcess(); }
    // A new harness for every test function and data row, so no stored defaults or scripted
    // replies carry over between rows.
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup()
    {
        screen = nullptr;
        h.reset();
    }

    // ---- the digest of the record's password ----

    void digestFormat()
    {
        // The text holds non-ASCII characters, so both digest and verify have to handle the same
        // encoded form. The stored form is four '$'-separated fields: scheme, iteration count,
        // base64 salt and base64 hash.
        const QString stored = StoredPassword::digest("pässwörd 1");
        const QStringList parts = stored.split('$');
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[0], QString("pbkdf2-sha256"));
        QCOMPARE(parts[1].toInt(), StoredPassword::iterations);
        QCOMPARE(QByteArray::fromBase64(parts[2].toLatin1()).size(), StoredPassword::saltBytes);
        QCOMPARE(QByteArray::fromBase64(parts[3].toLatin1()).size(), StoredPassword::digestBytes);
        // The plain text must not appear anywhere in the stored string.
        QVERIFY(!stored.contains("pässwörd"));
        QVERIFY(StoredPassword::verify(stored, "pässwörd 1"));
        QVERIFY(!StoredPassword::verify(stored, "pässwörd 2"));
        QVERIFY(!StoredPassword::verify(stored, ""));
        // A fresh salt each time.
        const QString again = StoredPassword::digest("pässwörd 1");
        // The two digests of the same password differ because each one draws its own salt, yet
        // each still verifies.
        QVERIFY(again != stored);
        QVERIFY(StoredPassword::verify(again, "pässwörd 1"));
    }

    void notDigests_data()
    {
        QTest::addColumn<QString>("stored");
        // Each row breaks a single field of a real digest of "x" and keeps the other fields
        // genuine, so only that field can cause the rejection.
        const QString good = StoredPassword::digest("x");
        const QStringList p = good.split('$');
        QTest::newRow("empty") << "";
        // "x" is the very text notDigests verifies against, so a stored plain password must fail
        // even when it is equal to the candidate.
        QTest::newRow("plain password") << "x";
        QTest::newRow("other scheme") << QString("pbkdf2-sha1$%1$%2$%3").arg(p[1], p[2], p[3]);
        QTest::newRow("no iterations") << QString("pbkdf2-sha256$$%1$%2").arg(p[2], p[3]);
        QTest::newRow("zero iterations") << QString("pbkdf2-sha256$0$%1$%2").arg(p[2], p[3]);
        // The count is syntactically fine, but isDigest must still refuse it, and verify must
        // return false.
        QTest::newRow("absurd iterations") << QString("pbkdf2-sha256$999999999$%1$%2").arg(p[2], p[3]);
        QTest::newRow("bad base64") << QString("pbkdf2-sha256$%1$%2$**").arg(p[1], p[2]);
        QTest::newRow("empty salt") << QString("pbkdf2-sha256$%1$$%2").arg(p[1], p[3]);
        QTest::newRow("extra part") << good + "$x";
    }
    void notDigests()
    {
        QFETCH(QString, stored);
        // Both checks must reject each row. A malformed value is neither recognised as a digest
        // nor accepted as a match.
        QVERIFY(!StoredPassword::isDigest(stored));
        QVERIFY(!StoredPassword::verify(stored, "x"));
    }

    void tamperedDigestFails()
    {
        QStringList parts = StoredPassword::digest("secret").split('$');
        QByteArray hash = QByteArray::fromBase64(parts[3].toLatin1());
        // Flips the lowest bit of the first hash byte. The string still parses as a digest
        // (isDigest is true), so the failed verify shows that the hash itself is compared, not
        // just the shape.
        hash[0] = char(hash[0] ^ 1);
        parts[3] = QString::fromLatin1(hash.toBase64());
        QVERIFY(StoredPassword::isDigest(parts.join('$')));
        QVERIFY(!StoredPassword::verify(parts.join('$'), "secret"));
    }

    void perUserStore()
    {
        StoredPassword::saveForUser(userId, "abc123");
        // saveForUser writes under userId + "PASSWORD": for 10001 that is "10001PASSWORD". The
        // value there is a digest, not the text.
        const QString stored = UIKongJian::takeDataForUesrdefaults("10001PASSWORD").toString();
        QVERIFY(StoredPassword::isDigest(stored));
        QVERIFY(StoredPassword::isStoredForUser(userId));
        QVERIFY(StoredPassword::matchesForUser(userId, "abc123"));
        QVERIFY(!StoredPassword::matchesForUser(userId, "abc124"));
        // The record is per id, so another student ("10002") has nothing stored.
        QVERIFY(!StoredPassword::isStoredForUser("10002"));
        // An empty password keeps nothing.
        StoredPassword::saveForUser(userId, "");
        // Saving an empty password removes the key rather than storing a digest of "".
        QVERIFY(!UserDefaults::standard().contains("10001PASSWORD"));
        QVERIFY(!StoredPassword::isStoredForUser(userId));
        QVERIFY(!StoredPassword::matchesForUser(userId, ""));
    }

    // ---- password change ----

    void passwordLayout()
    {
        open<ChangePasswordVC>();
        QCOMPARE(screen->findChild<QLabel *>("titleLabel")->text(), QString("修改密码"));
        const QStringList names{"oldPsw", "newPsd", "againPsd"};
        const QStringList placeholders{"请输入原密码", "请输入新密码", "请再次输入新密码"};
        for (int i = 0; i < 3; ++i) {
            auto *f = screen->findChild<QLineEdit *>(names[i]);
            QCOMPARE(f->placeholderText(), placeholders[i]);
            QCOMPARE(f->echoMode(), QLineEdit::Password);
            // The fields assume a 414-wide window and stand 60 apart. For example, i = 2 gives
            // QRect(75, 196, 334, 36).
            QCOMPARE(f->geometry(), QRect(75, 76 + 60 * i, 414 - 80, 36));
        }
        // The confirm button sits below the third field at y 284 and is 374 wide (414 - 40).
        QCOMPARE(screen->findChild<QAbstractButton *>("sureBtn")->geometry(), QRect(20, 284, 414 - 40, 44));
    }

    // The tests of the confirm, in their order, with a digest stored for the user.
    void passwordChecks_data()
    {
        QTest::addColumn<QString>("oldPw");
        QTest::addColumn<QString>("newPw");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("toast");
        QTest::newRow("old empty") << "" << "" << "" << "请输入原始密码";
        // A wrong old password is reported even though the new fields are empty. The old password
        // is checked against the stored digest before the new ones are looked at.
        QTest::newRow("old wrong first") << "wrong" << "" << "" << "原始密码输入错误!";
        QTest::newRow("new empty") << "right-old" << "" << "x" << "请输入新密码";
        QTest::newRow("again empty") << "right-old" << "new1" << "" << "请再次输入新密码";
        // All fields are filled, but the two new entries differ. This is the last check before a
        // request would go out.
        QTest::newRow("differ") << "right-old" << "new1" << "new2" << "两次密码输入不一致,请重新输入";
    }
    void passwordChecks()
    {
        QFETCH(QString, oldPw);
        QFETCH(QString, newPw);
        QFETCH(QString, again);
        QFETCH(QString, toast);
        open<ChangePasswordVC>();
        // The digest is saved after the screen opened and is still found at confirm. So the screen
        // reads it when confirm is pressed.
        StoredPassword::saveForUser(userId, "right-old");
        changePassword(oldPw, newPw, again);
        // Exactly one toast per row: checking stops at the first failure.
        QCOMPARE(h->toasts(), QStringList{toast});
        // settle() lets queued events run, so a request sent late would still show up in the empty
        // list below.
        AppHarness::settle();
        QVERIFY(h->service().requests().isEmpty());
    }

    // With nothing usable stored the request goes out and the service judges.
    void nothingStoredServiceJudges_data()
    {
        QTest::addColumn<QVariant>("stored");
        // An invalid QVariant marks the "absent" row. The key is then never written, which differs
        // from the "empty" row that stores "".
        QTest::newRow("absent") << QVariant();
        QTest::newRow("empty") << QVariant(QString(""));
        QTest::newRow("not a digest") << QVariant(QString("right-old"));
    }
    void nothingStoredServiceJudges()
    {
        QFETCH(QVariant, stored);
        open<ChangePasswordVC>();
        if (stored.isValid())
            UIKongJian::saveDataForUesrdefaults(stored, "10001PASSWORD");
        // The refusal is scripted so that the screen's own handling of it is what follows. No
        // toast is expected, because a refusal is shown through the HUD (see passwordRefused).
        h->service().setReply("modifyStudentUserPassword", ServiceReply::refused("原密码错误"));
        changePassword("anything", "new1", "new1");
        QVERIFY(h->waitForRequests("modifyStudentUserPassword"));
        // "anything" reached the service as oldPassword, so without a usable digest the screen
        // does no local check.
        QCOMPARE(h->service().lastRequest("modifyStudentUserPassword").field("oldPassword"), QString("anything"));
        QVERIFY(h->toasts().isEmpty());
    }

    // A change logs the student out: the login screen comes in front.
    void passwordChanges()
    {
        open<ChangePasswordVC>();
        StoredPassword::saveForUser(userId, "right-old");
        // The digest is captured here to show below that a successful change leaves it as it was.
        const QVariant digest = UIKongJian::takeDataForUesrdefaults("10001PASSWORD");
        h->service().setReply("modifyStudentUserPassword", ServiceReply::ok({}, "ok"));
        changePassword("right-old", "n3w&pass", "n3w&pass");
        // The busy HUD text is shown before the request goes out.
        QCOMPARE(h->shownHudTexts(), QStringList{"正在修改"});
        QVERIFY(h->waitForRequests("modifyStudentUserPassword"));
        // Exactly these three fields, with the '&' in the new password sent unchanged.
        QCOMPARE(h->service().lastRequest("modifyStudentUserPassword").fields,
                 (QMap<QString, QString>{{"userid", userId}, {"password", "n3w&pass"}, {"oldPassword", "right-old"}}));
        QCOMPARE(h->shownHudTexts(), QStringList{"修改成功"});

        // Logging out clears the secret NSpassword and NSUSERID but keeps NStelephone. The login
        // screen then fills that number in while leaving the password field empty.
        QVERIFY(!secret("NSpassword").has_value());
        QVERIFY(!UserDefaults::standard().contains("NSUSERID"));
        QCOMPARE(UIKongJian::takeDataForUesrdefaults("NStelephone").toString(), QString("13800138000"));
        QCOMPARE(UIKongJian::takeDataForUesrdefaults("10001PASSWORD"), digest);

        // The root now shown is a ViewController, and the login screen is visible within it.
        auto *gate = qobject_cast<ViewController *>(h->window()->topScreen());
        QVERIFY(gate);
        auto *login = h->findVisible<CJLandViewController>();
        QVERIFY(login);
        QCOMPARE(login->findChild<QLineEdit *>("nameText")->text(), QString("13800138000"));
        QCOMPARE(login->findChild<QLineEdit *>("pwdText")->text(), QString());
    }

    // A refused change shows "修改失败!" whatever the service said; still logged in.
    void passwordRefused_data()
    {
        QTest::addColumn<QString>("msg");
        QTest::newRow("with msg") << "原密码错误";
        // An empty service message still gets the same fixed HUD text.
        QTest::newRow("empty msg") << "";
    }
    void passwordRefused()
    {
        QFETCH(QString, msg);
        open<ChangePasswordVC>();
        h->service().setReply("modifyStudentUserPassword", ServiceReply::refused(msg));
        changePassword("old", "new1", "new1");
        QVERIFY(h->waitForRequests("modifyStudentUserPassword"));
        QCOMPARE(h->shownHudTexts(), QStringList{"修改失败!"});
        QVERIFY(h->toasts().isEmpty());
        // Still logged in: the user id and the secret password from open() are unchanged, and no
        // ViewController was put up.
        QCOMPARE(UIKongJian::huoquUserid(), userId);
        QCOMPARE(secret("NSpassword"), std::optional<QString>("old-pass"));
        QVERIFY(!h->window()->findChild<ViewController *>());
    }

    void backPops_data()
    {
        QTest::addColumn<bool>("mobile");
        QTest::newRow("password change") << false;
        QTest::newRow("mobile change") << true;
    }
    void backPops()
    {
        QFETCH(bool, mobile);
        if (mobile)
            open<ChangeMobileVC>();
        else
            open<ChangePasswordVC>();
        // A busy HUD text is shown first, to check that going back leaves nothing shown once the
        // slide is over.
        HudNotice::showMessage("busy");
        QVERIFY(clickIn("backButton"));
        // The stack drops to one screen at once, while the widget lives on until the 400 ms slide
        // ends.
        QCOMPARE(nav->screens().size(), 1);
        QVERIFY(screen);  // sliding away
        h->advance(400);
        QVERIFY(screen.isNull());
        QVERIFY(h->shownHudTexts().isEmpty());
    }

    // ---- mobile change ----

    void mobileShowsStoredNumber_data()
    {
        // The old number comes from the per-user key userId + "STRTELPHONE". open() also writes
        // NStelephone, so the "none" row, which shows an empty label, proves that key is not used.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("stored") << QVariant(QString("13800138000")) << "13800138000";
        QTest::newRow("none") << QVariant() << "";
    }
    void mobileShowsStoredNumber()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        if (stored.isValid())
            UIKongJian::saveDataForUesrdefaults(stored, "10001STRTELPHONE");
        open<ChangeMobileVC>();
        QCOMPARE(screen->findChild<QLabel *>("titleLabel")->text(), QString("更换手机号"));
        QCOMPARE(screen->findChild<QLabel *>("oldPhone")->text(), shown);
        // A 414-wide window puts the code button at x 324 (414 - 90), y 136, 80 × 36.
        QCOMPARE(screen->findChild<QAbstractButton *>("getMaBtn")->geometry(), QRect(414 - 90, 136, 80, 36));
        QCOMPARE(screen->findChild<QAbstractButton *>("sureBtn")->text(), QString("确定修改"));
    }

    void mobileChecks_data()
    {
        QTest::addColumn<bool>("withCode");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("toast");
        // Ten digits: rejected for its length even though a code was received. The number is
        // checked before the code.
        QTest::newRow("short") << true << "1398765432" << "864200" << "请输入正确的手机号,并获取验证码!";
        QTest::newRow("empty") << true << "" << "864200" << "请输入正确的手机号,并获取验证码!";
        // No code was asked for, so any typed code is wrong.
        QTest::newRow("no code") << false << newNumber << "" << "你输入的验证码有误";
        QTest::newRow("wrong code") << true << newNumber << "864201" << "你输入的验证码有误";
        QTest::newRow("empty code") << true << newNumber << "" << "你输入的验证码有误";
        // The code is right, but it was sent to newNumber, not to the typed number.
        QTest::newRow("other number") << true << "13911112222" << "864200" << "手机号与获取验证码的手机号不符";
    }
    void mobileChecks()
    {
        QFETCH(bool, withCode);
        QFETCH(QString, number);
        QFETCH(QString, code);
        QFETCH(QString, toast);
        open<ChangeMobileVC>();
        if (withCode)
            receiveCode(newNumber, "864200");
        // Typing here replaces the number the code was asked for, which is how the "other number"
        // row creates its mismatch.
        QVERIFY(typeIn("newPhone", number));
        QVERIFY(typeIn("yanZhengMa", code));
        QVERIFY(clickIn("sureBtn"));
        QCOMPARE(h->toasts(), QStringList{toast});
        AppHarness::settle();
        // Only the change request is checked, because receiveCode's own requests did go out.
        QVERIFY(h->service().requestsFor("modifyStudentUserInfo").isEmpty());
    }

    // A change: the new number becomes the login number; back 1.6 s later.
    void mobileChanges()
    {
        UIKongJian::saveDataForUesrdefaults("13800138000", "10001STRTELPHONE");
        open<ChangeMobileVC>();
        receiveCode(newNumber, "864200");
        h->service().setReply("modifyStudentUserInfo", ServiceReply::ok({}, "ok"));
        // newPhone still holds newNumber from receiveCode, so only the code is typed.
        QVERIFY(typeIn("yanZhengMa", "864200"));
        QVERIFY(clickIn("sureBtn"));
        QVERIFY(h->shownHudTexts().isEmpty());  // no busy display
        QVERIFY(h->waitForRequests("modifyStudentUserInfo"));
        QCOMPARE(h->service().lastRequest("modifyStudentUserInfo").fields,
                 (QMap<QString, QString>{{"userid", userId}, {"telephone", newNumber}}));
        // The new number goes into NStelephone, the login number, while the per-user key keeps its
        // old value.
        QCOMPARE(UIKongJian::takeDataForUesrdefaults("NStelephone").toString(), newNumber);
        QCOMPARE(UIKongJian::takeDataForUesrdefaults("10001STRTELPHONE").toString(), QString("13800138000"));
        QCOMPARE(h->shownHudTexts(), QStringList{"修改成功!"});
        // Timing: the screen is still on top at 1500 ms and popped by 1600 ms. Another 400 ms lets
        // the slide finish, after which the widget is destroyed.
        h->advance(1500);
        QVERIFY(screen);
        QCOMPARE(nav->topScreen(), screen.data());
        h->advance(100);
        QCOMPARE(nav->screens().size(), 1);
        h->advance(400);
        QVERIFY(screen.isNull());

        // A login screen built now shows the new number.
        auto *login = new CJLandViewController;
        h->window()->setRootScreen(login);
        h->advance(0);
        // The new login screen reads NStelephone and shows the new number.
        QCOMPARE(login->findChild<QLineEdit *>("nameText")->text(), newNumber);
    }

    void mobileRefused_data()
    {
        QTest::addColumn<ServiceReply>("reply");
        QTest::addColumn<QStringList>("displays");
        QTest::newRow("refused") << ServiceReply::refused("该手机号已注册") << QStringList{"修改失败!"};
        // When the service can't be reached (HTTP 500), no HUD text is shown at all. A refusal
        // shows only the fixed text.
        QTest::newRow("unreachable") << ServiceReply::raw(500, "down") << QStringList();
    }
    void mobileRefused()
    {
        QFETCH(ServiceReply, reply);
        QFETCH(QStringList, displays);
        open<ChangeMobileVC>();
        receiveCode(newNumber, "864200");
        h->service().setReply("modifyStudentUserInfo", reply);
        QVERIFY(typeIn("yanZhengMa", "864200"));
        QVERIFY(clickIn("sureBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserInfo"));
        QCOMPARE(h->shownHudTexts(), displays);
        // A failed change leaves the login number as it was.
        QCOMPARE(UIKongJian::takeDataForUesrdefaults("NStelephone").toString(), QString("13800138000"));
        // Even after 3 s the screen stays on top: a failure never pops it.
        h->advance(3000);
        QVERIFY(screen);
        QCOMPARE(nav->topScreen(), screen.data());
    }
};

QTEST_MAIN(ChangeTest)
#include "test_account_change.moc"
