/*
 * Shows one cell of the photo grid in one of two modes: setUrlorImgdata shows an entry with its
 * remove button, and setAddSlot clears the entry and shows the plus mark. Both modes, and
 * prepareForReuse, first cancel any load still pending for the image view and blank it. A recycled
 * cell therefore starts empty before its new content arrives. layoutSubviews centres a square
 * picture inside the cell and pins the remove button to the top-right corner.
 */
#include "profile/AddImgCell.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "util/Look.h"

AddImgCell::AddImgCell(QWidget *parent) : GridCell(parent)
{
    m_img = new ImageView(contentView());
    m_img->setObjectName(QStringLiteral("Img"));
    m_img->setBackgroundColor(Qt::white);
    m_img->setBorder(0.8, Look::accentBlue());
    m_img->setContentMode(ImageView::ContentMode::AspectFit);
    m_addImage = new ImageView(contentView());
    m_addImage->setObjectName(QStringLiteral("addImage"));
    m_addImage->setImageNamed(QStringLiteral("addimage"));
    m_addImage->setContentMode(ImageView::ContentMode::AspectFit);
    m_clickRemove = new Button(contentView());
    m_clickRemove->setObjectName(QStringLiteral("clickRemove"));
    m_clickRemove->setBackgroundImageNamed(QStringLiteral("cancelimage"));
    // The remove button stays hidden until an entry is shown.
    m_clickRemove->hide();
    // Lays the children out once now, so they have frames before the first resize.
    layoutSubviews();
}

void AddImgCell::setUrlorImgdata(const QVariant &entry)
{
    m_entry = entry;
    m_addSlot = false;
    m_addImage->hide();
    m_clickRemove->show();
    // Raising keeps the remove button drawn above the picture where the two overlap.
    m_clickRemove->raise();
    ImageLoader::cancel(m_img);
    m_img->setImage(QImage());
    // A QImage entry is shown straight away, with no loading.
    if (entry.typeId() == QMetaType::QImage) {
        m_img->setImage(entry.value<QImage>());
    } else if (entry.typeId() == QMetaType::QString) {
        // Only a text that splits into exactly two parts starts a load, from the second part;
        // "a|b|c" or a text without '|' leaves the view blank.
        const QStringList parts = entry.toString().split(QLatin1Char('|'));
        if (parts.size() == 2)
            ImageLoader::setImage(m_img, parts.at(1));
    }
}

void AddImgCell::setAddSlot()
{
    m_entry.clear();
    m_addSlot = true;
    ImageLoader::cancel(m_img);
    m_img->setImage(QImage());
    m_clickRemove->hide();
    m_addImage->show();
    m_addImage->raise();
}

void AddImgCell::prepareForReuse()
{
    ImageLoader::cancel(m_img);
    m_img->setImage(QImage());
}

void AddImgCell::layoutSubviews()
{
    const QRectF r = contentView()->rect();
    // The side is clamped at 0 for cells under 12 points tall; a height of 80 gives a 68-point
    // square with a 6-point margin above and below.
    const qreal side = qMax<qreal>(0, r.height() - 12);
    Geometry::setFrame(m_img, (r.width() - side) / 2, (r.height() - side) / 2, side, side);
    Geometry::setFrame(m_addImage, (r.width() - 18) / 2, (r.height() - 18) / 2, 18, 18);
    // The 16-point remove button is flush with the top-right corner of the content.
    Geometry::setFrame(m_clickRemove, r.width() - 16, 0, 16, 16);
}
