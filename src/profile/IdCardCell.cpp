/*
 * Shows one photo slot in a grid: a bordered square photo, a centred plus mark for an empty slot,
 * a caption and a hidden remove button. setImgorurl takes a QVariant holding either a QImage,
 * shown directly, or an address string loaded through ImageLoader. An empty entry shows the plus
 * mark instead. Pending loads are cancelled whenever the entry changes or the cell is reused.
 */
#include "profile/IdCardCell.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "util/Look.h"

#include <QLabel>

IdCardCell::IdCardCell(QWidget *parent) : GridCell(parent)
{
    m_idcimg = new ImageView(contentView());
    m_idcimg->setObjectName(QStringLiteral("idcimg"));
    m_idcimg->setBackgroundColor(Qt::white);
    m_idcimg->setBorder(0.8, Look::accentBlue());
    m_idcimg->setContentMode(ImageView::ContentMode::AspectFit);

    m_addImage = new ImageView(contentView());
    m_addImage->setObjectName(QStringLiteral("addImage"));
    m_addImage->setImageNamed(QStringLiteral("addimage"));
    m_addImage->setContentMode(ImageView::ContentMode::AspectFit);

    m_tishiLab = new QLabel(QStringLiteral("证件"), contentView());
    m_tishiLab->setObjectName(QStringLiteral("tishiLab"));
    m_tishiLab->setFont(Geometry::systemFont(15));
    m_tishiLab->setAlignment(Qt::AlignCenter);
    QPalette pal = m_tishiLab->palette();
    pal.setColor(QPalette::WindowText, Look::grey80());
    m_tishiLab->setPalette(pal);

    m_clickRemove = new Button(contentView());
    m_clickRemove->setObjectName(QStringLiteral("clickRemove"));
    m_clickRemove->setBackgroundImageNamed(QStringLiteral("cancelimage"));
    m_clickRemove->hide();
    // The first layout runs in the constructor, so the subviews have frames before any resize.
    layoutSubviews();
}

void IdCardCell::setImgorurl(const QVariant &entry)
{
    m_imgorurl = entry;
    // Cancelling first keeps a slower earlier load from landing on a cell that now shows another
    // entry.
    ImageLoader::cancel(m_idcimg);
    m_idcimg->setImage(QImage());
    m_addImage->hide();
    // A picture is shown as is, with the plus mark hidden, and the remove button is left as it
    // was.
    if (entry.typeId() == QMetaType::QImage) {
        m_idcimg->setImage(entry.value<QImage>());
        return;
    }
    const QString address = entry.toString();
    // An empty string or an invalid QVariant both reach this branch, because their toString is
    // empty.
    if (address.isEmpty()) {
        m_clickRemove->hide();
        m_addImage->show();
        m_addImage->raise();
        return;
    }
    ImageLoader::setImage(m_idcimg, address);
}

bool IdCardCell::isEmptySlot() const
{
    // This mirrors setImgorurl: only a non-picture entry whose text is empty counts as empty.
    return m_imgorurl.typeId() != QMetaType::QImage && m_imgorurl.toString().isEmpty();
}

void IdCardCell::prepareForReuse()
{
    ImageLoader::cancel(m_idcimg);
    m_idcimg->setImage(QImage());
}

void IdCardCell::layoutSubviews()
{
    const QRectF r = contentView()->rect();
    // The square is inset 8 points on each side, clamped at zero. For a width of 100, side is 84
    // and x is 8, which puts the 18-point plus mark at 41, 41.
    const qreal side = qMax<qreal>(0, r.width() - 16);
    const qreal x = (r.width() - side) / 2;
    Geometry::setFrame(m_idcimg, x, 8, side, side);
    Geometry::setFrame(m_addImage, x + (side - 18) / 2, 8 + (side - 18) / 2, 18, 18);
    Geometry::setFrame(m_tishiLab, 0, r.height() - 20, r.width(), 16);
    // The 16-point remove button sits in the top-right corner of the content.
    Geometry::setFrame(m_clickRemove, r.width() - 16, 0, 16, 16);
}
