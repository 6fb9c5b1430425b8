#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QFileDialog;
class QWidget;

// The picture picker: a picture from the photo library (a file dialog on the
// Pictures folder, see createPictureDialog()) or a shot from a camera, optionally
// cropped to a square by the student before it is handed back. A camera shot is
// first saved to the photo album (the Pictures folder); when that fails the shot
// is dropped and the camera stays open for another one.
//
// One picker is open at a time. Its answer comes once, on the main thread: the
// picture, or a null image when the student cancelled. When the context object is
// destroyed first, the answer is dropped.
//
// The camera source is available when the camera module is present and the system
// has a camera; it opens a sheet with the live picture, "拍照" and "取消".
//
// Test seam: setScripted(true) opens no dialogs; the test answers the open picker
// through current() with deliver() or cancel() (with editing allowed, a delivered
// picture is cropped to its centred square, as the crop editor starts).
class ImagePicker final : public QObject
{
    Q_OBJECT

public:
    enum class Source { PhotoLibrary, Camera };
    using Done = std::function<void(const QImage &image)>;

    static bool isSourceTypeAvailable(Source source);
    // Opens a picker; nullptr (and no answer) when the source is unavailable.
    static ImagePicker *present(Source source, bool allowsEditing, QObject *context, Done done);
    // The open picker, or nullptr.
    static ImagePicker *current();

    Source source() const { return m_source; }
    bool allowsEditing() const { return m_allowsEditing; }
    bool isFinished() const { return m_finished; }

    // The picture chosen (library) or taken (camera), before editing. False when it
    // is not taken (a camera shot that could not be saved; the camera stays open).
    bool deliver(const QImage &picture);
    void cancel();

    // Saving to the photo album: a new PNG file in the album folder (created when
    // missing). False when it cannot be written.
    static bool saveToPhotoAlbum(const QImage &image, QString *savedPath = nullptr);
    // The album folder: the user's Pictures folder unless set (tests).
    static QString photoAlbumPath();
    static void setPhotoAlbumPath(const QString &path);

    // The file dialog for choosing one existing picture (not yet shown): on the
    // album folder when it exists, the home folder otherwise, with the filter
    // pictureNameFilter() and an empty name field. Its list's size, type and date
    // columns are as wide as their longest texts, and it opens wide enough to show
    // every column, inside the available area of its parent window's screen.
    static QFileDialog *createPictureDialog(QWidget *parent, const QString &caption);
    // "图片 (*.bmp *.png …)": every picture format that can be read.
    static QString pictureNameFilter();

    // The largest centred square of the picture.
    static QRect centredSquare(const QSize &size);

    // Test seam
    static void setScripted(bool scripted);
    static bool isScripted();
    static void setCameraAvailableForTests(std::optional<bool> available);

signals:
    void finished();

private:
    ImagePicker(Source source, bool allowsEditing, QObject *context, Done done);
    void openLibraryDialog();
    void openCameraSheet();
    void edit(const QImage &picture);
    void finish(const QImage &image);

    Source m_source;
    bool m_allowsEditing;
    bool m_hasContext;
    QPointer<QObject> m_context;
    Done m_done;
    bool m_finished = false;
    QPointer<QDialog> m_cameraSheet;
};
