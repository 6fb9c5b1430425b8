// Rating a finished job: the order of the checks, the "level" sent for a share of
// the stars ("%.0f", halves to the even neighbour), confirmation and refusal.
#include "test_work_support.h"

#include "platform/NavigationController.h"
#include "platform/StarRatingView.h"
#include "work/EvaluationVC.h"

#include <QLabel>
#include <QPlainTextEdit>

// Drives one EvaluationVC, pushed above a blank screen, through the harness. Each test sets the
// text view and star view directly, clicks "sureBtn", then checks the toast, the HUD texts, the
// fields of the "addJobComment" request and the navigation stack. Qt runs init and cleanup around
// every test function and every data row, so each case gets a fresh harness. Service replies are
// set before the click that sends the request.
class WorkRatingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    // QPointer fields become null when the harness teardown deletes their screens, so a stale
    // screen from an earlier case is never compared by mistake.
    QPointer<NavigationController> nav;
    QPointer<Screen> below;

    EvaluationVC *open()
    {
        logIn();
        below = new Screen;
        nav = new NavigationController(below);
        h->window()->setRootScreen(nav);
        auto *vc = new EvaluationVC;
        vc->jobCode = "J9006";
        vc->applyCode = "50006";
        nav->pushScreen(vc, false);
        h->advance(0);
        return vc;
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup() { h.reset(); }

    void checks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("share");  // negative: stars not touched
        QTest::addColumn<QString>("toast");
        // The text check comes first: with an empty comment, even chosen stars still produce the
        // comment toast.
        QTest::newRow("no text, stars chosen") << "" << 0.8 << "请输入评论内容!";
        QTest::newRow("text, stars untouched") << "不错" << -1.0 << "请给当前工作评分1";
        // 0.1 × 5 = 0.5 star, which "%.0f" turns into "0", so half a star is refused like no
        // rating at all.
        QTest::newRow("half a star") << "不错" << 0.1 << "请给当前工作评分1";
        // Going from a rating back to zero stars is refused just as stars never touched are.
        QTest::newRow("stars back to none") << "不错" << 0.0 << "请给当前工作评分1";
    }
    void checks()
    {
        QFETCH(QString, text);
        QFETCH(double, share);
        QFETCH(QString, toast);
        EvaluationVC *vc = open();
        vc->txtView()->setPlainText(text);
        // Negative shares skip this block entirely, which leaves the view in its untouched state.
        if (share >= 0) {
            // Setting 0.6 first means the view has already changed before the tested share is
            // applied, so a share of 0.0 is a real return to none.
            vc->starView()->setScore(0.6);
            vc->starView()->setScore(share);
        }
        QVERIFY(clickIn(vc, "sureBtn"));
        QCOMPARE(h->toasts(), QStringList{toast});
        // None of these rows may reach the service.
        QCOMPARE(h->requestCount("addJobComment"), 0);
    }

    void levelSent_data()
    {
        QTest::addColumn<double>("share");
        QTest::addColumn<QString>("level");
        QTest::newRow("0.2") << 0.2 << "1";
        QTest::newRow("0.3: 1.5 to 2") << 0.3 << "2";
        QTest::newRow("0.5: 2.5 to 2") << 0.5 << "2";
        QTest::newRow("0.6") << 0.6 << "3";
        QTest::newRow("0.9: 4.5 to 4") << 0.9 << "4";
        QTest::newRow("1") << 1.0 << "5";
    }
    void levelSent()
    {
        QFETCH(double, share);
        QFETCH(QString, level);
        h->service().setReply("addJobComment", ServiceReply::never());
        EvaluationVC *vc = open();
        vc->txtView()->setPlainText("  ");  // spaces count as a comment
        vc->starView()->setScore(share);
        // The level is already derived when the score is set, before any click. Example: 0.9 × 5 =
        // 4.5, which becomes "4".
        QCOMPARE(vc->starNum(), level);
        QVERIFY(clickIn(vc, "sureBtn"));
        QVERIFY(h->waitForRequests("addJobComment"));
        // The content is sent exactly as typed, spaces included.
        QCOMPARE(h->service().lastRequest("addJobComment").fields,
                 (QMap<QString, QString>{{"userid", "10001"}, {"level", level}, {"jobcode", "J9006"},
                                         {"content", "  "}, {"registerid", "50006"}}));
        QCOMPARE(h->shownHudTexts(), QStringList{"提交评价..."});
    }

    void starsByClick()
    {
        EvaluationVC *vc = open();
        StarRatingView *stars = vc->starView();
        QCOMPARE(stars->numberOfStars(), 5);
        QTest::mouseClick(stars, Qt::LeftButton, {}, QPoint(stars->width() * 7 / 10 - 2, 9));
        QCOMPARE(vc->starNum(), QString("4"));  // three and a half stars: "%.0f" of 3.5
        // The last pixel of the view gives the full five stars.
        QTest::mouseClick(stars, Qt::LeftButton, {}, QPoint(stars->width() - 1, 9));
        QCOMPARE(vc->starNum(), QString("5"));
    }

    void confirmedAndRefused()
    {
        EvaluationVC *vc = open();
        vc->txtView()->setPlainText("很好的工作");
        vc->starView()->setScore(0.8);
        h->service().setReply("addJobComment", ServiceReply::refused("已评价过了"));
        QVERIFY(clickIn(vc, "sureBtn"));
        QVERIFY(h->waitForRequests("addJobComment"));
        QCOMPARE(h->shownHudTexts(), QStringList{"已评价过了"});
        h->advance(2000);
        QCOMPARE(nav->topScreen(), vc);
        QCOMPARE(vc->txtView()->toPlainText(), QString("很好的工作"));
        QCOMPARE(vc->starNum(), QString("4"));

        h->service().setReply("addJobComment", ServiceReply::ok({}, "评价成功"));
        QVERIFY(clickIn(vc, "sureBtn"));
        QVERIFY(h->waitForRequests("addJobComment", 2));
        QCOMPARE(h->shownHudTexts(), QStringList{"评价成功"});
        // The pop happens within 1600 ms of the success. The screen is still on top at 1599 ms,
        // and the extra 401 ms lets the pop finish.
        h->advance(1599);
        QCOMPARE(nav->topScreen(), vc);
        h->advance(401);
        QCOMPARE(nav->topScreen(), below.data());
    }

    void editing()
    {
        EvaluationVC *vc = open();
        QPlainTextEdit *text = vc->txtView();
        // tishiLab shows only while the text view is empty.
        QVERIFY(vc->tishiLab()->isVisibleTo(vc));
        text->setFocus();
        text->insertPlainText("好");
        QVERIFY(!vc->tishiLab()->isVisibleTo(vc));
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(text->toPlainText(), QString("好"));
        QVERIFY(!text->hasFocus());
        text->clear();
        QVERIFY(vc->tishiLab()->isVisibleTo(vc));
    }
};

QTEST_MAIN(WorkRatingTest)
#include "test_work_rating.moc"
