/*
 * Draws a widget through a QGraphicsEffect that scales its rendered picture about the centre and
 * multiplies its opacity, and runs three animations through Animator. The two effect animations
 * look up or install the effect with TransformEffect::of() and change its values each frame behind
 * a QPointer guard. On completion, settle() removes the effect once it is back at scale 1 and
 * opacity 1, so a widget at rest paints without it. moveTo() changes the real geometry instead and
 * uses no effect.
 */
#include "platform/ViewAnimation.h"

#include "platform/Animator.h"

#include <QPainter>
#include <QPointer>
#include <QWidget>

TransformEffect::TransformEffect(QObject *parent) : QGraphicsEffect(parent) {}

void TransformEffect::setScale(qreal scale)
{
    if (qFuzzyCompare(m_scale, scale))
        return;
    m_scale = scale;
    // The bounding rectangle depends on the scale, so Qt has to be told it changed before the
    // repaint.
    updateBoundingRect();
    update();
}

void TransformEffect::setOpacity(qreal opacity)
{
    m_opacity = qBound<qreal>(0, opacity, 1);
    update();
}

TransformEffect *TransformEffect::of(QWidget *widget, bool create)
{
    if (!widget)
        return nullptr;
    if (auto *effect = qobject_cast<TransformEffect *>(widget->graphicsEffect()))
        return effect;
    if (!create)
        return nullptr;
    auto *effect = new TransformEffect(widget);
    widget->setGraphicsEffect(effect);
    return effect;
}

QRectF TransformEffect::boundingRectFor(const QRectF &rect) const
{
    // Only growth needs more room. Example: a 100×40 rectangle at scale 1.2 becomes 120×48 around
    // the same centre.
    if (m_scale <= 1.0)
        return rect;
    const QPointF c = rect.center();
    return QRectF(c.x() - rect.width() * m_scale / 2, c.y() - rect.height() * m_scale / 2, rect.width() * m_scale,
                  rect.height() * m_scale);
}

void TransformEffect::draw(QPainter *painter)
{
    // Fully transparent or zero-size drawing paints nothing at all.
    if (m_opacity <= 0 || m_scale <= 0)
        return;
    // At scale 1 and opacity 1 the source is drawn directly, with no offscreen pixmap.
    if (qFuzzyCompare(m_scale, 1.0) && qFuzzyCompare(m_opacity, 1.0)) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull())
        return;
    const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
    const QPointF centre = source.center();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setOpacity(painter->opacity() * m_opacity);
    // Translating to the centre, scaling, and translating back makes the scale pivot on the
    // widget's centre, not its top-left corner.
    painter->translate(centre);
    painter->scale(m_scale, m_scale);
    painter->translate(-centre);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

namespace ViewAnimation {

namespace {

// Drops the effect once the widget looks as it would without it.
void settle(QWidget *widget)
{
    if (auto *effect = TransformEffect::of(widget, false)) {
        if (qFuzzyCompare(effect->scale(), 1.0) && qFuzzyCompare(effect->opacity(), 1.0))
            widget->setGraphicsEffect(nullptr);
    }
}

}  // namespace

Scheduler::Handle scaleKeyFrames(QWidget *widget, qint64 durationMs, const QList<qreal> &scales,
                                 const QList<qreal> &keyTimes, Done done)
{
    if (!widget)
        return {};
    // Installed before the first frame, so the effect exists as soon as the animation starts.
    TransformEffect::of(widget);
    QPointer<QWidget> guard(widget);
    return Animator::keyFrames(
        widget, durationMs, scales, keyTimes,
        [guard](qreal scale) {
            if (guard)
                TransformEffect::of(guard)->setScale(scale);
        },
        [guard, done]() {
            // The guard is checked because the widget may have been destroyed before the animation
            // ended.
            if (guard)
                settle(guard);
            if (done)
                done();
        });
}

Scheduler::Handle scaleAndFade(QWidget *widget, qint64 durationMs, qreal toScale, qreal toOpacity, Done done)
{
    if (!widget)
        return {};
    TransformEffect *effect = TransformEffect::of(widget);
    // Starts from the effect's current values, so an animation that interrupts another continues
    // from where the picture is. Example: from scale 1 to 0.8, t = 0.5 gives 0.9.
    const qreal fromScale = effect->scale();
    const qreal fromOpacity = effect->opacity();
    QPointer<QWidget> guard(widget);
    return Animator::animate(
        widget, durationMs,
        [guard, fromScale, fromOpacity, toScale, toOpacity](qreal t) {
            if (!guard)
                return;
            TransformEffect *e = TransformEffect::of(guard);
            e->setScale(fromScale + (toScale - fromScale) * t);
            e->setOpacity(fromOpacity + (toOpacity - fromOpacity) * t);
        },
        [guard, done]() {
            if (guard)
                settle(guard);
            if (done)
                done();
        });
}

Scheduler::Handle moveTo(QWidget *widget, qint64 durationMs, const QRect &to, Done done)
{
    if (!widget)
        return {};
    const QRect from = widget->geometry();
    QPointer<QWidget> guard(widget);
    return Animator::animate(
        widget, durationMs,
        [guard, from, to](qreal t) {
            if (!guard)
                return;
            // Each edge is interpolated and rounded. Example: x moving from 0 to 100 at t = 0.25
            // gives 25.
            guard->setGeometry(qRound(from.x() + (to.x() - from.x()) * t), qRound(from.y() + (to.y() - from.y()) * t),
                               qRound(from.width() + (to.width() - from.width()) * t),
                               qRound(from.height() + (to.height() - from.height()) * t));
        },
        std::move(done));
}

}  // namespace ViewAnimation
