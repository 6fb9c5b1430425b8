/*
 * Finds bundled images by name among the :/images resources, preferring an SVG to a PNG, and
 * caches each result per name and scale. An SVG is rendered at its default size times the scale
 * and tagged with that scale as device pixel ratio; a PNG is loaded as it is, whatever the scale.
 */
#include "platform/Images.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace Images {

namespace {

QString pathFor(QString name)
{
    // A trailing .png is dropped, so foo and foo.png name the same resource, which may then be
    // found as an SVG.
    if (name.endsWith(QLatin1String(".png")))
        name.chop(4);
    for (const char *ext : {".svg", ".png"}) {
        const QString path = QStringLiteral(":/images/") + name + QLatin1String(ext);
        if (QFile::exists(path))
            return path;
    }
    return {};
}

}  // namespace

QImage named(const QString &name, qreal scale)
{
    // The cache lives for the whole process and keeps null results too, so a missing name is
    // searched for only once per scale.
    static QHash<QString, QImage> cache;
    // Example key: icon@2 for the name icon at scale 2.
    const QString key = name + QLatin1Char('@') + QString::number(scale);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    const QString path = pathFor(name);
    QImage image;
    if (path.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(path);
        // An SVG without a valid default size leaves the image null.
        const QSize size = (QSizeF(renderer.defaultSize()) * scale).toSize();
        if (size.isValid()) {
            image = QImage(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            renderer.render(&p);
            image.setDevicePixelRatio(scale);
        }
    } else if (!path.isEmpty()) {
        image.load(path);
    }
    cache.insert(key, image);
    return image;
}

QPixmap pixmap(const QString &name, qreal scale)
{
    return QPixmap::fromImage(named(name, scale));
}

bool exists(const QString &name)
{
    return !pathFor(name).isEmpty();
}

QImage tinted(const QImage &image, const QColor &color)
{
    if (image.isNull())
        return image;
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    // SourceIn keeps each pixel's alpha and replaces its colour, giving the image's shape in the
    // one colour.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), color);
    p.end();
    out.setDevicePixelRatio(image.devicePixelRatio());
    return out;
}

QImage solid(const QColor &color)
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

}  // namespace Images
