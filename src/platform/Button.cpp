/*
 * Draws a button whose title, title colour, image and background image are each kept per State in
 * a hash; forState takes the entry for the current state, or the Normal one when there is none.
 * currentState ranks the states Disabled, then Highlighted (pressed), then Selected, then Normal.
 * Painting goes in this order: the clipped box background, the stretched background image, a
 * centred image (only when there is no title), the wrapped title, and finally the border.
 */
#include "platform/Button.h"

#include "platform/Geometry.h"
#include "platform/Images.h"

#include <QPainter>

Button::Button(QWidget *parent) : QAbstractButton(parent)
{
    // Labels laid on a button keep their own text colours: Qt would draw a child
    // without a role of its own in the button-text colour.
    setBackgroundRole(QPalette::Window);
    // Only Normal starts with a colour, so until other states get their own, they all draw white.
    m_titleColors.insert(Normal, Qt::white);
    QAbstractButton::setFont(Geometry::systemFont(15));
}

void Button::setTitle(const QString &title, State state)
{
    m_titles.insert(state, title);
    // text() mirrors only the Normal title; titles for the other states live only in m_titles.
    if (state == Normal)
        setText(title);
    update();
}

QString Button::title(State state) const
{
    return forState(m_titles, state);
}

QString Button::currentTitle() const
{
    return title(currentState());
}

void Button::setTitleColor(const QColor &color, State state)
{
    m_titleColors.insert(state, color);
    update();
}

void Button::setBackgroundImage(const QImage &image, State state)
{
    // Clearing a state's image makes it fall back to the Normal one.
    if (image.isNull())
        m_backgrounds.remove(state);
    else
        m_backgrounds.insert(state, image);
    update();
}

void Button::setBackgroundImageNamed(const QString &name, State state)
{
    setBackgroundImage(name.isEmpty() ? QImage() : Images::named(name), state);
}

QImage Button::backgroundImage(State state) const
{
    // Returns only that state's own image, with no Normal fallback, unlike painting.
    return m_backgrounds.value(state);
}

void Button::setImage(const QImage &image, State state)
{
    if (image.isNull())
        m_images.remove(state);
    else
        m_images.insert(state, image);
    update();
}

void Button::setFont(const QFont &font)
{
    QAbstractButton::setFont(font);
    update();
}

void Button::setBackgroundColor(const QColor &color)
{
    m_box.background = color;
    update();
}

void Button::setCornerRadius(qreal radius)
{
    m_box.radius = radius;
    update();
}

void Button::setBorder(qreal width, const QColor &color)
{
    m_box.borderWidth = width;
    m_box.borderColor = color;
    update();
}

void Button::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void Button::setTitleAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

Button::State Button::currentState() const
{
    // A disabled, selected button reports Disabled.
    if (!isEnabled())
        return Disabled;
    if (isDown())
        return Highlighted;
    if (m_selected)
        return Selected;
    return Normal;
}

QSize Button::sizeHint() const
{
    const QSizeF text = Geometry::textSize(currentTitle(), font());
    // Adds 4 px on each side: text measuring 40x18 gives 48x26.
    return QSize(int(text.width()) + 8, int(text.height()) + 8);
}

void Button::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF r = rect();
    // Leaves the painter clipped to the rounded box, so images and text are cut at the corners.
    m_box.paintBackground(p, r);

    const State state = currentState();
    const QImage bg = forState(m_backgrounds, state);
    if (!bg.isNull())
        p.drawImage(r, bg);

    const QImage image = forState(m_images, state);
    const QString text = currentTitle();
    if (!image.isNull() && text.isEmpty()) {
        // Logical size: a 48x48 image at ratio 2 is drawn as 24x24, centred.
        const QSizeF s = QSizeF(image.size()) / image.devicePixelRatio();
        p.drawImage(QRectF((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height()), image);
    }
    if (!text.isEmpty()) {
        p.setFont(font());
        p.setPen(forState(m_titleColors, state));
        p.drawText(r, int(m_alignment) | Qt::TextWordWrap, text);
    }
    // The border is drawn last, with clipping off, over everything inside.
    m_box.paintBorder(p, r);
}
