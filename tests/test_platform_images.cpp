// Pictures: every kind decoded in its colours at a smaller size, decoding at the
// size shown, the shared byte-bounded cache, stopping the downloads of reused
// views, pictures beside service calls, and the grid's cell reuse.
#include "support/TestSupport.h"

#include "platform/GridCell.h"
#include "platform/GridView.h"
#include "platform/Http.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/PictureDecoding.h"

#include <QBuffer>
#include <QImageWriter>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

QByteArray pngOf(const QColor &color, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const QColor green(30, 160, 60);
const QColor magenta(200, 40, 120);

// A picture in three bands: colour A, colour B, and a one-pixel checkerboard of A
// and B (A where x + y is even), as the fixture files are drawn.
QImage banded(QImage::Format format, const QColor &a, const QColor &b, QSize size = QSize(96, 32))
{
    // The bands split the width in thirds; at the default 96 pixels, x 0–31 is colour A, 32–63 is
    // colour B and 64–95 is the checkerboard.
    QImage image(size, format);
    // Mono and Indexed8 images hold palette indices rather than colours, so they get a two-entry
    // table (index 0 is A, 1 is B) and pixels are set by index.
    const bool indexed = format == QImage::Format_Mono || format == QImage::Format_Indexed8;
    if (indexed)
        image.setColorTable({a.rgba(), b.rgba()});
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // For x at or past two thirds, B goes where x + y is odd. Otherwise B goes where x is
            // at or past one third. At width 96: x = 70, y = 3 gives 73, odd, so B; x = 40 gives
            // B; x = 10 gives A.
            const bool second = x >= size.width() * 2 / 3 ? (x + y) % 2 == 1 : x >= size.width() / 3;
            if (indexed)
                image.setPixel(x, y, second ? 1 : 0);
            else
                image.setPixelColor(x, y, second ? b : a);
        }
    }
    return image;
}

// The writer's transformation is stored as the EXIF orientation in formats that support it, such
// as JPEG. Quality 95 keeps JPEG error small. A failed write returns an empty array, which the
// test rejects before decoding.
QByteArray encoded(const QImage &image, const char *format,
                   QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setTransformation(turn);
    writer.setQuality(95);
    return writer.write(image) ? bytes : QByteArray();
}

// An unreadable or missing fixture comes back empty, and the test's non-empty check reports it.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(PLOK_FIXTURES_DIR "/pictures/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A PNG's bit depth, colour type and interlace method, as "8/3/0".
QByteArray pngKind(const QByteArray &png)
{
    // After the 8-byte PNG signature, the IHDR chunk's length and type take bytes 8–15 and width
    // and height take 16–23. That puts bit depth at 24, colour type at 25 and interlace at 28. The
    // quint8 casts keep values above 127 from printing as negative.
    if (png.size() < 29)
        return {};
    return QByteArray::number(quint8(png[24])) + '/' + QByteArray::number(quint8(png[25])) + '/'
        + QByteArray::number(quint8(png[28]));
}

// What a box of A and B pixels in equal numbers shows: their mean, by coverage.
QColor mixOf(const QColor &a, const QColor &b)
{
    // The mix is averaged with each colour weighted by its alpha, not as a plain mean. For green
    // and half-transparent magenta, alpha is (1 + 0.502) / 2 ≈ 0.751. Red is (0.118 + 0.784 ×
    // 0.502) / 2 / 0.751 ≈ 0.340, about 87 rather than 115. Every caller passes an opaque A, so
    // alpha is never zero.
    const float alpha = (a.alphaF() + b.alphaF()) / 2;
    auto channel = [&](float ca, float cb) { return (ca * a.alphaF() + cb * b.alphaF()) / 2 / alpha; };
    return QColor::fromRgbF(channel(a.redF(), b.redF()), channel(a.greenF(), b.greenF()),
                            channel(a.blueF(), b.blueF()), alpha);
}

bool near(const QColor &got, const QColor &want, int tolerance)
{
    // The tolerance is inclusive and applies to each channel separately, alpha included, so a
    // wrong transparency fails as surely as a wrong colour.
    return qAbs(got.red() - want.red()) <= tolerance && qAbs(got.green() - want.green()) <= tolerance
        && qAbs(got.blue() - want.blue()) <= tolerance && qAbs(got.alpha() - want.alpha()) <= tolerance;
}

// A grid source that remembers the cells it was given and hands the same ones
// back on the next reload without taking them from the pool again.
class KeepingSource final : public GridViewDataSource
{
public:
    // The number of items reported to the grid; the test sets it before loading.
    int count = 0;
    // Cells in the order they were first handed out. kept[index] matches the item only while first
    // requests arrive as 0, 1, 2 and so on.
    QList<GridCell *> kept;

    int numberOfItems(const GridView *) const override { return count; }
    // A kept cell is returned again without dequeuing, so on a later reload the grid sees cells it
    // never took back from its pool.
    GridCell *cellForItem(GridView *grid, int index) override
    {
        if (index < kept.size())
            return kept[index];
        GridCell *cell = grid->dequeueReusableCell("cell", index);
        kept << cell;
        return cell;
    }
};

}  // namespace

class PlatformImagesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    // A fresh temporary directory per test, set in init as the service's static root, so anything
    // written here is downloadable.
    std::unique_ptr<QTemporaryDir> files;

    // Views are parented to the harness window's content layer so they can be shown and grabbed.
    QWidget *host() const { return h->window()->contentLayer(); }

    // Writes the bytes into the served directory and returns the address the service answers them
    // at. The write is not checked; a later wait for the decoded size would time out instead.
    QString serve(const QString &name, const QByteArray &data)
    {
        QFile f(files->filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(data);
        return h->service().baseUrl() + QLatin1Char('/') + name;
    }
    // Addresses with reqCode heldPicture get a reply that never comes (set in init), so their
    // downloads stay in flight. n only makes each address distinct.
    QString neverAnswered(int n) const
    {
        return h->service().baseUrl() + QStringLiteral("/student/pic.h8?reqCode=heldPicture&n=%1").arg(n);
    }

    // The view sits at the origin with the given size and mode, and is shown so it can resize,
    // paint and be grabbed.
    ImageView *viewOf(QSize size, ImageView::ContentMode mode)
    {
        auto *view = new ImageView(host());
        view->setGeometry(QRect(QPoint(0, 0), size));
        view->setContentMode(mode);
        view->show();
        return view;
    }

private slots:
    // initTestCase runs once before all tests; init and cleanup run around each test function.
    void initTestCase() { initTestProcess(); }
    // The loader is shared across tests, so its memory and disk caches and cache limit are reset
    // here. Otherwise a picture decoded in an earlier test would appear at once and hide the path
    // under test.
    void init()
    {
        h = std::make_unique<AppHarness>();
        files = std::make_unique<QTemporaryDir>();
        h->service().setStaticRoot(files->path());
        h->service().setReply("heldPicture", ServiceReply::never());
        ImageLoader::shared().clearMemoryCache();
        ImageLoader::shared().clearDiskCache();
        ImageLoader::shared().setMemoryCacheLimit(ImageLoader::defaultMemoryCacheBytes);
    }
    void cleanup()
    {
        h.reset();
        files.reset();
    }

    // Each row runs the test below once, with these columns fetched by name.
    void everyKindOfPictureKeepsItsColoursWhenScaledDown_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QByteArray>("kind");  // a PNG's depth/colour type/interlace
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<bool>("turned");  // a quarter turn clockwise by its EXIF orientation
        QTest::addColumn<int>("tolerance");
        // Alpha 128 exercises transparency in palette, grey and RGBA rows.
        const QColor halfMagenta(200, 40, 120, 128);
        const QColor dark(40, 40, 40);
        const QColor light(200, 200, 200);
        const QColor halfLight(200, 200, 200, 128);
        // A 96 × 32 banded picture encoded as PNG; the Qt image format chosen decides the PNG kind
        // written, which the kind column checks.
        auto png = [](QImage::Format format, const QColor &a, const QColor &b) {
            return encoded(banded(format, a, b), "png");
        };
        QTest::newRow("1-bit palette") << png(QImage::Format_Mono, green, magenta) << QByteArray("1/3/0") << green
                                       << magenta << false << 2;
        QTest::newRow("1-bit grey") << fixture("grey1.png") << QByteArray("1/0/0") << QColor(Qt::black)
                                    << QColor(Qt::white) << false << 2;
        QTest::newRow("2-bit palette") << fixture("palette2.png") << QByteArray("2/3/0") << green << magenta << false
                                       << 2;
        QTest::newRow("4-bit palette") << fixture("palette4.png") << QByteArray("4/3/0") << green << magenta << false
                                       << 2;
        QTest::newRow("8-bit palette") << png(QImage::Format_Indexed8, green, magenta) << QByteArray("8/3/0") << green
                                       << magenta << false << 2;
        // Transparent rows allow 3 rather than 2, for rounding when alpha is applied to the colour
        // channels.
        QTest::newRow("8-bit palette, transparency")
            << png(QImage::Format_Indexed8, green, halfMagenta) << QByteArray("8/3/0") << green << halfMagenta << false
            << 3;
        QTest::newRow("8-bit grey") << png(QImage::Format_Grayscale8, dark, light) << QByteArray("8/0/0") << dark
                                    << light << false << 2;
        QTest::newRow("16-bit grey") << png(QImage::Format_Grayscale16, dark, light) << QByteArray("16/0/0") << dark
                                     << light << false << 2;
        QTest::newRow("grey with alpha") << fixture("grey-alpha.png") << QByteArray("8/4/0") << dark << halfLight
                                         << false << 3;
        QTest::newRow("8-bit RGB") << png(QImage::Format_RGB32, green, magenta) << QByteArray("8/2/0") << green
                                   << magenta << false << 2;
        QTest::newRow("8-bit RGBA") << png(QImage::Format_ARGB32, green, halfMagenta) << QByteArray("8/6/0") << green
                                    << halfMagenta << false << 3;
        QTest::newRow("16-bit RGBA") << png(QImage::Format_RGBA64, green, halfMagenta) << QByteArray("16/6/0") << green
                                     << halfMagenta << false << 3;
        QTest::newRow("interlaced 1-bit palette") << fixture("interlaced-palette1.png") << QByteArray("1/3/1") << green
                                                  << magenta << false << 2;
        QTest::newRow("interlaced RGB") << fixture("interlaced-rgb.png") << QByteArray("8/2/1") << green << magenta
                                        << false << 2;
        // BMP and JPEG rows leave the kind empty, so the PNG header check is skipped for them.
        QTest::newRow("1-bit BMP") << encoded(banded(QImage::Format_Mono, green, magenta), "bmp") << QByteArray()
                                   << green << magenta << false << 2;
        // JPEG is lossy, so its rows allow 12 per channel.
        QTest::newRow("JPEG") << encoded(banded(QImage::Format_RGB32, green, magenta), "jpeg") << QByteArray()
                              << green << magenta << false << 12;
        // The pixels are written upright with a 90° orientation tag, so a decoder that honours
        // EXIF returns the picture on its side.
        QTest::newRow("JPEG turned by EXIF")
            << encoded(banded(QImage::Format_RGB32, green, magenta), "jpeg", QImageIOHandler::TransformationRotate90)
            << QByteArray() << green << magenta << true << 12;
    }
    void everyKindOfPictureKeepsItsColoursWhenScaledDown()
    {
        QFETCH(QByteArray, picture);
        QFETCH(QByteArray, kind);
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(bool, turned);
        QFETCH(int, tolerance);
        // Empty means encoding or the fixture read failed, which would otherwise surface as a
        // confusing decode mismatch.
        QVERIFY(!picture.isEmpty());
        if (!kind.isEmpty())
            QCOMPARE(pngKind(picture), kind);

        // 96 x 32 into 24 x 24: a quarter of its size, each band 8 pixels wide.
        const QImage image = pictures::decode(picture, QSize(24, 24));
        // Turned upright, 96 × 32 becomes 32 × 96, and a quarter of that is 8 × 24.
        QCOMPARE(image.size(), turned ? QSize(8, 24) : QSize(24, 8));
        // 4, 12 and 20 are the middles of the three 8-pixel bands. Each output pixel covers 4 × 4
        // source pixels, half A and half B in the checkerboard band, hence the mix.
        const std::pair<int, QColor> points[] = {{4, a}, {12, b}, {20, mixOf(a, b)}};
        for (const auto &[along, want] : points) {
            // After the turn the bands run top to bottom, so the sample moves along y at column 4
            // instead of along x at row 4.
            const QColor got = turned ? image.pixelColor(4, along) : image.pixelColor(along, 4);
            QVERIFY2(near(got, want, tolerance),
                     qPrintable(QStringLiteral("at %1: %2, not %3")
                                    .arg(along)
                                    .arg(got.name(QColor::HexArgb), want.name(QColor::HexArgb))));
        }

        // A chosen file (the picture picker, the QR scanner) decodes the same.
        QFile file(files->filePath("chosen"));
        // Comparing the byte count catches a short write that would decode differently.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(picture) == picture.size());
        file.close();
        // The file path must give exactly the same pixels as decoding the bytes.
        QCOMPARE(pictures::decodeFile(file.fileName(), QSize(24, 24)), image);
    }

    // With 400 pixels the bands end at 133 and 266. In a 60-pixel view each view pixel covers
    // about 6.7 source pixels, so x = 10, 30 and 50 fall at about 67, 200 and 333: green, magenta
    // and the checkerboard.
    void aOneBitPictureShowsInItsColoursInASmallerView()
    {
        // A 400 x 400 1-bit palette picture, as an avatar chosen by the student.
        const QString url =
            serve("avatar.png", encoded(banded(QImage::Format_Mono, green, magenta, QSize(400, 400)), "png"));
        auto *view = viewOf(QSize(60, 60), ImageView::ContentMode::AspectFill);
        // "upimg" names the placeholder shown until the download is decoded.
        ImageLoader::setImage(view, url, "upimg");
        // The image reaching exactly 60 × 60 shows it was decoded at the view's size, not kept at
        // 400 × 400.
        QVERIFY(AppHarness::waitFor([&]() { return view->image().size() == QSize(60, 60); }));
        // grab renders what the view paints, so this checks drawing as well as decoding.
        const QImage shown = view->grab().toImage();
        QVERIFY(near(shown.pixelColor(10, 30), green, 2));
        QVERIFY(near(shown.pixelColor(30, 30), magenta, 2));
        // A wider tolerance, because the mix depends on how the scaler averages the checkerboard.
        QVERIFY(near(shown.pixelColor(50, 30), mixOf(green, magenta), 6));
    }

    // For 640 × 320 in a 64 × 64 view: fill scales by the larger ratio, 64 / 320 = 0.2, giving 128
    // × 64; fit uses the smaller, 64 / 640 = 0.1, giving 64 × 32; stretch matches the view.
    void picturesAreDecodedAtTheSizeShown_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QSize>("shown");
        const QSize wide(640, 320);
        QTest::newRow("fill covers the view") << int(ImageView::ContentMode::AspectFill) << wide << QSize(128, 64);
        QTest::newRow("fit stays inside") << int(ImageView::ContentMode::AspectFit) << wide << QSize(64, 32);
        QTest::newRow("stretch") << int(ImageView::ContentMode::ScaleToFill) << wide << QSize(64, 64);
        QTest::newRow("centre keeps its size") << int(ImageView::ContentMode::Center) << wide << wide;
        // Fill would scale 40 × 20 up by 3.2, but the decoded size stays natural.
        QTest::newRow("small pictures are not enlarged")
            << int(ImageView::ContentMode::AspectFill) << QSize(40, 20) << QSize(40, 20);
    }
    void picturesAreDecodedAtTheSizeShown()
    {
        QFETCH(int, mode);
        QFETCH(QSize, natural);
        QFETCH(QSize, shown);
        const QString url = serve("wide.png", pngOf(Qt::red, natural));
        auto *view = viewOf(QSize(64, 64), ImageView::ContentMode(mode));
        ImageLoader::setImage(view, url, "upimg");
        // The placeholder is set in the same call, before any download completes.
        QCOMPARE(view->image(), Images::named("upimg"));
        QVERIFY(AppHarness::waitFor([&]() { return view->image().size() == shown; }));

        // A second view of the same size shares the cached pixels, at once.
        auto *twin = viewOf(QSize(64, 64), ImageView::ContentMode(mode));
        ImageLoader::setImage(twin, url, "upimg");
        // A cache hit is shown in the call itself, with the same pixel buffer rather than a second
        // decode.
        QCOMPARE(twin->image().constBits(), view->image().constBits());
        // The cache was emptied in init, so its byte count equal to one image shows the twin added
        // no second copy.
        QCOMPARE(ImageLoader::shared().memoryCacheBytes(), view->image().sizeInBytes());
    }

    void aViewThatGrowsGetsASharperPicture()
    {
        const QString url = serve("wide.png", pngOf(Qt::green, QSize(640, 320)));
        auto *view = viewOf(QSize(32, 32), ImageView::ContentMode::AspectFit);
        ImageLoader::setImage(view, url);
        // Fit gives 640 × 320 in 32 × 32 as 32 × 16.
        QVERIFY(AppHarness::waitFor([&]() { return view->image().size() == QSize(32, 16); }));
        // Growing to 128 × 128 must bring a new decode at 128 × 64, not an upscale of the small
        // one.
        view->resize(128, 128);
        QVERIFY(AppHarness::waitFor([&]() { return view->image().size() == QSize(128, 64); }));

        // Once the owner shows a picture of its own, growing leaves it alone.
        ImageLoader::cancel(view);
        const QImage own = Images::solid(Qt::blue);
        view->setImage(own);
        view->resize(256, 256);
        // A predicate that never holds makes this a 50 ms pause that lets pending events run.
        AppHarness::waitFor([]() { return false; }, 50);
        QCOMPARE(view->image(), own);

        // A view without a size yet loads when it gets one.
        auto *unsized = viewOf(QSize(0, 0), ImageView::ContentMode::AspectFill);
        ImageLoader::setImage(unsized, url, "upimg");
        AppHarness::waitFor([]() { return false; }, 50);
        QCOMPARE(unsized->image(), Images::named("upimg"));
        unsized->resize(16, 16);
        // Fill takes the larger ratio, 16 / 320 = 0.05, so 640 × 320 decodes to 32 × 16, wider
        // than the view.
        QVERIFY(AppHarness::waitFor([&]() { return unsized->image().size() == QSize(32, 16); }));
    }

    void theMemoryCacheStaysWithinItsBound()
    {
        // Each picture is 100 x 100 x 4 = 40 000 bytes decoded.
        ImageLoader::shared().setMemoryCacheLimit(100'000);
        QList<ImageView *> views;
        for (int i = 0; i < 6; ++i) {
            // Distinct colours and names give six separate cache entries.
            const QString url = serve(QStringLiteral("p%1.png").arg(i), pngOf(QColor(i * 40, 0, 0), QSize(100, 100)));
            auto *view = viewOf(QSize(100, 100), ImageView::ContentMode::AspectFill);
            ImageLoader::setImage(view, url);
            QVERIFY(AppHarness::waitFor([&]() { return view->image().size() == QSize(100, 100); }));
            views << view;
            QVERIFY(ImageLoader::shared().memoryCacheBytes() <= 100'000);
        }
        // After six loads only the two newest remain, p4 and p5.
        QCOMPARE(ImageLoader::shared().memoryCacheBytes(), 80'000);
        // The newest stays; the oldest went.
        QVERIFY(!ImageLoader::shared().cachedImage(QUrl(h->service().baseUrl() + "/p5.png")).isNull());
        QVERIFY(ImageLoader::shared().cachedImage(QUrl(h->service().baseUrl() + "/p0.png")).isNull());
    }

    void aReusedViewStopsItsDownload()
    {
        ImageLoader &loader = ImageLoader::shared();
        auto *view = viewOf(QSize(50, 50), ImageView::ContentMode::AspectFill);
        // Two views asking for one address share a single download.
        auto *sharing = viewOf(QSize(50, 50), ImageView::ContentMode::AspectFill);
        ImageLoader::setImage(view, neverAnswered(1), "upimg");
        ImageLoader::setImage(sharing, neverAnswered(1), "upimg");
        QVERIFY(h->waitForRequests("heldPicture"));
        QCOMPARE(loader.downloadsInFlight(), 1);

        // Asking again for the same address keeps the download.
        ImageLoader::setImage(view, neverAnswered(1), "upimg");
        QCOMPARE(loader.downloadsInFlight(), 1);

        // Reused for another record: the shared download goes on for the other view...
        ImageLoader::setImage(view, neverAnswered(2), "upimg");
        QVERIFY(h->waitForRequests("heldPicture", 2));
        QCOMPARE(loader.downloadsInFlight(), 2);
        // ...and stops once nobody waits for it: reused, cancelled or gone.
        ImageLoader::setImage(sharing, neverAnswered(3), "upimg");
        QVERIFY(h->waitForRequests("heldPicture", 3));
        QCOMPARE(loader.downloadsInFlight(), 2);
        ImageLoader::cancel(view);
        QCOMPARE(loader.downloadsInFlight(), 1);
        // Destroying a view releases its download just as cancelling does.
        delete sharing;
        QCOMPARE(loader.downloadsInFlight(), 0);
        // A cancelled view keeps the placeholder it was given.
        QCOMPARE(view->image(), Images::named("upimg"));

        // A reuse before the download even starts sends no request at all.
        ImageLoader::setImage(view, neverAnswered(4));
        ImageLoader::cancel(view);
        AppHarness::waitFor([]() { return false; }, 50);
        QCOMPARE(h->requestCount("heldPicture"), 3);
    }

    void downloadsWaitTheirTurnNewestFirst()
    {
        ImageLoader &loader = ImageLoader::shared();
        // Each of these views takes one of the cap's places with a download that is never
        // answered.
        const int cap = ImageLoader::maxDownloads;
        QList<ImageView *> holding;
        for (int i = 0; i < cap; ++i) {
            holding << viewOf(QSize(40, 40), ImageView::ContentMode::AspectFill);
            ImageLoader::setImage(holding.last(), neverAnswered(i));
        }
        QVERIFY(h->waitForRequests("heldPicture", cap));

        // Beyond the cap, pictures wait without a request.
        QList<ImageView *> waiting;
        for (int n = 100; n < 104; ++n) {
            waiting << viewOf(QSize(40, 40), ImageView::ContentMode::AspectFill);
            ImageLoader::setImage(waiting.last(), neverAnswered(n), "upimg");
        }
        AppHarness::waitFor([]() { return false; }, 50);
        QCOMPARE(h->requestCount("heldPicture"), cap);
        QCOMPARE(loader.downloadsInFlight(), cap);
        QCOMPARE(loader.downloadsQueued(), 4);
        // A queued picture already shows its placeholder.
        QCOMPARE(waiting[0]->image(), Images::named("upimg"));

        // A reused view leaves the queue; asking again moves an address to the front.
        ImageLoader::cancel(waiting[3]);
        QCOMPARE(loader.downloadsQueued(), 3);
        auto *again = viewOf(QSize(40, 40), ImageView::ContentMode::AspectFill);
        // Address 100 is already queued, so asking again reorders the queue without adding an
        // entry.
        ImageLoader::setImage(again, neverAnswered(100));
        QCOMPARE(loader.downloadsQueued(), 3);

        // Each freed place goes to the latest asked for (100, asked again), then to
        // those asked for in one go before, in the order asked.
        const QStringList expected = {"100", "101", "102"};
        for (int i = 0; i < expected.size(); ++i) {
            ImageLoader::cancel(holding[i]);
            // Request counts are cumulative, so cap + i + 1 means each freed place starts exactly
            // one new request, and the in-flight count returns to the cap.
            QVERIFY(h->waitForRequests("heldPicture", cap + i + 1));
            QCOMPARE(h->service().lastRequest("heldPicture").field("n"), expected[i]);
            QCOMPARE(loader.downloadsInFlight(), cap);
        }
        QCOMPARE(loader.downloadsQueued(), 0);
        AppHarness::waitFor([]() { return false; }, 50);
        QCOMPARE(h->requestCount("heldPicture"), cap + 3);  // 103 was never asked for
    }

    void picturesNeverHoldBackAServiceCall()
    {
        // More pictures than a client opens connections to one host, none answered.
        for (int i = 0; i < 20; ++i)
            ImageLoader::setImage(viewOf(QSize(40, 40), ImageView::ContentMode::AspectFill), neverAnswered(i));
        // Waiting for six held requests makes sure pictures occupy connections before the service
        // call is sent.
        QVERIFY(h->waitForRequests("heldPicture", 6));

        h->service().setReply("ping", ServiceReply::ok());
        QNetworkRequest request(QUrl(h->service().baseUrl() + "/student/job.h8?reqCode=ping"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        // The call goes through the app's shared network manager, the same one the pictures may
        // use, and must still finish within three seconds.
        std::unique_ptr<QNetworkReply> reply(Http::manager().post(request, QByteArray("a=1")));
        QVERIFY(AppHarness::waitFor([&]() { return reply->isFinished(); }, 3000));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
    }

    void theGridHandsOutNoCellTwice()
    {
        KeepingSource source;
        source.count = 3;
        auto *grid = new GridView(host());
        grid->setGeometry(0, 0, 300, 300);
        grid->registerClass<GridCell>("cell");
        grid->setItemSize(QSizeF(50, 50));
        grid->setDataSource(&source);
        // The first reload takes each cell from the pool through the source; the second gets the
        // same cells back without dequeuing.
        grid->reloadData();
        // The source keeps its cells across the reload without dequeuing them: they
        // are not in the pool afterwards, so a new item gets a cell of its own.
        grid->reloadData();
        // Item 3 is asking for a cell after the reloads; getting a kept one would give one cell to
        // two items.
        GridCell *fresh = grid->dequeueReusableCell("cell", 3);
        QVERIFY(!source.kept.contains(fresh));
        for (int i = 0; i < 3; ++i) {
            // The grid must place each item in the cell the source returned and show it.
            QCOMPARE(grid->cellForItem(i), source.kept[i]);
            QVERIFY(!grid->cellForItem(i)->isHidden());
        }
    }

    // Qt's SVG renderer draws the Tiny profile and silently drops the rest (a clip
    // path, a mask, a filter, a pattern, a marker, a CSS class): a picture that
    // relies on one of them shows something else. Every picture the app and the
    // demo service ship keeps to what it draws.
    void shippedPicturesUseOnlyWhatTheRendererDraws()
    {
        // Element names are matched on their local name, so a namespaced element from an editor is
        // reported too.
        static const QSet<QString> drawn{"svg", "g", "defs", "title", "desc", "path", "rect", "circle", "ellipse",
                                         "line", "polyline", "polygon", "text", "tspan", "linearGradient",
                                         "radialGradient", "stop", "use", "image"};
        static const QSet<QString> dropped{"clip-path", "mask", "filter", "marker", "marker-start",
                                           "marker-mid", "marker-end", "class"};
        QStringList files;
        // Both the app's resource tree and the demo service's directory are searched, including
        // subfolders.
        for (const QString &root : {QStringLiteral(":/images"), QStringLiteral(PLOK_DEMO_DIR)}) {
            QDirIterator it(root, {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
        }
        // A lower bound, so a wrong or empty root cannot pass by finding no files.
        QVERIFY(files.size() > 100);
        QStringList faults;
        for (const QString &path : std::as_const(files)) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QXmlStreamReader xml(&file);
            while (!xml.atEnd()) {
                // Only start elements carry a name and attributes to check; text, comments and end
                // tags are skipped.
                if (xml.readNext() != QXmlStreamReader::StartElement)
                    continue;
                if (!drawn.contains(xml.name().toString()))
                    faults << path + ": <" + xml.name().toString() + ">";
                for (const QXmlStreamAttribute &attribute : xml.attributes()) {
                    if (dropped.contains(attribute.name().toString()))
                        faults << path + ": " + attribute.name().toString();
                }
            }
            // A file that fails to parse fails the test with its path, since its elements could
            // not all be checked.
            QVERIFY2(!xml.hasError(), qPrintable(path + ": " + xml.errorString()));
        }
        // Faults are gathered across all files and reported together rather than stopping at the
        // first.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

// Creates the application object and runs each private slot as a test, with _data slots feeding
// the rows of their tests.
QTEST_MAIN(PlatformImagesTest)
#include "test_platform_images.moc"
