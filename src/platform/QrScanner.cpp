/*
 * Reads one QR code through a full-screen scanner screen. QrScanner holds the completion and the
 * one-shot report guard and decodes images with ZXing. DesktopQrScanner builds the dark sheet,
 * runs a camera preview inside the viewfinder when a camera module offers one, and lets the user
 * pick a picture file instead. Camera frames, picture files and the cancel button all end in
 * report(), which lets only the first result through. Process-wide settings (factory, camera
 * switch, picture chooser) live in function-local statics that stay in force for every scanner
 * created afterwards.
 */
#include "platform/QrScanner.h"

#include "platform/Button.h"
#include "platform/CameraModule.h"
#include "platform/Geometry.h"
#include "platform/ImagePicker.h"
#include "platform/PictureDecoding.h"

#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <ZXing/ReadBarcode.h>


namespace {

QrScanner::Factory &factory()
{
    // Created on first use. While it is empty, create() falls back to the desktop scanner.
    static QrScanner::Factory f;
    return f;
}

bool &cameraEnabled()
{
    // Defaults to on, and startCamera reads it each time it runs.
    static bool enabled = true;
    return enabled;
}

DesktopQrScanner::PictureChooser &pictureChooser()
{
    // Empty by default, which makes choosePicture show the file dialog.
    static DesktopQrScanner::PictureChooser chooser;
    return chooser;
}

// A dark frame with corner marks where the code goes.
class Viewfinder final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(QColor(255, 255, 255, 90), 1));
        p.drawRect(r);
        p.setPen(QPen(QColor(23, 178, 235), 4));
        // Corner marks are an eighth of the shorter side. A 200x200 frame inset by 1 gives 198 and
        // marks of 24.75.
        const qreal m = qMin(r.width(), r.height()) / 8;
        const QPointF corners[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
        // Each direction points from its corner into the frame, so the two strokes of each mark
        // run inward along the edges.
        const QPointF dirs[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        for (int i = 0; i < 4; ++i) {
            p.drawLine(corners[i], corners[i] + QPointF(dirs[i].x() * m, 0));
            p.drawLine(corners[i], corners[i] + QPointF(0, dirs[i].y() * m));
        }
    }
};

}  // namespace

// ---- QrScanner ----

QrScanner::QrScanner(QWidget *parent) : Screen(parent)
{
    setPresentationStyle(PresentationStyle::FullScreen);
    setTransitionStyle(TransitionStyle::CoverVertical);
}

QrScanner *QrScanner::create()
{
    if (factory())
        return factory()();
    return new DesktopQrScanner;
}

void QrScanner::setFactory(Factory f)
{
    factory() = std::move(f);
}

void QrScanner::report(const std::optional<QString> &text)
{
    // m_reported is set before calling out, so a report made from inside the completion, or from a
    // later camera frame or picture, is ignored.
    if (m_reported)
        return;
    m_reported = true;
    if (m_completion) {
        // The completion usually dismisses (deletes) this scanner: call a copy.
        const Completion completion = m_completion;
        completion(text);
    }
}

std::optional<QString> QrScanner::decode(const QImage &image)
{
    if (image.isNull())
        return std::nullopt;
    // ZXing reads an 8-bit luminance view over the grey image's own buffer. bytesPerLine is passed
    // as the row stride because Qt pads scanlines to 4 bytes.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    // Only QR codes are searched for, with the more thorough search and rotated reads enabled.
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    return QString::fromStdString(result.text());
}

// ---- the camera ----

class DesktopQrScanner::Camera
{
public:
    // Owns the camera view. stopCamera stops it before deleting this holder.
    std::unique_ptr<CameraView> view;
};

// ---- DesktopQrScanner ----

DesktopQrScanner::DesktopQrScanner(QWidget *parent) : QrScanner(parent)
{
    setObjectName(QStringLiteral("QrScanner"));
}

DesktopQrScanner::~DesktopQrScanner()
{
    // Stopping here also covers a scanner deleted while its camera is still running.
    stopCamera();
}

void DesktopQrScanner::setCameraEnabled(bool enabled)
{
    cameraEnabled() = enabled;
}

void DesktopQrScanner::setPictureChooser(PictureChooser chooser)
{
    pictureChooser() = std::move(chooser);
}

bool DesktopQrScanner::hasCamera() const
{
    // True only while startCamera's view exists. A camera that later reports failure keeps it true
    // until stopCamera.
    return m_camera != nullptr;
}

QString DesktopQrScanner::hintText() const
{
    return m_hint ? m_hint->text() : QString();
}

void DesktopQrScanner::viewDidLoad()
{
    setAutoFillBackground(true);
    setBackgroundColor(QColor(20, 20, 20));
    // Frames are absolute, based on the screen size. With W 375 the viewfinder square has side 255
    // at y 130, the hint sits at y 405, and the picture button sits 110 above the bottom.
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();

    auto *title = new QLabel(QStringLiteral("扫描二维码"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(Geometry::systemFont(18));
    title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    Geometry::setFrame(title, 0, 30, W, 24);

    auto *cancel = new Button(this);
    cancel->setObjectName(QStringLiteral("scannerCancel"));
    cancel->setTitle(QStringLiteral("取消"));
    cancel->setTitleColor(Qt::white);
    cancel->setFont(Geometry::systemFont(16));
    Geometry::setFrame(cancel, 8, 24, 60, 36);
    // Cancel reports no text; dismissing is still left to the presenting screen.
    connect(cancel, &QAbstractButton::clicked, this, [this]() { report(std::nullopt); });

    const qreal side = W - 120;
    m_viewfinder = new Viewfinder(this);
    Geometry::setFrame(m_viewfinder, 60, 130, side, side);

    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("scannerHint"));
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setFont(Geometry::systemFont(14));
    m_hint->setStyleSheet(QStringLiteral("color: rgb(200, 200, 200); background: transparent;"));
    Geometry::setFrame(m_hint, 30, 130 + side + 20, W - 60, 44);

    auto *choose = new Button(this);
    choose->setObjectName(QStringLiteral("scannerChoosePicture"));
    choose->setTitle(QStringLiteral("从图片选取二维码"));
    choose->setTitleColor(Qt::white);
    choose->setBackgroundColor(QColor(23, 178, 235));
    choose->setCornerRadius(8);
    choose->setFont(Geometry::systemFont(16));
    Geometry::setFrame(choose, 40, H - 110, W - 80, 44);
    connect(choose, &QAbstractButton::clicked, this, &DesktopQrScanner::choosePicture);

    // The camera starts after the viewfinder exists, because its view is created inside the
    // viewfinder. The hint text then depends on whether a camera view came up.
    startCamera();
    m_hint->setText(hasCamera() ? QStringLiteral("将二维码放入框内,即可自动扫描")
                                : QStringLiteral("未找到摄像头,请选择含有二维码的图片"));
}

void DesktopQrScanner::viewWillDisappear()
{
    stopCamera();
}

void DesktopQrScanner::choosePicture()
{
    QString path;
    if (pictureChooser()) {
        path = pictureChooser()(this);
    } else {
        // The dialog runs a nested event loop during which this scanner may be deleted, so the
        // guarded pointer is checked before the picture is scanned.
        QPointer<DesktopQrScanner> self(this);
        QPointer<QFileDialog> dialog = ImagePicker::createPictureDialog(this, QStringLiteral("选择二维码图片"));
        if (dialog->exec() == QDialog::Accepted && dialog)
            path = dialog->selectedFiles().value(0);
        delete dialog;
        if (!self)
            return;
    }
    if (!path.isEmpty())
        scanPicture(path);
}

void DesktopQrScanner::scanPicture(const QString &path)
{
    // Once a result is reported (by the camera, say), a later picture is ignored.
    if (hasReported())
        return;
    // Very large pictures are read scaled down: a code stays readable and memory bounded.
    const std::optional<QString> text = decode(pictures::decodeFile(path, QSize(2400, 2400)));
    if (!text) {
        // With no code found, only the hint changes, and the scanner stays open for another try.
        if (m_hint)
            m_hint->setText(QStringLiteral("图片中没有找到二维码,请换一张"));
        return;
    }
    report(text);
}

void DesktopQrScanner::startCamera()
{
    // Disabled or already running: nothing is done, so a second call cannot create a second view.
    if (!cameraEnabled() || m_camera)
        return;
    // The camera module is loaded here, the first time a scanner opens.
    CameraModuleInterface *module = CameraModule::instance();
    if (!module || !module->hasCamera())
        return;
    CameraViewOptions options;
    QPointer<DesktopQrScanner> self(this);
    // A few decodes a second are enough and keep the window responsive.
    options.frameIntervalMs = 300;
    // Each delivered frame is decoded. The guard and hasReported drop frames that arrive after the
    // scanner is gone or has reported.
    options.frame = [self](const QImage &frame) {
        if (!self || self->hasReported())
            return;
        if (const std::optional<QString> text = decode(frame))
            self->report(text);
    };
    // A camera failure only changes the hint; choosing a picture stays available.
    options.failed = [self](const QString &) {
        if (self && self->m_hint)
            self->m_hint->setText(QStringLiteral("摄像头无法使用,请选择含有二维码的图片"));
    };
    // Without a view the scanner stays picture-only and hasCamera() stays false.
    std::unique_ptr<CameraView> view = module->createView(m_viewfinder, std::move(options));
    if (!view)
        return;
    m_camera = new Camera;
    m_camera->view = std::move(view);
    if (QWidget *preview = m_camera->view->widget()) {
        // The preview sits 2 pixels inside the viewfinder, so the frame's outline stays visible
        // around it.
        preview->setGeometry(m_viewfinder->rect().adjusted(2, 2, -2, -2));
        preview->show();
    }
    m_camera->view->start();
}

void DesktopQrScanner::stopCamera()
{
    if (!m_camera)
        return;
    // m_camera is cleared after deletion, so a second stop is a no-op and startCamera can run
    // again.
    m_camera->view->stop();
    delete m_camera;
    m_camera = nullptr;
}
