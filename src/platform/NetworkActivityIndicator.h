#pragma once

#include <QObject>

// The network activity indicator of the status bar: on while a screen says it is
// loading something. The window has no status bar of its own; the state is kept
// here and announced for whatever shows it.
class NetworkActivityIndicator final : public QObject
{
    Q_OBJECT

public:
    static NetworkActivityIndicator &instance();

    static void setVisible(bool visible);
    static bool isVisible();

signals:
    void visibleChanged(bool visible);

private:
    NetworkActivityIndicator() = default;
    bool m_visible = false;
};
