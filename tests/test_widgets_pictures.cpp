// The picture cell, the enlarged picture with its desktop gestures, and the icon
// grid cell.
#include "support/TestSupport.h"
#include "test_widgets_driving.h"

#include "platform/GridView.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "widgets/ClickChangeBig.h"
#include "widgets/MyCell.h"
#include "widgets/UIImageColtoinCell.h"

#include <QLabel>
#include <QTemporaryDir>

namespace {

// A solid ARGB32 image, so its centre pixel is exactly this colour.
QImage filled(const QColor &color, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// A null image gives an invalid QColor, which is how "nothing shown" is compared.
QColor centreColour(const QImage &image)
{
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

}  // namespace

class WidgetsPicturesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    // Served by the test service as its static root (see init), so saved pictures can be loaded by
    // address.
    QTemporaryDir files;

    QWidget *host() const { return h->window()->contentLayer(); }

    // QImage::save picks the format from the suffix, so "red.png" is written as PNG. The returned
    // address is the service's base URL plus the name.
    QString serve(const QString &name, const QImage &image)
    {
        image.save(files.filePath(name));
        return h->service().baseUrl() + QLatin1Char('/') + name;
    }

    // A picture view at a place on screen, as a screen's cell would hold it.
    ImageView *pictureAt(const QRect &frame, const QImage &image)
    {
        // Placed on the content layer, so frame is also the picture's home frame in the overlay's
        // coordinates.
        auto *cell = new UIImageColtoinCell(host());
        cell->setGeometry(frame);
        cell->setDataurlImg(QVariant::fromValue(image));
        cell->show();
        return cell->imgView();
    }

    BigPictureOverlay *enlarge(ImageView *view)
    {
        ClickChangeBig::fangBigTabelView(view);
        // Runs the opening animation to its end before the overlay is returned.
        h->advance(BigPictureOverlay::animationMs);
        return ClickChangeBig::overlay();
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        h->service().setStaticRoot(files.path());
        ImageLoader::shared().clearMemoryCache();
        ImageLoader::shared().clearDiskCache();
    }
    void cleanup() { h.reset(); }

    // Picture cell ----------------------------------------------------------------------

    void dataurlImgTakesAnIdAndAnAddressOrAPicture_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QColor>("shown");  // invalid: nothing shown
        const QString red = "RED";          // replaced by the served address
        // "id|address" loads the red picture. An address alone, two bars or a number is not
        // accepted, and the earlier blue stays. An id with a file address clears the view.
        QTest::newRow("id and address") << QVariant("17|" + red) << QColor(Qt::red);
        QTest::newRow("address alone") << QVariant(red) << QColor(Qt::blue);
        QTest::newRow("two bars") << QVariant("17|x|" + red) << QColor(Qt::blue);
        QTest::newRow("a picture") << QVariant::fromValue(filled(Qt::green, QSize(10, 10))) << QColor(Qt::green);
        QTest::newRow("a number") << QVariant(17) << QColor(Qt::blue);
        QTest::newRow("id and a local file") << QVariant("17|file:///etc/hosts") << QColor();
    }
    void dataurlImgTakesAnIdAndAnAddressOrAPicture()
    {
        QFETCH(QVariant, value);
        QFETCH(QColor, shown);
        const QString url = serve("red.png", filled(Qt::red, QSize(20, 20)));
        // The served address exists only after serve(), so the RED placeholder is replaced here.
        if (value.typeId() == QMetaType::QString)
            value = value.toString().replace("RED", url);
        auto *cell = new UIImageColtoinCell(host());
        cell->setGeometry(0, 0, 100, 100);
        cell->show();
        QCOMPARE(cell->imgView()->geometry(), QRect(0, 0, 100, 100));
        // Blue first, so a refused value shows as blue kept rather than as an empty view.
        cell->setDataurlImg(QVariant::fromValue(filled(Qt::blue, QSize(10, 10))));
        cell->setDataurlImg(value);
        if (shown == QColor(Qt::red))
            QVERIFY(AppHarness::waitFor([&]() { return centreColour(cell->imgView()->image()) == shown; }));
        // Given time, nothing else arrives.
        AppHarness::waitFor([]() { return false; }, 50);
        // After 50 ms of real time, no late answer has changed the result.
        QCOMPARE(centreColour(cell->imgView()->image()), shown);
    }

    void showImgLoadsAndAPictureReplacesAPendingLoad()
    {
        const QString url = serve("green.png", filled(Qt::green, QSize(20, 20)));
        auto *cell = new UIImageColtoinCell(host());
        cell->setShowImg(url);
        // No placeholder is asked for, so the view stays empty until the load answers.
        QVERIFY(cell->imgView()->image().isNull());  // no placeholder
        QVERIFY(AppHarness::waitFor([&]() { return centreColour(cell->imgView()->image()) == Qt::green; }));

        // Reused: a picture given while another address still loads stays.
        ImageLoader::shared().clearMemoryCache();
        ImageLoader::shared().clearDiskCache();
        // Caches cleared, so this address loads again from the service and is still pending when
        // the picture below is set.
        cell->setShowImg(url);
        cell->setDataurlImg(QVariant::fromValue(filled(Qt::blue, QSize(10, 10))));
        AppHarness::waitFor([]() { return false; }, 50);
        h->advance(10);
        // The green answer, arriving after the picture was set, does not replace it.
        QCOMPARE(centreColour(cell->imgView()->image()), QColor(Qt::blue));
    }

    // Enlarged picture ----------------------------------------------------------------

    void enlargesAcrossTheScreenAndPutsBack()
    {
        ImageView *view = pictureAt(QRect(20, 500, 100, 100), filled(Qt::red, QSize(400, 200)));
        ClickChangeBig::fangBigTabelView(view);
        BigPictureOverlay *overlay = ClickChangeBig::overlay();
        QVERIFY(overlay);
        // The overlay covers the whole content layer.
        QCOMPARE(overlay->geometry(), host()->rect());
        QCOMPARE(overlay->homeFrame(), QRectF(20, 500, 100, 100));
        // It starts at the cell's centre: (20 + 50, 500 + 50).
        QCOMPARE(overlay->center(), QPointF(70, 550));
        h->advance(BigPictureOverlay::animationMs);
        // It ends in the middle of the 414 × 736 layer.
        QCOMPARE(overlay->center(), QPointF(207, 368));
        // 400 × 200 fitted to the width: 414 × 200 / 400 = 207 high.
        QCOMPARE(overlay->boundsSize(), QSizeF(414, 207));
        QCOMPARE(overlay->backgroundAlpha(), 1.0);

        // (30, 40) lies above the picture, which spans y 264.5 to 471.5, yet the tap still puts it
        // back.
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(30, 40));
        // The overlay lasts until the last millisecond of the return animation.
        h->advance(BigPictureOverlay::animationMs - 10);
        QVERIFY(ClickChangeBig::overlay());
        h->advance(10);
        QVERIFY(!ClickChangeBig::overlay());
        QCOMPARE(view->image().size(), QSize(400, 200));  // the cell keeps its picture
    }

    void wheelZoomsDragMovesModifierDragRotates()
    {
        ImageView *view = pictureAt(QRect(20, 500, 100, 100), filled(Qt::red, QSize(400, 200)));
        BigPictureOverlay *overlay = enlarge(view);
        const QPointF middle(207, 368);

        Driving::rollWheel(overlay, middle, -3);  // rolled away from the user: zoom in
        // Each notch away from the user multiplies the scale by 1.1, so three give 1.331.
        QCOMPARE(overlay->scale(), std::pow(1.1, 3));
        // y 100 lies above the picture's 264.5 to 471.5.
        Driving::rollWheel(overlay, QPointF(207, 100), -3);  // beside the picture: nothing
        QCOMPARE(overlay->scale(), std::pow(1.1, 3));
        // 1.1^3 / 1.1^40 = 1.1^-37, about 0.03.
        Driving::rollWheel(overlay, middle, 40);  // no lower limit
        QVERIFY(overlay->scale() < 0.05);
        // Another 37 notches bring it back to 1.1^0. The tolerance allows for rounding over the
        // repeated products.
        Driving::rollWheel(overlay, middle, -37);
        QVERIFY(qAbs(overlay->scale() - 1.0) < 1e-9);

        Driving::drag(overlay, QPoint(207, 368), QPoint(257, 398));
        // The centre moves by the drag, (50, 30).
        QCOMPARE(overlay->center(), QPointF(257, 398));
        QVERIFY(ClickChangeBig::overlay());  // a drag is no tap

        // With Control held, the pointer goes from 100 right of the centre to 100 below it, a
        // quarter turn about the centre. The centre does not move.
        Driving::drag(overlay, QPoint(357, 398), QPoint(257, 498), Qt::ControlModifier);
        QVERIFY(qAbs(overlay->rotation() - 90.0) < 1e-6);
        QCOMPARE(overlay->center(), QPointF(257, 398));

        // A drag that starts beside the picture moves nothing.
        Driving::drag(overlay, QPoint(10, 40), QPoint(60, 90));
        QCOMPARE(overlay->center(), QPointF(257, 398));

        // A tap on the picture itself puts everything back.
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(257, 398));
        h->advance(BigPictureOverlay::animationMs / 2);
        QVERIFY(overlay->rotation() > 0 && overlay->rotation() < 90);
        // The last frame, before the overlay is deleted.
        Scheduler::advance(BigPictureOverlay::animationMs / 2);
        QCOMPARE(overlay->center(), QPointF(70, 550));
        QCOMPARE(overlay->rotation(), 0.0);
        QCOMPARE(overlay->scale(), 1.0);
        h->advance(0);
        QVERIFY(!ClickChangeBig::overlay());
    }

    void onlyAPictureIsEnlargedAndTheLastOneWins()
    {
        auto *empty = new ImageView(host());
        empty->setGeometry(0, 0, 50, 50);
        // A view without a picture is not enlarged.
        ClickChangeBig::fangBigTabelView(empty);
        QVERIFY(!ClickChangeBig::overlay());

        ImageView *first = pictureAt(QRect(0, 100, 100, 100), filled(Qt::red, QSize(100, 100)));
        ImageView *second = pictureAt(QRect(100, 100, 100, 100), filled(Qt::blue, QSize(100, 300)));
        QPointer<BigPictureOverlay> old = enlarge(first);
        BigPictureOverlay *now = enlarge(second);
        QVERIFY(!old);
        // 100 × 300 fitted to 414 wide is 1242 high. The first overlay was deleted, so one
        // remains.
        QCOMPARE(now->boundsSize(), QSizeF(414, 1242));
        QCOMPARE(host()->findChildren<BigPictureOverlay *>().size(), 1);
    }

    // Icon grid cell ------------------------------------------------------------------

    void iconAboveTitleAroundTheMiddle()
    {
        auto *cell = new MyCell(host());
        cell->setGeometry(0, 0, 138, 100);
        cell->show();
        cell->msgLabel()->setText("我的简历");
        h->advance(0);
        // An 80 × 44 icon centred in 138: x = (138 - 80) / 2 = 29, at y 15.
        QCOMPARE(cell->tuBiaoImg()->geometry(), QRect(29, 15, 80, 44));
        const QRect title = cell->msgLabel()->geometry();
        // Given 20 high from 67; the 15-point line is taller on this font, so the
        // title grows centred on its given line.
        QVERIFY(title.height() >= QFontMetrics(cell->msgLabel()->font()).height());
        // The title line is given 20 points from y 67, so its middle is 77.
        QVERIFY(qAbs(title.top() + title.height() / 2.0 - 77) <= 0.5);
        // Horizontal middle of the 138-wide cell: 69.
        QVERIFY(qAbs(title.center().x() - 69) <= 1);
        QCOMPARE(cell->msgLabel()->palette().color(QPalette::WindowText), QColor(40, 40, 40));

        // A long title grows to both sides of the middle.
        cell->msgLabel()->setText("推荐有奖推荐有奖推荐有奖");
        h->advance(0);
        const QRect wide = cell->msgLabel()->geometry();
        QVERIFY(wide.width() > 138);
        QVERIFY(wide.left() < 0);
        QVERIFY(qAbs(wide.center().x() - 69) <= 1);
    }
};

QTEST_MAIN(WidgetsPicturesTest)
#include "test_widgets_pictures.moc"
