/*
 * Opens and closes profile screens whether or not they sit in a navigation stack. open does
 * nothing when either screen is null. close does nothing for a null screen or a screen without a
 * stack.
 */
#include "profile/ProfileNavigation.h"

#include "platform/NavigationController.h"

namespace ProfileNavigation {

void open(Screen *from, Screen *screen)
{
    if (!from || !screen)
        return;
    if (NavigationController *nav = from->navigationController()) {
        nav->pushScreen(screen, true);
        return;
    }
    auto *nav = new NavigationController(screen);
    from->presentScreen(nav, true);
}

void close(Screen *screen)
{
    NavigationController *nav = screen ? screen->navigationController() : nullptr;
    if (!nav)
        return;
    // With more than one screen on the stack, the top one is popped. A lone root is dismissed only
    // when its stack was presented; otherwise nothing happens.
    if (nav->screens().size() > 1) {
        nav->popScreen(true);
        return;
    }
    if (nav->presentingScreen())
        nav->dismissScreen(true);
}

}  // namespace ProfileNavigation
