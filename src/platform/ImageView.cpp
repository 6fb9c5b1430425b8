/*
 * Paints one image in one of four content modes between the box style's background and border, and
 * turns a click released inside the widget into tapped(). Every setter stores its value and
 * schedules a repaint; mouse events pass through until user interaction is enabled.
 */
#include "platform/ImageView.h"

#include "platform/Images.h"

#include <QMouseEvent>
#include <QPainter>

ImageView::ImageView(QWidget *parent) : QWidget(parent)
{
    // Clicks pass through to widgets underneath by default, so tapped() can fire only after
    // setUserInteractionEnabled(true).
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void ImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void ImageView::setImageNamed(const QString &name)
{
    setImage(Images::named(name));
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

void ImageView::setBackgroundColor(const QColor &color)
{
    m_box.background = color;
    update();
}

void ImageView::setCornerRadius(qreal radius)
{
    m_box.radius = radius;
    update();
}

void ImageView::setBorder(qreal width, const QColor &color)
{
    m_box.borderWidth = width;
    m_box.borderColor = color;
    update();
}

void ImageView::setUserInteractionEnabled(bool enabled)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void ImageView::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged out and released outside the widget is not a tap.
    if (rect().contains(event->position().toPoint()))
        emit tapped();
    QWidget::mouseReleaseEvent(event);
}

void ImageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF r = rect();
    m_box.paintBackground(p, r);
    if (!m_image.isNull()) {
        // Layout uses logical size: a 200×100-pixel image with device pixel ratio 2 counts as
        // 100×50.
        const QSizeF natural = QSizeF(m_image.size()) / m_image.devicePixelRatio();
        QRectF target = r;
        switch (m_mode) {
        case ContentMode::ScaleToFill:
            break;
        case ContentMode::AspectFit:
        case ContentMode::AspectFill: {
            // Example: a 200×100 image in a 100×100 view fits as 100×50 at y 25, or fills as
            // 200×100 at x −50, with the overflow falling outside the widget.
            const QSizeF s = natural.scaled(r.size(), m_mode == ContentMode::AspectFit ? Qt::KeepAspectRatio
                                                                                       : Qt::KeepAspectRatioByExpanding);
            target = QRectF((r.width() - s.width()) / 2, (r.height() - s.height()) / 2, s.width(), s.height());
            break;
        }
        case ContentMode::Center:
            // Center uses the natural size unscaled, so a larger image spills evenly past every
            // side.
            target = QRectF((r.width() - natural.width()) / 2, (r.height() - natural.height()) / 2, natural.width(),
                            natural.height());
            break;
        }
        p.drawImage(target, m_image);
    }
    // The border is painted last, so it lies over the image.
    m_box.paintBorder(p, r);
}
