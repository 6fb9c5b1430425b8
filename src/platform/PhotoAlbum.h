#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

// The photo album: pictures are saved as PNG files in the user's Pictures folder.
namespace PhotoAlbum {

using Completion = std::function<void(bool saved)>;

// The folder pictures go to (the Pictures location; created on the first save).
QString folder();
// Writes the picture to a new file in the folder and reports, on a later turn of
// the event loop and only while the context lives, whether it was saved. A null
// picture writes nothing and reports a failure.
void saveImage(const QImage &image, QObject *context, Completion completion);

}  // namespace PhotoAlbum
