/*
 * Draws one row of the message centre: an icon, a title, and a red point over the icon's top-right
 * corner, with a bottom line and a disclosure chevron painted directly. The caller fills the title
 * and icon through setInforAry and shows or hides the red point.
 */
#include "messages/MessageCell.h"

#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

MessageCell::MessageCell(QWidget *parent) : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    QWidget *content = contentView();

    m_tuBiaoImg = new ImageView(content);
    m_tuBiaoImg->setObjectName(QStringLiteral("tuBiaoImg"));
    Geometry::setFrame(m_tuBiaoImg, 15, 8, 42, 42);

    m_msgLabel = UIKongJian::creatLabeleText(QString(), Look::textGrey(), 16);
    m_msgLabel->setParent(content);
    m_msgLabel->setObjectName(QStringLiteral("msgLabel"));
    m_msgLabel->setTextFormat(Qt::PlainText);

    m_redPoint = new ImageView(content);
    m_redPoint->setObjectName(QStringLiteral("redPoint"));
    m_redPoint->setBackgroundColor(Qt::red);
    m_redPoint->setCornerRadius(5);
    // The point spans x 52 to 62, across the icon's right edge at 57, and ends 5 points below the
    // icon's top at 8.
    Geometry::setFrame(m_redPoint, 52, 3, 10, 10);
}

void MessageCell::setInforAry(const QStringList &inforAry)
{
    // value() gives an empty text for a missing element, so a short list leaves the title or the
    // icon empty instead of failing.
    m_tuBiaoImg->setImageNamed(inforAry.value(1));
    m_msgLabel->setText(inforAry.value(0));
}

// The title starts at 67 (icon left 15, width 42, gap 10) and keeps 40 points free on the right
// for the chevron.
void MessageCell::layoutSubviews()
{
    // The content fills the row outside edit mode (the centre has none).
    Geometry::setFrame(m_msgLabel, 15 + 42 + 10, (height() - 20) / 2.0, width() - 67 - 40, 20);
}

void MessageCell::paintEvent(QPaintEvent *event)
{
    TableViewCell::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The bottom line, inset 15 on both sides.
    p.fillRect(QRectF(15, height() - 1, width() - 30, 1), QColor(222, 222, 222));
    // The disclosure chevron.
    const qreal x = width() - 15 - 8;
    // The chevron is 13 points tall and its tip lies 8.5 points from the right edge.
    const qreal y = height() / 2.0;
    QPainterPath chevron;
    chevron.moveTo(x, y - 6.5);
    chevron.lineTo(x + 6.5, y);
    chevron.lineTo(x, y + 6.5);
    p.setPen(QPen(QColor(199, 199, 204), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(chevron);
}
