/*
 * Sets up a QScrollArea with no frame and a clear viewport, a ScrollIndicator in place of its
 * bars, and drag scrolling through DragScroller. setWidget keeps the content clear unless it
 * carries a background brush of its own.
 */
#include "platform/ScrollView.h"

#include "platform/DragScroller.h"
#include "platform/ScrollIndicator.h"

ScrollView::ScrollView(QWidget *parent) : QScrollArea(parent), m_indicator(ScrollIndicator::attach(this))
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    DragScroller::attach(this);
}

void ScrollView::setWidget(QWidget *widget)
{
    // QScrollArea::setWidget turns the widget's autofill on; the check below turns it off again
    // unless the widget's own palette sets a brush for its background role.
    QScrollArea::setWidget(widget);
    // A colour of its own is one set on the widget itself.
    if (widget
        && !(widget->testAttribute(Qt::WA_SetPalette)
             && widget->palette().isBrushSet(QPalette::Active, widget->backgroundRole())))
        widget->setAutoFillBackground(false);
}

void ScrollView::setShowsScrollIndicators(bool shows)
{
    m_indicator->setShowing(shows);
}

void ScrollView::flashScrollIndicators()
{
    // Vertical only: content that overflows only sideways shows no flash.
    m_indicator->revealOffset(Qt::Vertical);
}
