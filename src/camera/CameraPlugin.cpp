// The camera module: live views of the default camera through Qt Multimedia.
// Built as its own loadable library so that only a screen that shows a camera
// brings Qt Multimedia (and its audio and codec libraries) into the process.
#include "platform/CameraModule.h"

#include <QCamera>
#include <QElapsedTimer>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QObject>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace {

// The camera, its session and its picture. It outlives the view handed out by a
// turn of the event loop, so that a screen may drop the view from inside one of
// its own callbacks.
class LiveCamera final : public QObject
{
public:
    LiveCamera(const QCameraDevice &device, QWidget *parent, CameraViewOptions options)
        : m_options(std::move(options)), m_camera(device)
    {
        m_session.setCamera(&m_camera);
        m_session.setImageCapture(&m_imageCapture);
        m_preview = new QVideoWidget(parent);
        m_preview->setObjectName(QStringLiteral("cameraPreview"));
        m_preview->setAspectRatioMode(m_options.fillsView ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        m_session.setVideoOutput(m_preview);
        // The parent may go first: the camera then stops with its picture.
        connect(m_preview, &QObject::destroyed, this, [this]() {
            m_camera.stop();
            m_session.setVideoOutput(nullptr);
        });

        connect(m_preview->videoSink(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            m_latest = frame;
            if (!m_options.frame)
                return;
            if (m_frameClock.isValid() && m_frameClock.elapsed() < m_options.frameIntervalMs)
                return;
            m_frameClock.start();
            const QImage image = frame.toImage();
            // A copy: the callback may release this camera.
            const auto report = m_options.frame;
            if (!image.isNull())
                report(image);
        });
        connect(&m_imageCapture, &QImageCapture::imageCaptured, this, [this](int, const QImage &picture) {
            deliverCapture(picture);
        });
        connect(&m_imageCapture, &QImageCapture::errorOccurred, this,
                [this](int, QImageCapture::Error, const QString &reason) {
                    // A backend that cannot take stills still shows frames: take the last one.
                    if (m_latest.isValid())
                        deliverCapture(m_latest.toImage());
                    else
                        fail(reason);
                });
        connect(&m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString &reason) {
            fail(reason);
        });
    }

    // Stops at once, silences the callbacks and goes with the next turn of the event loop.
    void release()
    {
        m_options = CameraViewOptions();
        m_camera.stop();
        if (m_preview) {
            m_preview->hide();
            m_preview->deleteLater();
        }
        deleteLater();
    }

    QWidget *widget() const { return m_preview; }

    void start()
    {
        if (m_preview)
            m_camera.start();
    }

    void stop() { m_camera.stop(); }

    void capture()
    {
        if (m_imageCapture.isReadyForCapture()) {
            m_imageCapture.capture();
        } else if (m_latest.isValid()) {
            deliverCapture(m_latest.toImage());
        } else {
            fail(QStringLiteral("相机尚未就绪"));
        }
    }

private:
    void deliverCapture(const QImage &picture)
    {
        if (picture.isNull()) {
            fail(QStringLiteral("拍照失败"));
            return;
        }
        if (const auto report = m_options.captured)
            report(picture);
    }

    void fail(const QString &reason)
    {
        if (const auto report = m_options.failed)
            report(reason);
    }

    CameraViewOptions m_options;
    QCamera m_camera;
    QMediaCaptureSession m_session;
    QImageCapture m_imageCapture;
    QPointer<QVideoWidget> m_preview;
    QVideoFrame m_latest;
    QElapsedTimer m_frameClock;
};

class DesktopCameraView final : public CameraView
{
public:
    explicit DesktopCameraView(LiveCamera *camera) : m_camera(camera) {}
    ~DesktopCameraView() override
    {
        if (m_camera)
            m_camera->release();
    }

    QWidget *widget() const override { return m_camera ? m_camera->widget() : nullptr; }
    void start() override
    {
        if (m_camera)
            m_camera->start();
    }
    void stop() override
    {
        if (m_camera)
            m_camera->stop();
    }
    void capture() override
    {
        if (m_camera)
            m_camera->capture();
    }

private:
    QPointer<LiveCamera> m_camera;
};

}  // namespace

class CameraPlugin final : public QObject, public CameraModuleInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PLOK_CAMERA_MODULE_IID)
    Q_INTERFACES(CameraModuleInterface)

public:
    bool hasCamera() override { return !QMediaDevices::videoInputs().isEmpty(); }

    std::unique_ptr<CameraView> createView(QWidget *parent, CameraViewOptions options) override
    {
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull())
            return nullptr;
        return std::make_unique<DesktopCameraView>(new LiveCamera(device, parent, std::move(options)));
    }
};

#include "CameraPlugin.moc"
