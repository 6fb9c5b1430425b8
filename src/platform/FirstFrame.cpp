#include "platform/FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace {
constexpr const char *execStampVariable = "PLOK_EXEC_MONOTONIC_NS";
}

FirstFrame::FirstFrame(QWidget *window, std::function<void()> painted)
    : m_window(window), m_painted(std::move(painted))
{
    QCoreApplication::instance()->installEventFilter(this);
}

FirstFrame::~FirstFrame()
{
    finish();
}

void FirstFrame::finish()
{
    if (!m_watching)
        return;
    m_watching = false;
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool FirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_watching || !m_window)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_window)
            ++m_paints;
        return false;
    case QEvent::Expose:
    case QEvent::UpdateRequest: {
        if (watched != m_window->windowHandle())
            return false;
        // The window paints its widgets and flushes them while it handles this
        // request: deliver it here, then see whether anything was painted.
        const int before = m_paints;
        watched->event(event);
        if (m_paints > before) {
            finish();
            if (auto task = std::exchange(m_painted, {}))
                task();
        }
        return true;
    }
    default:
        return false;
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
    if (!ok)
        return;
    const qint64 nowNs = qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    std::printf("first-frame-ms %.3f\n", double(nowNs - execNs) / 1e6);
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                std::printf("peak-kb %s\n", line.mid(6).trimmed().split(' ').first().constData());
        }
    }
    std::fflush(stdout);
}
