#pragma once

#include <QImage>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

class QWidget;

// The camera lives in a separate module (plok_camera, next to the executable),
// the only part of the app linked to Qt Multimedia: its audio and codec libraries
// stay out of every start and are loaded when a screen first needs a camera. When
// the module is missing or cannot be loaded, there is no camera.
//
// The types below are all the app and the module share: plain interfaces, so the
// module links Qt alone and nothing of the app.

// How a live camera view shows and what it reports. All calls come on the main thread.
struct CameraViewOptions
{
    // The picture fills the view (cut at its edges) rather than fitting inside it.
    bool fillsView = true;
    // Live pictures for scanning, at most one every frameIntervalMs; none when empty.
    std::function<void(const QImage &frame)> frame;
    int frameIntervalMs = 300;
    // The picture asked for with CameraView::capture().
    std::function<void(const QImage &picture)> captured;
    // The camera failed (busy, unplugged, refused); the text says why.
    std::function<void(const QString &reason)> failed;
};

// A live view of the default camera. Its widget is a child of the parent given at
// creation (and so destroyed with it); destroying the view stops the camera and
// deletes its widget when that still exists.
class CameraView
{
public:
    virtual ~CameraView() = default;
    virtual QWidget *widget() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    // Takes a picture; it comes through CameraViewOptions::captured (or failed).
    virtual void capture() = 0;
};

class CameraModuleInterface
{
public:
    virtual ~CameraModuleInterface() = default;
    // Whether the system has a camera now.
    virtual bool hasCamera() = 0;
    // A live view of the default camera, not started; nullptr without a camera.
    virtual std::unique_ptr<CameraView> createView(QWidget *parent, CameraViewOptions options) = 0;
};

#define PLOK_CAMERA_MODULE_IID "org.plok.CameraModule/1"
Q_DECLARE_INTERFACE(CameraModuleInterface, PLOK_CAMERA_MODULE_IID)

namespace CameraModule {

// The module, loaded on the first call; nullptr when it is missing or unusable
// (the answer is then kept: the module is looked for once per path).
CameraModuleInterface *instance();
// Whether the module is loaded and the system has a camera.
bool hasCamera();
// Where the module is looked for: next to the executable unless set (tests).
QString modulePath();
void setModulePath(const QString &path);
// Uses this module instead of loading one (tests); nullptr looks for the module again.
void setInstance(CameraModuleInterface *module);

}  // namespace CameraModule
