#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

// The look of a plain box: background colour, rounded corners, border.
struct BoxStyle
{
    QColor background = Qt::transparent;
    qreal radius = 0;
    qreal borderWidth = 0;
    QColor borderColor = Qt::transparent;

    // Clips the painter to the rounded box and fills the background.
    void paintBackground(QPainter &p, const QRectF &r) const
    {
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(r, radius, radius);
        p.setClipPath(clip);
        p.fillRect(r, background);
    }

    // Draws the border over what was painted inside.
    void paintBorder(QPainter &p, const QRectF &r) const
    {
        if (borderWidth <= 0)
            return;
        p.setClipping(false);
        p.setPen(QPen(borderColor, borderWidth));
        p.setBrush(Qt::NoBrush);
        const qreal inset = borderWidth / 2;
        p.drawRoundedRect(r.adjusted(inset, inset, -inset, -inset), radius, radius);
    }
};
