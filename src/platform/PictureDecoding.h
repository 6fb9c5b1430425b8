#pragma once

// Decoding pictures that come from outside the app (downloads, chosen files): every
// path that turns such bytes into a picture goes through decode(), so that each kind
// of picture shows in its own colours at any size.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace pictures {

// The picture the bytes hold, turned upright as its EXIF orientation says, and
// scaled down into the box with smooth scaling (never up; an invalid box: its own
// size). A null image when the bytes hold no picture. Any thread.
QImage decode(const QByteArray &data, QSize box = QSize(), Qt::AspectRatioMode mode = Qt::KeepAspectRatio);
// The same for the picture file at `path`.
QImage decodeFile(const QString &path, QSize box = QSize(), Qt::AspectRatioMode mode = Qt::KeepAspectRatio);

}  // namespace pictures
