// The platform layer: scheduler and clock, navigation, tabs, presentation, alerts, the
// mouse gate, incoming URLs.
#include "support/SystemMouse.h"
#include "support/TestSupport.h"

#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/IncomingUrls.h"
#include "platform/NavigationController.h"
#include "platform/PaymentKit.h"
#include "platform/SecretStore.h"
#include "platform/ScrollView.h"
#include "platform/SheetVeil.h"
#include "platform/ViewAnimation.h"
#include "platform/TabBarController.h"
#include "platform/TextField.h"
#include "jobdetail/ShareViewController.h"
#include "widgets/ZhiFuHaoSelectVC.h"

#include <QDialog>
#include <QLabel>
#include <QLocalSocket>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>

namespace {

// A screen that records its appearance hooks.
class Probe final : public Screen
{
public:
    // The probe writes into a list the caller keeps; it does not own it.
    explicit Probe(QString name, QStringList *log) : m_name(std::move(name)), m_log(log) {}

protected:
    // Each hook appends "name:hook", so tests can compare the exact order of the calls.
    void viewDidLoad() override { m_log->append(m_name + ":load"); }
    void viewWillAppear() override { m_log->append(m_name + ":willAppear"); }
    void viewDidAppear() override { m_log->append(m_name + ":didAppear"); }
    void viewWillDisappear() override { m_log->append(m_name + ":willDisappear"); }
    void viewDidDisappear() override { m_log->append(m_name + ":didDisappear"); }

private:
    QString m_name;
    QStringList *m_log;
};

// What the first click of a double click brings over the place of the second.
enum class Brings {
    Nothing, Push, AnimatedPush, Presentation, AnimatedPresentation, Alert, Sheet, Dialog, NewRoot,
    // The click takes its screen away and uncovers the one below.
    Pop, AnimatedPop, Dismissal, AnimatedDismissal,
};

// What the first click of a double click takes off the screen, by the button it
// clicks there.
enum class Closes {
    ActionSheetCancel, ActionSheetChoice, AlertOneButton, AlertTwoButtons, PickerConfirm, PickerCancel,
    ShareCancel, PaymentCancel,
};

// What the first click of a double click moves under the pointer, the widgets
// staying where they are on screen.
enum class Moves {
    // A scroll area scrolls another button there; a list back at its top does.
    ScrollsOn, ScrollsBackToTop,
    // A panel grows out of a bar over the place.
    PanelGrows,
    // Nothing: the second press lands beside the button's caption (a widget
    // inside it that passes presses on), where the first landed on the caption.
    Nothing,
};

// Rows of quick series: each kind of first click, with each gap between the
// presses, two presses (a double click) and, where the gap makes them one series,
// three (a triple click). The columns: kind, gap, presses.
template <typename Kind>
void addDoubleClickRows(const QList<std::pair<const char *, Kind>> &kinds, std::initializer_list<int> gaps)
{
    // Adds only the presses column; the caller adds the kind and gap columns first, so each row
    // reads kind, gap, presses.
    QTest::addColumn<int>("presses");
    for (const auto &[name, kind] : kinds) {
        for (int gap : gaps) {
            QTest::addRow("%s, %d ms", name, gap) << kind << gap << 2;
            // A third press is only tried where the gap keeps the presses in one series; past the
            // interval each press stands alone and a third would show nothing new.
            if (gap < SystemMouse::doubleClickInterval)
                QTest::addRow("%s, %d ms, three presses", name, gap) << kind << gap << 3;
        }
    }
}

// A button at frame on parent that counts its clicks.
Button *countingButton(QWidget *parent, const QRect &frame, int *clicks)
{
    auto *button = new Button(parent);
    button->setGeometry(frame);
    button->show();
    // The lambda holds the counter's address, so the counter must live as long as clicks can reach
    // the button.
    QObject::connect(button, &QAbstractButton::clicked, [clicks]() { ++*clicks; });
    return button;
}

// A 200 x 44 frame centred on spot.
QRect frameAround(const QPoint &spot)
{
    // Around (207, 400) this gives QRect(107, 378, 200, 44).
    return QRect(spot - QPoint(100, 22), QSize(200, 44));
}

}  // namespace

// Each test gets a fresh harness, whose advance drives the shared scheduler clock that animations,
// timers and the mouse gate read.
class PlatformTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup() { h.reset(); }

    void schedulerRunsInTimeOrderAndMovesTheClock()
    {
        QStringList order;
        const QDateTime start = Clock::now();
        // Records the clock offset when it runs, to show the clock stands at the task's own time
        // and not at the end of the advance.
        Scheduler::after(nullptr, 1600, [&]() { order << "1600@" + QString::number(start.msecsTo(Clock::now())); });
        Scheduler::after(nullptr, 100, [&]() { order << "100"; });
        int ticks = 0;
        Scheduler::Handle tick = Scheduler::every(nullptr, 1000, [&]() { ++ticks; });
        Scheduler::advance(99);
        QVERIFY(order.isEmpty());
        // Tasks run by due time, not by the order they were added: 100 before 1600, and the
        // repeating task at 1000 and 2000, so two ticks.
        Scheduler::advance(2000);
        QCOMPARE(order, QStringList({"100", "1600@1600"}));
        QCOMPARE(ticks, 2);
        tick.cancel();
        Scheduler::advance(5000);
        QCOMPARE(ticks, 2);
        // 99 + 2000 + 5000 = 7099: each advance moves the clock by exactly its amount, with or
        // without tasks.
        QCOMPARE(start.msecsTo(Clock::now()), qint64(7099));
    }

    void tasksOfADeletedContextAreDropped()
    {
        auto *context = new QObject;
        bool ran = false;
        Scheduler::after(context, 10, [&]() { ran = true; });
        Scheduler::Handle repeating = Scheduler::every(context, 10, [&]() { ran = true; });
        delete context;
        Scheduler::advance(100);
        QVERIFY(!ran);
        // Deleting the context drops both tasks, and the repeating task's handle reports itself
        // inactive.
        QVERIFY(!repeating.isActive());
    }

    void navigationStackAndAppearance()
    {
        QStringList log;
        auto *nav = new NavigationController(new Probe("root", &log));
        h->window()->setRootScreen(nav);
        // Making the navigation controller the root loads its first screen and runs the appear
        // hooks at once.
        QCOMPARE(log, QStringList({"root:load", "root:willAppear", "root:didAppear"}));
        log.clear();
        auto *second = new Probe("second", &log);
        nav->pushScreen(second, true);
        QCOMPARE(nav->topScreen(), second);  // the stack changes at once
        // With animation the stack changes and the "will" hooks run at once; the "did" hooks wait
        // for the transition to end.
        QCOMPARE(log, QStringList({"second:load", "root:willDisappear", "second:willAppear"}));
        h->advance(NavigationController::transitionMs);
        // mid(3) skips the three entries already checked.
        QCOMPARE(log.mid(3), QStringList({"root:didDisappear", "second:didAppear"}));
        QCOMPARE(second->pos(), QPoint(0, 0));
        log.clear();
        QPointer<Screen> gone(second);
        nav->popScreen(true);
        // The pop shortens the stack at once, before the transition ends.
        QCOMPARE(nav->screens().size(), 1);
        h->advance(NavigationController::transitionMs);
        QCOMPARE(log, QStringList({"second:willDisappear", "root:willAppear", "second:didDisappear", "root:didAppear"}));
        QVERIFY(gone.isNull());  // popped screens are released
        QVERIFY(!nav->popScreen(false));  // never the root
    }

    void tabBarHidesForScreensThatAskAndSwitchesAppearance()
    {
        QStringList log;
        auto *tabs = new TabBarController;
        auto *nav0 = new NavigationController(new Probe("a", &log));
        auto *nav1 = new NavigationController(new Probe("b", &log));
        tabs->addTab(nav0);
        tabs->addTab(nav1);
        h->window()->setRootScreen(tabs);
        // Only the selected tab's screen loads at the start.
        QVERIFY(!log.contains("b:load"));  // a tab's screen loads when first shown
        auto *pushed = new Screen;
        pushed->setHidesBottomBarWhenPushed(true);
        nav0->pushScreen(pushed, false);
        // The tab bar hides for a screen that asks for it and shows again once that screen is
        // popped.
        QVERIFY(tabs->isTabBarHidden());
        QVERIFY(!tabs->tabBar()->isVisible());
        nav0->popScreen(false);
        QVERIFY(!tabs->isTabBarHidden());
        log.clear();
        // The tab is clicked by its object name.
        QVERIFY(h->click("tab1"));
        QCOMPARE(tabs->selectedIndex(), 1);
        QCOMPARE(log, QStringList({"a:willDisappear", "b:load", "b:willAppear", "a:didDisappear", "b:didAppear"}));
    }

    void presentationAndDismissal()
    {
        QStringList log;
        auto *root = new Probe("root", &log);
        h->window()->setRootScreen(root);
        auto *child = new Screen;
        root->addChildScreen(child);
        log.clear();
        auto *modal = new Probe("modal", &log);
        child->presentScreen(modal, false);
        // The screen that presents is the one filling the window, not the child that asked.
        QCOMPARE(modal->presentingScreen(), root);  // the window-filling container presents
        QCOMPARE(h->window()->topScreen(), modal);
        QCOMPARE(modal->geometry(), h->window()->rect());
        auto *over = new Probe("over", &log);
        over->setPresentationStyle(Screen::PresentationStyle::OverFullScreen);
        over->setTransitionStyle(Screen::TransitionStyle::CrossDissolve);
        modal->presentScreen(over, true);
        // Over-full-screen keeps the modal in place behind, so it gets no disappear hooks.
        QVERIFY(!log.contains("modal:willDisappear"));  // still visible behind
        h->advance(400);
        QPointer<Screen> m(modal), o(over);
        // Dismissing from the root takes the modal and everything above it.
        root->dismissScreen(false);
        // advance(0) lets the queued work of the dismissal run, after which both presented screens
        // are deleted.
        h->advance(0);
        QVERIFY(m.isNull());
        QVERIFY(o.isNull());
        QCOMPARE(h->window()->topScreen(), root);
        QVERIFY(log.endsWith("root:didAppear"));
    }

    void replacingTheRootReleasesEverything()
    {
        auto *root = new Screen;
        h->window()->setRootScreen(root);
        auto *modal = new Screen;
        root->presentScreen(modal, false);
        QPointer<Screen> r(root), m(modal);
        // Replacing the root deletes the old root together with the screen it presented.
        h->window()->setRootScreen(new Screen);
        h->advance(0);
        QVERIFY(r.isNull());
        QVERIFY(m.isNull());
    }

    void theWindowFitsTheAvailableHeight_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("height");
        // The height is the available height less the frame, capped at 736: 1040 - 37 = 1003 gives
        // 736, 776 - 40 gives 736 exactly, 736 - 40 gives 696.
        QTest::newRow("room to spare") << 1040 << 37 << 736;
        QTest::newRow("just enough") << 776 << 40 << 736;
        QTest::newRow("laptop under a panel") << 736 << 40 << 696;
        QTest::newRow("no frame") << 600 << 0 << 600;
        // 500 - 40 = 460 is below what is supported, so the height is held at minimumHeight.
        QTest::newRow("shorter than supported") << 500 << 40 << AppWindow::minimumHeight;
    }

    void theWindowFitsTheAvailableHeight()
    {
        QFETCH(int, available);
        QFETCH(int, frame);
        QFETCH(int, height);
        QCOMPARE(AppWindow::fittedHeight(available, frame), height);
    }

    void theFrameIsKeptInsideTheAvailableArea_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<int>("height");
        QTest::addColumn<QPoint>("framePos");
        // Area: (0, 30) 1024 x 570 (a panel above); a frame is its window plus 21 high.
        QTest::newRow("inside") << QRect(300, 40, 416, 521) << 500 << QPoint(300, 40);
        // A frame from 90 to 611 passes the bottom at 600, so it is moved up to 600 - 521 = 79.
        QTest::newRow("below the bottom") << QRect(300, 90, 416, 521) << 500 << QPoint(300, 79);
        QTest::newRow("above the top") << QRect(300, 0, 416, 521) << 500 << QPoint(300, 30);
        // A frame from 700 to 1116 passes 1024, so it is moved left to 1024 - 416 = 608.
        QTest::newRow("past the right") << QRect(700, 40, 416, 521) << 500 << QPoint(608, 40);
        // A 757-high frame does not fit in 570, so it goes to the top at 30 and the window shrinks
        // to 570 - 21 = 549.
        QTest::newRow("taller than the area") << QRect(300, 0, 416, 757) << 549 << QPoint(300, 30);
    }

    void theFrameIsKeptInsideTheAvailableArea()
    {
        QFETCH(QRect, frame);
        QFETCH(int, height);
        QFETCH(QPoint, framePos);
        const QRect area(0, 30, 1024, 570);
        const QMargins margins(1, 20, 1, 1);
        // The last argument is the window height asked for, the frame height less the 21 of its
        // margins.
        const AppWindow::Placement place = AppWindow::placeInside(area, frame, margins, frame.height() - 21);
        QCOMPARE(place.height, height);
        QCOMPARE(place.framePos, framePos);
    }

    void theWindowIsAsTallAsItsScreenAllows()
    {
        QScreen *screen = h->window()->screen();
        const QMargins m = h->window()->windowHandle()->frameMargins();
        // The live window follows the same rule with its own screen's available height and real
        // frame margins, and is always 414 wide.
        QCOMPARE(h->window()->height(),
                 AppWindow::fittedHeight(screen->availableGeometry().height(), m.top() + m.bottom()));
        QCOMPARE(h->window()->width(), 414);
    }

    void alertSeamAnswersInAdvance()
    {
        int answered = -1;
        // The seam answers the next alert with button 1 without a tap; waitFor allows for that
        // answer coming after show returns.
        AlertView::setNextAnswer(1);
        AlertView::show("提示", "确定删除吗?", {"取消", "确定"}, [&](int i) { answered = i; }, 100);
        QCOMPARE(AlertView::shown().size(), 1);
        QCOMPARE(AlertView::shown().first().title, QString("提示"));
        QCOMPARE(AlertView::shown().first().tag, 100);
        QVERIFY(AppHarness::waitFor([&]() { return answered == 1; }));
        // Without a seam answer the alert waits for a tap on one of its buttons.
        answered = -1;
        AlertView::show("提示", "x", {"取消", "确定"}, [&](int i) { answered = i; });
        // Without a seam answer, a second of harness time passes with the alert still waiting.
        h->advance(1000);
        QCOMPARE(answered, -1);
        QVERIFY(h->click("alertButton0"));
        QCOMPARE(answered, 0);
    }

    // ---- the mouse gate ----

    void doubleClickLeavesWhatItBroughtAlone_data()
    {
        QTest::addColumn<Brings>("brings");
        QTest::addColumn<int>("gap");  // ms between the presses
        const QList<std::pair<const char *, Brings>> kinds = {
            {"nothing", Brings::Nothing},
            {"push", Brings::Push},
            {"animated push", Brings::AnimatedPush},
            {"presentation", Brings::Presentation},
            {"animated presentation", Brings::AnimatedPresentation},
            {"alert", Brings::Alert},
            {"sheet", Brings::Sheet},
            {"dialog", Brings::Dialog},
            {"new root", Brings::NewRoot},
            {"pop", Brings::Pop},
            {"animated pop", Brings::AnimatedPop},
            {"dismissal", Brings::Dismissal},
            {"animated dismissal", Brings::AnimatedDismissal},
        };
        // Every kind is tried with each gap; gaps below the double-click interval also get a
        // three-press row.
        addDoubleClickRows(kinds, {200, 300, 450, 600});
    }
    // A double click on a button whose click brings a button under the pointer clicks
    // the first only; past the double-click interval the second click is a click.
    void doubleClickLeavesWhatItBroughtAlone()
    {
        QFETCH(Brings, brings);
        QFETCH(int, gap);
        QFETCH(int, presses);
        auto *nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        Screen *root = nav->topScreen();
        QPoint spot(207, 400);
        // Shows a throwaway alert only to find where its button's centre lies in window
        // coordinates, then answers it so it is gone before the real test.
        if (brings == Brings::Alert) {
            // Where the alert's button comes.
            AlertView *probe = AlertView::show("提示", QString(), {"好"});
            auto *button = probe->findChild<QWidget *>("alertButton0");
            spot = button->mapTo(h->window(), button->rect().center());
            probe->answer(0);
            h->advance(0);
        }
        int openerClicks = 0;
        int newcomerClicks = 0;
        QPointer<QWidget> dialog;
        const bool uncovers = brings == Brings::Pop || brings == Brings::AnimatedPop
            || brings == Brings::Dismissal || brings == Brings::AnimatedDismissal;
        Screen *openerScreen = root;
        // The button that will be uncovered is placed on the root first, then covered by the
        // opener's screen, pushed or presented without animation.
        if (uncovers) {
            // The opener's screen covers the root, whose button is under the pointer.
            countingButton(root, frameAround(spot), &newcomerClicks);
            openerScreen = new Screen;
            if (brings == Brings::Pop || brings == Brings::AnimatedPop)
                nav->pushScreen(openerScreen, false);
            else
                root->presentScreen(openerScreen, false);
            h->advance(0);
        }
        // The opener fills its screen so the first press always lands on it; QPointer because the
        // uncovering kinds delete that screen.
        QPointer<Button> opener = countingButton(openerScreen, openerScreen->rect(), &openerClicks);
        connect(opener, &QAbstractButton::clicked, [&]() {
            if (uncovers) {
                if (brings == Brings::Pop || brings == Brings::AnimatedPop)
                    nav->popScreen(brings == Brings::AnimatedPop);
                else
                    openerScreen->dismissScreen(brings == Brings::AnimatedDismissal);
                return;
            }
            // The screen is made up front and deleted by the kinds that bring something else.
            auto *screen = new Screen;
            switch (brings) {
            case Brings::Nothing:
                delete screen;
                return;
            case Brings::Alert:
                delete screen;
                AlertView::show("提示", QString(), {"好"}, [&](int) { ++newcomerClicks; });
                return;
            case Brings::Sheet: {
                delete screen;
                auto *veil = new SheetVeil(root);
                auto *panel = new QWidget(veil);
                // The panel is 100 high, centred on the spot's height, and its button is placed at
                // the spot mapped into the panel's coordinates.
                panel->setGeometry(0, spot.y() - 50, root->width(), 100);
                countingButton(panel, frameAround(panel->mapFrom(root, spot)), &newcomerClicks);
                veil->setPanel(panel);
                veil->show();
                return;
            }
            case Brings::Dialog:
                delete screen;
                // The dialog is a separate window laid over the app window in global coordinates;
                // it is kept so the later presses are sent to it.
                dialog = new QDialog(h->window());
                dialog->setGeometry(QRect(h->window()->mapToGlobal(QPoint()), h->window()->size()));
                countingButton(dialog, frameAround(spot), &newcomerClicks);
                dialog->show();
                return;
            case Brings::NewRoot:
                // The button is put on the new screen before it becomes the root.
                countingButton(screen, frameAround(spot), &newcomerClicks);
                h->window()->setRootScreen(screen);
                return;
            default:
                break;
            }
            countingButton(screen, frameAround(spot), &newcomerClicks);
            if (brings == Brings::Push || brings == Brings::AnimatedPush)
                nav->pushScreen(screen, brings == Brings::AnimatedPush);
            else
                root->presentScreen(screen, brings == Brings::AnimatedPresentation);
        });

        SystemMouse mouse(h->window());
        mouse.click(spot, 0);
        QCOMPARE(openerClicks, 1);
        for (int press = 2; press <= presses; ++press) {
            // The clock moves by the gap less the press-to-release time, so each press lands the
            // gap after the previous one on the harness clock.
            h->advance(gap - SystemMouse::releaseMs);  // time passes for the student too
            mouse.click(spot, gap, dialog ? dialog.data() : nullptr);
        }
        // The transition time lets the animated kinds finish before the counts are read.
        h->advance(NavigationController::transitionMs);
        if (uncovers)
            QVERIFY(!opener || !opener->isVisible());  // its screen is gone
        const bool doubleClick = gap < SystemMouse::doubleClickInterval;
        if (brings == Brings::Nothing) {
            // With nothing brought, each press, double and triple ones included, counts as a click
            // on the opener.
            QCOMPARE(openerClicks, presses);  // as before: each press on one button is a click
            return;
        }
        QCOMPARE(openerClicks, 1);
        // Inside the interval the later presses belong to the opener's series and the newcomer
        // gets none; past it, exactly one.
        QCOMPARE(newcomerClicks, doubleClick ? 0 : 1);
        if (doubleClick) {
            // A lone click a second later shows the newcomer takes clicks, so the zero above came
            // from the series, not from a blocked button.
            mouse.click(spot, 1000, dialog ? dialog.data() : nullptr);
            QCOMPARE(newcomerClicks, 1);
        }
    }

    void doubleClickLeavesWhatItUncoveredAlone_data()
    {
        QTest::addColumn<Closes>("closes");
        QTest::addColumn<int>("gap");  // ms between the presses
        const QList<std::pair<const char *, Closes>> kinds = {
            {"action sheet, cancel", Closes::ActionSheetCancel},
            {"action sheet, choice", Closes::ActionSheetChoice},
            {"alert, one button", Closes::AlertOneButton},
            {"alert, two buttons", Closes::AlertTwoButtons},
            {"picker sheet, confirm", Closes::PickerConfirm},
            {"picker sheet, cancel", Closes::PickerCancel},
            {"share sheet, cancel", Closes::ShareCancel},
            {"payment sheet, cancel", Closes::PaymentCancel},
        };
        // Both gaps give double and triple rows.
        addDoubleClickRows(kinds, {150, 300});
    }
    // A double click on a button that takes its sheet or alert away leaves the control
    // that lay under that button alone; a click of its own later clicks it.
    void doubleClickLeavesWhatItUncoveredAlone()
    {
        QFETCH(Closes, closes);
        QFETCH(int, gap);
        QFETCH(int, presses);
        auto *root = new Screen;
        h->window()->setRootScreen(root);
        h->advance(0);
        // The desktop payment kit is installed so createPayment puts up a sheet with a cancel
        // button.
        PaymentKit::setInstance(std::make_unique<DesktopPaymentKit>());
        int answers = 0;
        // A generic lambda fits every callback signature used below, so each closing kind counts
        // its answer the same way.
        const auto answered = [&answers](auto &&...) { ++answers; };
        QString buttonName;
        switch (closes) {
        case Closes::ActionSheetCancel:
        case Closes::ActionSheetChoice:
            AlertView::showActionSheet("选择图片来源", {"取消", "相机", "相册"}, answered);
            // Cancel is the first button and the choice the third.
            buttonName = closes == Closes::ActionSheetCancel ? "alertButton0" : "alertButton2";
            break;
        case Closes::AlertOneButton:
            AlertView::show("提示", "x", {"好"}, answered);
            buttonName = "alertButton0";
            break;
        case Closes::AlertTwoButtons:
            AlertView::show("提示", "x", {"取消", "确定"}, answered);
            buttonName = "alertButton0";
            break;
        case Closes::PickerConfirm:
        case Closes::PickerCancel:
            // The same counter serves both the confirm and the cancel callback.
            root->presentScreen(new ZhiFuHaoSelectVC(answered, answered, {"支付宝"}), true);
            buttonName = closes == Closes::PickerConfirm ? "confirmButton" : "cancelButton";
            break;
        case Closes::ShareCancel: {
            auto *sheet = new ShareViewController;
            sheet->setShareType(3);
            // The share sheet's answer is counted when it is destroyed.
            connect(sheet, &QObject::destroyed, [&answers]() { ++answers; });
            root->presentScreen(sheet, false);
            buttonName = "quXiao";
            break;
        }
        case Closes::PaymentCancel:
            PaymentKit::instance().createPayment(
                QJsonObject{{"id", "ch_1"}, {"amount", 5000}, {"channel", "alipay"}}, root, "tembrook", answered);
            buttonName = "payCancelBtn";
            break;
        }
        // A second lets animated presentations reach their final place before the button's spot is
        // read.
        h->advance(1000);
        QWidget *closer = h->findVisible<QWidget>(buttonName);
        QVERIFY(closer);
        const QPoint spot = closer->mapTo(h->window(), closer->rect().center());
        int underClicks = 0;
        // The counting button on the root lies under the closing button, hidden until the piece
        // goes away.
        countingButton(root, frameAround(spot), &underClicks);

        SystemMouse mouse(h->window());
        mouse.click(spot, 0);
        for (int press = 2; press <= presses; ++press) {
            h->advance(gap - SystemMouse::releaseMs);
            mouse.click(spot, gap);
        }
        h->advance(1000);
        QCOMPARE(h->window()->topScreen(), root);  // the piece is gone
        QVERIFY(!h->findVisible<QWidget>(buttonName));
        // One answer for two or three presses: the later presses reach neither a second closer nor
        // the button uncovered below.
        QCOMPARE(answers, 1);
        QCOMPARE(underClicks, 0);
        // A lone click a second later does reach the uncovered button.
        mouse.click(spot, 1000);
        QCOMPARE(underClicks, 1);
    }

    void doubleClickLeavesWhatMovedThereAlone_data()
    {
        QTest::addColumn<Moves>("moves");
        QTest::addColumn<int>("gap");  // ms between the presses
        const QList<std::pair<const char *, Moves>> kinds = {
            {"scrolls on", Moves::ScrollsOn},
            {"scrolls back to the top", Moves::ScrollsBackToTop},
            {"panel grows", Moves::PanelGrows},
            {"nothing, beside the caption", Moves::Nothing},
        };
        addDoubleClickRows(kinds, {150, 300, 600});
    }
    // A double click on a button whose click moves another button under the
    // pointer clicks the first only; a button that stays takes both clicks, the
    // second beside its caption too; past the double-click interval the second
    // click is a click.
    void doubleClickLeavesWhatMovedThereAlone()
    {
        QFETCH(Moves, moves);
        QFETCH(int, gap);
        QFETCH(int, presses);
        auto *root = new Screen;
        h->window()->setRootScreen(root);
        h->advance(0);
        // The scroll area fills the root with 3000-high content, room to scroll 1000 down.
        auto *area = new ScrollView(root);
        area->setGeometry(root->rect());
        auto *content = new QWidget;
        content->resize(root->width(), 3000);
        area->setWidget(content);
        area->show();
        const QPoint spot(207, 300);
        // Scrolling by far brings content y + 1000 to where content y stood, so the other button
        // lands under the spot.
        const int far = 1000;  // where the other button lies, below the pressed one
        const bool backToTop = moves == Moves::ScrollsBackToTop;
        int pressedClicks = 0;
        int otherClicks = 0;
        // For back-to-top the pressed button sits at content y 1300 and the view starts scrolled
        // by 1000, so it shows at the spot; scrolling to 0 brings the other button, at content y
        // 300, there.
        Button *pressed = countingButton(content, frameAround(spot + QPoint(0, backToTop ? far : 0)), &pressedClicks);
        if (moves == Moves::ScrollsOn || backToTop)
            countingButton(content, frameAround(spot + QPoint(0, backToTop ? 0 : far)), &otherClicks);
        if (backToTop)
            area->verticalScrollBar()->setValue(far);
        QPoint secondSpot = spot;
        if (moves == Moves::Nothing) {
            // The caption takes the upper half of the button.
            auto *caption = new QLabel("caption", pressed);
            caption->setGeometry(0, 0, pressed->width(), pressed->height() / 2);
            // The second press lands 3 points lower than the first.
            secondSpot = spot + QPoint(0, 3);
            // Inside the double-click distance, so the two presses still form one series.
            QVERIFY(QGuiApplication::styleHints()->mouseDoubleClickDistance() >= 3);
        }
        connect(pressed, &QAbstractButton::clicked, [&]() {
            switch (moves) {
            case Moves::ScrollsOn:
                area->verticalScrollBar()->setValue(far);
                break;
            case Moves::ScrollsBackToTop:
                area->verticalScrollBar()->setValue(0);
                break;
            case Moves::PanelGrows: {
                // After the first click the panel exists, so later clicks do not add a second
                // panel.
                if (root->findChild<QWidget *>("panel"))
                    break;
                auto *panel = new QWidget(root);
                panel->setObjectName("panel");
                // The panel starts 0 high at y 200 and grows over 100 ms to 200 high, so its
                // button, centred at panel y 100, ends at y 300 under the spot.
                panel->setGeometry(0, spot.y() - 100, root->width(), 0);
                countingButton(panel, frameAround(QPoint(spot.x(), 100)), &otherClicks);
                panel->show();
                ViewAnimation::moveTo(panel, 100, QRect(0, spot.y() - 100, root->width(), 200));
                break;
            }
            case Moves::Nothing:
                break;
            }
        });

        SystemMouse mouse(h->window());
        mouse.click(spot, 0);
        QCOMPARE(pressedClicks, 1);
        for (int press = 2; press <= presses; ++press) {
            h->advance(gap - SystemMouse::releaseMs);
            mouse.click(secondSpot, gap);
        }
        // 300 ms lets the scroll and the panel's growth settle before counting.
        h->advance(300);
        const bool doubleClick = gap < SystemMouse::doubleClickInterval;
        if (moves == Moves::Nothing) {
            // The same button takes every press, the one beside its caption included.
            QCOMPARE(pressedClicks, presses);
            return;
        }
        QCOMPARE(pressedClicks, 1);
        QCOMPARE(otherClicks, doubleClick ? 0 : 1);
        if (doubleClick) {
            mouse.click(spot, 1000);
            QCOMPARE(otherClicks, 1);
        }
    }

    // A triple click in a text field selects its line, as Qt has it: the field stays
    // under the pointer and takes every press.
    void tripleClickInATextFieldSelectsTheLine()
    {
        auto *root = new Screen;
        h->window()->setRootScreen(root);
        h->advance(0);
        auto *field = new TextField(root);
        field->setGeometry(frameAround(QPoint(207, 300)));
        // The text holds blanks, so a selection of all of it shows the third press counted as a
        // triple click and not a word selection.
        field->setText("上海 黄浦区 南京东路");
        field->show();
        const QPoint spot = field->mapTo(h->window(), field->rect().center());
        SystemMouse mouse(h->window());
        mouse.click(spot, 0);
        for (int press = 2; press <= 3; ++press) {
            // Presses 150 ms apart, inside the double-click interval.
            h->advance(150 - SystemMouse::releaseMs);
            mouse.click(spot, 150);
        }
        QCOMPARE(field->selectedText(), field->text());
    }

    // A click while a screen slides in goes nowhere, the first of a double click
    // taking its second with it; after the slide clicks work, and a screen deleted
    // in the middle of its slide leaves the window taking clicks.
    void clicksWaitForTheSlide()
    {
        auto *nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        int underClicks = 0;
        // A button filling the root counts clicks that fall through to the screen below.
        countingButton(nav->topScreen(), nav->rect(), &underClicks);
        const QPoint spot(207, 400);
        int clicks = 0;
        const auto pushAnimated = [&]() {
            auto *screen = new Screen;
            Button *button = countingButton(screen, frameAround(spot), &clicks);
            nav->pushScreen(screen, true);
            return button;
        };
        SystemMouse mouse(h->window());

        Button *button = pushAnimated();
        h->advance(NavigationController::transitionMs / 3);
        mouse.click(spot, 0);
        // A third of the way through the slide, a system press and a direct click on the new
        // button are both dropped.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 0);
        h->advance(NavigationController::transitionMs);
        // After the slide, a click a second later counts.
        mouse.click(spot, 1000);
        QCOMPARE(clicks, 1);

        // The first press in the slide, the second after it.
        pushAnimated();
        // The first press comes 50 ms before the slide ends, the second 200 ms later, after it;
        // being one series, the second is dropped with the first.
        h->advance(NavigationController::transitionMs - 50);
        mouse.click(spot, 1000);
        h->advance(200);
        mouse.click(spot, 200);
        QCOMPARE(clicks, 1);
        mouse.click(spot, 1000);
        QCOMPARE(clicks, 2);

        // Without animation, the stack returns to the root at once.
        nav->popToRootScreen(false);
        pushAnimated();
        h->advance(NavigationController::transitionMs / 3);
        // Deleting the sliding screen mid-slide must leave the gate open: the next click reaches
        // the root's button.
        delete nav->topScreen();
        mouse.click(spot, 1000);
        QCOMPARE(underClicks, 1);
        QCOMPARE(clicks, 2);
    }

    void incomingUrlsReachTheRunningInstance()
    {
        QTemporaryDir dir;
        const QString name = dir.path() + "/urls";
        IncomingUrls first(name);
        QVERIFY(first.listen());
        // The spy is attached before anything is sent, so no signal is missed.
        QSignalSpy spy(&first, &IncomingUrls::urlReceived);
        IncomingUrls second(name);
        QVERIFY(second.sendToRunningInstance("tembrook://jobcode=J1"));
        QVERIFY(AppHarness::waitFor([&]() { return spy.size() == 1; }));
        QCOMPARE(spy.first().first().toString(), QString("tembrook://jobcode=J1"));
        // The URL is picked from the arguments, skipping the program name and options; with none
        // given the result is empty.
        QCOMPARE(IncomingUrls::urlFromArguments({"plok", "-x", "tembrook://jobcode=J2"}),
                 QString("tembrook://jobcode=J2"));
        QCOMPARE(IncomingUrls::urlFromArguments({"plok"}), QString());

        // A later start never takes over the live instance, even one too busy to answer.
        QVERIFY(!second.claimFirstInstance());
        QVERIFY(!second.listen());
        QVERIFY(second.sendToRunningInstance("tembrook://jobcode=J3"));
        QVERIFY(AppHarness::waitFor([&]() { return spy.size() == 2; }));
        QCOMPARE(spy.last().first().toString(), QString("tembrook://jobcode=J3"));
        // A URL one byte over maxUrlBytes is refused by the sender.
        QVERIFY(!second.sendToRunningInstance(QString(IncomingUrls::maxUrlBytes + 1, QChar('x'))));

        // A later start without a link asks for the window; with no instance to ask, it is told so.
        QSignalSpy shows(&first, &IncomingUrls::showRequested);
        QVERIFY(second.askRunningInstanceToShow());
        QVERIFY(AppHarness::waitFor([&]() { return shows.size() == 1; }));
        // A show request arrives without any URL.
        QCOMPARE(spy.size(), 2);
        // With no instance listening under that name, the request reports failure.
        QVERIFY(!IncomingUrls(dir.path() + "/none").askRunningInstanceToShow());
    }

    void aLockLeftByAGoneInstanceIsTakenOver()
    {
        QTemporaryDir dir;
        const QString name = dir.path() + "/urls";
        // What a crashed instance leaves: its lock (a process that no longer runs) and its socket file.
        QFile lock(name + ".lock");
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // The lock holds a process id, the application name and the host name, one per line; the
        // number is meant to be a process that no longer runs.
        lock.write(QByteArray::number(0x7ffffffe) + "\n" + QCoreApplication::applicationName().toUtf8() + "\n"
                   + QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        QFile socketFile(name);
        QVERIFY(socketFile.open(QIODevice::WriteOnly));
        socketFile.close();
        IncomingUrls first(name);
        // listen succeeds over the stale lock and socket file, and the new instance then takes
        // URLs.
        QVERIFY(first.listen());
        QSignalSpy spy(&first, &IncomingUrls::urlReceived);
        QVERIFY(IncomingUrls(name).sendToRunningInstance("tembrook://jobcode=J1"));
        QVERIFY(AppHarness::waitFor([&]() { return spy.size() == 1; }));
    }

    void theFirstInstanceLockGoesWithItsInstance()
    {
        QTemporaryDir dir;
        const QString name = dir.path() + "/urls";
        auto first = std::make_unique<IncomingUrls>(name);
        QVERIFY(first->claimFirstInstance());
        IncomingUrls second(name);
        QVERIFY(!second.claimFirstInstance());
        first.reset();
        // The lock file is removed when its instance is destroyed, so the second can then claim
        // and a third cannot.
        QVERIFY(!QFile::exists(name + ".lock"));
        QVERIFY(second.claimFirstInstance());
        QVERIFY(!IncomingUrls(name).claimFirstInstance());
    }

    void eachConnectionCarriesOneUrl_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QStringList>("received");
        QTest::newRow("one") << QByteArray("tembrook://jobcode=J1") << QStringList{"tembrook://jobcode=J1"};
        // A trailing newline is stripped from the URL.
        QTest::newRow("newline ended") << QByteArray("tembrook://jobcode=J1\n") << QStringList{"tembrook://jobcode=J1"};
        // Newlines inside stay in the one URL, for the app to refuse as malformed.
        QTest::newRow("three lines") << QByteArray("tembrook://a\ntembrook://b\ntembrook://c\n")
                                     << QStringList{"tembrook://a\ntembrook://b\ntembrook://c"};
        // The explicit length 23 keeps the NUL and the x, which a plain C string would cut off.
        QTest::newRow("NUL") << QByteArray("tembrook://jobcode=J1\0x", 23) << QStringList{QString("tembrook://jobcode=J1") + QChar(0) + "x"};
        QByteArray many;
        for (int i = 0; i < 10000; ++i)
            many += "tembrook://jobcode=J" + QByteArray::number(i) + "\n";
        // So much data on one connection gives no URL at all.
        QTest::newRow("ten thousand") << many << QStringList{};
        QTest::newRow("empty") << QByteArray() << QStringList{};
        // Bytes that are not valid UTF-8 give no URL.
        QTest::newRow("not UTF-8") << QByteArray("tembrook://jobcode=\xff\xfe") << QStringList{};
        // A newline alone asks for the window; two are a malformed URL, as above.
        QTest::newRow("newline alone") << QByteArray("\n") << QStringList{"(show)"};
        // Only the final newline is taken off, leaving a one-newline URL.
        QTest::newRow("two newlines") << QByteArray("\n\n") << QStringList{"\n"};
    }
    void eachConnectionCarriesOneUrl()
    {
        QFETCH(QByteArray, sent);
        QFETCH(QStringList, received);
        QTemporaryDir dir;
        IncomingUrls first(dir.path() + "/urls");
        QVERIFY(first.listen());
        QStringList got;
        connect(&first, &IncomingUrls::urlReceived, this, [&](const QString &url) { got << url; });
        connect(&first, &IncomingUrls::showRequested, this, [&]() { got << "(show)"; });
        QLocalSocket socket;
        socket.connectToServer(dir.path() + "/urls");
        QVERIFY(socket.waitForConnected(1000));
        socket.write(sent);
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
        // Given time, this is all that arrives.
        AppHarness::waitFor([&]() { return !got.isEmpty(); }, received.isEmpty() ? 200 : 5000);
        AppHarness::waitFor([]() { return false; }, 50);
        QCOMPARE(got, received);
    }

    void aConnectionThatNeverClosesIsDropped()
    {
        QTemporaryDir dir;
        IncomingUrls first(dir.path() + "/urls");
        QVERIFY(first.listen());
        QSignalSpy spy(&first, &IncomingUrls::urlReceived);
        QLocalSocket socket;
        socket.connectToServer(dir.path() + "/urls");
        QVERIFY(socket.waitForConnected(1000));
        socket.write("tembrook://jobcode=J1\n");
        socket.waitForBytesWritten(1000);
        // A short real wait lets the server read the bytes before the clock jumps.
        AppHarness::waitFor([]() { return false; }, 50);
        // After connectionMs of harness time the open connection is closed, and its newline-ended
        // URL is not delivered, as the sender never closed.
        h->advance(IncomingUrls::connectionMs);
        QVERIFY(AppHarness::waitFor([&]() { return socket.state() == QLocalSocket::UnconnectedState; }));
        QCOMPARE(spy.size(), 0);
    }

    void memorySecretStore()
    {
        MemorySecretStore store;
        // Starting from "unset" makes the first check pass only if the callback ran and gave
        // nullopt for a missing key.
        std::optional<QString> value = QString("unset");
        store.read("k", nullptr, [&](std::optional<QString> v) { value = v; });
        QVERIFY(!value);
        store.write("k", "v");
        // The checks follow each read without waiting, so this store runs its callback before read
        // returns.
        store.read("k", nullptr, [&](std::optional<QString> v) { value = v; });
        QCOMPARE(value, std::optional<QString>("v"));
        store.remove("k");
        store.read("k", nullptr, [&](std::optional<QString> v) { value = v; });
        QVERIFY(!value);
    }
};

QTEST_MAIN(PlatformTest)
#include "test_platform.moc"
