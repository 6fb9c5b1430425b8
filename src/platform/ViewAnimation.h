#pragma once

#include "platform/Scheduler.h"

#include <QGraphicsEffect>
#include <QList>
#include <QRect>

#include <functional>

class QWidget;

// Draws a widget scaled about its centre and at an opacity, as a layer transform
// would. The widget keeps its geometry and its input area; only its picture changes.
//
// Qt treats a descendant that fills its background automatically
// (autoFillBackground with an opaque colour) as opaque and leaves the area under
// it unpainted, which shows as a hole while the widget is scaled: such
// descendants should paint their background in paintEvent() instead.
class TransformEffect final : public QGraphicsEffect
{
    Q_OBJECT

public:
    explicit TransformEffect(QObject *parent = nullptr);

    void setScale(qreal scale);
    qreal scale() const { return m_scale; }
    void setOpacity(qreal opacity);
    qreal opacity() const { return m_opacity; }

    // The effect installed on the widget, installing one when asked.
    static TransformEffect *of(QWidget *widget, bool create = true);

protected:
    QRectF boundingRectFor(const QRectF &rect) const override;
    void draw(QPainter *painter) override;

private:
    qreal m_scale = 1.0;
    qreal m_opacity = 1.0;
};

// Layer animations over the Scheduler (see Animator), on the widget as context.
namespace ViewAnimation {

using Done = std::function<void()>;

// A key-frame animation of the widget's scale: values at key times (0..1 of the
// duration), each step eased in and out. The last value is held to the end.
Scheduler::Handle scaleKeyFrames(QWidget *widget, qint64 durationMs, const QList<qreal> &scales,
                                 const QList<qreal> &keyTimes, Done done = {});
// Fades the widget to an opacity while it shrinks or grows to a scale.
Scheduler::Handle scaleAndFade(QWidget *widget, qint64 durationMs, qreal toScale, qreal toOpacity,
                               Done done = {});
// Moves the widget's frame to a rectangle.
Scheduler::Handle moveTo(QWidget *widget, qint64 durationMs, const QRect &to, Done done = {});

}  // namespace ViewAnimation
