// One send per tap: how long a send holds its button (requests started in its
// answers, a step kept for later, a local check that sends nothing), and the
// screens that send a form, tapped again while their answer is held back and
// while they wait to go back.
#include "support/TestSupport.h"
#include "test_account_support.h"

#include "account/CJRegisterViewController.h"
#include "account/ChangeMobileVC.h"
#include "jobdetail/MSGDetailsVC.h"
#include "jobdetail/PositionDetailsModel.h"
#include "jobdetail/SelectApplyDate.h"
#include "jobdetail/ToApplyForJobVC.h"
#include "net/NetworkRequestObj.h"
#include "net/SendGuard.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/StarRatingView.h"
#include "platform/TextView.h"
#include "profile/ApplyForRecommendVC.h"
#include "profile/ChooseWeekView.h"
#include "profile/FeedBackVC.h"
#include "profile/FreeTimeVC.h"
#include "profile/JionOursVC.h"
#include "profile/RealNameVC.h"
#include "util/UIKongJian.h"
#include "wallet/BinDingZhiFuBaoVC.h"
#include "wallet/PayVC.h"
#include "wallet/SincerityGoldVC.h"
#include "wallet/WithdrawalVC.h"
#include "widgets/ZhiFuHaoSelectVC.h"
#include "work/EvaluationVC.h"

#include <QJsonObject>

// Tests the one-send-per-tap rule kept by SendGuard, and the form screens built on it. A SendGuard
// made on a button inside a click handler tests false while that button's earlier send is still
// running. While it tests true, requests started in the handler or in their answers, and holds
// taken with hold() or current(), keep the button held until all of them end. The test holds
// requests back with ServiceReply::never(), releases them with answerHeld, and counts requests per
// operation. ServiceReply is declared a metatype so it can be a data column in oneReturn_data.
Q_DECLARE_METATYPE(ServiceReply)

namespace {

// Saved as NSUSERID by push. It is also the prefix of the storage keys that Withdrawal and
// EarnestBack fill.
const QString userId = QStringLiteral("10001");

// The screens that send a form on a tap.
enum Kind {
    Apply,          // 确定申请 on the apply screen
    DetailApply,    // 申请职位 on the job detail, for a job without dates
    Feedback,       // 意见反馈
    Cooperation,    // 合作加盟
    Rating,         // rating a finished job
    FreeTime,       // the free time of the week
    Recommend,      // 申请保送, the expected pay
    RealName,       // real-name verification: the pictures, then the numbers
    Registration,   // 确认注册
    Login,          // 登录
    SmsCode,        // the code button (mobile change)
    Withdrawal,     // 提现
    Payment,        // 确认支付
    EarnestBack,    // the earnest money back to the balance
    Binding,        // binding an Alipay account
};

// An ordinary job as the service sends it; "now" is 2026-12-12 10:30.
QJsonObject job(const QJsonObject &changes = {})
{
    QJsonObject record{{"jobcode", "J7"},
                       {"jobname", "展会礼仪"},
                       {"applystartdate", "2026-12-01"},
                       {"applyenddate", "2026-12-20"},
                       {"jobstartdate", "2026-12-15"},
                       {"jobenddate", "2026-12-17"},
                       {"jobstarttime", "09:00:00"},
                       {"jobendtime", "18:00:00"},
                       {"jobcontinuous", "0"},
                       {"jobstate", "1"},
                       {"isApply", 0},
                       {"isFocus", "0"},
                       {"screenmsg1", "0"},
                       {"salary", "150"},
                       {"salarytype", "2"},
                       {"cityname", "上海市"},
                       {"areaname", "浦东新区"},
                       {"address", "世纪大道1号"},
                       {"busfullname", "上海演示人力资源有限公司"},
                       {"buscode", "B1"},
                       {"bustype", 1}};
    // Each key in changes replaces the base value or adds a new one. For example, {{"jobstate",
    // ""}} gives the base record with an empty jobstate.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

}  // namespace

class SendGuardTest : public QObject
{
    Q_OBJECT

private:
    // A fresh harness for each test: made in init and dropped in cleanup.
    std::unique_ptr<AppHarness> h;
    // Used by oneReturn to check which screen ends up on top.
    QPointer<NavigationController> nav;
    QPointer<Screen> below;  // the screen under the form

    // A form ready to send: its button, what a tap does, the operation it sends
    // first and an answer after which the form stays and can send again.
    struct Form
    {
        QPointer<QAbstractButton> button;
        // Usually a plain click. The EarnestBack case replaces it so that an alert answer is set
        // first.
        std::function<void()> tap;
        QString operation;
        // Set as the reply and also used to release the held request. After it, the form must stay
        // and take another tap.
        ServiceReply again;
    };

    // Pushes the screen over a plain root and a screen below it.
    void push(Screen *screen)
    {
        // The user id is stored before any screen is built.
        UIKongJian::saveDataForUesrdefaults(userId, "NSUSERID");
        nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        below = new Screen;
        // The extra screen below lets oneReturn check that only the form was popped.
        nav->pushScreen(below, false);
        nav->pushScreen(screen, false);
        h->advance(0);
    }

    static Form formOf(QAbstractButton *button, const QString &operation, const ServiceReply &again)
    {
        QPointer<QAbstractButton> b(button);
        // The lambda captures a QPointer, so a tap after the button is deleted does nothing
        // instead of clicking freed memory.
        return {b, [b]() {
                    if (b)
                        QTest::mouseClick(b, Qt::LeftButton);
                }, operation, again};
    }
    static QAbstractButton *buttonIn(QWidget *scope, const QString &name)
    {
        // A null scope gives null. The callers catch that with QVERIFY(form.button).
        return scope ? scope->findChild<QAbstractButton *>(name) : nullptr;
    }

    // The job detail of a job without working dates, loaded.
    MSGDetailsVC *openDetail(const QJsonObject &changes)
    {
        // The reply is set before the push so the detail's first load gets the job. The detail is
        // returned only after that request.
        h->service().setReply("getJobByCode", ServiceReply::ok({job(changes)}));
        auto *detail = new MSGDetailsVC;
        detail->setJobCode("J7");
        push(detail);
        h->waitForRequests("getJobByCode");
        return detail;
    }

    static void typeNote(TextView *view, const QString &text)
    {
        view->setFocus();
        view->insertPlainText(text);
    }

    // Opens the screen and fills its form so that a tap sends.
    Form open(int kind)
    {
        switch (kind) {
        case Apply: {
            auto *screen = new ToApplyForJobVC;
            screen->setPositionModel(PositionDetailsModel::initWithDictionnary(job()));
            push(screen);
            // Every date is chosen in the sheet and confirmed. The 300 ms advances let the sheet
            // open and close, which completes the apply form.
            screen->openDateSheet();
            h->advance(300);
            clickIn(screen->dateSheet(), "chooseAll");
            clickIn(screen->dateSheet(), "sureBtn");
            h->advance(300);
            // The date sheet also has a sureBtn, so only a direct child of the screen is taken.
            return formOf(screen->findChild<QAbstractButton *>("sureBtn", Qt::FindDirectChildrenOnly), "registerJob",
                          ServiceReply::raw(503, "busy"));
        }
        case DetailApply:
            return formOf(openDetail({{"jobstate", ""}})->shenQingJob(), "registerJob",
                          ServiceReply::refused("名额已满"));
        case Feedback: {
            auto *form = new FeedBackVC;
            push(form);
            typeNote(form->textView(), "希望多一些周末的岗位");
            return formOf(buttonIn(form, "sureBtn"), "addFeedbackInfo", ServiceReply::refused("no"));
        }
        case Cooperation: {
            auto *form = new JionOursVC;
            push(form);
            typeNote(form->textView(), "想在本地推广");
            form->cityChosen("广东省,440000,深圳市,440300");
            return formOf(buttonIn(form, "sureBtn"), "applyCooperation", ServiceReply::refused("no"));
        }
        case Rating: {
            auto *form = new EvaluationVC;
            form->jobCode = "J9006";
            form->applyCode = "50006";
            push(form);
            form->txtView()->setPlainText("很好的工作");
            form->starView()->setScore(0.8);
            return formOf(buttonIn(form, "sureBtn"), "addJobComment", ServiceReply::refused("已评价过了"));
        }
        case FreeTime: {
            auto *form = new FreeTimeVC;
            push(form);
            QTest::mouseClick(form->dayBox(6)->toggleForCode("1"), Qt::LeftButton);
            h->advance(300);
            return formOf(buttonIn(form, "sureBtn"), "modifyStudentUserInfo", ServiceReply::refused("no"));
        }
        case Recommend: {
            // The screen's own getBsInfo load is answered and awaited before the pay fields are
            // typed.
            h->service().setReply("getBsInfo", ServiceReply::ok());
            auto *form = new ApplyForRecommendVC;
            push(form);
            h->waitForRequests("getBsInfo");
            typeIn(form, "moneyTxtDay", "120");
            typeIn(form, "moneyTxtHours", "15");
            return formOf(buttonIn(form, "sureBtn"), "modifyStudentUserInfo", ServiceReply::refused("no"));
        }
        case RealName: {
            h->service().setReply("getStudentUserInfo",
                                  ServiceReply::ok({QJsonObject{{"userid", userId}, {"certification", "0"}}}));
            auto *form = new RealNameVC;
            form->setIsStudent(false);
            push(form);
            h->waitForRequests("getStudentUserInfo");
            typeIn(form, "nameTxt", "林小满");
            typeIn(form, "haomaTxt", "310101200405180024");
            return formOf(buttonIn(form, "sureBtn"), "uploadImages", ServiceReply::refused("no"));
        }
        case Registration: {
            // Registration is reached from the login screen. The number check and the code send
            // are answered so askForCode can fill the code field.
            auto *form = h->openFromLogin<CJRegisterViewController>("registerBtn");
            h->service().setReply("checkStudentUserByPhone", numberFree());
            h->service().setReply("sendMsgCode", codeSent("246810"));
            askForCode(*h, form, "phoneText", "codeBtn", "13912345678");
            typeIn(form, "codeText", "246810");
            typeIn(form, "pwdText", "secret-1");
            return formOf(buttonIn(form, "sureBtn"), "register", ServiceReply::refused("该手机号已注册"));
        }
        case Login: {
            // Login uses the launched app's first window, so its button is looked up in the whole
            // window.
            h->launch();
            h->advance(0);
            h->type("nameText", "13912345678");
            h->type("pwdText", "secret-1");
            return formOf(buttonIn(h->window(), "loginBtn"), "login", ServiceReply::refused("密码错误"));
        }
        case SmsCode: {
            auto *form = new ChangeMobileVC;
            push(form);
            typeIn(form, "newPhone", "13912345678");
            // The first operation of the code button is the number check. A 503 answer keeps the
            // form where it is.
            return formOf(buttonIn(form, "getMaBtn"), "checkStudentUserByPhone", ServiceReply::raw(503, "busy"));
        }
        case Withdrawal: {
            // Stores an account under the user's ZHIFUBAO key before the withdrawal screen is
            // built.
            UIKongJian::saveDataForUesrdefaults("a@qq.com", userId + "ZHIFUBAO");
            auto *form = new WithdrawalVC;
            form->setYue("100.00");
            push(form);
            clickIn(form, "selectBtn");
            h->advance(400);
            // If no selection sheet appeared, nothing is confirmed, and the form may stay
            // incomplete.
            if (auto *sheet = h->window()->findChild<ZhiFuHaoSelectVC *>())
                sheet->confirmAction();
            // Waits out the sheet's closing and the screen's presentation before the amount is
            // typed.
            h->advance(PickerSheet::closeMs + Screen::presentationMs);
            typeIn(form, "jinEMoney", "20");
            return formOf(buttonIn(form, "sureBtn"), "save", ServiceReply::refused("余额不足"));
        }
        case Payment: {
            auto *form = new PayVC;
            push(form);
            return formOf(buttonIn(form, "sureBtn"), "save", ServiceReply::refused("请稍后再试"));
        }
        case EarnestBack: {
            // Stores 50.0 under the user's CHENGYIJIN key before the screen is built.
            UIKongJian::saveDataForUesrdefaults(50.0, userId + "CHENGYIJIN");
            auto *form = new SincerityGoldVC;
            push(form);
            Form f = formOf(buttonIn(form, "tiXianBtn"), "etob", ServiceReply::refused("有进行中的工作"));
            // Each tap that reaches the alert goes on with "继续".
            QPointer<QAbstractButton> b = f.button;
            f.tap = [b]() {
                AlertView::setNextAnswer(1);
                if (b)
                    QTest::mouseClick(b, Qt::LeftButton);
            };
            return f;
        }
        case Binding: {
            auto *form = new BinDingZhiFuBaoVC;
            push(form);
            typeIn(form, "zhangHao", "a@qq.com");
            typeIn(form, "name", "林小满");
            return formOf(buttonIn(form, "sureBtn"), "bindingAccount", ServiceReply::refused("no"));
        }
        }
        // An unknown kind gives a Form with a null button, which the callers' QVERIFY(form.button)
        // rejects.
        return {};
    }


    // A request from the test itself; `answered` runs on any answer.
    static void request(const QString &operation, std::function<void()> answered)
    {
        // Both the success and the failure callbacks call answered. The last callback ignores its
        // text.
        NetworkRequestObj::STUDENTUSERequestWithURL(
            operation, {}, [answered](const DataModel &) { answered(); }, [answered](const QString &) { answered(); },
            [](const QString &) {});
    }

    // A tap's send as the guard's own cases make it: what it did so far.
    struct Sending
    {
        QString steps;  // "first", "second" (in first's answer), "later" (kept by the answer), "hold" (by the guard)
        QPointer<Screen> screen;
        // Counts only the taps whose guard let them through.
        int sends = 0;
        bool firstAnswered = false;
        bool secondAnswered = false;
        bool laterDone = false;
    };

    static void startSend(const std::shared_ptr<Sending> &s, QWidget *button)
    {
        // Made inside the click handler. It tests false while this button's earlier send is still
        // running, and then the tap does nothing.
        const SendGuard guard(button);
        if (!guard)
            return;
        ++s->sends;
        // sends is counted but nothing starts. The guard ends with this function, so the button is
        // free again at once.
        if (s->steps.isEmpty())
            return;  // a local check failed
        if (s->steps == QLatin1String("hold")) {
            // Capturing hold() in the delayed action keeps the button held until that action runs,
            // 1000 ms later.
            Scheduler::after(s->screen, 1000, [s, hold = guard.hold()]() { s->laterDone = true; });
            return;
        }
        request(QStringLiteral("first"), [s]() {
            s->firstAnswered = true;
            if (s->steps.contains(QLatin1String("second")))
                request(QStringLiteral("second"), [s]() { s->secondAnswered = true; });
            if (s->steps.contains(QLatin1String("later")) && s->screen)
                Scheduler::after(s->screen, 1000, [s, hold = SendGuard::current()]() { s->laterDone = true; });
        });
    }

    // Shared data rows, one for each Kind, so every form screen is covered.
    static void addScreens()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("apply") << int(Apply);
        QTest::newRow("apply on the job detail") << int(DetailApply);
        QTest::newRow("feedback") << int(Feedback);
        QTest::newRow("cooperation") << int(Cooperation);
        QTest::newRow("rating") << int(Rating);
        QTest::newRow("free time") << int(FreeTime);
        QTest::newRow("recommendation") << int(Recommend);
        QTest::newRow("real-name verification") << int(RealName);
        QTest::newRow("registration") << int(Registration);
        QTest::newRow("login") << int(Login);
        QTest::newRow("sms code") << int(SmsCode);
        QTest::newRow("withdrawal") << int(Withdrawal);
        QTest::newRow("payment") << int(Payment);
        QTest::newRow("earnest money back") << int(EarnestBack);
        QTest::newRow("binding") << int(Binding);
    }

private slots:
    void initTestCase()
    {
        initTestProcess();
        // Needed before ServiceReply values go through the test data table.
        qRegisterMetaType<ServiceReply>();
    }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup()
    {
        nav = nullptr;
        below = nullptr;
        h.reset();
    }

    // ---- the guard ----

    // What a tap's send does, and how long its button takes no tap.
    void sendLasts_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::newRow("a local check fails: nothing is sent") << "";
        QTest::newRow("one request") << "first";
        QTest::newRow("a request started in the answer") << "first,second";
        QTest::newRow("a step kept for later by the answer") << "first,later";
        QTest::newRow("a step kept for later by the guard's hold") << "hold";
    }
    void sendLasts()
    {
        QFETCH(QString, steps);
        auto *screen = new Screen;
        h->window()->setRootScreen(screen);
        auto *button = new Button(screen);
        button->setGeometry(20, 100, 200, 44);
        button->show();
        // never() holds both operations back, so the test decides when each answer arrives.
        h->service().setReply("first", ServiceReply::never());
        h->service().setReply("second", ServiceReply::never());
        auto s = std::make_shared<Sending>();
        s->steps = steps;
        s->screen = screen;
        // The screen is the connection's context, so the handler is dropped when the screen goes.
        QObject::connect(button, &QAbstractButton::clicked, screen, [s, button]() { startSend(s, button); });

        QTest::mouseClick(button, Qt::LeftButton);
        // A second tap right after the first: with a send still running, it must not start
        // another.
        QTest::mouseClick(button, Qt::LeftButton);
        if (steps.isEmpty()) {
            // Nothing on its way: each tap runs the action.
            QCOMPARE(s->sends, 2);
            QVERIFY(!SendGuard::isHeld(button));
            return;
        }
        QCOMPARE(s->sends, 1);
        QVERIFY(SendGuard::isHeld(button));
        QVERIFY(!SendGuard::current());  // outside the action and its answers there is no send

        if (steps != "hold") {
            QVERIFY(h->waitForRequests("first"));
            // Releases exactly one held request with a success.
            QCOMPARE(h->service().answerHeld("first", ServiceReply::ok()), 1);
            QVERIFY(AppHarness::waitFor([&]() { return s->firstAnswered; }));
            QVERIFY(!SendGuard::current());
            // After first's answer, only a plain "first" frees the button. A second request or a
            // later step keeps it held.
            QCOMPARE(SendGuard::isHeld(button), steps != "first");
            // What a later tap sends is answered at once.
            h->service().setReply("first", ServiceReply::ok());
            QTest::mouseClick(button, Qt::LeftButton);
            // The button is free only in the "first" case, where the tap makes it 2; otherwise the
            // count stays 1.
            QCOMPARE(s->sends, steps == "first" ? 2 : 1);
        }
        if (steps.contains("second")) {
            QVERIFY(h->waitForRequests("second"));
            QVERIFY(SendGuard::isHeld(button));
            // Later "second" requests are answered at once. The held one is refused, and a refusal
            // also ends the send.
            h->service().setReply("second", ServiceReply::ok());
            QCOMPARE(h->service().answerHeld("second", ServiceReply::refused("no")), 1);
            QVERIFY(AppHarness::waitFor([&]() { return s->secondAnswered; }));
        } else if (steps != "first") {
            // At 999 ms the kept step has not run yet and still holds the button. One more
            // millisecond runs it.
            h->advance(999);
            QVERIFY(SendGuard::isHeld(button));
            h->advance(1);
            QVERIFY(s->laterDone);
        }
        if (steps != "first") {
            QVERIFY(AppHarness::waitFor([&]() { return !SendGuard::isHeld(button); }));
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(s->sends, 2);
        }
        // Each send started a "first" request, so two are expected; the same goes for "second".
        if (steps.contains("first"))
            QVERIFY(h->waitForRequests("first", 2));
        if (steps.contains("second"))
            QVERIFY(h->waitForRequests("second", 2));
    }

    // A button that goes while its send is on its way: the answer still comes, and
    // nothing refers to the button any more.
    void buttonGoesFirst()
    {
        auto *screen = new Screen;
        h->window()->setRootScreen(screen);
        QPointer<Button> button = new Button(screen);
        button->show();
        h->service().setReply("first", ServiceReply::never());
        bool answered = false;
        QObject::connect(button, &QAbstractButton::clicked, screen, [&]() {
            const SendGuard guard(button);
            if (guard)
                request("first", [&]() { answered = true; });
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(h->waitForRequests("first"));
        // The address is kept so isHeld can be asked about it after the delete. The expected
        // answer is "not held".
        const QWidget *gone = button.data();
        delete button;
        QVERIFY(!SendGuard::isHeld(gone));
        // Deleting the button does not cancel the request. Its answer still comes and runs the
        // callback.
        QCOMPARE(h->service().answerHeld("first", ServiceReply::ok()), 1);
        QVERIFY(AppHarness::waitFor([&]() { return answered; }));
    }

    // ---- the screens ----

    // Taps while the answer is held back send nothing; once it has come (an answer
    // that leaves the form where it is), a tap sends again.
    void oneSendPerTap_data() { addScreens(); }
    void oneSendPerTap()
    {
        QFETCH(int, kind);
        Form form = open(kind);
        QVERIFY(form.button);
        h->service().setReply(form.operation, ServiceReply::never());
        form.tap();
        QVERIFY(h->waitForRequests(form.operation));
        // Two more taps while the answer is held back. They must add no request.
        form.tap();
        form.tap();
        // Lets any request started by mistake arrive before the count.
        AppHarness::settle();
        QCOMPARE(h->requestCount(form.operation), 1);
        QVERIFY(SendGuard::isHeld(form.button));

        // The reply is set as well as used to release, so the next tap's request gets the same
        // answer.
        h->service().setReply(form.operation, form.again);
        QCOMPARE(h->service().answerHeld(form.operation, form.again), 1);
        QVERIFY(h->waitForAnswers(form.operation));
        QVERIFY(AppHarness::waitFor([&]() { return !SendGuard::isHeld(form.button); }));
        form.tap();
        QVERIFY(h->waitForRequests(form.operation, 2));
        QVERIFY(h->waitForAnswers(form.operation));
        AppHarness::settle();
        // Exactly two requests: the held one and the one sent after the button was freed.
        QCOMPARE(h->requestCount(form.operation), 2);
    }

    // The answer sends the form back after a pause: taps in the pause send nothing,
    // and only the form goes.
    void oneReturn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<ServiceReply>("answer");
        QTest::newRow("apply refused") << int(Apply) << ServiceReply::refused("您已报名该岗位");
        QTest::newRow("feedback stored") << int(Feedback) << ServiceReply::ok();
        QTest::newRow("rating stored") << int(Rating) << ServiceReply::ok({}, "评价成功");
        QTest::newRow("recommendation stored") << int(Recommend) << ServiceReply::ok();
        QTest::newRow("withdrawal applied") << int(Withdrawal) << ServiceReply::ok();
        QTest::newRow("account bound") << int(Binding) << ServiceReply::ok();
    }
    void oneReturn()
    {
        QFETCH(int, kind);
        QFETCH(ServiceReply, answer);
        Form form = open(kind);
        QVERIFY(form.button);
        h->service().setReply(form.operation, ServiceReply::never());
        form.tap();
        QVERIFY(h->waitForRequests(form.operation));
        form.tap();
        // The reply is set so that any extra request would be answered and counted, not left
        // hanging.
        h->service().setReply(form.operation, answer);
        QCOMPARE(h->service().answerHeld(form.operation, answer), 1);
        QVERIFY(h->waitForAnswers(form.operation));
        // Tapped after the answer, during the pause before the form goes back, and again 800 ms
        // later.
        form.tap();
        h->advance(800);
        form.tap();
        AppHarness::settle();
        QVERIFY(h->waitForAnswers(form.operation));
        // Lets the pause and the return finish.
        h->advanceInSteps(2500);
        QCOMPARE(h->requestCount(form.operation), 1);
        // Only the form was popped, so the screen below it is now on top.
        QCOMPARE(nav->topScreen(), below.data());
    }

    // The job detail's deposit check and the registration it leads to are one send.
    void detailCheckThenRegistration()
    {
        // With screenmsg1 set to "1", the tap sends getAccount first, as the waits below expect.
        MSGDetailsVC *detail = openDetail({{"jobstate", ""}, {"screenmsg1", "1"}});
        // No again reply is needed, because this test answers each request itself.
        Form form = formOf(detail->shenQingJob(), "getAccount", {});
        h->service().setReply("getAccount", ServiceReply::never());
        h->service().setReply("registerJob", ServiceReply::never());

        form.tap();
        QVERIFY(h->waitForRequests("getAccount"));
        form.tap();
        // The account answer starts registerJob within the same send, so the button stays held.
        QCOMPARE(h->service().answerHeld("getAccount", ServiceReply::ok({QJsonObject{{"earnestmoney", "50"}}})), 1);
        QVERIFY(h->waitForRequests("registerJob"));
        form.tap();
        AppHarness::settle();
        QCOMPARE(h->requestCount("getAccount"), 1);
        QCOMPARE(h->requestCount("registerJob"), 1);
        QVERIFY(SendGuard::isHeld(form.button));

        QCOMPARE(h->service().answerHeld("registerJob", ServiceReply::ok()), 1);
        QVERIFY(h->waitForAnswers("registerJob"));
        QVERIFY(AppHarness::waitFor([&]() { return !SendGuard::isHeld(form.button); }));
        // After the registration succeeds, the button's title is expected to switch to the applied
        // text.
        QCOMPARE(detail->shenQingJob()->title(), QString("已报名"));
    }
};

QTEST_MAIN(SendGuardTest)
#include "test_send_guard.moc"
