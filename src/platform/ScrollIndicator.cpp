/*
 * Draws a thin translucent bar over a scrolling area's viewport and turns a scroll bar's page
 * step, maximum and value into the bar's length and place. attach switches the area's bars off and
 * wires each bar's valueChanged to revealOffset, which converts bar units to pixels and hands them
 * to reveal. reveal sizes and places the bar, shows it and schedules a hide after fadeMs,
 * cancelling the previous schedule so every move restarts the fade. With setShowing(false), reveal
 * hides the bar at once.
 */
#include "platform/ScrollIndicator.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {
// Pixel sizes: how thick the bar is, its gap from the viewport edges, and the shortest length
// before the gaps are taken off both ends.
constexpr qreal thickness = 3;
constexpr qreal edgeGap = 2;
constexpr qreal shortest = 24;
constexpr int fadeMs = 600;
}  // namespace

ScrollIndicator::ScrollIndicator(QWidget *host, Qt::Orientation orientation)
    : QWidget(host), m_orientation(orientation)
{
    setObjectName(QStringLiteral("scrollIndicator"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_StyledBackground);  // without it a QWidget subclass leaves its style sheet unpainted
    setStyleSheet(QStringLiteral("background: rgba(0,0,0,100); border-radius: 1px;"));
    hide();
}

ScrollIndicator *ScrollIndicator::attach(QAbstractScrollArea *area)
{
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Parented to the area itself rather than its viewport, so revealOffset can find the area
    // through parentWidget().
    auto *indicator = new ScrollIndicator(area);
    // The indicator is the connection's context, so these connections end when it is deleted.
    QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, indicator,
                     [indicator]() { indicator->revealOffset(Qt::Vertical); });
    QObject::connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, indicator,
                     [indicator]() { indicator->revealOffset(Qt::Horizontal); });
    return indicator;
}

void ScrollIndicator::revealOffset(Qt::Orientation orientation)
{
    // Only an indicator whose parent is a scrolling area can read offsets; any other parent gets
    // nothing.
    auto *area = qobject_cast<QAbstractScrollArea *>(parentWidget());
    if (!area)
        return;
    const bool vertical = orientation == Qt::Vertical;
    const QScrollBar *bar = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
    const QSize view = area->viewport()->size();
    const qreal length = vertical ? view.height() : view.width();
    // A bar counts in its area's own units (lines for plain text): one page of
    // them is the viewport.
    const qreal unit = bar->pageStep() > 0 ? length / bar->pageStep() : 1;
    // One indicator serves both axes: it takes the orientation of whichever bar moved last.
    setOrientation(orientation);
    // Example: viewport 400 px tall, pageStep 20 lines, maximum 30 gives a unit of 20 px, so total
    // 400 + 600 = 1000, and value 15 gives 300 of 600.
    reveal(length, length + bar->maximum() * unit, bar->value() * unit, bar->maximum() * unit);
}

void ScrollIndicator::setShowing(bool showing)
{
    m_showing = showing;
    if (!showing)
        hide();
}

void ScrollIndicator::reveal(qreal view, qreal total, qreal value, qreal maximum)
{
    // Content at most half a point longer than the view does not scroll, so the bar hides, as it
    // does when showing is off.
    if (!m_showing || total <= view + 0.5) {
        hide();
        return;
    }
    // The bar's length is the view's share of the content, view²/total, but at least shortest.
    // Example: view 400 and total 1000 give 160; total 10000 would give 16, raised to 24.
    const qreal length = qMax(shortest, view * view / total);
    // The position on the free track follows value/maximum, clamped to 0..1; a maximum of at least
    // 1 avoids dividing by zero. Example: track 400 − 160 = 240, value 300 of 600 gives 120.
    const qreal along = (view - length) * std::clamp<qreal>(value / qMax<qreal>(1, maximum), 0, 1);
    // Over the content: a scrolling area's viewport, inside its border.
    const QWidget *host = parentWidget();
    const auto *area = qobject_cast<const QAbstractScrollArea *>(host);
    const QRectF over = area ? QRectF(area->viewport()->geometry()) : QRectF(host->rect());
    // The bar sits edgeGap in from the right (or bottom) edge, and edgeGap is trimmed off both
    // ends of its length.
    const QRectF bar = m_orientation == Qt::Vertical
        ? QRectF(over.right() - thickness - edgeGap, over.top() + along + edgeGap, thickness, length - 2 * edgeGap)
        : QRectF(over.left() + along + edgeGap, over.bottom() - thickness - edgeGap, length - 2 * edgeGap, thickness);
    setGeometry(bar.toRect());
    show();
    // Raised so that it stays above the viewport and the content.
    raise();
    // The pending hide is cancelled, so the bar fades fadeMs after the last reveal, not the first.
    m_fade.cancel();
    m_fade = Scheduler::after(this, fadeMs, [this]() { hide(); });
}
