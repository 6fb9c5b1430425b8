#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>

// Named images of the app's resources (":/images/<name>.svg" or ".png"), as the
// screens name them; a trailing ".png" in the name is ignored.
namespace Images {

// The image at its natural size times `scale` (2: drawn at twice the size for
// sharpness). A null image when the name is unknown.
QImage named(const QString &name, qreal scale = 2.0);
QPixmap pixmap(const QString &name, qreal scale = 2.0);
bool exists(const QString &name);

// The image as a template: its alpha filled with one colour.
QImage tinted(const QImage &image, const QColor &color);
// A 1 x 1 image of one colour.
QImage solid(const QColor &color);

}  // namespace Images
