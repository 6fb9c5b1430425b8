// A walk through the screens a newly registered student meets, against the demo
// service, with every record of theirs still empty: the Me tab and its gate, the
// resume form at its top and its end, the personal data, the wallet, the followed
// jobs and companies, the Work tab's lists and the messages. Saves a screenshot of
// each (looked at, not compared) after the layout check.
#include "support/TestSupport.h"
#include "test_account_support.h"

#include "account/CJRegisterSuccessViewController.h"
#include "account/CJRegisterViewController.h"

#include "messages/CJMessageViewController.h"
#include "messages/MessageListVC.h"
#include "platform/AlertView.h"
#include "platform/TabBarController.h"
#include "platform/TextField.h"
#include "profile/CJMeViewController.h"
#include "profile/FillMyInformationVC.h"
#include "profile/MyAttentionVC.h"
#include "profile/OneChoosebtnView.h"
#include "profile/SelfFillCell.h"
#include "profile/SelfShowInformation.h"
#include "wallet/MyWalletVC.h"
#include "work/CJWorkViewController.h"
#include "work/MyWorkListVC.h"

class NewcomerTourTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;

    NavigationController *tab(int index) const
    {
        TabBarController *tabs = h->mainTabs();
        return tabs ? qobject_cast<NavigationController *>(tabs->tabs().value(index)) : nullptr;
    }

    // A new number registered on the registration screen with the code the demo
    // service sends: the registration-success screen, or null.
    CJRegisterSuccessViewController *registerNewcomer()
    {
        auto *reg = h->openFromLogin<CJRegisterViewController>(QStringLiteral("registerBtn"));
        if (!reg || !askForCode(*h, reg, QStringLiteral("phoneText"), QStringLiteral("codeBtn"),
                                QStringLiteral("13912345678")))
            return nullptr;
        typeIn(reg, QStringLiteral("codeText"), demoSmsCode(*h));
        typeIn(reg, QStringLiteral("pwdText"), QStringLiteral("xinlai2026"));
        clickIn(reg, QStringLiteral("sureBtn"));
        if (!h->waitForRequests(QStringLiteral("register")))
            return nullptr;
        h->advance(400);
        return h->findVisible<CJRegisterSuccessViewController>();
    }

    // The main screen once it has opened, the home tab's question about the city
    // answered (no location here).
    bool enterMain()
    {
        if (!h->mainTabs())
            return false;
        AppHarness::waitFor([&]() {
            h->advance(0);
            return AlertView::current() != nullptr;
        }, 1000);
        if (AlertView::current())
            AlertView::current()->answer(0);
        h->advance(1000);
        return true;
    }

    // An entry of the Me tab; the gated ones ask the service first.
    void openEntry(CJMeViewController *me, int index)
    {
        const QString check = QStringLiteral("checkStudentUserInfo");
        const int checks = h->requestCount(check);
        me->didSelectItem(me->collectionView(), index);
        if (index < CJMeViewController::gatedEntries)
            h->waitForRequests(check, checks + 1);
        h->advance(400);
    }

    void back(int index)
    {
        tab(index)->popScreen(false);
        h->advance(400);
    }

    SelfFillCell *row(FillMyInformationVC *editor, int tag)
    {
        SelfFillCell *cell = editor->cellForTag(tag);
        h->advance(0);
        return cell;
    }

    void fill(FillMyInformationVC *editor, int tag, const QString &text)
    {
        TextField *field = row(editor, tag)->fillTxt();
        emit field->didBeginEditing();
        field->setText(text);
        emit field->didEndEditing();
    }

    void choose(FillMyInformationVC *editor, int tag, const QString &group, int number)
    {
        auto *g = row(editor, tag)->findChild<OneChoosebtnView *>(group);
        QVERIFY(g);
        QTest::mouseClick(g->buttons().at(number - 1), Qt::LeftButton);
        h->advance(0);
    }

    // The form scrolled to its end.
    void scrollToEnd(FillMyInformationVC *editor)
    {
        TableView *form = editor->tableView();
        form->setContentOffset(QPointF(0, form->contentHeight()));
        h->advance(0);
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { QVERIFY(startOnDemo(h)); }
    void cleanup() { h.reset(); }

    // The resume form offered after registration, left for later; the Me tab, its
    // gate and the form again; then, after the basic data, the personal data, the
    // wallet and the followed jobs and companies.
    void meAndResume()
    {
        CJRegisterSuccessViewController *success = registerNewcomer();
        QVERIFY(success);
        QVERIFY(clickIn(success, "perfectBtn"));
        h->advance(0);
        auto *editor = h->findVisible<FillMyInformationVC>();
        QVERIFY(editor);
        QVERIFY(editor->pMd()->selfappraisalnames.isEmpty());
        h->shot("newcomer-01-resume-top");
        scrollToEnd(editor);
        h->shot("newcomer-02-resume-end");
        QVERIFY(clickIn(editor, "backButton"));
        QVERIFY(enterMain());

        h->mainTabs()->setSelectedIndex(3);
        QVERIFY(h->waitForRequests("getStudentUserInfo"));
        h->advance(500);
        auto *me = qobject_cast<CJMeViewController *>(tab(3)->topScreen());
        QVERIFY(me);
        QCOMPARE(me->nicknameLab()->text(), QString("昵称"));
        h->shot("newcomer-03-me");

        openEntry(me, 0);
        QVERIFY(AlertView::current());
        h->shot("newcomer-04-me-gate");
        AlertView::current()->answer(1);
        h->advance(400);
        editor = qobject_cast<FillMyInformationVC *>(tab(3)->topScreen());
        QVERIFY(editor);
        scrollToEnd(editor);
        h->checkLayout("the resume form pushed at its end");

        // The basic data the student gives first; the self-appraisal stays empty.
        fill(editor, 10, QStringLiteral("小新"));
        fill(editor, 11, QStringLiteral("林小新"));
        choose(editor, 12, QStringLiteral("genderGroup"), 2);
        choose(editor, 20, QStringLiteral("studentGroup"), 1);
        editor->pMd()->provincename = QStringLiteral("上海市");
        editor->pMd()->province = QStringLiteral("310000");
        QVERIFY(clickIn(editor, "doneBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserInfo"));
        h->advance(2000);
        QCOMPARE(tab(3)->topScreen(), me);
        QVERIFY(h->waitForRequests("getStudentUserInfo", 2));
        h->advance(500);

        openEntry(me, 0);
        auto *preview = qobject_cast<SelfShowInformation *>(tab(3)->topScreen());
        QVERIFY(preview);
        QVERIFY(h->waitForRequests("getStudentUserPicture"));
        h->advance(1000);
        h->shot("newcomer-05-personal-info");
        preview->tableView()->setContentOffset(QPointF(0, preview->tableView()->contentHeight()));
        h->shot("newcomer-06-personal-info-end");
        back(3);

        openEntry(me, 1);
        QVERIFY(qobject_cast<MyWalletVC *>(tab(3)->topScreen()));
        QVERIFY(h->waitForRequests("getAccount"));
        h->advance(2000);
        h->shot("newcomer-07-wallet");
        back(3);

        openEntry(me, 6);
        auto *attention = qobject_cast<MyAttentionVC *>(tab(3)->topScreen());
        QVERIFY(attention);
        QVERIFY(h->waitForRequests("getFocusPosition"));
        QVERIFY(h->waitForRequests("getFocusBus"));
        h->advance(2000);
        h->shot("newcomer-08-attention-jobs");
        attention->Click2();
        h->advance(AttentionPager::slideMs + 2000);  // the toast about the jobs has gone
        h->shot("newcomer-09-attention-companies");
    }

    // The Work tab and each of its seven lists, the message centre and each kind's
    // list.
    void workAndMessages()
    {
        CJRegisterSuccessViewController *success = registerNewcomer();
        QVERIFY(success && clickIn(success, "jumpBtn"));
        QVERIFY(enterMain());
        QVERIFY(h->click("tab1"));
        QVERIFY(h->waitForRequests("getRegisterJobNum"));
        h->advance(300);
        auto *work = qobject_cast<CJWorkViewController *>(tab(1)->topScreen());
        QVERIFY(work);
        h->shot("newcomer-10-work");
        for (int state = 1; state <= 7; ++state) {
            const int loads = h->requestCount("getRegisterJobByCondition");
            work->didSelectRow(work->tableView(), {state - 1, 0});
            h->advance(400);
            QVERIFY(qobject_cast<MyWorkListVC *>(tab(1)->topScreen()));
            QVERIFY(h->waitForRequests("getRegisterJobByCondition", loads + 1));
            h->advance(800);  // the busy display has faded
            h->shot(QStringLiteral("newcomer-%1-work-list-state%2").arg(10 + state).arg(state));
            back(1);
        }

        QVERIFY(h->click("tab2"));
        QVERIFY(h->waitForRequests("getStuMsgNumDivideByType"));
        h->advance(500);
        auto *centre = qobject_cast<CJMessageViewController *>(tab(2)->topScreen());
        QVERIFY(centre);
        h->shot("newcomer-18-messages");
        for (int kind = 0; kind < centre->tableView()->numberOfSections(); ++kind) {
            // Nothing new: the list shows the copy kept on the device, empty here.
            centre->didSelectRow(centre->tableView(), {kind, 0});
            h->advance(500);
            QVERIFY(qobject_cast<MessageListVC *>(tab(2)->topScreen()));
            h->shot(QStringLiteral("newcomer-%1-messages-kind%2").arg(19 + kind).arg(kind + 1));
            back(2);
        }
    }
};

QTEST_MAIN(NewcomerTourTest)
#include "test_tour_newcomer.moc"
