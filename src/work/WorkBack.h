#pragma once

#include <QtGlobal>

class Screen;

// Going back from the screens of the Work tab: the back button and the delayed
// return after a confirmed action.
namespace WorkBack {

// Hides the topmost display and pops the screen, animated, when it is the top of
// its navigation stack; a screen that is no longer on top (or on no stack) stays,
// so nothing else is popped in its place.
void returnBtn(Screen *screen);
// The same without touching the displays.
void pop(Screen *screen);
// returnBtn() after ms milliseconds, if the screen still exists then; the send on
// its way now (SendGuard) lasts until then.
void returnLater(Screen *screen, qint64 ms);

// The pause between a success display and going back.
constexpr qint64 delayMs = 1600;

}  // namespace WorkBack
