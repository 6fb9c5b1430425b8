#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QWidget>

// Points, fonts and frames. The window is 414 x 736 logical points in portrait, or
// less high on a shorter screen (AppWindow::fitToScreen): screens lay out against
// screenHeight(). Sizes that scale are designed for a width of 414 and multiplied
// by unit().
namespace Geometry {

inline constexpr int designWidth = 414;
inline constexpr int designHeight = 736;

// Width and height of the screen (the app window), in points.
int screenWidth();
int screenHeight();
// The scale unit: screen width / 414.
qreal unit();

// Places a widget at a frame in points, relative to its parent. Fractional sizes
// such as 0.8-point lines are kept at least one pixel thick.
void setFrame(QWidget *widget, const QRectF &frame);
inline void setFrame(QWidget *widget, qreal x, qreal y, qreal w, qreal h)
{
    setFrame(widget, QRectF(x, y, w, h));
}
QRectF frame(const QWidget *widget);
// A widget's frame in window coordinates.
QRectF frameInWindow(const QWidget *widget);

// A widget whose children its owner places and moves (a table's rows, a grid's
// items, a pager's pages, a carousel's pictures): the text fitting (TextFit.h)
// leaves their frames to the owner, and they may lie outside the widget while
// they scroll.
void setScrollingContent(QWidget *widget);
bool isScrollingContent(const QWidget *widget);

// The system font at a size in points.
QFont systemFont(qreal size);
QFont boldSystemFont(qreal size);

// Size of a text in a font, wrapped at maxWidth (0: on one line).
QSizeF textSize(const QString &text, const QFont &font, qreal maxWidth = 0);

inline QColor rgb(int r, int g, int b, qreal alpha = 1.0)
{
    QColor c(r, g, b);
    c.setAlphaF(float(alpha));
    return c;
}

}  // namespace Geometry
