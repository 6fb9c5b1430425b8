/*
 * Builds the single window with three stacked layers and keeps it on screen. fitToScreen sets the
 * height for the available area and turns on frame watching. While watching, each Move or Show
 * runs keepFrameInside, which places the framed window through placeInside. Watching stops once
 * the window system reports a frame. Screens go into the content layer, and the alert layer shows
 * and hides itself through this window's event filter.
 */
#include "platform/AppWindow.h"

#include "platform/ClickGate.h"
#include "platform/Geometry.h"
#include "platform/TextFit.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QChildEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {
// The most recently constructed window; cleared only when that window is destroyed.
AppWindow *g_keyWindow = nullptr;
}

AppWindow::AppWindow(QWidget *parent) : QWidget(parent)
{
    g_keyWindow = this;
    TextFit::install();
    ClickGate::install();
    setWindowTitle(QStringLiteral("Plok"));
    setFixedSize(Geometry::designWidth, Geometry::designHeight);
    setAutoFillBackground(true);

    // Created in this order, the layers stack content lowest and alerts highest.
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("contentLayer"));
    m_overlays = new QWidget(this);
    m_overlays->setObjectName(QStringLiteral("overlayLayer"));
    m_overlays->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_alerts = new QWidget(this);
    m_alerts->setObjectName(QStringLiteral("alertLayer"));
    m_alerts->hide();
    m_alerts->installEventFilter(this);
    for (QWidget *layer : {m_content, m_overlays, m_alerts})
        layer->setGeometry(rect());
}

int AppWindow::fittedHeight(int availableHeight, int frameHeight)
{
    // For a design height of 736: 700 available less a 40 frame gives 660, 1000 gives 736, 500
    // gives 540.
    return std::clamp(availableHeight - frameHeight, minimumHeight, Geometry::designHeight);
}

AppWindow::Placement AppWindow::placeInside(const QRect &area, const QRect &frame, const QMargins &margins,
                                            int height)
{
    Placement place{height, frame.topLeft()};
    const int frameExtra = margins.top() + margins.bottom();
    // The window only shrinks, and only when its framed height overflows the area. Example: a
    // 700-high area at y 0, and a frame at y 50 around a 736 window with 40 of margins. This gives
    // height min(736, 660) = 660 and frame y max(0, min(50, 0)) = 0.
    if (height + frameExtra > area.height())
        place.height = qMin(height, fittedHeight(area.height(), frameExtra));
    const int frameHeight = place.height + frameExtra;
    // Left and top win where the frame is larger than the area.
    place.framePos.setX(qMax(area.left(), qMin(frame.x(), area.x() + area.width() - frame.width())));
    place.framePos.setY(qMax(area.top(), qMin(frame.y(), area.y() + area.height() - frameHeight)));
    return place;
}

void AppWindow::fitToScreen()
{
    QScreen *shownOn = screen();
    if (!shownOn)
        return;
    // The native window exists from here on, so that a platform that knows its
    // frame before showing it can tell.
    winId();
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    int frameHeight = margins.top() + margins.bottom();
    // X11 window managers add their frame once the window is mapped.
    if (frameHeight == 0 && QGuiApplication::platformName() == QLatin1String("xcb"))
        frameHeight = frameAllowance;
    setFixedSize(Geometry::designWidth, fittedHeight(shownOn->availableGeometry().height(), frameHeight));
    m_watchFrame = true;
}

void AppWindow::keepFrameInside()
{
    QWindow *handle = windowHandle();
    QScreen *shownOn = screen();
    if (!handle || !shownOn || !isVisible())
        return;
    const QMargins margins = handle->frameMargins();
    // Once the window system has framed and placed the window, where it goes is the
    // student's business.
    if (!margins.isNull())
        m_watchFrame = false;
    const QRect frame = frameGeometry();
    const Placement place = placeInside(shownOn->availableGeometry(), frame, margins, height());
    // heightFitted fires only on a real change; the move raises another Move, which finds the
    // frame already in place.
    if (place.height != height()) {
        setFixedHeight(place.height);
        emit heightFitted(place.height);
    }
    if (place.framePos != frame.topLeft())
        move(place.framePos);
}

bool AppWindow::event(QEvent *event)
{
    // The base handler runs first, so keepFrameInside sees the geometry the event brought.
    const bool result = QWidget::event(event);
    if (m_watchFrame && (event->type() == QEvent::Move || event->type() == QEvent::Show))
        keepFrameInside();
    return result;
}

AppWindow::~AppWindow()
{
    if (g_keyWindow == this)
        g_keyWindow = nullptr;
}

AppWindow *AppWindow::keyWindow()
{
    return g_keyWindow;
}

void AppWindow::setRootScreen(Screen *screen)
{
    // Everything shown before goes: the old root, whatever is presented on it.
    const auto children = m_content->findChildren<Screen *>(QString(), Qt::FindDirectChildrenOnly);
    Screen *old = m_root;
    if (old && old != screen) {
        old->notifyAppearance(Screen::Appearance::WillDisappear);
        old->notifyAppearance(Screen::Appearance::DidDisappear);
    }
    for (Screen *child : children) {
        if (child == screen)
            continue;
        child->hide();
        child->deleteLater();
    }
    m_root = screen;
    // A null screen leaves the content layer empty. A screen set again as root gets both appear
    // notifications anew.
    if (!screen)
        return;
    screen->setParent(m_content);
    screen->setParentScreen(nullptr);
    screen->setGeometry(m_content->rect());
    screen->loadViewIfNeeded();
    screen->show();
    screen->raise();
    screen->notifyAppearance(Screen::Appearance::WillAppear);
    screen->notifyAppearance(Screen::Appearance::DidAppear);
}

Screen *AppWindow::topScreen() const
{
    Screen *top = m_root;
    while (top && top->presentedScreen())
        top = top->presentedScreen();
    return top;
}

void AppWindow::installPresented(Screen *screen)
{
    screen->setParent(m_content);
    screen->setGeometry(m_content->rect());
    screen->show();
    screen->raise();
}

void AppWindow::setBackgroundColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

void AppWindow::bringForward()
{
    // Clearing only the minimised bit keeps other states such as maximised.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void AppWindow::endEditing()
{
    if (QWidget *focus = QApplication::focusWidget()) {
        // Focus in another window is left alone.
        if (focus->window() == this)
            focus->clearFocus();
    }
}

void AppWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QWidget *layer : {m_content, m_overlays, m_alerts})
        layer->setGeometry(rect());
    // Only the root is resized here, not presented screens.
    if (m_root)
        m_root->setGeometry(m_content->rect());
}

bool AppWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The alert layer shows itself while it holds an alert.
    if (watched == m_alerts && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)) {
        // A removed child is already gone from the list, so the layer hides with its last child.
        // Any ChildAdded shows it, and raising keeps it above the other layers.
        const bool any = !m_alerts->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).isEmpty()
            || event->type() == QEvent::ChildAdded;
        m_alerts->setVisible(any);
        if (any)
            m_alerts->raise();
    }
    return QWidget::eventFilter(watched, event);
}
