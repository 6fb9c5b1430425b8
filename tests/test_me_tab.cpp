// The Me tab: its header and grid, the record's two per-user stores (the mobile
// number, the password's digest), the completeness check before the first five
// entries and the entries that open at once.
#include "support/TestSupport.h"
#include "test_me_support.h"

#include "account/StoredPassword.h"
#include "platform/AlertView.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHud.h"
#include "platform/UserDefaults.h"
#include "profile/ApplyForRecommendVC.h"
#include "profile/CJMeViewController.h"
#include "profile/FillMyInformationVC.h"
#include "profile/JobCustomVC.h"
#include "profile/MyAttentionVC.h"
#include "profile/RealNameVC.h"
#include "profile/SelfShowInformation.h"
#include "profile/SetVC.h"
#include "util/UIKongJian.h"
#include "wallet/MyWalletVC.h"
#include "wallet/ShareErWeiMaVC.h"
#include "widgets/MyCell.h"

#include <QFile>
#include <QJsonObject>

Q_DECLARE_METATYPE(ServiceReply)

namespace {

const QString userId = QStringLiteral("10001");
const QString telKey = QStringLiteral("10001STRTELPHONE");
const QString pwKey = QStringLiteral("10001PASSWORD");

QJsonObject record(const QString &telephone, const QString &password, const QString &nickname = "小满")
{
    return QJsonObject{{"userid", userId},
                       {"telephone", telephone},
                       {"password", password},
                       {"nickname", nickname},
                       {"logo", ""}};
}

}  // namespace

class MeTabTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;
    QPointer<NavigationController> nav;
    QPointer<CJMeViewController> me;

    // The tab as the main screen holds it: the root of a navigation stack. Showing
    // it loads the record once; the digest of its password is then kept.
    void openTab(const ServiceReply &recordReply)
    {
        UIKongJian::saveDataForUesrdefaults(userId, "NSUSERID");
        h->service().setReply("getStudentUserInfo", recordReply);
        me = new CJMeViewController;
        nav = new NavigationController(me);
        h->window()->setRootScreen(nav);
        QVERIFY(answered(*h, "getStudentUserInfo"));
        StoredPassword::finishPendingForTests();
    }

    // Shows the tab again after a screen pushed over it has been popped.
    void reappear()
    {
        const int before = h->requestCount("getStudentUserInfo");
        nav->pushScreen(new Screen, false);
        nav->popScreen(false);
        h->advance(0);
        QVERIFY(answered(*h, "getStudentUserInfo", before + 1));
    }

    void tap(int index)
    {
        me->didSelectItem(me->collectionView(), index);
        h->advance(0);
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup()
    {
        me = nullptr;
        nav = nullptr;
        h.reset();
    }

    void layout()
    {
        openTab(ServiceReply::ok());
        const qreal u = (736 - 49) / 11.0;
        QCOMPARE(me->biliGao(), u);
        QCOMPARE(me->backView()->geometry(), QRectF(0, 0, 414, 3 * u).toRect());
        const qreal head = 1.5 * u;
        QCOMPARE(me->headBtn()->geometry(),
                 QRectF((414 - head) / 2, (3 * u - (head + 26)) / 2 + 10, head, head).toRect());
        QCOMPARE(me->nicknameLab()->text(), QString("昵称"));
        QCOMPARE(me->collectionView()->geometry(), QRectF(0, 3 * u, 414, 736 - 3 * u - 49).toRect());
        QCOMPARE(me->collectionView()->itemSize(), QSizeF(207, 2 * u));

        const QStringList titles{"我的信息", "我的钱包", "实名认证", "岗位定制",
                                 "申请保送", "分享好友", "我的关注", "软件设置"};
        QCOMPARE(me->dataAry(), titles);
        QCOMPARE(me->collectionView()->numberOfItems(), 8);
        for (int i = 0; i < 8; ++i) {
            auto *cell = qobject_cast<MyCell *>(me->collectionView()->cellForItem(i));
            QVERIFY(cell);
            QCOMPARE(cell->msgLabel()->text(), titles[i]);
            QVERIFY(!cell->tuBiaoImg()->image().isNull());
            // Two columns, four rows.
            QCOMPARE(me->collectionView()->itemFrame(i), QRectF((i % 2) * 207.0, (i / 2) * 2 * u, 207, 2 * u));
        }
    }

    // The mobile number is kept only when it looks like one.
    void recordStores_data()
    {
        QTest::addColumn<QString>("telephone");
        QTest::addColumn<bool>("stored");
        QTest::newRow("13") << "13912345678" << true;
        QTest::newRow("14") << "14912345678" << true;
        QTest::newRow("15") << "15012345678" << true;
        QTest::newRow("17") << "17712345678" << true;
        QTest::newRow("18") << "18612345678" << true;
        QTest::newRow("12") << "12912345678" << false;
        QTest::newRow("16") << "16912345678" << false;
        QTest::newRow("ten digits") << "1391234567" << false;
        QTest::newRow("twelve digits") << "139123456789" << false;
        QTest::newRow("bar in place of a digit") << "1|912345678" << false;
        QTest::newRow("letter") << "1391234567a" << false;
        QTest::newRow("empty") << "" << false;
    }
    void recordStores()
    {
        QFETCH(QString, telephone);
        QFETCH(bool, stored);
        UIKongJian::saveDataForUesrdefaults("13800138000", telKey);
        openTab(ServiceReply::ok({record(telephone, "")}));
        QCOMPARE(UIKongJian::takeDataForUesrdefaults(telKey).toString(),
                 stored ? telephone : QString("13800138000"));
        QCOMPARE(me->nicknameLab()->text(), QString("小满"));
        QCOMPARE(me->personModel().telephone, telephone);
    }

    // The password is kept only as a salted digest. A later record with another
    // password replaces the digest; an empty one removes it,
    // so that the password change lets the service judge the old password.
    void passwordFollowsTheRecord()
    {
        openTab(ServiceReply::ok({record("13912345678", "s3cret&pw")}));
        const QString kept = UIKongJian::takeDataForUesrdefaults(pwKey).toString();
        QVERIFY(StoredPassword::isDigest(kept));
        QVERIFY(!kept.contains("s3cret"));
        QVERIFY(StoredPassword::matchesForUser(userId, "s3cret&pw"));
        h->service().setReply("getStudentUserInfo", ServiceReply::ok({record("13912345678", "second")}));
        reappear();
        StoredPassword::finishPendingForTests();
        QVERIFY(StoredPassword::matchesForUser(userId, "second"));
        QVERIFY(!StoredPassword::matchesForUser(userId, "s3cret&pw"));
        h->service().setReply("getStudentUserInfo", ServiceReply::ok({record("13912345678", "")}));
        reappear();
        QVERIFY(!UserDefaults::standard().contains(pwKey));
        // Nothing is ever kept under another user's key.
        QVERIFY(!UserDefaults::standard().contains("PASSWORD"));
    }

    // The same record again writes nothing and works out no digest, also when this
    // process has not stored the digest itself (as after a restart: the kept digest
    // is checked off the main thread); a new password gets a new salted digest.
    void unchangedRecordWritesNothing()
    {
        openTab(ServiceReply::ok({record("13912345678", "s3cret&pw")}));
        const QVariant digest = UIKongJian::takeDataForUesrdefaults(pwKey);
        QVERIFY(StoredPassword::isDigest(digest.toString()));
        const QString file = UserDefaults::standard().filePath();
        for (bool restarted : {false, true}) {
            if (restarted)
                StoredPassword::resetForTests();
            // Any write would bring the file back.
            QFile::remove(file);
            QVERIFY(!QFile::exists(file));
            reappear();
            if (!restarted)
                QVERIFY(!StoredPassword::isPending(userId));
            StoredPassword::finishPendingForTests();
            QVERIFY(!QFile::exists(file));
            QCOMPARE(UIKongJian::takeDataForUesrdefaults(pwKey), digest);
            QCOMPARE(UIKongJian::takeDataForUesrdefaults(telKey).toString(), QString("13912345678"));
        }

        h->service().setReply("getStudentUserInfo", ServiceReply::ok({record("13912345678", "n3w pass")}));
        reappear();
        StoredPassword::finishPendingForTests();
        const QString renewed = UIKongJian::takeDataForUesrdefaults(pwKey).toString();
        QVERIFY(StoredPassword::isDigest(renewed));
        QVERIFY(renewed != digest.toString());
        QVERIFY(!renewed.contains("n3w"));
        QVERIFY(StoredPassword::matchesForUser(userId, "n3w pass"));
        QVERIFY(QFile::exists(file));
    }

    // A digest still being worked out is stored only while it is the latest word for
    // the user: a later record, or a logout, comes first.
    void laterWordWins()
    {
        openTab(ServiceReply::ok({record("13912345678", "first")}));
        h->service().setReply("getStudentUserInfo", ServiceReply::ok({record("13912345678", "second")}));
        reappear();
        h->service().setReply("getStudentUserInfo", ServiceReply::ok({record("13912345678", "first")}));
        reappear();
        StoredPassword::finishPendingForTests();
        QVERIFY(StoredPassword::matchesForUser(userId, "first"));

        h->service().setReply("getStudentUserInfo", ServiceReply::ok({record("13912345678", "second")}));
        reappear();
        StoredPassword::forgetForUser(userId);  // what logging out does
        StoredPassword::finishPendingForTests();
        QVERIFY(!UserDefaults::standard().contains(pwKey));
    }

    void emptyNicknameShowsPlaceholder()
    {
        openTab(ServiceReply::ok({record("13912345678", "pw", "")}));
        QCOMPARE(me->nicknameLab()->text(), QString("昵称"));
    }

    // An answer without records leaves the header and the stores as they were.
    void emptyAnswerChangesNothing()
    {
        openTab(ServiceReply::ok({record("13912345678", "pw", "小满")}));
        const QVariant digest = UIKongJian::takeDataForUesrdefaults(pwKey);
        h->service().setReply("getStudentUserInfo", ServiceReply::ok());
        reappear();
        QCOMPARE(me->nicknameLab()->text(), QString("小满"));
        QCOMPARE(UIKongJian::takeDataForUesrdefaults(pwKey), digest);
        QCOMPARE(UIKongJian::takeDataForUesrdefaults(telKey).toString(), QString("13912345678"));
        QVERIFY(h->toasts().isEmpty());
    }

    // A refused load resets the header and tells the student; the stores stay.
    void refusedLoadResetsHeader()
    {
        openTab(ServiceReply::ok({record("13912345678", "pw", "小满")}));
        const QVariant digest = UIKongJian::takeDataForUesrdefaults(pwKey);
        h->service().setReply("getStudentUserInfo", ServiceReply::refused("出错了"));
        reappear();
        QCOMPARE(me->nicknameLab()->text(), QString("昵称"));
        QCOMPARE(h->toasts(), QStringList{"获取个人信息失败!"});
        QCOMPARE(UIKongJian::takeDataForUesrdefaults(pwKey), digest);
        QCOMPARE(UIKongJian::takeDataForUesrdefaults(telKey).toString(), QString("13912345678"));
        QCOMPARE(h->service().lastRequest("getStudentUserInfo").fields,
                 (QMap<QString, QString>{{"userid", userId}}));
    }

    // The check before each gated entry, by its outcome.
    void gate_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<ServiceReply>("reply");
        QTest::addColumn<QString>("opens");     // class name of the pushed screen, or empty
        QTest::addColumn<QString>("alert");     // the alert's message, or empty
        QTest::addColumn<QString>("error");     // the error display, or empty
        const QList<const char *> screens{"SelfShowInformation", "MyWalletVC", "RealNameVC", "JobCustomVC",
                                          "ApplyForRecommendVC"};
        for (int i = 0; i < 5; ++i) {
            const QString alert = CJMeViewController::gateAlertText(i);
            QTest::addRow("%d complete", i) << i << ServiceReply::ok({QJsonObject{{"isstudent", "1"}}})
                                            << QString(screens[i]) << QString() << QString();
            QTest::addRow("%d incomplete", i) << i << ServiceReply::refused("1") << QString() << alert << QString();
            QTest::addRow("%d other message", i)
                << i << ServiceReply::refused("2") << QString() << QString() << QString("检查失败!");
            QTest::addRow("%d empty message", i)
                << i << ServiceReply::refused("") << QString() << QString() << QString("检查失败!");
        }
    }
    void gate()
    {
        QFETCH(int, index);
        QFETCH(ServiceReply, reply);
        QFETCH(QString, opens);
        QFETCH(QString, alert);
        QFETCH(QString, error);
        openTab(ServiceReply::ok());
        h->service().setReply("checkStudentUserInfo", reply);
        tap(index);
        QCOMPARE(h->shownHudTexts(), QStringList{"检查个人信息..."});
        QVERIFY(answered(*h, "checkStudentUserInfo"));
        QCOMPARE(h->service().lastRequest("checkStudentUserInfo").fields,
                 (QMap<QString, QString>{{"userid", userId}}));
        h->advance(0);

        Screen *top = nav->topScreen();
        if (!opens.isEmpty()) {
            QCOMPARE(QString(top->metaObject()->className()), opens);
            QVERIFY(top->hidesBottomBarWhenPushed());
            QVERIFY(!h->shownHudTexts().contains("检查个人信息..."));
            QVERIFY(AlertView::shown().isEmpty());
            return;
        }
        QCOMPARE(top, me.data());
        if (!error.isEmpty()) {
            QCOMPARE(h->shownHudTexts(), QStringList{error});
            QVERIFY(AlertView::shown().isEmpty());
            return;
        }
        QVERIFY(h->shownHudTexts().isEmpty());
        QCOMPARE(AlertView::shown().size(), 1);
        const AlertView::Record &shown = AlertView::shown().first();
        QCOMPARE(shown.title, QString("提示"));
        QCOMPARE(shown.message, alert);
        QCOMPARE(shown.buttons, (QStringList{"取消", "确定"}));
        QCOMPARE(shown.tag, 100);
    }

    // "确定" on the alert opens the resume editor to complete the profile; "取消" nothing.
    void incompleteOffersEditor_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("cancel") << 0;
        QTest::newRow("confirm") << 1;
    }
    void incompleteOffersEditor()
    {
        QFETCH(int, button);
        openTab(ServiceReply::ok());
        h->service().setReply("checkStudentUserInfo", ServiceReply::refused("1"));
        AlertView::setNextAnswer(button);
        tap(3);
        QVERIFY(answered(*h, "checkStudentUserInfo"));
        h->advance(0);
        AppHarness::settle();
        h->advance(400);
        if (button == 0) {
            QCOMPARE(nav->topScreen(), me.data());
            return;
        }
        auto *editor = qobject_cast<FillMyInformationVC *>(nav->topScreen());
        QVERIFY(editor);
        QCOMPARE(editor->pushWhere(), 3);
        QVERIFY(editor->hidesBottomBarWhenPushed());
    }

    // The real-name screen is told whether the student is one, from the check's first record.
    void realNameIsStudent_data()
    {
        QTest::addColumn<ServiceReply>("reply");
        QTest::addColumn<bool>("isStudent");
        QTest::newRow("text 1") << ServiceReply::ok({QJsonObject{{"isstudent", "1"}}}) << true;
        QTest::newRow("number 1") << ServiceReply::ok({QJsonObject{{"isstudent", 1}}}) << true;
        QTest::newRow("0") << ServiceReply::ok({QJsonObject{{"isstudent", "0"}}}) << false;
        QTest::newRow("missing") << ServiceReply::ok({QJsonObject{{"userid", userId}}}) << false;
        QTest::newRow("null") << ServiceReply::ok({QJsonObject{{"isstudent", QJsonValue::Null}}}) << false;
        QTest::newRow("no record") << ServiceReply::ok() << false;
    }
    void realNameIsStudent()
    {
        QFETCH(ServiceReply, reply);
        QFETCH(bool, isStudent);
        openTab(ServiceReply::ok());
        h->service().setReply("checkStudentUserInfo", reply);
        tap(2);
        QVERIFY(answered(*h, "checkStudentUserInfo"));
        h->advance(0);
        auto *realName = qobject_cast<RealNameVC *>(nav->topScreen());
        QVERIFY(realName);
        QCOMPARE(realName->isStudent(), isStudent);
    }

    // Sharing, followed items and the settings open at once, without a check.
    void entriesWithoutGate_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("opens");
        QTest::newRow("share") << 5 << "ShareErWeiMaVC";
        QTest::newRow("followed") << 6 << "MyAttentionVC";
        QTest::newRow("settings") << 7 << "SetVC";
    }
    void entriesWithoutGate()
    {
        QFETCH(int, index);
        QFETCH(QString, opens);
        openTab(ServiceReply::ok());
        tap(index);
        Screen *top = nav->topScreen();
        QCOMPARE(QString(top->metaObject()->className()), opens);
        QVERIFY(top->hidesBottomBarWhenPushed());
        QCOMPARE(h->requestCount("checkStudentUserInfo"), 0);
        QVERIFY(!h->shownHudTexts().contains("检查个人信息..."));
    }

    // A check answered after the tab has gone opens nothing and does not crash.
    void answerAfterTabIsGone()
    {
        openTab(ServiceReply::ok());
        h->service().setReply("checkStudentUserInfo", ServiceReply::ok({QJsonObject{{"isstudent", "1"}}}));
        tap(0);
        h->window()->setRootScreen(new Screen);
        h->advance(0);
        QVERIFY(me.isNull());
        QVERIFY(answered(*h, "checkStudentUserInfo"));
        h->advance(0);
    }
};

QTEST_MAIN(MeTabTest)
#include "test_me_tab.moc"
