/*
 * Builds a read-only resume row: a caption, a wrapping plain-text value from x 92, and a hidden
 * round picture for the avatar row. prepareForReuse undoes whatever a row showed: it cancels the
 * picture load, clears and hides the picture, and shows the value again, empty.
 */
#include "profile/SelfShowCell.h"

#include "platform/Geometry.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "util/Look.h"
#include "util/UIKongJian.h"

#include <QLabel>

SelfShowCell::SelfShowCell(QWidget *parent) : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_nameLab = UIKongJian::creatLabeleText(QStringLiteral("名字名字:"), Look::textGrey(), 15);
    m_nameLab->setParent(contentView());
    m_nameLab->setObjectName(QStringLiteral("nameLab"));
    m_detailLab = UIKongJian::creatLabeleText(QStringLiteral("详情"), Look::grey80(), 15);
    m_detailLab->setParent(contentView());
    m_detailLab->setObjectName(QStringLiteral("detailLab"));
    // Plain text, so values from the service aren't read as markup.
    m_detailLab->setTextFormat(Qt::PlainText);
    m_detailLab->setWordWrap(true);
    m_logoImgv = new ImageView(contentView());
    m_logoImgv->setObjectName(QStringLiteral("logoImgv"));
    m_logoImgv->setCornerRadius(30);
    m_logoImgv->setContentMode(ImageView::ContentMode::AspectFill);
    m_logoImgv->hide();
    layoutSubviews();
}

void SelfShowCell::setLeftName(const QString &text)
{
    m_nameLab->setText(text);
}

void SelfShowCell::setRightName(const QString &text)
{
    m_detailLab->setText(text);
}

void SelfShowCell::setLogoImgname(const QString &address)
{
    m_logoImgv->show();
    // Shows the picture view at once; the image loads from the address, with "imglogo" shown
    // meanwhile.
    ImageLoader::setImage(m_logoImgv, address, QStringLiteral("imglogo"));
}

void SelfShowCell::prepareForReuse()
{
    ImageLoader::cancel(m_logoImgv);
    // Cleared, so a reused cell doesn't flash an earlier avatar.
    m_logoImgv->setImage(QImage());
    m_logoImgv->hide();
    m_detailLab->show();
    m_detailLab->clear();
}

void SelfShowCell::layoutSubviews()
{
    const QRect r = contentView()->rect();
    m_nameLab->setGeometry(18, 0, 70, r.height());
    m_detailLab->setGeometry(92, 0, qMax(0, r.width() - 102), r.height());
    // Placed by the screen width rather than the row's, 70 in from the right edge.
    Geometry::setFrame(m_logoImgv, Geometry::screenWidth() - 70, 10, 60, 60);
}
