#pragma once
// Mouse input as the window system delivers it: through a window, stamped with
// times the test chooses. Two clicks closer than the double-click interval become
// Qt's double click (a press and its release, then a double-click event in place
// of the second press, and its release), as a student's double click does.

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>

class SystemMouse
{
public:
    // A desktop's double-click interval (Windows' 500 ms; Qt's own default here is
    // 400) for as long as the mouse lives.
    static constexpr int doubleClickInterval = 500;
    static constexpr int releaseMs = 60;

    // Clicks on the window; they start after every QTest event so far.
    explicit SystemMouse(QWidget *window)
        : m_window(window), m_time(QTest::lastMouseTimestamp + 1000),
          m_interval(QGuiApplication::styleHints()->mouseDoubleClickInterval())
    {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClickInterval);
    }
    // QTest's later events come after these, a double-click interval apart.
    ~SystemMouse()
    {
        QTest::lastMouseTimestamp = m_time + 1000;
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(m_interval);
    }
    SystemMouse(const SystemMouse &) = delete;
    SystemMouse &operator=(const SystemMouse &) = delete;

    // A click at pos (in the window) afterMs after the previous click's press, taken
    // by the top-level widget `on` lying there (the window itself unless named).
    void click(const QPoint &pos, int afterMs, QWidget *on = nullptr)
    {
        QWidget *target = on ? on : m_window;
        const QPoint global = m_window->mapToGlobal(pos);
        m_time += afterMs;
        send(target, global, Qt::LeftButton, QEvent::MouseButtonPress, m_time);
        send(target, global, Qt::NoButton, QEvent::MouseButtonRelease, m_time + releaseMs);
    }

private:
    static void send(QWidget *target, const QPoint &global, Qt::MouseButtons state, QEvent::Type type, int time)
    {
        QWindow *window = target->windowHandle();
        qt_handleMouseEvent(window, window->mapFromGlobal(global), global, state, Qt::LeftButton, type,
                            Qt::NoModifier, time);
        QCoreApplication::processEvents();
    }

    QWidget *m_window;
    int m_time;
    int m_interval;
};
