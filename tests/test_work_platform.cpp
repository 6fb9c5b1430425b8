// The QR scanner and the star-rating control of the platform layer: decoding
// pictures (the demo world's sign-in codes among them), reporting exactly once,
// and the shares that clicks and drags choose.
#include "support/TestSupport.h"

#include "DemoWork.h"
#include "platform/QrScanner.h"
#include "platform/StarRatingView.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

// This registers std::optional<QString> with the meta-type system so it can be a QTest data column
// and be fetched with QFETCH.
Q_DECLARE_METATYPE(std::optional<QString>)

class WorkPlatformTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;

private slots:
    void initTestCase()
    {
        initTestProcess();
        // With the camera switched off, the desktop scanner offers only picture choosing, which
        // the scanner test relies on.
        DesktopQrScanner::setCameraEnabled(false);
    }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup()
    {
        // The chooser set in a test captures that test's locals, so it is cleared before they go.
        DesktopQrScanner::setPictureChooser({});
        h.reset();
    }

    void decodesPictures_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<std::optional<QString>>("text");
        const QString code = QStringLiteral("J9003&2026-12-12");
        // One PNG of the demo world's sign-in code is reused three ways: as is, converted to
        // ARGB32, and turned 90 degrees.
        const QImage plain = QImage::fromData(demoQrPng(code));
        QTest::newRow("sign-in code") << plain << std::optional<QString>(code);
        QTest::newRow("unicode text") << QImage::fromData(demoQrPng(QStringLiteral("签到&二维码 ü")))
                                      << std::optional<QString>(QStringLiteral("签到&二维码 ü"));
        QImage rgb = plain.convertToFormat(QImage::Format_ARGB32);
        QTest::newRow("colour picture, small modules")
            << QImage::fromData(demoQrPng(code, 3)).convertToFormat(QImage::Format_RGB888)
            << std::optional<QString>(code);
        QTest::newRow("turned a quarter") << rgb.transformed(QTransform().rotate(90)) << std::optional<QString>(code);
        QImage blank(200, 200, QImage::Format_RGB32);
        blank.fill(Qt::white);
        // A white picture and a null image both decode to no value rather than to an empty string.
        QTest::newRow("no code") << blank << std::optional<QString>();
        QTest::newRow("no picture") << QImage() << std::optional<QString>();
    }
    void decodesPictures()
    {
        QFETCH(QImage, picture);
        QFETCH(std::optional<QString>, text);
        QCOMPARE(QrScanner::decode(picture), text);
    }

    // The desktop scanner without a camera: a picture without a code leaves it open
    // with a hint; a picture with one reports it; later picks and cancels report nothing more.
    void desktopScannerReportsOnce()
    {
        QTemporaryDir dir;
        const QString blank = dir.filePath("blank.png");
        const QString good = dir.filePath("code.png");
        QImage white(300, 300, QImage::Format_RGB32);
        white.fill(Qt::white);
        QVERIFY(white.save(blank));
        QFile f(good);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(demoQrPng("J1&2026-12-12"));
        f.close();

        // Picks are taken in order: the blank picture, then the code picture twice; once the list
        // is empty, the chooser returns an empty path.
        QStringList picks{blank, good, good};
        DesktopQrScanner::setPictureChooser([&](QWidget *) { return picks.isEmpty() ? QString() : picks.takeFirst(); });
        auto *host = h->pushOnFreshStack<Screen>();
        QrScanner *scanner = QrScanner::create();
        QVERIFY(qobject_cast<DesktopQrScanner *>(scanner));
        QList<std::optional<QString>> reports;
        scanner->setCompletion([&](const std::optional<QString> &t) { reports << t; });
        host->presentScreen(scanner, false);
        // The qobject_cast above has already shown the type, so static_cast is used.
        auto *desktop = static_cast<DesktopQrScanner *>(scanner);
        QVERIFY(!desktop->hasCamera());
        QCOMPARE(desktop->hintText(), QString("未找到摄像头,请选择含有二维码的图片"));

        // The blank pick reports nothing and changes the hint; the next pick reports the code; the
        // third pick and the cancel add no report.
        QVERIFY(clickIn(scanner, "scannerChoosePicture"));
        QVERIFY(reports.isEmpty());
        QCOMPARE(desktop->hintText(), QString("图片中没有找到二维码,请换一张"));
        QVERIFY(clickIn(scanner, "scannerChoosePicture"));
        QVERIFY(clickIn(scanner, "scannerChoosePicture"));
        QVERIFY(clickIn(scanner, "scannerCancel"));
        QCOMPARE(reports, (QList<std::optional<QString>>{QString("J1&2026-12-12")}));
        QVERIFY(scanner->hasReported());
        host->dismissScreen(false);
    }

    void cancelReportsNothing()
    {
        auto *host = h->pushOnFreshStack<Screen>();
        QPointer<QrScanner> scanner = QrScanner::create();
        int calls = 0;
        // This starts with a value so the check below proves the completion wrote an empty one.
        std::optional<QString> got = QString("x");
        scanner->setCompletion([&](const std::optional<QString> &t) {
            ++calls;
            got = t;
            host->dismissScreen(false);  // the presenter dismisses it from the completion
        });
        host->presentScreen(scanner, false);
        QVERIFY(clickIn(scanner, "scannerCancel"));
        QCOMPARE(calls, 1);
        QVERIFY(!got.has_value());
        // The dismissal schedules the scanner for deferred deletion; delivering those events lets
        // the QPointer show it is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!scanner);
    }

    void factoryReplacesScanner()
    {
        // A fake with no members shows that the factory's product is returned as is; clearing the
        // factory brings back the desktop scanner.
        struct Fake final : QrScanner {};
        QrScanner::setFactory([]() { return new Fake; });
        // The scanner is never presented, so the unique_ptr owns and deletes it.
        std::unique_ptr<QrScanner> s(QrScanner::create());
        QVERIFY(dynamic_cast<Fake *>(s.get()));
        QrScanner::setFactory({});
        std::unique_ptr<QrScanner> d(QrScanner::create());
        QVERIFY(qobject_cast<DesktopQrScanner *>(d.get()));
    }

    // Five stars of 24 points: a point on a star's left half chooses half of it.
    void starShares_data()
    {
        QTest::addColumn<QList<int>>("xs");  // press, moves..., release
        QTest::addColumn<QList<qreal>>("reports");
        // x 5 lies in the first star's left half, giving half a star of five, 0.5/5 = 0.1; x 70 is
        // 22 points into the third star (48 to 72), a whole star, 3/5 = 0.6.
        QTest::newRow("click first half star") << QList<int>{5, 5} << QList<qreal>{0.1};
        QTest::newRow("click third whole star") << QList<int>{70, 70} << QList<qreal>{0.6};
        QTest::newRow("click last star's edge") << QList<int>{119, 119} << QList<qreal>{1.0};
        // The repeated move to 70 adds no report, so six points give five reports.
        QTest::newRow("drag right then back") << QList<int>{10, 30, 50, 70, 70, 40} << QList<qreal>{0.1, 0.3, 0.5, 0.6, 0.4};
        // x 60 is 12 points into the third star and gives half of it, 2.5/5 = 0.5; points beyond
        // either end clamp to 1.0 and 0.0.
        QTest::newRow("drag past both ends") << QList<int>{60, 200, -30} << QList<qreal>{0.5, 1.0, 0.0};
    }
    void starShares()
    {
        QFETCH(QList<int>, xs);
        QFETCH(QList<qreal>, reports);
        StarRatingView stars(5);
        // A width of 120 is exactly five 24-point stars; presses go at y 9, the middle of the
        // 18-point height.
        stars.resize(120, 18);
        QCOMPARE(stars.score(), 0.0);
        QSignalSpy spy(&stars, &StarRatingView::scoreChanged);
        QTest::mousePress(&stars, Qt::LeftButton, {}, QPoint(xs.first(), 9));
        // Only the points between the first and the last are sent as moves.
        for (int i = 1; i + 1 < xs.size(); ++i)
            QTest::mouseMove(&stars, QPoint(xs[i], 9));
        QTest::mouseRelease(&stars, Qt::LeftButton, {}, QPoint(xs.last(), 9));
        QList<qreal> got;
        for (const QList<QVariant> &args : spy)
            got << args.first().toReal();
        QCOMPARE(got.size(), reports.size());
        for (int i = 0; i < got.size(); ++i)
            QVERIFY2(qFuzzyCompare(1 + got[i], 1 + reports[i]), qPrintable(QString::number(got[i])));
        stars.grab();  // draws partial stars without trouble
    }
};

QTEST_MAIN(WorkPlatformTest)
#include "test_work_platform.moc"
