/*
 * A grid cell whose one image view fills it and shows a picture either loaded from an address
 * through ImageLoader or set directly from a QImage.
 */
#include "widgets/UIImageColtoinCell.h"

#include "platform/ImageLoader.h"
#include "platform/ImageView.h"

#include <QImage>

UIImageColtoinCell::UIImageColtoinCell(QWidget *parent) : GridCell(parent)
{
    m_imgView = new ImageView(this);
    m_imgView->setObjectName(QStringLiteral("imgView"));
    m_imgView->setBackgroundColor(Qt::white);
    m_imgView->setUserInteractionEnabled(true);
    m_imgView->setContentMode(ImageView::ContentMode::AspectFit);
    // Gives the image view the cell's current rect at once rather than waiting for a layout pass.
    layoutSubviews();
}

void UIImageColtoinCell::layoutSubviews()
{
    m_imgView->setGeometry(rect());
}

void UIImageColtoinCell::setDataurlImg(const QVariant &dataurlImg)
{
    if (dataurlImg.typeId() == QMetaType::QString) {
        const QStringList parts = dataurlImg.toString().split(QLatin1Char('|'));
        if (parts.size() == 2)
            ImageLoader::setImage(m_imgView, parts.at(1));
        return;
    }
    if (dataurlImg.typeId() == QMetaType::QImage) {
        // Stops any address load on this view before the image is set directly.
        ImageLoader::cancel(m_imgView);
        m_imgView->setImage(dataurlImg.value<QImage>());
    }
}

void UIImageColtoinCell::setShowImg(const QString &showImg)
{
    ImageLoader::setImage(m_imgView, showImg);
}
