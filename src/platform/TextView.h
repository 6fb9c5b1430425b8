#pragma once

#include <QPlainTextEdit>

// A multi-line text box as the phone has it: 15-point dark text on white in a
// light-grey border with rounded corners. The text wraps at the box's whole
// width: there is never a scroll bar (the bars only keep the offset); while the
// text scrolls, by the wheel or by the cursor moving past an edge, the thin
// scroll indicator shows over it, inside the border, fading soon after.
class TextView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TextView(QWidget *parent = nullptr);

    // The border's width in points (a hairline, 0.5, by default).
    void setBorderWidth(qreal width);
};
