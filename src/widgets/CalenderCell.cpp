/*
 * Puts a lazily made round label in each calendar grid cell. The disc and text colours live in
 * that label's palette, as the Window and WindowText roles. The setters create the label if
 * needed, and the getters return the creation defaults when it does not exist yet.
 */
#include "widgets/CalenderCell.h"

#include "platform/Geometry.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// A label drawn as a disc: its Window colour filled in a circle, a white rim.
class DiscLabel final : public QLabel
{
public:
    explicit DiscLabel(QWidget *parent) : QLabel(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by half a pixel so the 1-pixel white rim stays inside the widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // A corner radius of half the shorter side turns a square into a circle and a longer
        // rectangle into a capsule.
        const qreal radius = qMin(r.width(), r.height()) / 2;
        QPainterPath disc;
        disc.addRoundedRect(r, radius, radius);
        p.fillPath(disc, palette().color(QPalette::Window));
        p.setPen(QPen(Qt::white, 1));
        p.drawPath(disc);
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        // QLabel::paintEvent is not called, so the text is drawn here over the disc.
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

}  // namespace

CalenderCell::CalenderCell(QWidget *parent) : GridCell(parent) {}

QLabel *CalenderCell::dateLabel()
{
    if (!m_dateLabel) {
        m_dateLabel = new DiscLabel(this);
        m_dateLabel->setObjectName(QStringLiteral("dateLabel"));
        m_dateLabel->setAlignment(Qt::AlignCenter);
        m_dateLabel->setFont(Geometry::systemFont(15));
        // m_dateLabel is already set at this point, so the dateLabel() call inside the setters
        // returns it instead of recursing.
        setDiscColor(Qt::white);
        setTextColor(Qt::black);
        layoutSubviews();
        m_dateLabel->show();
    }
    return m_dateLabel;
}

void CalenderCell::layoutSubviews()
{
    if (!m_dateLabel)
        return;
    // For a 50 × 40 cell, the side is 36 and the frame is x 7, y 2, 36 × 36.
    const qreal side = height() - 4;
    Geometry::setFrame(m_dateLabel, width() / 2.0 - side / 2, 2, side, side);
}

void CalenderCell::setDiscColor(const QColor &color)
{
    QPalette pal = dateLabel()->palette();
    pal.setColor(QPalette::Window, color);
    m_dateLabel->setPalette(pal);
}

QColor CalenderCell::discColor() const
{
    // White and black match the colours dateLabel gives a new label.
    return m_dateLabel ? m_dateLabel->palette().color(QPalette::Window) : QColor(Qt::white);
}

void CalenderCell::setTextColor(const QColor &color)
{
    QPalette pal = dateLabel()->palette();
    pal.setColor(QPalette::WindowText, color);
    m_dateLabel->setPalette(pal);
}

QColor CalenderCell::textColor() const
{
    return m_dateLabel ? m_dateLabel->palette().color(QPalette::WindowText) : QColor(Qt::black);
}
