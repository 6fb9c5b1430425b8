#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/Screen.h"

// The application's one portrait window (414 x 736 points), the key window.
// Layers, bottom to top: content (the root screen and the presented screens),
// overlays (notices; never take input), alerts.
class AppWindow final : public QWidget
{
    Q_OBJECT

public:
    explicit AppWindow(QWidget *parent = nullptr);
    ~AppWindow() override;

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
    // The current first responder resigns: the focused text field loses focus.
    void endEditing();

    // For Screen::presentScreen: puts a presented screen on top of the content layer.
    void installPresented(Screen *screen);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_content = nullptr;
    QWidget *m_overlays = nullptr;
    QWidget *m_alerts = nullptr;
    QPointer<Screen> m_root;
};
