/*
 * Draws a row of five-pointed stars and turns clicks and drags into a score in half-star steps.
 * setScore is the one path for every change: it clamps, ignores equal values, repaints and emits.
 * Painting fills each star with the empty colour, then clips the chosen colour to the star's
 * filled fraction, so a score between steps shows as a partly filled star.
 */
#include "platform/StarRatingView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Ten points alternate between the outer radius and 0.45 of it, starting straight up, and every
// point is shifted down by 8% of the outer radius.
QPainterPath starPath(const QRectF &box)
{
    const QPointF c = box.center();
    const qreal outer = qMin(box.width(), box.height()) / 2;
    const qreal inner = outer * 0.45;
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const qreal r = (i % 2 == 0) ? outer : inner;
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const QPointF p(c.x() + r * std::cos(a), c.y() + r * std::sin(a) + outer * 0.08);
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

}  // namespace

StarRatingView::StarRatingView(int numberOfStars, QWidget *parent)
    : QWidget(parent), m_count(qMax(1, numberOfStars))
{
    setObjectName(QStringLiteral("StarRatingView"));
    setCursor(Qt::PointingHandCursor);
}

void StarRatingView::setScore(qreal share)
{
    // NaN becomes 0. A value equal to the current score causes no repaint and no signal.
    const qreal clamped = std::isnan(share) ? 0.0 : qBound(0.0, share, 1.0);
    if (clamped == m_score)
        return;
    m_score = clamped;
    update();
    emit scoreChanged(m_score);
}

qreal StarRatingView::shareAt(qreal x) const
{
    if (width() <= 0)
        return 0;
    const qreal stars = x / (qreal(width()) / m_count);
    // Example with five stars in a width of 100: x = 25 is 1.25 stars, so 2.5 rounds up to 3
    // halves, giving 0.3. The epsilon keeps a point that rounding puts a hair past a boundary from
    // taking the next half. Points left of the row give 0, and points right of it give 1.
    const int halves = qBound(0, int(std::ceil(stars * 2 - 1e-9)), 2 * m_count);
    return qreal(halves) / (2 * m_count);
}

void StarRatingView::setColors(const QColor &chosen, const QColor &empty)
{
    m_chosen = chosen;
    m_empty = empty;
    update();
}

void StarRatingView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const qreal cell = qreal(width()) / m_count;
    // Example: score 0.7 with five stars gives 3.5, so stars 0 to 2 are full, star 3 is half
    // filled and star 4 is empty.
    const qreal filled = m_score * m_count;
    for (int i = 0; i < m_count; ++i) {
        const QRectF box(i * cell, 0, cell, height());
        const QPainterPath star = starPath(box.adjusted(1, 1, -1, -1));
        p.fillPath(star, m_empty);
        const qreal part = qBound(0.0, filled - i, 1.0);
        if (part <= 0)
            continue;
        p.save();
        const QRectF bounds = star.boundingRect();
        // The clip runs from the star's left edge over `part` of its width, so a half star is
        // coloured on its left half.
        p.setClipRect(QRectF(bounds.left(), 0, bounds.width() * part, height()));
        p.fillPath(star, m_chosen);
        p.restore();
    }
}

void StarRatingView::mousePressEvent(QMouseEvent *event)
{
    // When interaction is off, or for a button other than left, the press goes to QWidget's
    // handling and no drag starts.
    if (!m_interactive || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    setScore(shareAt(event->position().x()));
}

void StarRatingView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        setScore(shareAt(event->position().x()));
}

void StarRatingView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging)
        setScore(shareAt(event->position().x()));
    // Press, move and release each set the score, so the release point decides the final value.
    m_dragging = false;
}
