#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QtGlobal>
#include <qnamespace.h>

class QPainter;

#include <functional>

class QWidget;

// Whole text on a desktop font. Frames are given in points measured on the phone's
// Latin font, whose lines are lower than the CJK font's here; this piece keeps
// every text whole while leaving every frame whose text fits as it is:
// - a text widget (label, button title, text field, FittingText) whose line, or
//   wrapped text, is taller than its frame grows by what the font needs, about
//   where it draws its text: centred on the given frame, or downwards from its top
//   (upwards from its bottom) for text aligned to the top (bottom), so the text
//   stays where it is drawn;
// - a sibling below it that the grown frame would now overlap moves down just
//   enough (its own followers with it);
// - a plain container grows to hold what now sticks out of it (upwards too); a
//   table cell has its table grow its row, and a table's header view grows too,
//   keeping the space it had below its content (content that would now stick
//   out above a row or header moves down into it instead).
// Frames are kept as given ("specified") and the growth is applied on top, so a
// screen that sets a frame again simply gets it refitted.
//
// The pass runs by itself before what changed is painted (texts, fonts, frames,
// widgets shown) once install() has been called; tables fit a cell as they lay it
// out. What a pass changes is fitted again in the same turn, a few passes at most:
// a layout that keeps changing its frames cannot keep the pass running.
namespace TextFit {

// Watches the application's widgets and fits what changed on the next turn of
// the event loop. Called by the window; idempotent.
void install();

// Fits the widget's subtree now; returns the height its content needs (at least
// its own height).
qreal fit(QWidget *root);

// Runs the pending pass now (what a frame about to be painted would run).
void flush();

// For a widget its owner places (a table's header view): when the fitting makes
// its content reach below its bottom, grow(height) is called with the height it
// needs (its content and the space it had below it), and the owner grows it. An
// empty function removes the handler.
void setGrowHandler(QWidget *widget, std::function<void(int height)> grow);

}  // namespace TextFit

// A widget of our own that draws text implements this so the rule can measure it.
class FittingText
{
public:
    virtual ~FittingText() = default;
    // The height the text takes when laid out at the width, as drawn.
    virtual qreal fittingHeight(qreal width) const = 0;
    // Where the text lies in the widget's height (top, centre or bottom).
    virtual Qt::Alignment fittingAlignment() const { return Qt::AlignVCenter; }
};

// A widget of our own that draws one-line texts itself (an index bar's titles, a
// tab's title) lists them, so that a text wider than where it is drawn can be
// found: each line with its font and the box it is drawn in with the alignment
// (a text wider than its box reaches past it as the alignment says).
class DrawnLines
{
public:
    struct Line
    {
        QString text;
        QFont font;
        QRectF box;
        Qt::Alignment alignment = Qt::AlignCenter;
        // The text's width as drawn where the font alone does not tell it (parts
        // in other fonts); below zero: measured in the font.
        qreal width = -1;
    };
    virtual ~DrawnLines() = default;
    virtual QList<Line> drawnLines() const = 0;

    // Draws the lines with the painter's pen: what a paintEvent of such a widget
    // does for its texts.
    void drawLines(QPainter &painter) const;
};
