#include "platform/PictureDecoding.h"

#include <QBuffer>
#include <QImageReader>

namespace pictures {

namespace {

// The size a picture of `natural` size is decoded at for the box: scaled down
// into it, never up.
QSize targetSize(QSize natural, QSize box, Qt::AspectRatioMode mode)
{
    if (!box.isValid() || box.isEmpty() || natural.isEmpty())
        return natural;
    if (mode == Qt::IgnoreAspectRatio)
        return natural.boundedTo(box);
    const QSize scaled = natural.scaled(box, mode);
    if (scaled.width() >= natural.width() || scaled.height() >= natural.height())
        return natural;
    return scaled.expandedTo(QSize(1, 1));
}

// Whether the reader's own scaled read of a picture it decodes into `format` keeps
// the picture's colours. So it does for opaque kinds (JPEG scales while decoding, a
// real saving on large photos; so does PNG). Not for indexed ones (1-bit, palette,
// 2- or 4-bit grey): reduced below half their size they are dithered back into a
// fixed table, so that a 1-bit picture turns to black and white dots and a palette
// loses its transparency and colours. Not for those with alpha: 8-bit ones are
// averaged without weighting by alpha (dark or coloured fringes where they turn
// transparent), 16-bit ones lose their colour and alpha below half their size.
bool scaledReadKeepsColours(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Invalid:  // not known before reading
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
        return false;
    default:
        return QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::IgnoresAlpha;
    }
}

QImage decode(QImageReader &reader, QSize box, Qt::AspectRatioMode mode)
{
    reader.setAutoTransform(true);
    const QSize natural = reader.size();
    if (box.isValid() && natural.isValid() && scaledReadKeepsColours(reader.imageFormat())) {
        // The box is for the picture as shown; a quarter turn swaps the stored sides.
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize shownNatural = turned ? natural.transposed() : natural;
        const QSize target = targetSize(shownNatural, box, mode);
        if (target != shownNatural)
            reader.setScaledSize(turned ? target.transposed() : target);
        return reader.read();
    }
    // Decoded whole and upright, then scaled from 32-bit pixels (alpha premultiplied),
    // which smooth scaling averages right.
    QImage image = reader.read();
    const QSize target = targetSize(image.size(), box, mode);
    if (image.isNull() || target == image.size())
        return image;
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

QImage decode(const QByteArray &data, QSize box, Qt::AspectRatioMode mode)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return decode(reader, box, mode);
}

QImage decodeFile(const QString &path, QSize box, Qt::AspectRatioMode mode)
{
    QImageReader reader(path);
    return decode(reader, box, mode);
}

}  // namespace pictures
