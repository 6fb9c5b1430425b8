#include "platform/TextView.h"

#include "platform/Geometry.h"
#include "platform/ScrollIndicator.h"

TextView::TextView(QWidget *parent) : QPlainTextEdit(parent)
{
    // The text scrolls by lines, and where the cursor leads it moves the bar
    // without a signal; every scroll of the text is a repaint request with a shift.
    ScrollIndicator *indicator = ScrollIndicator::attach(this);
    connect(this, &QPlainTextEdit::updateRequest, indicator, [indicator](const QRect &, int dy) {
        if (dy != 0)
            indicator->revealOffset(Qt::Vertical);
    });
    setFont(Geometry::systemFont(15));
    setFrameShape(QFrame::NoFrame);
    setBorderWidth(0.5);
}

void TextView::setBorderWidth(qreal width)
{
    setStyleSheet(QStringLiteral("QPlainTextEdit { border: %1px solid rgb(204, 204, 204); border-radius: 5px;"
                                 " background: white; color: rgb(40, 40, 40); }")
                      .arg(width));
}
