/*
 * Paints a flat colour over its parent and turns a left click outside the panel into
 * tappedOutside. The press records whether it began outside the panel. The release clears that
 * record and checks the point again, so a press outside that ends inside the panel, or that moves
 * by a drag distance, never counts.
 */
#include "platform/SheetVeil.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

SheetVeil::SheetVeil(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sheetVeil"));
    // Sized to the parent only here; this code does not follow later resizes of the parent.
    if (parent)
        setGeometry(parent->rect());
}

void SheetVeil::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void SheetVeil::paintEvent(QPaintEvent *)
{
    // A fully transparent veil skips painting.
    if (m_color.alpha() == 0)
        return;
    QPainter p(this);
    p.fillRect(rect(), m_color);
}

bool SheetVeil::outsidePanel(const QPointF &pos) const
{
    // Without a visible panel, every point counts as outside.
    if (!m_panel || !m_panel->isVisible())
        return true;
    const QPointF inPanel = m_panel->mapFromGlobal(mapToGlobal(pos));
    return !QRectF(m_panel->rect()).contains(inPanel);
}

void SheetVeil::mousePressEvent(QMouseEvent *event)
{
    // Clicks that the panel's children leave untaken end here too; they do not count.
    m_pressedOutside = event->button() == Qt::LeftButton && outsidePanel(event->position());
    m_pressPos = event->position();
    // Accepted so the release comes back to the veil and the click does not pass to what lies
    // under it.
    event->accept();
}

void SheetVeil::mouseReleaseEvent(QMouseEvent *event)
{
    const bool pressed = m_pressedOutside;
    m_pressedOutside = false;
    if (!pressed || event->button() != Qt::LeftButton)
        return;
    const bool moved = (event->position() - m_pressPos).manhattanLength() >= QApplication::startDragDistance();
    // The release must also land inside the veil itself, not only outside the panel.
    if (!moved && outsidePanel(event->position()) && rect().contains(event->position().toPoint()))
        emit tappedOutside();
}
