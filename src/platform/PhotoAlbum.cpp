/*
 * Saves a picture as a PNG under the Pictures folder. write() picks a free timestamped name and
 * writes through a temporary file. saveImage() writes at once on the calling thread but posts the
 * outcome through the scheduler.
 */
#include "platform/PhotoAlbum.h"

#include "platform/Scheduler.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace PhotoAlbum {

QString folder()
{
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // With no Pictures location known, a Pictures folder under the home directory is used.
    if (pictures.isEmpty())
        pictures = QDir::home().filePath(QStringLiteral("Pictures"));
    return pictures;
}

namespace {

bool write(const QImage &image)
{
    if (image.isNull())
        return false;
    const QDir dir(folder());
    if (!dir.exists() && !QDir().mkpath(dir.path()))
        return false;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path;
    // Two saves within the same second get distinct names: the second one becomes
    // Plok-<stamp>-1.png.
    for (int n = 0; n < 1000; ++n) {
        path = dir.filePath(n == 0 ? QStringLiteral("Plok-%1.png").arg(stamp)
                                   : QStringLiteral("Plok-%1-%2.png").arg(stamp).arg(n));
        if (!QFileInfo::exists(path))
            break;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

void saveImage(const QImage &image, QObject *context, Completion completion)
{
    const bool saved = write(image);
    Scheduler::after(context, 0, [completion, saved]() {
        if (completion)
            completion(saved);
    });
}

}  // namespace PhotoAlbum
