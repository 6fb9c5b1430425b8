#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// The first frame of a window: calls `painted` once, right after the first frame
// has been painted, at the end of the window system's expose or update request
// during which the window's widgets painted and the backing store was flushed
// (that request is handed to the window from here, so application event filters
// installed before this one do not see it; a frame painted outside such a request
// counts on the next turn of the event loop). Then the work put off with
// afterwards() runs, each task on a later turn of the event loop.
//
// Start-up keeps one for the app's window, so that what the first screen does not
// show waits until that screen is on the display.
class FirstFrame final : public QObject
{
public:
    explicit FirstFrame(QWidget *window, std::function<void()> painted = {});
    ~FirstFrame() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Whether a first frame is awaited.
    static bool isPending();
    // Runs task after the awaited first frame (dropped when context goes first);
    // at once when none is awaited.
    static void afterwards(QObject *context, std::function<void()> task);

    // The start-up benchmark starts a program with PLOK_EXEC_MONOTONIC_NS, the
    // CLOCK_MONOTONIC nanoseconds taken right before exec. When it is set,
    // reportStartup() prints, on standard output,
    //   first-frame-ms <milliseconds from exec to now>
    //   peak-kb <the process's peak resident memory so far>
    static bool startupReportRequested();
    static void reportStartup();

private:
    void stopWatching();
    void framePainted();

    QPointer<QWidget> m_window;
    std::function<void()> m_painted;
    int m_paints = 0;
    bool m_watching = true;
    bool m_delivering = false;
    bool m_repaintSeen = false;
};
