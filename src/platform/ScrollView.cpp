#include "platform/ScrollView.h"

#include "platform/DragScroller.h"
#include "platform/ScrollIndicator.h"

ScrollView::ScrollView(QWidget *parent) : QScrollArea(parent), m_indicator(ScrollIndicator::attach(this))
{
    setFrameShape(QFrame::NoFrame);
    DragScroller::attach(this);
}

void ScrollView::setShowsScrollIndicators(bool shows)
{
    m_indicator->setShowing(shows);
}

void ScrollView::flashScrollIndicators()
{
    m_indicator->revealOffset(Qt::Vertical);
}
