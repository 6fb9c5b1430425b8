/*
 * Runs animations on Scheduler timers. A repeating frame timer reports eased progress, and a
 * one-shot timer at the duration makes sure the end is reached. keyFrames maps that same progress,
 * unshaped, onto piecewise values.
 */
#include "platform/Animator.h"

#include <memory>

Scheduler::Handle Animator::animate(QObject *context, qint64 durationMs, Step step, Done done,
                                    QEasingCurve easing)
{
    if (durationMs <= 0) {
        if (step)
            step(1.0);
        if (done)
            done();
        return {};
    }
    struct State
    {
        Scheduler::Handle frames;
        Scheduler::Handle end;
        bool finished = false;
    };
    auto state = std::make_shared<State>();
    const qint64 start = Clock::monotonicMs();
    if (step)
        step(0.0);
    // Frames about every 16 ms, and the last one exactly at the end.
    auto finish = [state, step, done]() {
        // The frame that sees t >= 1 and the end timer may both call finish; only the first does
        // anything, and it cancels both timers.
        if (state->finished)
            return;
        state->finished = true;
        state->frames.cancel();
        state->end.cancel();
        if (step)
            step(1.0);
        if (done)
            done();
    };
    state->frames = Scheduler::every(context, frameMs, [=]() {
        const qreal t = qreal(Clock::monotonicMs() - start) / qreal(durationMs);
        if (t >= 1.0)
            finish();
        else if (step)
            step(easing.valueForProgress(t));
    });
    // Cancelling the returned handle stops the whole animation.
    state->end = Scheduler::after(context, durationMs, [state, finish]() {
        // The returned handle is the frame timer, so once it is cancelled this timer finishes
        // nothing.
        if (state->frames.isActive())
            finish();
    });
    return state->frames;
}

Scheduler::Handle Animator::keyFrames(QObject *context, qint64 durationMs, QList<qreal> values,
                                      QList<qreal> keyTimes, Step step, Done done, QEasingCurve easing)
{
    // Empty or mismatched lists go straight to done without any step.
    if (values.isEmpty() || values.size() != keyTimes.size()) {
        if (done)
            done();
        return {};
    }
    // Take values {0, 10, 4} at key times {0, 0.5, 1}, with t = 0.75 and InOutQuad. The second
    // segment gives local 0.5, eased to 0.5, so the value is 10 + (4 − 10) × 0.5 = 7. A
    // zero-length segment jumps to its end value.
    auto valueAt = [values, keyTimes, easing](qreal t) {
        if (t <= keyTimes.first())
            return values.first();
        for (int i = 1; i < keyTimes.size(); ++i) {
            if (t <= keyTimes[i]) {
                const qreal span = keyTimes[i] - keyTimes[i - 1];
                const qreal local = span > 0 ? (t - keyTimes[i - 1]) / span : 1.0;
                return values[i - 1] + (values[i] - values[i - 1]) * easing.valueForProgress(local);
            }
        }
        return values.last();
    };
    return animate(
        context, durationMs, [step, valueAt](qreal t) { if (step) step(valueAt(t)); }, std::move(done),
        QEasingCurve::Linear);
}
