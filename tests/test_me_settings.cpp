// The settings: their entries, logout back to the login screen, the about screen,
// and the feedback and cooperation forms with what they send.
#include "support/TestSupport.h"
#include "test_me_support.h"
#include "test_widgets_driving.h"

#include "account/CJLandViewController.h"
#include "account/LoginStore.h"
#include "account/StoredPassword.h"
#include "app/ViewController.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/ProgressHud.h"
#include "platform/TabBarController.h"
#include "platform/TextField.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "profile/AboutUsVC.h"
#include "profile/CJMeViewController.h"
#include "profile/FeedBackVC.h"
#include "profile/JionOursVC.h"
#include "profile/SetVC.h"
#include "util/UIKongJian.h"
#include "widgets/CitySelectView.h"

#include <QJsonObject>

// Registers ServiceReply as a metatype so it can be a QTest data column in feedbackNotSent_data.
Q_DECLARE_METATYPE(ServiceReply)

namespace {
// The logged-in user for every test; requests are expected to carry it as userid.
const QString userId = QStringLiteral("10001");
}  // namespace

// h and nav, used below, are members inherited from PushedScreenTest, whose constructor receives
// the user id.
class MeSettingsTest : public PushedScreenTest
{
    Q_OBJECT

public:
    MeSettingsTest() : PushedScreenTest(userId) {}

private:
    // Every URL handed to UrlOpener during the current test, in order; init clears it.
    QList<QUrl> opened;

    // Focus first, then the text goes in as one insert with no key events, so spaces and Chinese
    // text arrive as given.
    static void typeText(NoteTextView *view, const QString &text)
    {
        view->setFocus();
        view->insertPlainText(text);
    }

    // Chooses a province and a city on the form's picker and confirms.
    void chooseCity(JionOursVC *form, const QString &province, const QString &city)
    {
        // Opening the picker is queued, so advance(0) runs it and slideMs waits out the slide-in.
        QVERIFY(clickIn(form, "selectBtn"));
        h->advance(0);
        h->advance(CitySelectView::slideMs);
        auto *picker = form->findChild<CitySelectView *>();
        QVERIFY(picker);
        // The picker must be set to type 2 for the form's choice.
        QCOMPARE(picker->pcatype(), 2);
        QVERIFY(Driving::turnTo(picker->picker(), 0, province));
        h->advance(WheelPicker::glideMs);
        // The city wheel is turned only after the province wheel has finished gliding.
        QVERIFY(Driving::turnTo(picker->picker(), 1, city));
        h->advance(WheelPicker::glideMs);
        QTest::mouseClick(picker->findChild<Button *>("confirmButton"), Qt::LeftButton);
        // Confirming hands the choice to the form; the slide-out is waited out before the caller
        // reads it.
        h->advance(CitySelectView::slideMs);
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        opened.clear();
        // Each URL is recorded and reported as opened, so no outside app is started.
        UrlOpener::setHandler([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }
    void cleanup()
    {
        // nav points at a screen of the harness's window, so it is cleared before the harness is
        // destroyed.
        nav = nullptr;
        h.reset();
    }

    // ---- settings ----

    void settingsLayout()
    {
        auto *set = open<SetVC>();
        QCOMPARE(set->findChild<QLabel *>("titleLabel")->text(), QString("软件设置"));
        QCOMPARE(set->tableView()->geometry(), QRect(0, 64, 414, 280));
        const QStringList titles{"更换手机号", "修改密码", "意见反馈", "加入我们", "关于我们"};
        QCOMPARE(set->dataAry(), titles);
        QCOMPARE(set->tableView()->numberOfSections(), 5);
        // The gap follows "修改密码" only.
        qreal y = 0;
        // Worked tops of the rows: 0, 50, 110, 160, 210, since the 10-point gap is added only
        // after section 1.
        for (int s = 0; s < 5; ++s) {
            QCOMPARE(set->tableView()->numberOfRows(s), 1);
            QCOMPARE(set->tableView()->rectForRow({s, 0}), QRectF(0, y, 414, 50));
            y += 50 + (s == 1 ? 10 : 0);
            auto *cell = set->tableView()->cellForRow({s, 0});
            QVERIFY(cell);
            QCOMPARE(cell->findChild<QLabel *>("titleLab")->text(), titles[s]);
        }
        auto *logout = set->findChild<Button *>("logOutBtn");
        QCOMPARE(logout->geometry(), QRect(20, 366, 374, 44));
        QCOMPARE(logout->title(), QString("退出登录"));
    }

    void rowsOpenTheirScreens_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("opens");
        QTest::newRow("mobile") << 0 << "ChangeMobileVC";
        QTest::newRow("password") << 1 << "ChangePasswordVC";
        QTest::newRow("feedback") << 2 << "FeedBackVC";
        QTest::newRow("cooperation") << 3 << "JionOursVC";
        QTest::newRow("about") << 4 << "AboutUsVC";
    }
    void rowsOpenTheirScreens()
    {
        QFETCH(int, section);
        QFETCH(QString, opens);
        auto *set = open<SetVC>();
        // Pressing a row pushes its screen; 400 ms covers the push animation.
        QTest::mouseClick(set->tableView()->cellForRow({section, 0}), Qt::LeftButton);
        h->advance(400);
        // The screen on top is matched by class name from its meta-object.
        QCOMPARE(QString(nav->topScreen()->metaObject()->className()), opens);
    }

    // From the Me tab of a logged-in student to the login screen, which starts with
    // the stored number and password; the user id and the password digest go, the
    // other per-user values stay, and nothing is asked of the service.
    void logOutBackToLogin()
    {
        UIKongJian::saveDataForUesrdefaults(userId, "NSUSERID");
        UIKongJian::saveDataForUesrdefaults("13912345678", "NStelephone");
        // The password goes through LoginStore, which the checks below find in both the secret
        // store and a per-user key.
        LoginStore::savePassword("pw-123456");
        h->service().setReply("getStudentUserInfo",
                              ServiceReply::ok({QJsonObject{{"telephone", "13912345678"}, {"password", "pw-123456"}}}));
        h->launch();
        h->advance(100);
        auto *tabs = qobject_cast<TabBarController *>(h->window()->rootScreen());
        QVERIFY(tabs);
        // Index 3 is the Me tab; showing it fetches the user info.
        tabs->setSelectedIndex(3);
        QVERIFY(answered(*h, "getStudentUserInfo"));
        // Completes the pending password store so that the per-user check that follows can pass.
        StoredPassword::finishPendingForTests();
        QVERIFY(StoredPassword::isStoredForUser(userId));
        // A per-user value keyed by the id plus a suffix, to check that logout keeps it.
        UIKongJian::saveDataForUesrdefaults("268.50", "10001YUE");

        auto *me = qobject_cast<CJMeViewController *>(
            qobject_cast<NavigationController *>(tabs->selectedScreen())->topScreen());
        QVERIFY(me);
        // Item 7 of the Me grid pushes the settings screen, and the tab bar is hidden while it
        // shows.
        me->didSelectItem(me->collectionView(), 7);
        h->advance(400);
        auto *set = qobject_cast<SetVC *>(qobject_cast<NavigationController *>(tabs->selectedScreen())->topScreen());
        QVERIFY(set);
        QVERIFY(tabs->isTabBarHidden());

        // Requests counted before logout, so the last check can show none were added.
        const int before = int(h->service().requests().size());
        QVERIFY(h->click("logOutBtn"));
        h->advance(0);
        auto *gate = qobject_cast<ViewController *>(h->window()->topScreen());
        QVERIFY(gate);
        // Logout presents a ViewController whose only child is the login screen.
        QCOMPARE(gate->childScreens().size(), 1);
        auto *login = qobject_cast<CJLandViewController *>(gate->childScreens().first());
        QVERIFY(login);
        // The password field fills in later, so each poll runs queued work with advance(0) before
        // reading it.
        QVERIFY(AppHarness::waitFor([&]() {
            h->advance(0);
            return login->findChild<TextField *>("pwdText")->text() == "pw-123456";
        }));
        QCOMPARE(login->findChild<TextField *>("nameText")->text(), QString("13912345678"));

        // The user id and the per-user password key are removed; the other per-user values and the
        // stored number and password stay.
        QVERIFY(!UserDefaults::standard().contains("NSUSERID"));
        QVERIFY(!UserDefaults::standard().contains("10001PASSWORD"));
        QCOMPARE(UIKongJian::takeDataForUesrdefaults("10001STRTELPHONE").toString(), QString("13912345678"));
        QCOMPARE(UIKongJian::takeDataForUesrdefaults("10001YUE").toString(), QString("268.50"));
        QCOMPARE(UIKongJian::takeDataForUesrdefaults("NStelephone").toString(), QString("13912345678"));
        QCOMPARE(secret("NSpassword"), std::optional<QString>("pw-123456"));
        // settle lets any late work run before the request count is compared.
        settle();
        QCOMPARE(int(h->service().requests().size()), before);
        // The old main screen stays underneath until a login replaces it.
        QCOMPARE(h->window()->rootScreen(), tabs);
    }

    // ---- about ----

    void aboutShowsAndCalls()
    {
        auto *about = open<AboutUsVC>();
        QCOMPARE(about->findChild<QLabel *>("titleLabel")->text(), QString("关于我们"));
        QCOMPARE(about->findChild<QLabel *>("nameLab")->text(), QString("Plok"));
        QCOMPARE(about->findChild<QLabel *>("sloganLab")->text(), AboutUsVC::slogan());
        QCOMPARE(about->findChild<QLabel *>("companyLab")->text(), AboutUsVC::companyName());
        QCOMPARE(about->findChild<QWidget *>("logoImg")->geometry(), QRect(147, 120, 120, 120));
        auto *phone = about->findChild<Button *>("phoneBtn");
        QCOMPARE(phone->title(), AboutUsVC::servicePhone());
        // Given 18 and 15 high, 50 above the bottom and 10 apart; their lines are
        // taller on this font, so each grows centred on its given line.
        auto centreY = [](const QWidget *w) { return w->geometry().top() + w->geometry().height() / 2.0; };
        QVERIFY(phone->height() >= QFontMetrics(phone->font()).height());
        // Window height 736: the phone, given 18 high and 50 above the bottom, has its centre at
        // 736 - 50 - 9 = 677, within half a point.
        QVERIFY(qAbs(centreY(phone) - (736 - 50 - 9.0)) <= 0.5);
        auto *company = about->findChild<QLabel *>("companyLab");
        QVERIFY(company->height() >= QFontMetrics(company->font()).height());
        // The company label, given 15 high and 10 above the phone, has its centre at 736 - 50 - 18
        // - 10 - 7.5 = 650.5.
        QVERIFY(qAbs(centreY(company) - (736 - 50 - 18 - 10 - 7.5)) <= 0.5);

        QVERIFY(clickIn(about, "phoneBtn"));
        // Two presses open two identical tel: URLs, and the about screen stays on top.
        QVERIFY(clickIn(about, "phoneBtn"));
        const QUrl tel(QStringLiteral("tel:") + AboutUsVC::servicePhone());
        QCOMPARE(opened, (QList<QUrl>{tel, tel}));
        QCOMPARE(nav->topScreen(), about);
    }

    // ---- feedback ----

    void feedbackLayoutAndInput()
    {
        auto *form = open<FeedBackVC>();
        QCOMPARE(form->findChild<QLabel *>("titleLabel")->text(), QString("意见反馈"));
        QCOMPARE(form->textView()->geometry(), QRect(10, 74, 394, 207));
        QCOMPARE(form->findChild<Button *>("sureBtn")->geometry(), QRect(20, 207 + 104, 374, 44));
        QCOMPARE(form->label()->text(), QString("请输入反馈意见,我们会进行改进..."));
        // The placeholder is a separate label shown only while the text view is empty: hidden once
        // text is typed, shown again after clear.
        QVERIFY(form->label()->isVisibleTo(form));
        form->textView()->setFocus();
        QTest::keyClicks(form->textView(), "ab");
        QVERIFY(!form->label()->isVisibleTo(form));
        // Return closes the keyboard and adds nothing.
        QTest::keyClick(form->textView(), Qt::Key_Return);
        QCOMPARE(form->textView()->text(), QString("ab"));
        QVERIFY(!form->textView()->hasFocus());
        form->textView()->clear();
        QVERIFY(form->label()->isVisibleTo(form));
    }

    void feedbackEmptyIsRefused()
    {
        auto *form = open<FeedBackVC>();
        QVERIFY(clickIn(form, "sureBtn"));
        // An empty form shows only the toast; after settle no request has gone out.
        QCOMPARE(h->toasts(), QStringList{"请输入反馈内容"});
        settle();
        QVERIFY(h->service().requests().isEmpty());
    }

    // Sent as typed (spaces too); 1.6 s after the success display the form goes back.
    void feedbackSent()
    {
        auto *form = open<FeedBackVC>();
        h->service().setReply("addFeedbackInfo", ServiceReply::ok({}, "ok"));
        // Three spaces count as content: the emptiness check does not trim.
        typeText(form->textView(), "   ");
        QVERIFY(clickIn(form, "sureBtn"));
        // The progress HUD shows before the reply; the success text replaces it once answered.
        QCOMPARE(h->shownHudTexts(), QStringList{"正在添加反馈"});
        QVERIFY(answered(*h, "addFeedbackInfo"));
        const RecordedRequest r = h->service().lastRequest("addFeedbackInfo");
        QCOMPARE(r.module, QString("studentUser"));
        // The request carries exactly these two fields.
        QCOMPARE(r.fields, (QMap<QString, QString>{{"content", "   "}, {"userid", userId}}));
        QCOMPARE(h->shownHudTexts(), QStringList{"反馈成功!"});
        h->advance(1500);
        // After 1500 ms the form is still on top; 100 ms later it has been popped.
        QCOMPARE(nav->topScreen(), form);
        h->advance(100);
        QVERIFY(nav->topScreen() != form);
    }

    void feedbackNotSent_data()
    {
        QTest::addColumn<ServiceReply>("reply");
        QTest::addColumn<QStringList>("huds");
        QTest::newRow("refused") << ServiceReply::refused("no") << QStringList{"添加反馈失败!"};
        // An unreachable service shows no HUD text at all.
        QTest::newRow("unreachable") << ServiceReply::raw(500, "down") << QStringList{};
    }
    void feedbackNotSent()
    {
        QFETCH(ServiceReply, reply);
        QFETCH(QStringList, huds);
        auto *form = open<FeedBackVC>();
        h->service().setReply("addFeedbackInfo", reply);
        typeText(form->textView(), "太卡了");
        QVERIFY(clickIn(form, "sureBtn"));
        QVERIFY(answered(*h, "addFeedbackInfo"));
        QCOMPARE(h->shownHudTexts(), huds);
        // After 2 s the form is still on top with the typed text kept.
        h->advance(2000);
        QCOMPARE(nav->topScreen(), form);
        QCOMPARE(form->textView()->text(), QString("太卡了"));
    }

    // ---- cooperation ----

    void cooperationLayout()
    {
        auto *form = open<JionOursVC>();
        QCOMPARE(form->findChild<QLabel *>("titleLabel")->text(), QString("加入我们"));
        const QRect caption = form->findChild<QLabel *>("cityCaption")->geometry();
        QCOMPARE(caption.topLeft(), QPoint(10, 74));
        const QRect button = form->selectBtn()->geometry();
        // The city button starts 16 points after the caption's width and ends 10 points from the
        // 414-wide window's right edge.
        QCOMPARE(button.left(), caption.width() + 16);
        QCOMPARE(button.right() + 1, 414 - 10);
        QCOMPARE(form->leftLab()->text(), QString("--请选择城市--"));
        QCOMPARE(form->textView()->geometry(), QRect(10, 130, 394, 207));
        QCOMPARE(form->label()->text(), QString("请输入申请理由..."));
        // The submit button sits 150 below the text view's height, against 104 on the feedback
        // form.
        QCOMPARE(form->findChild<Button *>("sureBtn")->geometry(), QRect(20, 207 + 150, 374, 44));
    }

    // The checks in their order: the reason first, then the city.
    void cooperationChecks_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("city");
        QTest::addColumn<QString>("toast");
        QTest::newRow("nothing") << "" << false << "请输入申请理由";
        QTest::newRow("city only") << "" << true << "请输入申请理由";
        QTest::newRow("reason only") << "我在深圳读书" << false << "请选择意向城市";
    }
    void cooperationChecks()
    {
        QFETCH(QString, reason);
        QFETCH(bool, city);
        QFETCH(QString, toast);
        auto *form = open<JionOursVC>();
        if (city)
            form->cityChosen("广东省,440000,深圳市,440300");
        if (!reason.isEmpty())
            typeText(form->textView(), reason);
        QVERIFY(clickIn(form, "sureBtn"));
        QCOMPARE(h->toasts(), QStringList{toast});
        settle();
        // Neither check sends anything.
        QVERIFY(h->service().requests().isEmpty());
    }

    // The city chosen on the picker shows as "province-city" and travels as its two codes;
    // an accepted request closes the form at once.
    void cooperationSent()
    {
        auto *form = open<JionOursVC>();
        chooseCity(form, "广东省", "深圳市");
        QCOMPARE(form->leftLab()->text(), QString("广东省-深圳市"));
        QCOMPARE(form->provinceid(), QString("440000"));
        // The two codes are kept apart from the shown label and travel in the request.
        QCOMPARE(form->cityid(), QString("440300"));
        typeText(form->textView(), "周末有空");
        h->service().setReply("applyCooperation", ServiceReply::ok({}, "ok"));
        // The console names the place chosen, not the reason or the user.
        QTest::ignoreMessage(QtInfoMsg, "applyCooperation: cooperateProvince=440000 cooperateCity=440300");
        QVERIFY(clickIn(form, "sureBtn"));
        QCOMPARE(h->shownHudTexts(), QStringList{"正在提交..."});
        QVERIFY(answered(*h, "applyCooperation"));
        const RecordedRequest r = h->service().lastRequest("applyCooperation");
        QCOMPARE(r.module, QString("studentUser"));
        QCOMPARE(r.fields, (QMap<QString, QString>{{"userid", userId},
                                                   {"cooperateProvince", "440000"},
                                                   {"cooperateCity", "440300"},
                                                   {"applyReason", "周末有空"}}));
        // One turn of queued work is enough for the form to close, then the success HUD shows.
        h->advance(0);
        QVERIFY(nav->topScreen() != form);
        QCOMPARE(h->shownHudTexts(), QStringList{"提交成功!"});
    }

    void cooperationRefusedKeepsForm()
    {
        auto *form = open<JionOursVC>();
        form->cityChosen("广东省,440000,深圳市,440300");
        typeText(form->textView(), "周末有空");
        h->service().setReply("applyCooperation", ServiceReply::refused("no"));
        QVERIFY(clickIn(form, "sureBtn"));
        QVERIFY(answered(*h, "applyCooperation"));
        // A refused request shows the failure HUD, and 2 s later the form still holds the chosen
        // city and the reason.
        QCOMPARE(h->shownHudTexts(), QStringList{"申请失败!"});
        h->advance(2000);
        QCOMPARE(nav->topScreen(), form);
        QCOMPARE(form->leftLab()->text(), QString("广东省-深圳市"));
        QCOMPARE(form->textView()->text(), QString("周末有空"));
    }

    // Cancelling the picker changes nothing.
    void cooperationPickerCancelled()
    {
        auto *form = open<JionOursVC>();
        QVERIFY(clickIn(form, "selectBtn"));
        h->advance(0);
        h->advance(CitySelectView::slideMs);
        auto *picker = form->findChild<CitySelectView *>();
        QVERIFY(picker);
        // Cancel closes the picker without passing a choice to the form.
        QTest::mouseClick(picker->findChild<Button *>("cancelButton"), Qt::LeftButton);
        h->advance(CitySelectView::slideMs);
        QCOMPARE(form->leftLab()->text(), QString("--请选择城市--"));
        QVERIFY(form->provinceid().isEmpty());
        QVERIFY(form->cityid().isEmpty());
    }

    // ---- the demo service's side ----

    void demoKeepsRequests()
    {
        // Switches the harness to the demo service, whose stored tables can be read back through
        // demo().
        QVERIFY(h->useDemoService());
        auto *feedback = open<FeedBackVC>();
        typeText(feedback->textView(), "希望多一些周末的岗位");
        QVERIFY(clickIn(feedback, "sureBtn"));
        QVERIFY(answered(*h, "addFeedbackInfo"));
        QCOMPARE(h->shownHudTexts(), QStringList{"反馈成功!"});
        // The last feedback row holds the sent content.
        QCOMPARE(h->demo()->table("feedback").last().toObject().value("content").toString(),
                 QString("希望多一些周末的岗位"));

        auto *join = open<JionOursVC>();
        join->cityChosen("广东省,440000,深圳市,440300");
        typeText(join->textView(), "想在学校推广");
        QVERIFY(clickIn(join, "sureBtn"));
        QVERIFY(answered(*h, "applyCooperation"));
        // The cooperation row keeps the city code and the reason as sent.
        const QJsonObject kept = h->demo()->table("cooperations").last().toObject();
        QCOMPARE(kept.value("cooperateCity").toString(), QString("440300"));
        QCOMPARE(kept.value("applyReason").toString(), QString("想在学校推广"));

        // Without a known user nothing is kept.
        h->advance(2000);
        auto *again = open<FeedBackVC>();
        // An id the demo service does not know makes it refuse, so the failure HUD shows.
        UIKongJian::saveDataForUesrdefaults("99999", "NSUSERID");
        typeText(again->textView(), "x");
        QVERIFY(clickIn(again, "sureBtn"));
        // The count 2 waits for the second feedback request, not the first.
        QVERIFY(answered(*h, "addFeedbackInfo", 2));
        QCOMPARE(h->shownHudTexts(), QStringList{"添加反馈失败!"});
        // The refused feedback adds no row, leaving the one from the known user.
        QCOMPARE(h->demo()->table("feedback").size(), 1);
    }
};

QTEST_MAIN(MeSettingsTest)
#include "test_me_settings.moc"
