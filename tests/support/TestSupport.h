#pragma once

#include "app/AppDelegate.h"
#include "platform/AppWindow.h"
#include "platform/NavigationController.h"
#include "platform/Scheduler.h"
#include "support/RecordingKits.h"

#include "DemoService.h"
#include "ScriptedService.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <memory>
#include <optional>

class ProgressHud;
class TabBarController;
class TextField;
struct GeoPosition;

// Process-wide test setup: app names and fonts, the app's locale and Qt's Chinese
// texts, the manual scheduler, an in-memory secret store, recording kits. Call once
// from initTestCase().
void initTestProcess();

// One test case's app: a fresh window and delegate, a scripted service that the
// request client points at, empty user defaults and secrets, a fixed "now".
class AppHarness
{
public:
    AppHarness();
    ~AppHarness();

    ScriptedService &service() { return *m_service; }
    // Points the app at an in-process demo service instead of the scripted one;
    // false when it cannot listen.
    bool useDemoService();
    DemoService *demo() const { return m_demo.get(); }
    AppWindow *window() const { return m_window.get(); }
    AppDelegate *delegate() const { return m_delegate.get(); }
    RecordingShareKit &shareKit() { return *m_shareKit; }
    RecordingPaymentKit &paymentKit() { return *m_paymentKit; }

    // Shows the launch gate as the app does at start.
    void launch();
    // Moves the manual clock forward, running what falls due, then processes events.
    void advance(qint64 ms);
    // The same, once no answer is on its way (but those the service in use holds
    // back): waits for them first (real time, a few seconds at most). A loop that lets
    // the clock run while it waits for the world uses it, so the clock never passes a
    // request's time-out while the answer is still travelling on a busy machine.
    void advanceAfterAnswers(qint64 ms);
    // Processes events until the service in use (the demo one when started) has
    // received `count` requests of an operation and the replies have been handled.
    bool waitForRequests(const QString &operation, int count = 1);
    // Processes events until every answer of the operation on its way (but those the
    // service holds back) has been handled; false when some are still on their way.
    bool waitForAnswers(const QString &operation);
    // How many requests of an operation the service in use has received.
    int requestCount(const QString &operation) const;
    // Waits (real time, a few seconds at most) until the condition holds.
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000);

    // The screen on top of everything (a presented one, or the visible one of the
    // main screen's selected tab).
    Screen *visibleScreen() const;
    template <typename T>
    T *findVisible(const QString &objectName = QString()) const
    {
        for (T *w : m_window->findChildren<T *>(objectName)) {
            if (w->isVisibleTo(m_window.get()))
                return w;
        }
        return nullptr;
    }

    // The texts of the toasts now on the key window, oldest first.
    QStringList toasts() const;
    // The displays now on the key window, bottom first.
    QList<ProgressHud *> huds() const;
    QStringList hudTexts() const;

    // Clicks a button found by object name among the visible widgets; false when missing.
    bool click(const QString &objectName);
    // Types into a text field found by object name (replacing its text).
    bool type(const QString &objectName, const QString &text);

    // A fresh navigation stack as the window's root with a new T pushed on it, as
    // the screens reached from a tab are shown.
    template <typename T>
    T *pushOnFreshStack()
    {
        auto *nav = new NavigationController(new Screen);
        m_window->setRootScreen(nav);
        auto *screen = new T;
        nav->pushScreen(screen, false);
        return screen;
    }
    // The same for a screen made and set up by the caller.
    void pushOnFreshStack(Screen *screen);

    // Saves a screenshot of the window to the screenshot folder, after checking that
    // every text and picture on show is whole (checkLayout).
    QString screenshot(const QString &name) const;
    // A failed check naming the screen for every text that does not fit its frame and
    // every widget outside its parent on the window now (see LayoutCheck.h).
    void checkLayout(const QString &screen) const;
    // Lets what is due run, then saves a screenshot; a failed check when no picture
    // was written.
    void shot(const QString &name);

    // A fresh start on the login screen, tapping the button of that name there; the
    // screen of type T it opens, or null.
    template <typename T>
    T *openFromLogin(const QString &button)
    {
        launch();
        advance(0);
        if (!click(button))
            return nullptr;
        return m_window->findChild<T *>();
    }
    // Types the number and password into the login screen on show and taps log in;
    // false when a piece of it is missing.
    bool logIn(const QString &number, const QString &password);
    // The main screen's tabs when they are the window's root, else null.
    TabBarController *mainTabs() const;

    // The texts of the displays on show that are not on their way out, bottom first.
    QStringList shownHudTexts() const;

    // Moves the manual clock forward in steps of 100 ms, processing events after
    // each, as time passes on a running app: an answer on its way arrives before the
    // next step (advanceAfterAnswers).
    void advanceInSteps(qint64 ms);
    // Processes events for a short moment of real time, so that replies that might
    // still come (and should not) have their chance.
    static void settle(int ms = 80);
    // Replies finished in a case are deleted before it ends: a running loop takes the
    // deletions that were asked for outside any loop.
    static void finishDeletions();

    // The geocoder answers from the demo's table of places; false when it cannot be read.
    bool useDemoPlaces();
    // Positioning on and allowed while in use, with the device at that position.
    static void locateAt(const GeoPosition &position);

private:
    // The service the app talks to: the demo world when in use, else the scripted one.
    const StandInService &serving() const;
    std::unique_ptr<ScriptedService> m_service;
    std::unique_ptr<DemoService> m_demo;
    std::unique_ptr<AppWindow> m_window;
    std::unique_ptr<AppDelegate> m_delegate;
    RecordingShareKit *m_shareKit = nullptr;
    RecordingPaymentKit *m_paymentKit = nullptr;
};

// A fresh harness in h that talks to the demo service; false when the demo cannot listen.
bool startOnDemo(std::unique_ptr<AppHarness> &h);

// A fixed, ordinary "now" for tests: 2026-12-12 10:30:00 local time.
QDateTime testNow();

// The address of a service that is gone: a loopback port that refuses every
// connection for as long as the test program runs.
QString deadServiceUrl();

// Types into the text field of that name inside scope; false when it is missing
// or hidden (only what the student can see can be typed into).
bool typeIn(QWidget *scope, const QString &name, const QString &text);
// Clicks the button of that name inside scope; false when it is missing or hidden.
bool clickIn(QWidget *scope, const QString &name);
// The secret store's answer for a key, read at once (tests use the memory store).
std::optional<QString> secret(const QString &key);
