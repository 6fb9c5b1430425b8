#pragma once

#include "platform/Scheduler.h"

#include <QEasingCurve>
#include <QObject>

#include <functional>

// Time-based animations driven by the Scheduler, so tests can run them to their
// end by advancing the manual clock. step() receives the eased progress 0..1.
class Animator final
{
public:
    using Step = std::function<void(qreal progress)>;
    using Done = std::function<void()>;

    // Calls step(0) at once, then step(p) about every frame and step(1) at the end,
    // then done. A duration of 0 or less jumps to the end at once. The animation
    // stops without calling done when the context is destroyed.
    static Scheduler::Handle animate(QObject *context, qint64 durationMs, Step step, Done done = {},
                                     QEasingCurve easing = QEasingCurve::InOutQuad);

    // Key-frame animation: values at key times (0..1 of the duration), each segment
    // eased with `easing`. step() receives the interpolated value.
    static Scheduler::Handle keyFrames(QObject *context, qint64 durationMs, QList<qreal> values,
                                       QList<qreal> keyTimes, Step step, Done done = {},
                                       QEasingCurve easing = QEasingCurve::InOutQuad);

    static constexpr qint64 frameMs = 16;
};
