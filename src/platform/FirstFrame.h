#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// Calls a task once, right after a window's first frame has been painted: at the
// end of the window system's expose or update request during which the window's
// widgets painted and the backing store was flushed. Watches nothing afterwards.
// The task runs inside that request's handling; work that may take a while should
// post itself on (a zero-delay timer) from there.
class FirstFrame final : public QObject
{
public:
    FirstFrame(QWidget *window, std::function<void()> painted);
    ~FirstFrame() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The start-up benchmark starts a program with PLOK_EXEC_MONOTONIC_NS, the
    // CLOCK_MONOTONIC nanoseconds taken right before exec. When it is set,
    // reportStartup() prints, on standard output,
    //   first-frame-ms <milliseconds from exec to now>
    //   peak-kb <the process's peak resident memory so far>
    static bool startupReportRequested();
    static void reportStartup();

private:
    void finish();

    QPointer<QWidget> m_window;
    std::function<void()> m_painted;
    int m_paints = 0;
    bool m_watching = true;
};
