/*
 * Base for app screens: a widget that builds its view lazily and passes appearance phases on to
 * its child screens. It finds its navigation and tab containers through parent-screen links and
 * presents at most one screen over the key window. presentScreen climbs to the root container,
 * installs the screen and runs a slide or fade through ClickGate, sending will- and did- appear
 * and disappear in order. dismissScreen finds the presentation link, and removePresentedChain
 * takes down that screen and everything above it. m_presented and m_presenting link the two
 * screens both ways and are cut on dismissal.
 */
#include "platform/Screen.h"

#include "platform/AppWindow.h"
#include "platform/ClickGate.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"

#include <QGraphicsOpacityEffect>

Screen::Screen(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, true);
}

Screen::~Screen()
{
    // A presented screen still up when its presenter goes is deleted later with it.
    if (m_presented)
        m_presented->deleteLater();
}

void Screen::loadViewIfNeeded()
{
    if (m_viewLoaded)
        return;
    // Set before viewDidLoad, so a nested call from inside it does not load a second time.
    m_viewLoaded = true;
    viewDidLoad();
    // Views built while the screen was already on view start hidden in Qt; like
    // any view built before, they show unless hidden on purpose.
    for (QObject *child : children()) {
        auto *w = qobject_cast<QWidget *>(child);
        // Windows, and children shown or hidden explicitly, keep their own state.
        if (w && !w->isWindow() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            w->show();
    }
}

NavigationController *Screen::navigationController() const
{
    for (Screen *s = m_parentScreen; s; s = s->parentScreen()) {
        if (auto *nav = qobject_cast<NavigationController *>(s))
            return nav;
    }
    return nullptr;
}

bool Screen::pushOnward(Screen *next)
{
    if (NavigationController *nav = navigationController()) {
        nav->pushScreen(next, true);
        return true;
    }
    // Without a navigation stack the next screen is deleted, so after false the caller must not
    // use it.
    delete next;
    return false;
}

TabBarController *Screen::tabBarController() const
{
    for (Screen *s = m_parentScreen; s; s = s->parentScreen()) {
        if (auto *tabs = qobject_cast<TabBarController *>(s))
            return tabs;
    }
    return nullptr;
}

void Screen::addChildScreen(Screen *child)
{
    if (!child)
        return;
    child->setParent(this);
    child->setParentScreen(this);
    m_children.append(child);
    // Children fill this screen. If this screen is already on view, a child gets both appear
    // phases at once.
    child->setGeometry(rect());
    child->loadViewIfNeeded();
    child->show();
    child->raise();
    if (m_appeared) {
        child->notifyAppearance(Appearance::WillAppear);
        child->notifyAppearance(Appearance::DidAppear);
    }
}

QList<Screen *> Screen::childScreens() const
{
    QList<Screen *> list;
    for (const auto &c : m_children) {
        // Null entries are skipped.
        if (c)
            list.append(c);
    }
    return list;
}

QList<Screen *> Screen::visibleChildScreens() const
{
    return childScreens();
}

void Screen::setBackgroundColor(const QColor &color)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

void Screen::notifyAppearance(Appearance phase)
{
    switch (phase) {
    case Appearance::WillAppear:
        // m_appeared makes the phases idempotent: WillAppear twice runs once, and a Did phase runs
        // only after its matching Will.
        if (m_appeared)
            return;
        m_appeared = true;
        viewWillAppear();
        break;
    case Appearance::DidAppear:
        if (!m_appeared)
            return;
        viewDidAppear();
        break;
    case Appearance::WillDisappear:
        if (!m_appeared)
            return;
        m_appeared = false;
        viewWillDisappear();
        break;
    case Appearance::DidDisappear:
        if (m_appeared)
            return;
        viewDidDisappear();
        break;
    }
    // Children get the phase after the parent, and only when the parent's own handler ran.
    for (Screen *child : visibleChildScreens())
        child->notifyAppearance(phase);
}

void Screen::presentScreen(Screen *screen, bool animated, std::function<void()> completion)
{
    AppWindow *window = AppWindow::keyWindow();
    if (!screen || !window)
        return;
    // A screen inside a container presents from the container that fills the window.
    Screen *host = this;
    // Presentation is always done by the root of the parent-screen chain.
    while (host->parentScreen())
        host = host->parentScreen();
    if (host != this) {
        host->presentScreen(screen, animated, std::move(completion));
        return;
    }
    // Only one screen may be presented at a time, and an extra one is deleted.
    if (m_presented) {
        qWarning("Screen: already presenting a screen; presentation ignored");
        screen->deleteLater();
        return;
    }
    m_presented = screen;
    screen->m_presenting = this;
    window->installPresented(screen);
    screen->loadViewIfNeeded();

    // Only full-screen presentations make the presenter disappear; other styles leave it appeared.
    const bool covers = screen->presentationStyle() == PresentationStyle::FullScreen;
    Screen *below = this;
    if (covers)
        below->notifyAppearance(Appearance::WillDisappear);
    screen->notifyAppearance(Appearance::WillAppear);

    QPointer<Screen> guard(screen);
    QPointer<Screen> belowGuard(below);
    // finish sends DidAppear, then the presenter's DidDisappear, each guarded against deletion
    // during the transition.
    auto finish = [guard, belowGuard, covers, completion]() {
        if (guard)
            guard->notifyAppearance(Appearance::DidAppear);
        if (covers && belowGuard)
            belowGuard->notifyAppearance(Appearance::DidDisappear);
        if (completion)
            completion();
    };

    const QRect full = window->contentLayer()->rect();
    if (!animated) {
        screen->setGeometry(full);
        finish();
        return;
    }
    if (screen->transitionStyle() == TransitionStyle::CrossDissolve) {
        screen->setGeometry(full);
        auto *effect = new QGraphicsOpacityEffect(screen);
        effect->setOpacity(0.0);
        screen->setGraphicsEffect(effect);
        // A dismissal before the end puts its own fade in place of this one (which
        // goes with it) and keeps it.
        QPointer<QGraphicsOpacityEffect> fade(effect);
        ClickGate::transition(
            screen, presentationMs,
            [fade](qreal t) {
                if (fade)
                    fade->setOpacity(t);
            },
            [guard, fade, finish]() {
                if (guard && fade)
                    guard->setGraphicsEffect(nullptr);
                finish();
            });
    } else {
        ClickGate::transition(
            screen, presentationMs,
            [guard, full](qreal t) {
                if (guard)
                    guard->setGeometry(full.translated(0, qRound(full.height() * (1.0 - t))));
            },
            finish);
    }
}

void Screen::dismissScreen(bool animated, std::function<void()> completion)
{
    // A presenter dismisses what it presented, and a presented screen dismisses itself. Otherwise
    // the nearest ancestor taking part in a presentation dismisses.
    if (m_presented) {
        m_presented->removePresentedChain(animated, std::move(completion));
        return;
    }
    if (m_presenting) {
        removePresentedChain(animated, std::move(completion));
        return;
    }
    // A screen inside a presented container (a navigation stack, say) dismisses it.
    for (Screen *s = m_parentScreen; s; s = s->parentScreen()) {
        if (s->presentingScreen() || s->presentedScreen()) {
            s->dismissScreen(animated, std::move(completion));
            return;
        }
    }
    // With nothing to dismiss, the completion still runs at once.
    if (completion)
        completion();
}

// Removes this presented screen and everything presented above it.
void Screen::removePresentedChain(bool animated, std::function<void()> completion)
{
    QList<QPointer<Screen>> chain;
    // chain holds this screen, followed by every screen presented on top of it.
    for (Screen *s = this; s; s = s->presentedScreen())
        chain.append(s);

    Screen *presenting = m_presenting;
    // Links are cut first, so the presenter can present again from inside the callbacks.
    if (presenting)
        presenting->m_presented = nullptr;
    m_presenting = nullptr;

    const bool covered = presentationStyle() == PresentationStyle::FullScreen;
    QPointer<Screen> belowGuard(presenting);

    // WillDisappear goes from the topmost screen down to this one; after that, a covered presenter
    // gets WillAppear.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (*it)
            (*it)->notifyAppearance(Appearance::WillDisappear);
    }
    if (covered && belowGuard)
        belowGuard->notifyAppearance(Appearance::WillAppear);

    auto finish = [chain, belowGuard, covered, completion]() {
        // Each screen gets DidDisappear, then is hidden and deleted later.
        for (const auto &s : chain) {
            if (s) {
                s->notifyAppearance(Appearance::DidDisappear);
                s->hide();
                s->deleteLater();
            }
        }
        if (covered && belowGuard)
            belowGuard->notifyAppearance(Appearance::DidAppear);
        if (completion)
            completion();
    };

    // Everything above this screen goes at once; this one may animate away.
    for (int i = 1; i < chain.size(); ++i) {
        if (chain[i])
            chain[i]->hide();
    }
    if (!animated) {
        finish();
        return;
    }
    QPointer<Screen> guard(this);
    const QRect start = geometry();
    if (transitionStyle() == TransitionStyle::CrossDissolve) {
        auto *effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
        ClickGate::transition(this, presentationMs, [effect](qreal t) { effect->setOpacity(1.0 - t); }, finish);
    } else {
        ClickGate::transition(
            this, presentationMs,
            [guard, start](qreal t) {
                if (guard)
                    guard->setGeometry(start.translated(0, qRound(start.height() * t)));
            },
            finish);
    }
}
