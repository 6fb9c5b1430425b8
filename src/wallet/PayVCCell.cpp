/*
 * Draws one payment channel row. The constructor makes the logo, the two labels, the check image,
 * the tap button and a divider. layoutSubviews sizes them from the content height. setPayClass
 * keeps the channel and shows its texts, logo and check state.
 */
#include "wallet/PayVCCell.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/UIKongJian.h"
#include "wallet/WalletUi.h"

#include <QLabel>

PayVCCell::PayVCCell(QWidget *parent) : TableViewCell(parent)
{
    QWidget *content = contentView();
    m_logoImg = new ImageView(content);
    m_logoImg->setObjectName(QStringLiteral("logoImg"));
    m_logoImg->setCornerRadius(8);
    m_logoImg->setContentMode(ImageView::ContentMode::AspectFit);
    m_mainLab = WalletUi::label(content, QString(), Look::textGrey(), 15, QRectF());
    m_mainLab->setObjectName(QStringLiteral("mainLab"));
    m_viceLab = WalletUi::label(content, QString(), Look::grey120(), 13, QRectF());
    m_viceLab->setObjectName(QStringLiteral("viceLab"));
    m_hsimg = new ImageView(content);
    m_hsimg->setObjectName(QStringLiteral("hsimg"));
    m_selectWayBtn = new Button(content);
    m_selectWayBtn->setObjectName(QStringLiteral("selectWayBtn"));
    m_line = new QWidget(content);
    m_line->setAutoFillBackground(true);
    QPalette pal = m_line->palette();
    pal.setColor(QPalette::Window, Look::lineGrey());
    m_line->setPalette(pal);
    // Run once so the subviews have frames at once.
    layoutSubviews();
}

void PayVCCell::layoutSubviews()
{
    const qreal w = Geometry::frame(contentView()).width();
    const qreal h = Geometry::frame(contentView()).height();
    // The logo is a square 24 less than the row height, and never negative. With h = 70 it is 46 ×
    // 46 at (10, 12), and both labels start at x = 66 with width w − 106.
    const qreal side = qMax<qreal>(0, h - 24);
    Geometry::setFrame(m_logoImg, 10, 12, side, side);
    Geometry::setFrame(m_mainLab, 10 + side + 10, h / 2 - 2 - 16, w - side - 60, 16);
    Geometry::setFrame(m_viceLab, 10 + side + 10, h / 2 + 2, w - side - 60, 16);
    // A 200 × 60 button covers the right part of the row and is raised above the check image, so a
    // tap there reaches it.
    Geometry::setFrame(m_selectWayBtn, w - 10 - 200, h / 2 - 30, 200, 60);
    Geometry::setFrame(m_hsimg, w - 20 - 20, h / 2 - 10, 20, 20);
    Geometry::setFrame(m_line, 0, h - 2, w, 1);
    m_selectWayBtn->raise();
}

void PayVCCell::setPayClass(const PayVCClass &payClass)
{
    m_payClass = payClass;
    m_logoImg->setImageNamed(payClass.logoStr);
    m_mainLab->setText(payClass.mainStr);
    m_viceLab->setText(payClass.viceStr);
    const int chosen = TextValue::intValue(payClass.YESORNO);
    // Only "0" and "1" pick an image. Any other state leaves the image a reused cell already had.
    if (chosen == 0)
        m_hsimg->setImageNamed(QStringLiteral("icon-agree-no"));
    else if (chosen == 1)
        m_hsimg->setImageNamed(QStringLiteral("icon-agree-yes"));
}
