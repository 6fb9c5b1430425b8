/*
 * Sizes the layout against the app's key window, falling back to the 414 × 736 design size when no
 * window is key. It also places widgets at rounded frames, marks scrolling content with a dynamic
 * property, and builds and measures the system font.
 */
#include "platform/Geometry.h"

#include "platform/AppWindow.h"

#include <QFontMetricsF>
#include <QtMath>

namespace Geometry {

int screenWidth()
{
    if (auto *w = AppWindow::keyWindow())
        return w->width();
    return designWidth;
}

int screenHeight()
{
    if (auto *w = AppWindow::keyWindow())
        return w->height();
    return designHeight;
}

qreal unit()
{
    // For example a 375-wide window gives 375 / 414 ≈ 0.906.
    return qreal(screenWidth()) / designWidth;
}

void setFrame(QWidget *widget, const QRectF &f)
{
    if (!widget)
        return;
    // 0.8 becomes 1 and 1.4 becomes 1, while 0 stays 0, so an empty size is not made visible.
    auto thick = [](qreal v) { return v > 0 && v < 1 ? 1 : qRound(v); };
    widget->setGeometry(qRound(f.x()), qRound(f.y()), thick(f.width()), thick(f.height()));
}

QRectF frame(const QWidget *widget)
{
    return widget ? QRectF(widget->geometry()) : QRectF();
}

QRectF frameInWindow(const QWidget *widget)
{
    if (!widget)
        return {};
    const QWidget *top = widget->window();
    // mapTo adds up the positions of each ancestor up to the top-level window.
    const QPoint origin = widget->mapTo(top, QPoint(0, 0));
    return QRectF(origin, QSizeF(widget->size()));
}

void setScrollingContent(QWidget *widget)
{
    if (widget)
        widget->setProperty("plokScrollingContent", true);
}

bool isScrollingContent(const QWidget *widget)
{
    return widget && widget->property("plokScrollingContent").toBool();
}

QFont systemFont(qreal size)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setStyleHint(QFont::SansSerif);
    // The floor of one pixel keeps a zero or tiny size a valid font.
    f.setPixelSize(qMax(1, qRound(size)));
    return f;
}

QFont boldSystemFont(qreal size)
{
    QFont f = systemFont(size);
    f.setBold(true);
    return f;
}

QSizeF textSize(const QString &text, const QFont &font, qreal maxWidth)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    QFontMetricsF fm(font);
    if (maxWidth <= 0)
        return QSizeF(fm.horizontalAdvance(text), fm.height());
    // The tall box lets wrapping go down as far as the text needs; rounding up keeps the last
    // pixel row and column inside the size.
    const QRectF r = fm.boundingRect(QRectF(0, 0, maxWidth, 1e6), Qt::TextWordWrap, text);
    return QSizeF(qCeil(r.width()), qCeil(r.height()));
}

}  // namespace Geometry
