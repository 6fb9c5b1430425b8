// A gallery of the shared widgets, each open with sample data, saved as screenshots.
#include "support/TestSupport.h"
#include "test_widgets_driving.h"

#include "platform/Geometry.h"
#include "platform/GridView.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "widgets/CJDatewPickerViewController.h"
#include "widgets/CalenderView.h"
#include "widgets/CitySelectView.h"
#include "widgets/ClickChangeBig.h"
#include "widgets/MyCell.h"
#include "widgets/UIImageColtoinCell.h"
#include "widgets/ZhiFuHaoSelectVC.h"

#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// A screen with a grid of cells filled by a function.
class GridScreen final : public Screen, public GridViewDataSource
{
public:
    using Fill = std::function<GridCell *(GridView *, int)>;
    // Only stores the title, count, item size and fill function. The grid is built in viewDidLoad,
    // so grid stays null until the screen is loaded.
    GridScreen(QString title, int count, QSizeF itemSize, Fill fill)
        : m_title(std::move(title)), m_count(count), m_itemSize(itemSize), m_fill(std::move(fill))
    {
    }
    // Left public so tests can reach loaded cells through grid->cellForItem. It is null before
    // viewDidLoad.
    GridView *grid = nullptr;

    // Reports the count fixed at construction, whatever the fill function can produce, so the fill
    // must return a cell for every index below it.
    int numberOfItems(const GridView *) const override { return m_count; }
    // Each cell comes from the fill function, which dequeues one of the two identifiers registered
    // in viewDidLoad.
    GridCell *cellForItem(GridView *g, int index) override { return m_fill(g, index); }

protected:
    void viewDidLoad() override
    {
        setBackgroundColor(Look::backgroundGrey());
        TopBar::add(this, m_title, {});
        grid = new GridView(this);
        // The grid starts below a 74-point top band, spans the fixed width of 414 and fills the
        // rest of the screen height.
        grid->setGeometry(0, 74, 414, Geometry::screenHeight() - 74);
        grid->setBackgroundColor(Qt::white);
        grid->setItemSize(m_itemSize);
        grid->setMinimumInteritemSpacing(0);
        grid->setMinimumLineSpacing(10);
        // Both cell classes are registered on every GridScreen, so the same screen type serves the
        // picture test and the icon test.
        grid->registerClass<UIImageColtoinCell>(UIImageColtoinCell::reuseIdentifierName);
        grid->registerClass<MyCell>("MYCELL");
        // The data source is set before reloadData so the reload asks this screen for the count
        // and the cells.
        grid->setDataSource(this);
        grid->reloadData();
    }

private:
    QString m_title;
    int m_count;
    QSizeF m_itemSize;
    Fill m_fill;
};

// Draws a reproducible gradient with a white ring, with the hue stepping 67 degrees per seed. Seed
// 2 runs from hue 134 to 224. Seed 9 starts at 603 % 360 = 243 and ends at 693 % 360 = 333.
QImage samplePicture(int seed, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor::fromHsv((seed * 67) % 360, 120, 240));
    g.setColorAt(1, QColor::fromHsv((seed * 67 + 90) % 360, 160, 170));
    p.fillRect(image.rect(), g);
    p.setPen(QPen(Qt::white, 6));
    // The ring is centred with a radius of a quarter of the height, so a 400x200 picture gets a
    // ring of radius 50.
    p.drawEllipse(QPointF(size.width() / 2.0, size.height() / 2.0), size.height() / 4.0, size.height() / 4.0);
    return image;
}

}  // namespace

class TourWidgetsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;

    // Builds a plain grey screen with a top bar and makes it the window's root, replacing whatever
    // was there. Widgets under test are then parented to it.
    Screen *hostScreen(const QString &title)
    {
        auto *screen = new Screen;
        screen->setBackgroundColor(Look::backgroundGrey());
        TopBar::add(screen, title, {});
        h->window()->setRootScreen(screen);
        return screen;
    }
    // Fails the current test when the screenshot file is missing or empty, since QFileInfo reports
    // size 0 for a file that does not exist.
    void shoot(const QString &name) { QVERIFY(QFileInfo(h->screenshot(name)).size() > 0); }

private slots:
    void initTestCase() { initTestProcess(); }
    // Each test function gets a fresh harness, and cleanup destroys it, so no screen or service
    // state carries over between tests.
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup() { h.reset(); }

    void calendar()
    {
        Screen *screen = hostScreen("选择日期");
        // The calendar sits at y 64, just under the top bar, and is 314 high; the fixed date
        // string gives the first shot the same month on every run.
        auto *calendar = new CalenderView(QRectF(0, 64, 414, 314), screen);
        calendar->setTimeStr("2026-12-18");
        calendar->show();
        // advance(0) runs pending layout and paint work without moving the clock, so the first
        // shot shows the calendar at rest.
        h->advance(0);
        shoot("widgets-01-calendar");
        QTest::mouseClick(calendar->findChild<QWidget *>("nextButton"), Qt::LeftButton);
        // Half the page-turn duration catches the turn mid-animation for the second shot; the
        // further full duration lets it finish before cleanup tears the harness down.
        h->advance(CalenderView::pageTurnMs / 2);
        shoot("widgets-02-calendar-turning");
        h->advance(CalenderView::pageTurnMs);
    }

    void datePicker()
    {
        Screen *screen = hostScreen("交易明细");
        // The picker is presented with animation. The shot at 120 ms catches it still springing
        // in, and the one after another 400 ms shows it settled.
        screen->presentScreen(new CJDatewPickerViewController({}, {}, true), true);
        h->advance(120);
        shoot("widgets-03-date-picker-springing");
        h->advance(400);
        shoot("widgets-04-date-picker");
    }

    void oneColumnPicker()
    {
        Screen *screen = hostScreen("提现");
        // The three strings fill the sheet's single column.
        auto *sheet = new ZhiFuHaoSelectVC({}, {}, {"全部", "收入明细", "支出明细"});
        screen->presentScreen(sheet, true);
        h->advance(400);
        // After the sheet's 400 ms entrance, the wheel is turned and then given its full glide
        // time, so the shot shows it stopped rather than moving.
        Driving::turn(sheet->pickerView(), 0, 1);
        h->advance(WheelPicker::glideMs);
        shoot("widgets-05-one-column-picker");
    }

    void pictureCellsAndTheEnlargedPicture()
    {
        // The directory is removed when the test function returns. Making it the service's static
        // root lets the urls built below resolve to the PNG files written into it.
        QTemporaryDir dir;
        h->service().setStaticRoot(dir.path());
        QStringList urls;
        for (int i = 0; i < 5; ++i) {
            const QString name = QStringLiteral("pic%1.png").arg(i);
            // Odd indices get a wide 400x200 picture and even ones a square 300x300, so the cells
            // show both shapes. For example, pic1 is wide and pic4 is square.
            samplePicture(i, i % 2 ? QSize(400, 200) : QSize(300, 300)).save(dir.filePath(name));
            urls << h->service().baseUrl() + '/' + name;
        }
        // The grid has six items but only five urls. Index 5 falls to the else branch and gets an
        // in-memory picture through setDataurlImg instead of a url. The lambda captures urls by
        // reference.
        auto *screen = new GridScreen("岗位图片", 6, QSizeF(138, 138), [&](GridView *g, int index) {
            auto *cell = static_cast<UIImageColtoinCell *>(
                g->dequeueReusableCell(UIImageColtoinCell::reuseIdentifierName, index));
            if (index < urls.size())
                cell->setShowImg(urls[index]);
            else
                cell->setDataurlImg(QVariant::fromValue(samplePicture(9, QSize(200, 120))));
            return cell;
        });
        h->window()->setRootScreen(screen);
        // The test waits until items 1 and 4, one wide and one square picture fetched from the
        // service, have non-null images. A cell that does not exist yet also counts as not ready.
        QVERIFY(AppHarness::waitFor([&]() {
            for (int item : {1, 4}) {
                auto *cell = static_cast<UIImageColtoinCell *>(screen->grid->cellForItem(item));
                if (!cell || cell->imgView()->image().isNull())
                    return false;
            }
            return true;
        }));
        h->advance(0);
        shoot("widgets-06-picture-cells");
        auto *cell = static_cast<UIImageColtoinCell *>(screen->grid->cellForItem(1));
        // This enlarges the wide picture of item 1 through the shared overlay. Advancing by the
        // overlay's own animation time lets the zoom-in finish before the shot.
        ClickChangeBig::fangBigTabelView(cell->imgView());
        h->advance(ClickChangeBig::overlay()->animationMs);
        shoot("widgets-07-enlarged-picture");
        // Pinch and rotation are applied directly with no gesture. advance(0) then repaints so the
        // third shot shows both.
        ClickChangeBig::overlay()->pinchImage(1.4);
        ClickChangeBig::overlay()->rotateImage(20);
        h->advance(0);
        shoot("widgets-08-enlarged-zoomed-rotated");
    }

    void cityPicker()
    {
        Screen *screen = hostScreen("编辑简历");
        CitySelectView *view = CitySelectView::showCityView(screen, 1, {});
        // The zero advance lets the view start showing before the slide duration runs, so the
        // picker is fully in place before any wheel is turned.
        h->advance(0);
        h->advance(CitySelectView::slideMs);
        for (const char *name : {"江苏省", "苏州市", "吴中区"}) {
            // The column comes from the name's suffix. "江苏省" ends with 省 and goes to column 0,
            // "苏州市" ends with 市 and goes to column 1, and "吴中区" matches neither and goes to column
            // 2. Each turn is followed by a full glide so a column is at rest before the next one
            // moves.
            const int c = QString(name).endsWith("省") ? 0 : QString(name).endsWith("市") ? 1 : 2;
            QVERIFY(Driving::turnTo(view->picker(), c, QString::fromUtf8(name)));
            h->advance(WheelPicker::glideMs);
        }
        shoot("widgets-10-city-picker");
    }

    void iconGrid()
    {
        // Icons and titles line up by index. Their count of six matches the GridScreen count,
        // because the fill lambda indexes both lists directly with no bounds check.
        const QStringList icons{"homeh", "workh", "msgh", "myh", "imglogo", "upimg"};
        const QStringList titles{"我的简历", "我的关注", "消息中心", "账户设置", "推荐有奖", "意见反馈"};
        auto *screen = new GridScreen("我的", 6, QSizeF(138, 100), [&](GridView *g, int index) {
            auto *cell = static_cast<MyCell *>(g->dequeueReusableCell("MYCELL", index));
            cell->tuBiaoImg()->setImageNamed(icons[index]);
            cell->msgLabel()->setText(titles[index]);
            return cell;
        });
        h->window()->setRootScreen(screen);
        h->advance(0);
        shoot("widgets-09-icon-grid");
    }
};

QTEST_MAIN(TourWidgetsTest)
#include "test_tour_widgets.moc"
