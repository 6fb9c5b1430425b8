// The camera module: the app's code links no Qt Multimedia, a missing or unusable
// module means "no camera" for the QR scanner and the picture picker, and both use
// a camera the module gives them (a stand-in here: tests have no camera).
#include "support/TestSupport.h"

#include "DemoWork.h"

#include "platform/CameraModule.h"
#include "platform/ImagePicker.h"
#include "platform/QrScanner.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

namespace {

bool multimediaMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

// A module with a camera that shows a label and takes the picture it is given.
class FakeCameraModule final : public CameraModuleInterface
{
public:
    struct View final : CameraView
    {
        View(FakeCameraModule *m, QWidget *parent, CameraViewOptions o)
            : module(m), options(std::move(o)), preview(new QLabel(parent))
        {
            preview->setObjectName("cameraPreview");
            ++module->views;
        }
        ~View() override
        {
            --module->views;
            delete preview.data();
        }
        QWidget *widget() const override { return preview; }
        void start() override { module->started = true; }
        void stop() override {}
        void capture() override { options.captured(module->shot); }

        FakeCameraModule *module;
        CameraViewOptions options;
        QPointer<QLabel> preview;
    };

    bool hasCamera() override { return true; }
    std::unique_ptr<CameraView> createView(QWidget *parent, CameraViewOptions options) override
    {
        auto view = std::make_unique<View>(this, parent, std::move(options));
        last = view.get();
        return view;
    }

    QImage shot;
    int views = 0;
    bool started = false;
    View *last = nullptr;
};

QDialog *openDialog(const QString &name)
{
    for (QDialog *d : AppWindow::keyWindow()->findChildren<QDialog *>(name)) {
        if (d->isVisible())
            return d;
    }
    return nullptr;
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class CameraModuleTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        initTestProcess();
        QVERIFY(m_dir.isValid());
    }
    void cleanup()
    {
        ImagePicker::setScripted(false);
        ImagePicker::setPhotoAlbumPath(QString());
        CameraModule::setModulePath(QString());
        DesktopQrScanner::setCameraEnabled(true);
    }

    // Qt Multimedia (and its audio and codec libraries) is not among what every
    // start loads; only the module brings it.
    void startLoadsNoMultimedia() { QVERIFY(!multimediaMapped()); }

    void unusableModuleMeansNoCamera_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << m_dir.filePath("nowhere/plok_camera");
        const QString junk = m_dir.filePath("plok_camera.so");
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a library\n");
        file.close();
        QTest::newRow("not a library") << junk;
        // A Qt plugin of another kind loads but is not the camera module.
        QTest::newRow("another plugin")
            << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats/libqsvg.so");
    }
    void unusableModuleMeansNoCamera()
    {
        QFETCH(QString, path);
        AppHarness h;
        CameraModule::setModulePath(path);
        QVERIFY(!CameraModule::instance());
        QVERIFY(!CameraModule::hasCamera());

        // The picker reports the camera unavailable and opens nothing (not scripted:
        // the real camera sheet would open).
        ImagePicker::setScripted(false);
        ImagePicker::setCameraAvailableForTests(std::nullopt);
        QVERIFY(!ImagePicker::isSourceTypeAvailable(ImagePicker::Source::Camera));
        QVERIFY(!ImagePicker::present(ImagePicker::Source::Camera, true, nullptr, {}));
        QVERIFY(!ImagePicker::current());
        QVERIFY(!h.window()->findChild<QWidget *>("cameraCaptureDialog"));

        // The scanner looks for the camera and offers the picture choice instead.
        auto *host = h.pushOnFreshStack<Screen>();
        auto *scanner = new DesktopQrScanner;
        host->presentScreen(scanner, false);
        QVERIFY(!scanner->hasCamera());
        QCOMPARE(scanner->hintText(), QString("未找到摄像头,请选择含有二维码的图片"));
        QVERIFY(!scanner->findChild<QWidget *>("cameraPreview"));
        host->dismissScreen(false);
        QVERIFY(!multimediaMapped());
    }

    // The module built next to the app loads on demand, brings Qt Multimedia with
    // it, and answers whether there is a camera the same way to both users.
    void builtModuleLoadsOnDemand()
    {
        const QString path = QDir(QCoreApplication::applicationDirPath() + "/../bin").filePath("plok_camera");
        if (!QFile::exists(path + ".so"))
            QSKIP("the camera module is not built (no Qt Multimedia)");
        AppHarness h;
        CameraModule::setModulePath(path);
        QVERIFY(!multimediaMapped());
        CameraModuleInterface *module = CameraModule::instance();
        QVERIFY(module);
        QVERIFY(multimediaMapped());
        QCOMPARE(CameraModule::instance(), module);  // loaded once
        const bool camera = module->hasCamera();
        ImagePicker::setCameraAvailableForTests(std::nullopt);
        QCOMPARE(ImagePicker::isSourceTypeAvailable(ImagePicker::Source::Camera), camera);
        if (!camera)
            QVERIFY(!module->createView(h.window(), {}));
    }

    // The camera sheet: a shot that cannot be saved is dropped and the sheet stays;
    // a saved one is handed back (or to the crop editor) and the sheet closes with
    // its camera; cancelling, or another picker opening, answers nothing.
    void pictureSheet()
    {
        AppHarness h;
        FakeCameraModule fake;
        fake.shot = QImage(80, 60, QImage::Format_ARGB32);
        fake.shot.fill(Qt::blue);
        CameraModule::setInstance(&fake);
        ImagePicker::setScripted(false);
        ImagePicker::setCameraAvailableForTests(std::nullopt);
        QVERIFY(ImagePicker::isSourceTypeAvailable(ImagePicker::Source::Camera));
        QTemporaryDir dir;
        QFile blocker(dir.filePath("album"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ImagePicker::setPhotoAlbumPath(dir.filePath("album/photos"));

        QList<QImage> answers;
        auto done = [&](const QImage &image) { answers << image; };
        ImagePicker *picker = ImagePicker::present(ImagePicker::Source::Camera, false, nullptr, done);
        QPointer<QDialog> sheet = openDialog("cameraCaptureDialog");
        QVERIFY(sheet);
        QVERIFY(fake.started);
        QVERIFY(sheet->findChild<QLabel *>("cameraPreview"));
        QVERIFY(clickIn(sheet, "cameraTake"));
        QVERIFY(answers.isEmpty());
        QCOMPARE(ImagePicker::current(), picker);
        QVERIFY(sheet->isVisible());

        ImagePicker::setPhotoAlbumPath(dir.filePath("pictures"));
        QVERIFY(clickIn(sheet, "cameraTake"));
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.last().size(), QSize(80, 60));
        QCOMPARE(QDir(dir.filePath("pictures")).entryList({"*.png"}).size(), 1);
        flushDeletes();
        QVERIFY(!sheet);
        QCOMPARE(fake.views, 0);

        // With editing the crop editor takes over from the camera.
        ImagePicker::present(ImagePicker::Source::Camera, true, nullptr, done);
        sheet = openDialog("cameraCaptureDialog");
        QVERIFY(clickIn(sheet, "cameraTake"));
        flushDeletes();
        QVERIFY(!sheet);
        QCOMPARE(fake.views, 0);
        QDialog *crop = openDialog("imageCropDialog");
        QVERIFY(crop);
        QCOMPARE(answers.size(), 1);
        crop->reject();
        QCOMPARE(answers.size(), 2);
        QVERIFY(answers.last().isNull());

        // Cancelling; and a second picker cancelling the first closes its camera.
        ImagePicker::present(ImagePicker::Source::Camera, false, nullptr, done);
        QVERIFY(clickIn(openDialog("cameraCaptureDialog"), "cameraCancel"));
        QCOMPARE(answers.size(), 3);
        QVERIFY(answers.last().isNull());
        ImagePicker::present(ImagePicker::Source::Camera, false, nullptr, done);
        sheet = openDialog("cameraCaptureDialog");
        ImagePicker::present(ImagePicker::Source::Camera, false, nullptr, done);
        QCOMPARE(answers.size(), 4);
        flushDeletes();
        QVERIFY(!sheet);
        QCOMPARE(fake.views, 1);
        QVERIFY(clickIn(openDialog("cameraCaptureDialog"), "cameraCancel"));
        flushDeletes();
        QCOMPARE(answers.size(), 5);
        QCOMPARE(fake.views, 0);
        QCOMPARE(QDir(dir.filePath("pictures")).entryList({"*.png"}).size(), 2);
        CameraModule::setInstance(nullptr);
    }

    // The scanner shows the camera and reports the first frame holding a code, once;
    // a camera failure turns the hint to the picture choice.
    void scannerReadsFrames()
    {
        AppHarness h;
        FakeCameraModule fake;
        CameraModule::setInstance(&fake);
        auto *host = h.pushOnFreshStack<Screen>();
        auto *scanner = new DesktopQrScanner;
        QList<std::optional<QString>> reports;
        scanner->setCompletion([&](const std::optional<QString> &text) { reports << text; });
        host->presentScreen(scanner, false);
        QVERIFY(scanner->hasCamera());
        QVERIFY(fake.started);
        QCOMPARE(scanner->hintText(), QString("将二维码放入框内,即可自动扫描"));
        QVERIFY(scanner->findChild<QLabel *>("cameraPreview"));

        QImage blank(200, 200, QImage::Format_RGB32);
        blank.fill(Qt::white);
        const QImage code = QImage::fromData(demoQrPng("J1&2026-12-12"));
        fake.last->options.frame(blank);
        QVERIFY(reports.isEmpty());
        fake.last->options.failed("busy");
        QCOMPARE(scanner->hintText(), QString("摄像头无法使用,请选择含有二维码的图片"));
        fake.last->options.frame(code);
        fake.last->options.frame(code);
        QCOMPARE(reports, (QList<std::optional<QString>>{QString("J1&2026-12-12")}));
        host->dismissScreen(false);
        flushDeletes();
        QCOMPARE(fake.views, 0);
        CameraModule::setInstance(nullptr);
    }
};

QTEST_MAIN(CameraModuleTest)
#include "test_camera_module.moc"
