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
    return qreal(screenWidth()) / designWidth;
}

void setFrame(QWidget *widget, const QRectF &f)
{
    if (!widget)
        return;
    // Edges go to the nearest pixel (a frame that ends on its parent's edge stays
    // inside it); a line thinner than a pixel keeps one.
    auto span = [](qreal from, qreal length) {
        const int start = qRound(from);
        const int size = qRound(from + length) - start;
        return std::pair{start, length > 0 && size < 1 ? 1 : size};
    };
    const auto [x, w] = span(f.x(), f.width());
    const auto [y, h] = span(f.y(), f.height());
    widget->setGeometry(x, y, w, h);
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
    const QRectF r = fm.boundingRect(QRectF(0, 0, maxWidth, 1e6), Qt::TextWordWrap, text);
    return QSizeF(qCeil(r.width()), qCeil(r.height()));
}

}  // namespace Geometry
