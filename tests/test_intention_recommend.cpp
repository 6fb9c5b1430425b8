// The recommendation request: the stored pay locks the form, the checks of a
// new request (pattern, limits, hour below day) and its sending.
#include "support/TestSupport.h"

#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "profile/ApplyForRecommendVC.h"
#include "util/UIKongJian.h"

#include <QJsonObject>

class IntentionRecommendTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    QPointer<NavigationController> nav;
    QPointer<ApplyForRecommendVC> screen;

    // The getBsInfo reply decides what the form shows on opening, so it is set before the push.
    // The wait ensures the form is filled, or left empty, before any check.
    void open(const ServiceReply &stored)
    {
        h->service().setReply("getBsInfo", stored);
        nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        screen = new ApplyForRecommendVC;
        nav->pushScreen(screen, false);
        QVERIFY(h->waitForRequests("getBsInfo"));
    }
    TextField *field(const char *name) const { return screen->findChild<TextField *>(name); }
    Button *sure() const { return screen->findChild<Button *>("sureBtn"); }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        // Both the stored-pay request and the save carry userid 10001 from this value.
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        h->service().setReply("modifyStudentUserInfo", ServiceReply::ok());
        // AlertView::shown() is read through the class, not through a screen, so it is reset
        // before each test to keep the counts per test.
        AlertView::resetForTests();
    }
    void cleanup()
    {
        screen = nullptr;
        h.reset();
    }

    void checks_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("outcome");  // "sent", "format", or the alert's message
        const QString range = "请输入正常的工资水平,你输入的不切实际,无法申请平台保送!";
        const QString hourly = "小时工资不能大于每天的工资!";
        QTest::newRow("ordinary") << "80" << "10" << "sent";
        QTest::newRow("fractions") << "80.5" << "0.25" << "sent";
        // The bounds are inclusive: a day of 1000 with an hour of 200 is sent, while 1000.5 or
        // 200.01 brings the range alert.
        QTest::newRow("at the limits") << "1000" << "200" << "sent";
        QTest::newRow("day above the limit") << "1000.5" << "10" << range;
        QTest::newRow("hour above the limit") << "900" << "200.01" << range;
        // An hour equal to the day is refused too; the hourly pay must be strictly lower.
        QTest::newRow("hour equal to day") << "80" << "80" << hourly;
        QTest::newRow("hour above day") << "10" << "20" << hourly;
        // Only plain ASCII digits with at most one inner point pass. A point at either end, an
        // exponent, a sign, a space, a full-width digit or a second point all give "格式错误!".
        QTest::newRow("ends in a point") << "80." << "10" << "format";
        QTest::newRow("starts with a point") << "80" << ".5" << "format";
        QTest::newRow("exponent") << "1e2" << "10" << "format";
        QTest::newRow("minus sign") << "80" << "-5" << "format";
        QTest::newRow("leading space") << " 80" << "10" << "format";
        QTest::newRow("empty") << "" << "10" << "format";
        QTest::newRow("full-width digits") << "８0" << "10" << "format";
        QTest::newRow("two points") << "80.1.2" << "10" << "format";
    }
    void checks()
    {
        QFETCH(QString, day);
        QFETCH(QString, hour);
        QFETCH(QString, outcome);
        // No stored pay, so the form opens empty and unlocked.
        open(ServiceReply::ok());
        QVERIFY(typeIn(screen, "moneyTxtDay", day));
        QVERIFY(typeIn(screen, "moneyTxtHours", hour));
        QVERIFY(clickIn(screen, "sureBtn"));
        if (outcome == "sent") {
            QVERIFY(h->waitForRequests("modifyStudentUserInfo"));
            QCOMPARE(h->service().lastRequest("modifyStudentUserInfo").fields,
                     (QMap<QString, QString>{{"userid", "10001"}, {"expectsalaryday", day}, {"expectsalaryhour", hour}}));
            QVERIFY(AlertView::shown().isEmpty());
            return;
        }
        // A failed check must not send; after 100 ms of event loop the save count is still zero.
        AppHarness::waitFor([]() { return false; }, 100);
        QCOMPARE(h->requestCount("modifyStudentUserInfo"), 0);
        if (outcome == "format") {
            QVERIFY(h->hudTexts().contains("格式错误!"));
            QVERIFY(AlertView::shown().isEmpty());
        } else {
            // Range and ordering failures use exactly one alert titled 提示 with a single "确定"
            // button, never the HUD text.
            QCOMPARE(AlertView::shown().size(), 1);
            QCOMPARE(AlertView::shown().first().title, QString("提示"));
            QCOMPARE(AlertView::shown().first().message, outcome);
            QCOMPARE(AlertView::shown().first().buttons, QStringList{"确定"});
        }
        QCOMPARE(field("moneyTxtDay")->text(), day);  // the texts stay as typed
    }

    // What the stored pair does to the form.
    void restore_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<bool>("locked");
        // The hour arrives as the number 20 and shows as the text "20". With both values present
        // the form is locked and read-only, and the button reads "修改".
        QTest::newRow("both") << QJsonObject{{"expectsalaryday", "150"}, {"expectsalaryhour", 20}} << "150" << "20"
                              << true;
        // A null hour counts as not stored: the day is still shown, but the form stays editable.
        QTest::newRow("day only") << QJsonObject{{"expectsalaryday", "150"}, {"expectsalaryhour", QJsonValue::Null}}
                                  << "150" << "" << false;
        QTest::newRow("nothing stored") << QJsonObject{} << "" << "" << false;
    }
    void restore()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, day);
        QFETCH(QString, hour);
        QFETCH(bool, locked);
        open(ServiceReply::ok({record}));
        // Loading the stored pay sends the user id and nothing else.
        QCOMPARE(h->service().lastRequest("getBsInfo").fields, (QMap<QString, QString>{{"userid", "10001"}}));
        QCOMPARE(field("moneyTxtDay")->text(), day);
        QCOMPARE(field("moneyTxtHours")->text(), hour);
        QCOMPARE(screen->isLocked(), locked);
        QCOMPARE(sure()->currentTitle(), locked ? QString("修改") : QString("确定"));
        QCOMPARE(field("moneyTxtDay")->isReadOnly(), locked);
        if (!locked)
            return;
        // "修改" unlocks and empties the form without sending anything.
        QVERIFY(clickIn(screen, "sureBtn"));
        QVERIFY(!screen->isLocked());
        QCOMPARE(sure()->currentTitle(), QString("确定"));
        // Both fields are cleared, not just unlocked, so a new pair must be typed before sending.
        QVERIFY(field("moneyTxtDay")->text().isEmpty());
        QVERIFY(field("moneyTxtHours")->text().isEmpty());
        QVERIFY(!field("moneyTxtHours")->isReadOnly());
        AppHarness::waitFor([]() { return false; }, 100);
        QCOMPARE(h->requestCount("modifyStudentUserInfo"), 0);
    }

    void loadRefused()
    {
        // A refused load shows "获取失败!" and leaves the form editable.
        open(ServiceReply::refused("x"));
        QVERIFY(h->hudTexts().contains("获取失败!"));
        QVERIFY(!screen->isLocked());
    }

    // A sent request shows its success and goes back 1.8 s later; a refused one stays.
    void submitOutcomes()
    {
        open(ServiceReply::ok());
        // The reply is switched after opening, so only the save is refused.
        h->service().setReply("modifyStudentUserInfo", ServiceReply::refused("x"));
        QVERIFY(typeIn(screen, "moneyTxtDay", "120"));
        QVERIFY(typeIn(screen, "moneyTxtHours", "15"));
        QVERIFY(clickIn(screen, "sureBtn"));
        QVERIFY(h->waitForRequests("modifyStudentUserInfo"));
        QVERIFY(h->hudTexts().contains("提交失败!"));
        // Three seconds after a refused save the screen is still on top.
        h->advance(3000);
        QCOMPARE(nav->topScreen(), screen.data());

        h->service().setReply("modifyStudentUserInfo", ServiceReply::ok());
        QVERIFY(clickIn(screen, "sureBtn"));
        // The second tap reuses the typed values and produces the second save request.
        QVERIFY(h->waitForRequests("modifyStudentUserInfo", 2));
        QVERIFY(h->hudTexts().contains("提交成功!"));
        // One millisecond before backAfterSuccessMs the screen stays; the next millisecond pops
        // it.
        h->advance(ApplyForRecommendVC::backAfterSuccessMs - 1);
        QCOMPARE(nav->topScreen(), screen.data());
        h->advance(1);
        QVERIFY(nav->topScreen() != screen.data());
    }
};

QTEST_MAIN(IntentionRecommendTest)
#include "test_intention_recommend.moc"
