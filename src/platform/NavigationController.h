#pragma once

#include "platform/Screen.h"

// A stack of screens; the top one is shown. The stack changes at once; pushes and
// pops then slide over 0.3 s when animated, a transition in which clicks go
// nowhere (ClickGate). Popped screens are deleted.
// There is no system navigation bar: every screen draws its own top bar.
class NavigationController final : public Screen
{
    Q_OBJECT

public:
    explicit NavigationController(Screen *root, QWidget *parent = nullptr);

    void pushScreen(Screen *screen, bool animated);
    // Pops the top screen (never the root); returns it (it is deleted later).
    Screen *popScreen(bool animated);
    void popToRootScreen(bool animated);

    Screen *topScreen() const;
    QList<Screen *> screens() const;

    // Whether a screen in the stack asks for the tab bar to be hidden.
    bool wantsBottomBarHidden() const;

    void setNavigationBarHidden(bool hidden) { m_barHidden = hidden; }
    bool isNavigationBarHidden() const { return m_barHidden; }

    static constexpr qint64 transitionMs = 300;

signals:
    void stackChanged();

protected:
    QList<Screen *> visibleChildScreens() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void removeScreens(QList<Screen *> removed, Screen *newTop, bool animated);

    QList<QPointer<Screen>> m_stack;
    bool m_barHidden = true;
};
