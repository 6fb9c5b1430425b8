/*
 * Keeps its content widget filling the cell on every resize, and reports a tap when a left press
 * it took is released inside it without having moved the drag distance.
 */
#include "platform/GridCell.h"

#include <QApplication>
#include <QMouseEvent>

GridCell::GridCell(QWidget *parent) : QWidget(parent), m_content(new QWidget(this))
{
    m_content->setObjectName(QStringLiteral("contentView"));
    m_content->setGeometry(rect());
}

void GridCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_content->setGeometry(rect());
    layoutSubviews();
}

void GridCell::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    // Other buttons are ignored and pass to the parent; a left press is accepted so that its
    // release comes back here.
    m_pressPos = event->position();
    event->accept();
}

void GridCell::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    // The flag is cleared first, so a release whose press was not seen here never taps.
    if (!wasPressed || event->button() != Qt::LeftButton)
        return;
    const QPointF pos = mapFromGlobal(event->globalPosition());
    // Manhattan length: a release 3 right and 4 down of the press point gives 7.
    const bool moved = (event->globalPosition() - mapToGlobal(m_pressPos)).manhattanLength()
        >= QApplication::startDragDistance();
    if (rect().contains(pos.toPoint()) && !moved)
        emit tapped(this);
}
