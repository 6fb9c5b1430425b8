#pragma once

#include "platform/Scheduler.h"

#include <QWidget>

class QAbstractScrollArea;

// The thin bar along the edge of a scrolling area that shows where the content
// lies while it moves, fading soon after. It lies over the content: it takes no
// room from it and no input.
class ScrollIndicator final : public QWidget
{
    Q_OBJECT

public:
    explicit ScrollIndicator(QWidget *host, Qt::Orientation orientation = Qt::Vertical);

    // Gives a scrolling area an indicator in place of its scroll bars (which then
    // only keep the offset). It shows as a bar's value changes; an area that moves
    // its bars without a signal (a plain text box) calls revealOffset itself.
    static ScrollIndicator *attach(QAbstractScrollArea *area);
    // Shows where the view of the area the indicator is attached to lies, by its
    // scroll bar along `orientation`.
    void revealOffset(Qt::Orientation orientation);

    void setOrientation(Qt::Orientation orientation) { m_orientation = orientation; }
    // Off: the indicator never shows.
    void setShowing(bool showing);
    // Shows where a view of `view` points lies on content of `total`, scrolled to
    // `value` of `maximum`; hidden where the content does not scroll.
    void reveal(qreal view, qreal total, qreal value, qreal maximum);

private:
    Qt::Orientation m_orientation;
    bool m_showing = true;
    Scheduler::Handle m_fade;
};
