/*
 * Keeps a stack of screens as guarded pointers, sizes every screen to the controller, and shows
 * the top one. pushScreen and the pops change the stack and emit stackChanged first. Next, when
 * the controller itself has appeared, they send Will and Did appearance notices, optionally
 * sliding the screens through ClickGate::transition in between. Both pops go through
 * removeScreens, which hides and deletes the removed screens; the screen that was on top is
 * deleted only after its transition ends. Deferred steps check QPointer guards, so a screen
 * deleted mid-animation is skipped.
 */
#include "platform/NavigationController.h"

#include "platform/ClickGate.h"

#include <QResizeEvent>

NavigationController::NavigationController(Screen *root, QWidget *parent) : Screen(parent)
{
    if (root) {
        root->setParent(this);
        root->setParentScreen(this);
        root->setGeometry(rect());
        m_stack.append(root);
    }
}

// m_stack holds QPointers, so a screen deleted elsewhere turns null and is skipped here and in
// topScreen.
QList<Screen *> NavigationController::screens() const
{
    QList<Screen *> list;
    for (const auto &s : m_stack) {
        if (s)
            list.append(s);
    }
    return list;
}

Screen *NavigationController::topScreen() const
{
    for (auto it = m_stack.crbegin(); it != m_stack.crend(); ++it) {
        if (*it)
            return *it;
    }
    return nullptr;
}

bool NavigationController::wantsBottomBarHidden() const
{
    const auto list = screens();
    // Starts at 1, so the root screen's wish is ignored; any pushed screen that asks hides the
    // bar.
    for (int i = 1; i < list.size(); ++i) {
        if (list[i]->hidesBottomBarWhenPushed())
            return true;
    }
    return false;
}

QList<Screen *> NavigationController::visibleChildScreens() const
{
    if (Screen *top = topScreen()) {
        top->loadViewIfNeeded();
        return {top};
    }
    return {};
}

void NavigationController::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    // Every screen follows the resize, not only the top one, so a screen revealed by a pop already
    // fits.
    for (Screen *s : screens())
        s->setGeometry(rect());
}

void NavigationController::pushScreen(Screen *screen, bool animated)
{
    // Null screens and screens already in the stack are ignored.
    if (!screen || m_stack.contains(screen))
        return;
    Screen *old = topScreen();
    screen->setParent(this);
    screen->setParentScreen(this);
    screen->setGeometry(rect());
    screen->loadViewIfNeeded();
    m_stack.append(screen);
    screen->show();
    screen->raise();
    emit stackChanged();

    // Appearance notices go out only when the controller itself has appeared; otherwise the stack
    // changes silently.
    const bool live = isAppeared();
    if (live) {
        if (old)
            old->notifyAppearance(Appearance::WillDisappear);
        screen->notifyAppearance(Appearance::WillAppear);
    }
    QPointer<Screen> oldGuard(old);
    QPointer<Screen> newGuard(screen);
    QPointer<NavigationController> self(this);
    auto finish = [self, oldGuard, newGuard, live]() {
        if (!self)
            return;
        // The old screen is hidden unless it is on top again, as when the pushed screen was
        // removed during the slide.
        if (oldGuard && oldGuard != self->topScreen())
            oldGuard->hide();
        if (live) {
            if (oldGuard)
                oldGuard->notifyAppearance(Appearance::DidDisappear);
            if (newGuard)
                newGuard->notifyAppearance(Appearance::DidAppear);
        }
    };
    if (!animated) {
        finish();
        return;
    }
    // The new screen slides in from the right while the old one drifts 30% of the width left. For
    // example, with w = 375 and t = 0.5, the new screen is at x = 188 and the old at -56; at t = 1
    // they are at 0 and -113.
    const int w = width();
    ClickGate::transition(
        screen, transitionMs,
        [self, oldGuard, newGuard, w](qreal t) {
            if (!self)
                return;
            if (newGuard)
                newGuard->move(qRound(w * (1.0 - t)), 0);
            if (oldGuard && oldGuard != self->topScreen())
                oldGuard->move(-qRound(w * 0.3 * t), 0);
        },
        [self, oldGuard, finish]() {
            // Reset to x = 0 so the covered screen is in place when a later pop reveals it.
            if (oldGuard)
                oldGuard->move(0, 0);
            finish();
        });
}

Screen *NavigationController::popScreen(bool animated)
{
    const auto list = screens();
    // The root is never popped: with fewer than two live screens nothing happens and nullptr is
    // returned.
    if (list.size() < 2)
        return nullptr;
    Screen *top = list.last();
    removeScreens({top}, list[list.size() - 2], animated);
    return top;
}

void NavigationController::popToRootScreen(bool animated)
{
    const auto list = screens();
    if (list.size() < 2)
        return;
    // Every screen above the root is removed at once; only the old top slides out.
    removeScreens(list.mid(1), list.first(), animated);
}

void NavigationController::removeScreens(QList<Screen *> removed, Screen *newTop, bool animated)
{
    // The last entry of removed is the current top. Both callers pass at least one screen.
    Screen *oldTop = removed.last();
    for (Screen *s : removed)
        m_stack.removeAll(s);
    newTop->setGeometry(rect());
    newTop->show();
    // Placed under the departing screen so that the slide uncovers it.
    newTop->stackUnder(oldTop);
    emit stackChanged();

    const bool live = isAppeared();
    if (live) {
        oldTop->notifyAppearance(Appearance::WillDisappear);
        newTop->notifyAppearance(Appearance::WillAppear);
    }
    // Screens between the new and old top vanish at once; only the old top waits for the
    // transition before it is deleted.
    for (Screen *s : removed) {
        if (s != oldTop) {
            s->hide();
            s->deleteLater();
        }
    }
    QPointer<Screen> oldGuard(oldTop);
    QPointer<Screen> newGuard(newTop);
    auto finish = [oldGuard, newGuard, live]() {
        if (live) {
            if (oldGuard)
                oldGuard->notifyAppearance(Appearance::DidDisappear);
            if (newGuard)
                newGuard->notifyAppearance(Appearance::DidAppear);
        }
        if (oldGuard) {
            oldGuard->hide();
            oldGuard->deleteLater();
        }
    };
    if (!animated) {
        finish();
        return;
    }
    const int w = width();
    // The push in reverse. For example, with w = 375 and t = 0.5, the old top sits at x = 188 and
    // the new top at -56, moving to 0 by t = 1.
    ClickGate::transition(
        oldTop, transitionMs,
        [oldGuard, newGuard, w](qreal t) {
            if (oldGuard)
                oldGuard->move(qRound(w * t), 0);
            if (newGuard)
                newGuard->move(-qRound(w * 0.3 * (1.0 - t)), 0);
        },
        [newGuard, finish]() {
            if (newGuard)
                newGuard->move(0, 0);
            finish();
        });
}
