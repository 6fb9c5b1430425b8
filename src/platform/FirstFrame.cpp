/*
 * Watches every event in the application so that the first painted frame of one window can release
 * a callback and a queue of put-off tasks. The watcher awaited is kept in a file-level pointer,
 * and tasks from afterwards() collect in a file-level list while it is set; when no watcher is set
 * they run at once. Expose and update requests for the window are delivered from inside the filter
 * so that the paints during them can be counted, and a paint outside such a request is checked on
 * the next loop turn. framePainted() then stops watching, calls the callback and posts each
 * remaining task.
 */
#include "platform/FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <utility>

namespace {
constexpr const char *execStampVariable = "PLOK_EXEC_MONOTONIC_NS";

// hasContext tells a task given no context (it runs on the application object) from one whose
// context was destroyed (the QPointer reads null and the task is dropped).
struct Deferred
{
    QPointer<QObject> context;
    bool hasContext;
    std::function<void()> task;
};

// The watcher awaited; constructing another FirstFrame points this at the newer one.
FirstFrame *g_pending = nullptr;
QList<Deferred> g_deferred;
}  // namespace

FirstFrame::FirstFrame(QWidget *window, std::function<void()> painted)
    : m_window(window), m_painted(std::move(painted))
{
    g_pending = this;
    // A filter on the application object sees events sent to every object, the window handle's
    // Expose and UpdateRequest included.
    QCoreApplication::instance()->installEventFilter(this);
}

FirstFrame::~FirstFrame()
{
    // A window gone before it painted takes what waited for it along.
    if (m_watching && g_pending == this)
        g_deferred.clear();
    stopWatching();
}

void FirstFrame::stopWatching()
{
    if (!m_watching)
        return;
    m_watching = false;
    if (g_pending == this)
        g_pending = nullptr;
    // instance() is null once the application object is gone, so the filter is only removed while
    // one exists.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool FirstFrame::isPending()
{
    return g_pending != nullptr;
}

void FirstFrame::afterwards(QObject *context, std::function<void()> task)
{
    if (!task)
        return;
    // With nothing awaited the task runs inside this call, not on a later loop turn.
    if (!g_pending) {
        task();
        return;
    }
    g_deferred.append({context, context != nullptr, std::move(task)});
}

bool FirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_watching || !m_window)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        // window() maps any child widget to its top level, so a paint of any widget in the window
        // counts.
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_window) {
            ++m_paints;
            // Painted outside a window system request (an immediate repaint): the
            // frame is done once that call has returned, if it went to the display.
            if (!m_delivering && !std::exchange(m_repaintSeen, true)) {
                // std::exchange lets only the first paint of a turn queue the check; later paints
                // skip it until the timer clears the flag.
                QTimer::singleShot(0, this, [this]() {
                    m_repaintSeen = false;
                    const QWindow *handle = m_window ? m_window->windowHandle() : nullptr;
                    if (handle && handle->isExposed())
                        framePainted();
                });
            }
        }
        return false;
    case QEvent::Expose:
    case QEvent::UpdateRequest: {
        // Requests for other windows, and any arriving while one is being delivered here, pass
        // through untouched.
        if (watched != m_window->windowHandle() || m_delivering)
            return false;
        // The window paints its widgets and flushes them while it handles this
        // request: deliver it here, then see whether anything was painted.
        const int before = m_paints;
        m_delivering = true;
        watched->event(event);
        m_delivering = false;
        if (m_paints > before)
            framePainted();
        // Returning true keeps Qt from delivering the request a second time after it was handled
        // above.
        return true;
    }
    default:
        return false;
    }
}

void FirstFrame::framePainted()
{
    if (!m_watching)
        return;
    stopWatching();
    // m_painted is emptied before the call, so the callback runs at most once.
    if (auto painted = std::exchange(m_painted, {}))
        painted();
    // The list is moved out and the global emptied; with g_pending already cleared, afterwards()
    // now runs new tasks at once instead of adding them here.
    for (Deferred &deferred : std::exchange(g_deferred, {})) {
        if (deferred.hasContext && !deferred.context)
            continue;
        QObject *receiver = deferred.hasContext ? deferred.context.data() : QCoreApplication::instance();
        // With the context as receiver, the posted call is not run if the context is destroyed
        // before that loop turn.
        QTimer::singleShot(0, receiver, std::move(deferred.task));
    }
}

bool FirstFrame::startupReportRequested()
{
    return qEnvironmentVariableIsSet(execStampVariable);
}

void FirstFrame::reportStartup()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    bool ok = false;
    const qint64 execNs = qEnvironmentVariable(execStampVariable).toLongLong(&ok);
    // A missing or non-numeric stamp prints nothing at all.
    if (!ok)
        return;
    // For example tv_sec 5 and tv_nsec 250000000 give 5250000000 ns; with a stamp of 4000000000
    // the line reads 1250.000.
    const qint64 nowNs = qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    std::printf("first-frame-ms %.3f\n", double(nowNs - execNs) / 1e6);
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            // A line such as "VmHWM:   12345 kB" loses its six-character label, then its spaces
            // and unit, leaving 12345.
            if (line.startsWith("VmHWM:"))
                std::printf("peak-kb %s\n", line.mid(6).trimmed().split(' ').first().constData());
        }
    }
    std::fflush(stdout);
}
