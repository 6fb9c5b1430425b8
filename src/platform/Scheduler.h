#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

// Every delayed call, repeating timer and animation step of the app goes through
// the Scheduler. In the app it runs on QTimer; tests switch it to a manual clock
// and move time forward with advance(), so a 1.6 s delay costs nothing.
//
// A task may name a context object: when the context is destroyed first, the task
// is dropped instead of touching a deleted object.
class Scheduler final
{
public:
    using Task = std::function<void()>;

    // A cancellable reference to a scheduled task. Copies refer to the same task.
    class Handle
    {
    public:
        Handle() = default;
        void cancel();
        bool isActive() const;

        struct Entry;  // internal

    private:
        friend class Scheduler;
        explicit Handle(std::shared_ptr<Entry> entry) : m_entry(std::move(entry)) {}
        std::weak_ptr<Entry> m_entry;
    };

    // Runs task once after ms milliseconds (0: on the next turn).
    static Handle after(QObject *context, qint64 ms, Task task);
    // Runs task every ms milliseconds until cancelled or the context is destroyed.
    static Handle every(QObject *context, qint64 ms, Task task);

    // Manual mode (tests): nothing runs until advance() moves the clock.
    static void setManual(bool manual);
    static bool isManual();
    // Moves the manual clock forward by ms, running every task that falls due, in
    // time order, with Clock::now() set to each task's due time.
    static void advance(qint64 ms);
    // Runs what is due now (tasks scheduled with 0 ms) without moving the clock.
    static void runDue() { advance(0); }
    // Drops every pending task (tests, between cases).
    static void reset();
    // Number of pending tasks, for tests.
    static int pendingCount();

private:
    friend class Handle;
    static Handle schedule(QObject *context, qint64 ms, Task task, bool repeat);
};

// "Now" for the whole app. Tests set it; in manual mode it moves with the Scheduler.
class Clock final
{
public:
    static QDateTime now();
    // Sets the present moment; the clock runs on from there.
    static void setNow(const QDateTime &now);
    // Back to the system clock.
    static void reset();
    // Milliseconds on a monotonic clock (moves with the manual Scheduler in tests).
    static qint64 monotonicMs();
};
