/*
 * Draws a dashed line in a child widget sized just to the line.
 */
#include "jobdetail/DashedLineView.h"

#include "platform/Geometry.h"

#include <QPainter>

DashedLineView::DashedLineView(QWidget *parent, const QLineF &line, const QColor &color, qreal width)
    : QWidget(parent), m_line(line), m_color(color), m_width(width)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // The frame is the line's bounding box grown by the pen width on each side so the stroke is
    // not clipped, and the line is then moved into the widget's own coordinates. Example: (10, 20)
    // to (110, 20) at width 1 gives a box at (9, 19), 102 by 2, and a line from (1, 1) to (101,
    // 1).
    const QRectF box = QRectF(line.p1(), line.p2()).normalized().adjusted(-width, -width, width, width);
    Geometry::setFrame(this, box);
    m_line.translate(-box.topLeft());
}

void DashedLineView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(m_color, m_width);
    // Qt measures dashes in pen widths.
    pen.setDashPattern({4.0 / m_width, 2.0 / m_width});
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.drawLine(m_line);
}
