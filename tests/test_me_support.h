#pragma once
// Helpers shared by the tests of the Me tab and the screens it leads to (settings,
// wallet): a fixture that opens one screen at a time for a logged-in student, the
// displays now shown, and waiting for answers.

#include "support/TestSupport.h"

#include "platform/ProgressHud.h"
#include "util/UIKongJian.h"


// Waits until the service has received `count` requests of the operation and every
// answer to them has been handled; false when either did not happen.
inline bool answered(AppHarness &h, const QString &operation, int count = 1)
{
    return h.waitForRequests(operation, count) && h.waitForAnswers(operation);
}

// The base of a test class that opens screens for one logged-in student. The class
// still makes and drops the harness `h` in its own init() and cleanup() slots.
class PushedScreenTest : public QObject
{
protected:
    explicit PushedScreenTest(const QString &student) : student(student) {}

    std::unique_ptr<AppHarness> h;
    QPointer<NavigationController> nav;

    // Stores the student's id where the screens look for the logged-in student.
    void login() const { UIKongJian::saveDataForUesrdefaults(student, "NSUSERID"); }

    // A screen pushed without animation over a plain root, as the Me tab pushes its own.
    template <typename T>
    T *open()
    {
        login();
        nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        auto *s = new T;
        nav->pushScreen(s, false);
        h->advance(0);
        return s;
    }

    // Lets queued events run for a moment, to see that nothing more happens.
    static void settle() { AppHarness::waitFor([]() { return false; }, 80); }

private:
    const QString student;
};
