/*
 * Draws a row picker as one or more wheels shaped like cylinders, with rows, heights, widths and
 * titles taken from a WheelPickerDataSource. Each Wheel keeps its row count, its row height, a
 * column width set by layoutComponents(), the selected row, and position, a fractional row index
 * at the middle. Scroll-wheel notches, drags and clicks on a row all end in glideTo(), which sets
 * the selection at once, animates position toward it, and reports didSelectRow when the wheel
 * comes to rest. selectRow() uses the same path without reporting. paintEvent() and the click
 * mapping share the angle math of rowAngle() and rowRect().
 */
#include "platform/WheelPicker.h"

#include "platform/Animator.h"
#include "platform/ClickGate.h"
#include "platform/Geometry.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QtMath>

namespace {
// How far a dragged wheel may be pulled past its first or last row, in rows.
constexpr qreal overPull = 0.4;
}

WheelPicker::WheelPicker(QWidget *parent) : QWidget(parent), m_font(Geometry::systemFont(20))
{
    // With no opaque painting, a background colour with alpha 0 lets the parent show through.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

WheelPicker::~WheelPicker()
{
    // Glide callbacks capture this, so they are cancelled before the picker goes away.
    for (Wheel &w : m_wheels)
        w.glide.cancel();
}

void WheelPicker::setDataSource(WheelPickerDataSource *source)
{
    m_source = source;
    reloadAllComponents();
}

void WheelPicker::reloadAllComponents()
{
    // A negative count from the source is treated as 0, and so is a missing source.
    const int count = m_source ? qMax(0, m_source->numberOfComponents(this)) : 0;
    while (m_wheels.size() > count) {
        // A wheel that is removed has its glide cancelled first, so no callback writes to it
        // afterwards.
        m_wheels.last().glide.cancel();
        m_wheels.removeLast();
    }
    while (m_wheels.size() < count)
        m_wheels.append(Wheel{});
    for (int c = 0; c < count; ++c)
        reloadComponent(c);
    layoutComponents();
    update();
}

void WheelPicker::reloadComponent(int component)
{
    if (component < 0 || component >= m_wheels.size() || !m_source)
        return;
    Wheel &w = m_wheels[component];
    w.rows = qMax(0, m_source->numberOfRows(this, component));
    // A row height of at least 1 means the divisions by rowHeight in rowAngle, paintEvent and
    // dragging never divide by zero.
    w.rowHeight = qMax<qreal>(1, m_source->rowHeightForComponent(this, component));
    if (w.rows == 0) {
        stopGlide(component);
        w.selected = -1;
        w.position = 0;
    } else if (w.selected < 0 || w.selected >= w.rows) {
        // A wheel that had no rows starts at its first; one that lost rows rests on its last.
        stopGlide(component);
        // Example: a wheel on row 7 that is reloaded with 5 rows rests on row 4; one that had no
        // rows rests on row 0.
        w.selected = w.selected < 0 ? 0 : w.rows - 1;
        w.position = w.selected;
    } else {
        // The selection still fits, but a position from a drag or glide may lie past the new last
        // row.
        w.position = qBound<qreal>(0, w.position, w.rows - 1);
    }
    layoutComponents();
    update();
}

int WheelPicker::numberOfRows(int component) const
{
    return component >= 0 && component < m_wheels.size() ? m_wheels[component].rows : 0;
}

int WheelPicker::selectedRow(int component) const
{
    return component >= 0 && component < m_wheels.size() ? m_wheels[component].selected : -1;
}

void WheelPicker::selectRow(int row, int component, bool animated)
{
    if (component < 0 || component >= m_wheels.size() || m_wheels[component].rows == 0)
        return;
    // The row is clamped, and report is false, so didSelectRow is not called. Example: row 10 of 5
    // rows selects row 4.
    glideTo(component, qBound(0, row, m_wheels[component].rows - 1), animated, false);
}

void WheelPicker::setRowFont(const QFont &font)
{
    m_font = font;
    update();
}

void WheelPicker::setRowTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

void WheelPicker::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void WheelPicker::setShowsSelectionIndicator(bool shows)
{
    m_indicator = shows;
    update();
}

QRectF WheelPicker::componentRect(int component) const
{
    // m_lefts is filled only by layoutComponents(), so it is checked as well as m_wheels.
    if (component < 0 || component >= m_wheels.size() || component >= m_lefts.size())
        return {};
    return QRectF(m_lefts[component], 0, m_wheels[component].width, height());
}

// The wheels are drawn as cylinders seen from the front: a row at angle a from the
// middle lies R sin(a) away from it and is squeezed by cos(a), R being half the
// picker's height; rows beyond a quarter turn are out of sight.
qreal WheelPicker::rowAngle(const Wheel &wheel, int row) const
{
    const qreal radius = qMax<qreal>(1, height() / 2.0);
    // Example: height 200 gives a radius of 100; with rows 40 high, a row 2 below the position
    // lies at 0.8 radians.
    return (row - wheel.position) * wheel.rowHeight / radius;
}

QRectF WheelPicker::rowRect(int row, int component) const
{
    const QRectF column = componentRect(component);
    if (column.isEmpty() || row < 0 || row >= m_wheels[component].rows)
        return {};
    const Wheel &w = m_wheels[component];
    const qreal angle = rowAngle(w, row);
    if (qAbs(angle) >= M_PI_2)
        return {};
    const qreal radius = height() / 2.0;
    // Continuing that example: the centre is 100 + 100·sin 0.8 ≈ 171.7, and the height 40·cos 0.8
    // ≈ 27.9.
    const qreal centre = radius + radius * std::sin(angle);
    const qreal h = w.rowHeight * std::cos(angle);
    return QRectF(column.left(), centre - h / 2, column.width(), h);
}

bool WheelPicker::isMoving(int component) const
{
    return component >= 0 && component < m_wheels.size() && m_wheels[component].glide.isActive();
}

void WheelPicker::layoutComponents()
{
    m_lefts.clear();
    const int count = int(m_wheels.size());
    if (count == 0)
        return;
    qreal total = 0;
    int shared = 0;
    for (int c = 0; c < count; ++c) {
        // A width of zero or less from the source means the wheel takes an equal share of what is
        // left.
        const qreal wanted = m_source ? m_source->widthForComponent(this, c) : 0;
        m_wheels[c].width = wanted;
        if (wanted > 0)
            total += wanted;
        else
            ++shared;
    }
    // Example: a picker 300 wide with widths 100, 0 and 0 gives the two open wheels 100 each. A
    // share below zero becomes 0.
    const qreal share = shared ? qMax<qreal>(0, (width() - total) / shared) : 0;
    total = 0;
    for (Wheel &w : m_wheels) {
        if (w.width <= 0)
            w.width = share;
        total += w.width;
    }
    // Wheels narrower than the picker sit in its middle.
    qreal x = qMax<qreal>(0, (width() - total) / 2);
    for (const Wheel &w : m_wheels) {
        m_lefts.append(x);
        x += w.width;
    }
}

int WheelPicker::componentAt(const QPointF &point) const
{
    for (int c = 0; c < m_wheels.size(); ++c) {
        if (componentRect(c).contains(point))
            return c;
    }
    // -1 for a point outside every column, including the margins left by centring.
    return -1;
}

void WheelPicker::stopGlide(int component)
{
    Wheel &w = m_wheels[component];
    w.glide.cancel();
    // Resetting the handle makes isMoving() false, and clearing the flag drops a pending report.
    w.glide = {};
    w.reportWhenAtRest = false;
}

void WheelPicker::glideTo(int component, int row, bool animated, bool report)
{
    stopGlide(component);
    Wheel &w = m_wheels[component];
    // selected takes the target at once, so selectedRow() gives it while the glide is still
    // moving.
    w.selected = row;
    w.reportWhenAtRest = report;
    const qreal start = w.position;
    auto rest = [this, component, row]() {
        // The wheel may have been removed by a reload before the glide ends.
        if (component >= m_wheels.size())
            return;
        Wheel &wheel = m_wheels[component];
        wheel.position = row;
        wheel.glide = {};
        update();
        if (wheel.reportWhenAtRest) {
            // The flag is cleared before the call, so this glide gives its report once.
            wheel.reportWhenAtRest = false;
            if (m_source)
                m_source->didSelectRow(this, row, component);
        }
    };
    // Adding 1 to both sides keeps qFuzzyCompare usable near zero, where it otherwise never
    // matches. A wheel already on the row rests at once, and reports at once when asked to.
    if (!animated || qFuzzyCompare(start + 1, qreal(row) + 1)) {
        rest();
        return;
    }
    w.glide = Animator::animate(
        this, glideMs,
        [this, component, start, row](qreal t) {
            if (component >= m_wheels.size())
                return;
            m_wheels[component].position = start + (row - start) * t;
            update();
        },
        rest, QEasingCurve::OutCubic);
}

void WheelPicker::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutComponents();
}

void WheelPicker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (m_background.alpha() > 0)
        p.fillRect(rect(), m_background);
    p.setFont(m_font);
    const QFontMetricsF fm(m_font);
    const qreal middle = height() / 2.0;
    for (int c = 0; c < m_wheels.size(); ++c) {
        const Wheel &w = m_wheels[c];
        const QRectF column = componentRect(c);
        // A wheel with no rows, or a column of zero width, draws nothing, not even the indicator
        // lines.
        if (column.isEmpty() || w.rows == 0)
            continue;
        p.save();
        p.setClipRect(column);
        // Only rows within a quarter turn can be seen. Example: half-height 100 and row height 40
        // give ceil(3.93) + 1 = 5, so position 7.3 draws rows 2 to 13.
        const int span = int(std::ceil(M_PI_2 * middle / w.rowHeight)) + 1;
        const int first = qMax(0, int(std::floor(w.position)) - span);
        const int last = qMin(w.rows - 1, int(std::ceil(w.position)) + span);
        for (int r = first; r <= last; ++r) {
            const QRectF box = rowRect(r, c);
            if (box.isEmpty())
                continue;
            const qreal squeeze = std::cos(rowAngle(w, r));
            QColor color = m_textColor;
            // Alpha scales with cos² of the angle: full at the middle, down to 15% at the edge of
            // sight.
            color.setAlphaF(float(color.alphaF() * (0.15 + 0.85 * squeeze * squeeze)));
            p.setPen(color);
            const QString text = fm.elidedText(m_source ? m_source->titleForRow(this, r, c) : QString(),
                                               Qt::ElideRight, box.width() - 4);
            p.save();
            p.translate(box.center());
            // The text is laid out at full row height and squeezed about the row's centre, which
            // keeps it centred in the squeezed row.
            p.scale(1.0, squeeze);
            p.drawText(QRectF(-box.width() / 2, -w.rowHeight / 2, box.width(), w.rowHeight), Qt::AlignCenter, text);
            p.restore();
        }
        p.restore();
        // Drawn after the clip is restored, one row height apart around the middle.
        if (m_indicator) {
            p.setPen(QPen(QColor(205, 205, 210), 1));
            const qreal half = w.rowHeight / 2;
            p.drawLine(QPointF(column.left(), middle - half), QPointF(column.right(), middle - half));
            p.drawLine(QPointF(column.left(), middle + half), QPointF(column.right(), middle + half));
        }
    }
}

void WheelPicker::wheelEvent(QWheelEvent *event)
{
    const int c = componentAt(event->position());
    if (c < 0 || m_wheels[c].rows == 0) {
        event->ignore();
        return;
    }
    event->accept();
    // Deltas add up until they reach one notch of 120. Integer division and % keep partial deltas
    // of either sign. Example: two deltas of 60 make one notch.
    m_wheelAccumulator += event->angleDelta().y();
    const int notches = m_wheelAccumulator / 120;
    m_wheelAccumulator %= 120;
    if (notches == 0)
        return;
    const Wheel &w = m_wheels[c];
    // Rolling the wheel away from the user brings the earlier rows into the middle.
    const int row = qBound(0, w.selected - notches, w.rows - 1);
    // When the row does not change, a glide that still has a report pending is started again, and
    // the report is kept.
    if (row != w.selected || w.reportWhenAtRest)
        glideTo(c, row, true, true);
}

void WheelPicker::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // -1 when the press is outside every wheel, and move and release then do nothing.
    m_dragComponent = componentAt(event->position());
    m_pressPos = event->position();
    m_dragging = false;
    // A later press of a quick series lands on the row the first brought here.
    m_pressContinuesSeries = ClickGate::continuesSeries(event);
    event->accept();
}

void WheelPicker::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt's double-click event stands for the second press: it may still drag.
    mousePressEvent(event);
    // The flag is true whenever the press handler accepted the event, that is for the left button.
    m_pressContinuesSeries = event->isAccepted();
}

void WheelPicker::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragComponent < 0 || m_dragComponent >= m_wheels.size())
        return;
    Wheel &w = m_wheels[m_dragComponent];
    if (w.rows == 0)
        return;
    const qreal dy = event->position().y() - m_pressPos.y();
    if (!m_dragging) {
        // Smaller movements still count as a click, and the wheel does not move.
        if (qAbs(dy) < QApplication::startDragDistance())
            return;
        m_dragging = true;
        // Stopping the glide also drops its pending report. The drag then starts from where the
        // glide had got to.
        stopGlide(m_dragComponent);
        m_pressPosition = w.position;
    }
    // Dragging down lowers position and brings earlier rows into the middle. Example: with 10
    // rows, position stays within −0.4 and 9.4.
    w.position = qBound(-overPull, m_pressPosition - dy / w.rowHeight, w.rows - 1 + overPull);
    update();
}

void WheelPicker::mouseReleaseEvent(QMouseEvent *event)
{
    const int c = m_dragComponent;
    m_dragComponent = -1;
    if (c < 0 || c >= m_wheels.size() || event->button() != Qt::LeftButton)
        return;
    const Wheel &w = m_wheels[c];
    if (w.rows == 0)
        return;
    if (m_dragging) {
        m_dragging = false;
        // The nearest row is chosen, then clamped. Example: 9.4 rounds to 9, and −0.4 rounds to 0.
        glideTo(c, qBound(0, qRound(w.position), w.rows - 1), true, true);
        return;
    }
    if (m_pressContinuesSeries)
        return;
    // A click on a row above or below the middle turns the wheel to it.
    const qreal radius = qMax<qreal>(1, height() / 2.0);
    const qreal fromMiddle = qBound<qreal>(-1, (event->position().y() - radius) / radius, 1);
    // This reverses rowRect's sine mapping. Example: height 200, rows 40 high, a click at y ≈
    // 171.7 gives asin(0.717) = 0.8 rad, which is 2 rows past position.
    const int row = qRound(w.position + std::asin(fromMiddle) * radius / w.rowHeight);
    if (row >= 0 && row < w.rows && row != w.selected)
        glideTo(c, row, true, true);
}
