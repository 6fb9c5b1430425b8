#pragma once

class Screen;

// Opening and leaving the screens the resume editor leads to. The editor shown
// after registration is presented on its own, outside any navigation stack: the
// screens it opens then come in a navigation stack of their own, presented over it.
namespace ProfileNavigation {

// Pushes the screen (animated) on the navigation stack of `from`; without one,
// presents a new stack with the screen as its root.
void open(Screen *from, Screen *screen);
// Pops the screen (animated); when it is the root of a presented stack, dismisses
// that stack instead.
void close(Screen *screen);

}  // namespace ProfileNavigation
