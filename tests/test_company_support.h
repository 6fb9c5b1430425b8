#pragma once
// Starting the app and opening the company's screens in the company tests.

#include "support/TestSupport.h"

#include "util/UIKongJian.h"

#include <memory>

// A fresh navigation stack as the window's root with a new T pushed on it, given
// its values by `setup` before it loads.
template <typename T, typename Setup>
T *pushSetUp(AppHarness &h, Setup setup)
{
    auto *nav = new NavigationController(new Screen);
    h.window()->setRootScreen(nav);
    auto *screen = new T;
    setup(screen);
    nav->pushScreen(screen, false);
    return screen;
}

// The app for one test, with the student "10001" logged in.
inline std::unique_ptr<AppHarness> loggedInHarness()
{
    auto h = std::make_unique<AppHarness>();
    UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
    return h;
}
