/*
 * Back navigation for the Work tab screens: returnBtn hides the HUD and pops, pop removes only the
 * given screen when it is on top, and returnLater defers returnBtn on a timer.
 */
#include "work/WorkBack.h"

#include "net/SendGuard.h"
#include "platform/NavigationController.h"
#include "platform/Scheduler.h"
#include "util/HudNotice.h"

#include <QPointer>

namespace WorkBack {

void returnBtn(Screen *screen)
{
    HudNotice::hideHUD();
    pop(screen);
}

void pop(Screen *screen)
{
    if (!screen)
        return;
    NavigationController *nav = screen->navigationController();
    if (nav && nav->topScreen() == screen && nav->screens().size() > 1)
        nav->popScreen(true);
}

void returnLater(Screen *screen, qint64 ms)
{
    QPointer<Screen> guard(screen);
    // A send that ends with this return lasts until it.
    Scheduler::after(screen, ms, [guard, sending = SendGuard::current()]() {
        // The guard becomes null if the screen is deleted during the wait, and then nothing
        // happens.
        if (guard)
            returnBtn(guard);
    });
}

}  // namespace WorkBack
