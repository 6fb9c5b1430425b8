#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/Screen.h"

// The application's one portrait window (414 x 736 points), the key window.
// Layers, bottom to top: content (the root screen and the presented screens),
// overlays (notices; never take input), alerts. Making the window installs the
// application's ClickGate.
//
// On a screen whose available area is shorter than the window with its frame, the
// window is as tall as that area allows (fitToScreen): screens lay themselves out
// against the window's height, as the phone's screens did against the screen's.
class AppWindow final : public QWidget
{
    Q_OBJECT

public:
    // The shortest window the screens are laid out for. Where the available area
    // is shorter still, the window keeps this height and its frame's top lies at
    // the area's top (its lowest part falls below the screen's edge).
    static constexpr int minimumHeight = 540;
    // Room kept for a window frame that the window system adds only once the window
    // is shown (a title bar on X11): larger than the common title bars.
    static constexpr int frameAllowance = 40;

    // Where the window goes on an available area, given its frame margins.
    struct Placement
    {
        int height = 0;  // the window's own height (without its frame)
        QPoint framePos; // the top left of its frame
    };
    // The window's height for an available area with a frame of frameHeight around
    // it: the design height where that fits, else what the area leaves, never less
    // than minimumHeight.
    static int fittedHeight(int availableHeight, int frameHeight);
    // The place for a window of that height whose frame now lies at frame: the frame
    // kept inside the area (moved, and the window shortened where it is too tall).
    static Placement placeInside(const QRect &area, const QRect &frame, const QMargins &margins, int height);

    explicit AppWindow(QWidget *parent = nullptr);
    ~AppWindow() override;

    // Fits the window to the available area of the screen it opens on, less the
    // window frame (the frame the platform reports, else frameAllowance). Call before
    // the first screen is built. Until the window system has reported the frame of
    // the shown window, the window keeps its frame inside the area: it moves there,
    // and where the frame turned out taller than allowed for, it shortens and
    // heightFitted() asks for the screens to be laid out again.
    void fitToScreen();

    // The key window, or nullptr when none exists.
    static AppWindow *keyWindow();

    // Makes the screen the root; the previous root and every presented screen are
    // released (deleted once control returns to the event loop).
    void setRootScreen(Screen *screen);
    Screen *rootScreen() const { return m_root; }
    // The screen on top: the last presented one, or the root.
    Screen *topScreen() const;

    QWidget *contentLayer() const { return m_content; }
    QWidget *overlayLayer() const { return m_overlays; }
    QWidget *alertLayer() const { return m_alerts; }

    void setBackgroundColor(const QColor &color);
    // Shows the window over the others: restored where it was minimised, raised and
    // activated (a later start of the app, a link opened from outside).
    void bringForward();
    // The current first responder resigns: the focused text field loses focus.
    void endEditing();

    // For Screen::presentScreen: puts a presented screen on top of the content layer.
    void installPresented(Screen *screen);

signals:
    // The window was shortened after the screens were built for its old height.
    void heightFitted(int height);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepFrameInside();

    bool m_watchFrame = false;
    QWidget *m_content = nullptr;
    QWidget *m_overlays = nullptr;
    QWidget *m_alerts = nullptr;
    QPointer<Screen> m_root;
};
