// The camera module: the app's code links no Qt Multimedia, and a missing or
// unusable module means "no camera" for the QR scanner and the picture picker.
#include "support/TestSupport.h"

#include "platform/CameraModule.h"
#include "platform/ImagePicker.h"
#include "platform/QrScanner.h"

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
};

QTEST_MAIN(CameraModuleTest)
#include "test_camera_module.moc"
