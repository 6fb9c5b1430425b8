/*
 * Implements delayed and repeating tasks in two modes that share one process-wide State. In real
 * mode each task gets an application-owned QTimer, and its shared Entry stays in the live list
 * until retired. In manual mode, entries wait in a map ordered by due time and sequence until
 * advance() runs them. Handles hold only weak references, so a handle to a finished task does
 * nothing. Clock keeps a base date plus the monotonic time it was set at, and reads manual time
 * while the scheduler is manual.
 */
#include "platform/Scheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <map>
#include <utility>
#include <vector>

// Owned by the queue or live list and the timer's slots, while handles only observe it. The
// cancelled flag and the context are checked each time before the task runs.
struct Scheduler::Handle::Entry
{
    QPointer<QObject> context;
    // Separates "no context given" from "context destroyed", since both leave the QPointer null.
    bool hasContext = false;
    Task task;
    qint64 interval = 0;
    bool repeat = false;
    bool cancelled = false;
    qint64 due = 0;          // manual mode: due time on the manual clock
    QPointer<QTimer> timer;  // real mode
};

namespace {

struct State
{
    bool manual = false;
    qint64 manualNow = 0;  // ms on the manual monotonic clock
    // Breaks ties so that tasks due at the same time run in scheduling order.
    quint64 sequence = 0;
    // manual mode: (due, sequence) -> entry
    std::map<std::pair<qint64, quint64>, std::shared_ptr<Scheduler::Handle::Entry>> queue;
    std::vector<std::shared_ptr<Scheduler::Handle::Entry>> live;  // real mode
    // clock
    bool clockSet = false;
    QDateTime clockBase;
    qint64 clockBaseMono = 0;
    QElapsedTimer mono;
};

State &state()
{
    static State s;
    // The monotonic timer starts on the first access of the state.
    if (!s.mono.isValid())
        s.mono.start();
    return s;
}

bool contextGone(const Scheduler::Handle::Entry &e)
{
    return e.hasContext && e.context.isNull();
}

void dropLive(const std::shared_ptr<Scheduler::Handle::Entry> &entry)
{
    auto &live = state().live;
    for (auto it = live.begin(); it != live.end(); ++it) {
        if (*it == entry) {
            live.erase(it);
            break;
        }
    }
}

// Real mode: the task will not run again; its timer goes (later, as it may be the
// one firing now) and so does the entry.
void retire(const std::shared_ptr<Scheduler::Handle::Entry> &entry)
{
    // The timer pointer is cleared first, so a second retire of the same entry skips the timer.
    if (QTimer *timer = entry->timer) {
        entry->timer = nullptr;
        timer->stop();
        timer->deleteLater();
    }
    dropLive(entry);
}

}  // namespace

void Scheduler::Handle::cancel()
{
    auto entry = m_entry.lock();
    // Once no owner holds the entry, the task has ended and cancel does nothing.
    if (!entry)
        return;
    entry->cancelled = true;
    if (entry->timer)
        retire(entry);
    auto &queue = state().queue;
    // The handle does not keep the queue key, so manual entries are found by a linear search.
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->second == entry) {
            queue.erase(it);
            break;
        }
    }
}

bool Scheduler::Handle::isActive() const
{
    auto entry = m_entry.lock();
    return entry && !entry->cancelled && !contextGone(*entry);
}

Scheduler::Handle Scheduler::after(QObject *context, qint64 ms, Task task)
{
    return schedule(context, ms, std::move(task), false);
}

Scheduler::Handle Scheduler::every(QObject *context, qint64 ms, Task task)
{
    return schedule(context, ms, std::move(task), true);
}

Scheduler::Handle Scheduler::schedule(QObject *context, qint64 ms, Task task, bool repeat)
{
    auto &s = state();
    auto entry = std::make_shared<Handle::Entry>();
    entry->context = context;
    entry->hasContext = context != nullptr;
    entry->task = std::move(task);
    // Negative delays count as 0, and a repeating task with interval 0 runs only once, so
    // advance() cannot loop on it forever.
    entry->interval = qMax<qint64>(0, ms);
    entry->repeat = repeat && entry->interval > 0;

    if (s.manual) {
        // For example, manualNow 1000 and ms 300 give due 1300, and the sequence number keeps this
        // task after earlier ones also due at 1300.
        entry->due = s.manualNow + entry->interval;
        s.queue.emplace(std::make_pair(entry->due, s.sequence++), entry);
        return Handle(entry);
    }

    // The timer belongs to the application, so that none outlives it (one still
    // waiting at exit goes with it), and goes as soon as its context does.
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(!entry->repeat);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(int(entry->interval));
    entry->timer = timer;
    s.live.push_back(entry);
    std::weak_ptr<Handle::Entry> weak = entry;
    // When the timer is destroyed (with the application too), the entry leaves the live list.
    QObject::connect(timer, &QObject::destroyed, [weak]() {
        if (auto e = weak.lock())
            dropLive(e);
    });
    if (context) {
        // Destroying the context retires the entry, and the connection lapses with the timer.
        QObject::connect(context, &QObject::destroyed, timer, [weak]() {
            if (auto e = weak.lock())
                retire(e);
        });
    }
    QObject::connect(timer, &QTimer::timeout, timer, [weak]() {
        auto e = weak.lock();
        if (!e)
            return;
        const bool gone = contextGone(*e);
        // One-shot and orphaned tasks retire before the task runs.
        if (!e->repeat || gone)
            retire(e);
        if (!gone && !e->cancelled) {
            Task task = e->task;  // the task may cancel itself
            task();
        }
    });
    timer->start();
    return Handle(entry);
}

void Scheduler::setManual(bool manual)
{
    auto &s = state();
    if (s.manual == manual)
        return;
    // Switching mode drops every pending task of the old mode.
    reset();
    s.manual = manual;
    if (manual && !s.clockSet) {
        // Freeze "now" where it is so that time moves only with advance().
        s.clockSet = true;
        s.clockBase = QDateTime::currentDateTime();
        s.clockBaseMono = s.manualNow;
    }
}

bool Scheduler::isManual()
{
    return state().manual;
}

void Scheduler::advance(qint64 ms)
{
    auto &s = state();
    if (!s.manual)
        return;
    // Negative ms counts as 0.
    const qint64 target = s.manualNow + qMax<qint64>(0, ms);
    while (!s.queue.empty()) {
        auto it = s.queue.begin();
        if (it->first.first > target)
            break;
        auto entry = it->second;
        s.queue.erase(it);
        // The clock moves to each due time before its task runs. From 0, advancing 500 with a task
        // every 200 runs it at 200 and 400, then the clock ends at 500.
        s.manualNow = qMax(s.manualNow, entry->due);
        if (entry->cancelled || contextGone(*entry))
            continue;
        if (entry->repeat) {
            // Repeats are requeued before running, so a task that cancels itself removes its new
            // queue entry.
            entry->due += entry->interval;
            s.queue.emplace(std::make_pair(entry->due, s.sequence++), entry);
        }
        Task task = entry->task;
        task();
    }
    s.manualNow = target;
}

void Scheduler::reset()
{
    auto &s = state();
    for (auto &[key, entry] : s.queue)
        entry->cancelled = true;
    s.queue.clear();
    // The list is taken out first, because retire removes entries from it while the loop iterates.
    const auto live = std::exchange(s.live, {});
    for (const auto &entry : live) {
        entry->cancelled = true;
        retire(entry);
    }
}

int Scheduler::pendingCount()
{
    auto &s = state();
    return int(s.manual ? s.queue.size() : s.live.size());
}

QDateTime Clock::now()
{
    auto &s = state();
    if (!s.clockSet)
        return QDateTime::currentDateTime();
    // For example, setNow at monotonic 5000 and a read at 7500 give the base date plus 2.5 s.
    return s.clockBase.addMSecs(monotonicMs() - s.clockBaseMono);
}

void Clock::setNow(const QDateTime &now)
{
    auto &s = state();
    s.clockSet = true;
    s.clockBase = now;
    s.clockBaseMono = monotonicMs();
}

void Clock::reset()
{
    auto &s = state();
    // In manual mode the clock stays set, so it keeps following manual time rather than the system
    // clock.
    s.clockSet = s.manual;
    s.clockBase = QDateTime::currentDateTime();
    s.clockBaseMono = monotonicMs();
}

qint64 Clock::monotonicMs()
{
    auto &s = state();
    return s.manual ? s.manualNow : s.mono.elapsed();
}
