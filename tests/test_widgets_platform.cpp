// The platform pieces of the shared widgets: wheel picker, grid view, text view,
// image loader, sheet veil and layer animations.
#include "support/SystemMouse.h"
#include "support/TestSupport.h"
#include "test_widgets_driving.h"

#include "platform/Button.h"
#include "platform/GridCell.h"
#include "platform/GridView.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/SheetVeil.h"
#include "platform/TextView.h"
#include "platform/ViewAnimation.h"
#include "platform/WheelPicker.h"
#include "util/UIKongJian.h"

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <QTemporaryDir>
#include <QWheelEvent>

namespace {

// Rows "r0".."r<n-1>" on every wheel; records the reported turns.
class RowsSource final : public WheelPickerDataSource
{
public:
    // One row count per component. value() gives 0 for a component without an entry.
    QList<int> rows;
    // Each reported turn as "component:row", in order.
    QStringList reports;

    int numberOfComponents(const WheelPicker *) const override { return int(rows.size()); }
    int numberOfRows(const WheelPicker *, int component) const override { return rows.value(component); }
    QString titleForRow(const WheelPicker *, int row, int) const override { return QStringLiteral("r%1").arg(row); }
    // 40-point rows: the y values in clickAndDragTurnTheWheel are counted in these steps.
    qreal rowHeightForComponent(const WheelPicker *, int) const override { return 40; }
    void didSelectRow(WheelPicker *, int row, int component) override
    {
        reports << QStringLiteral("%1:%2").arg(component).arg(row);
    }
};

// Counts prepareForReuse calls, summed after a reload to prove cells were reused.
class CountingCell final : public GridCell
{
public:
    int reuses = 0;
    void prepareForReuse() override { ++reuses; }
};

class ItemsSource final : public GridViewDataSource
{
public:
    int count = 0;
    QStringList events;

    int numberOfItems(const GridView *) const override { return count; }
    // Every cell is dequeued under "cell", which each grid registers with CountingCell.
    GridCell *cellForItem(GridView *grid, int index) override { return grid->dequeueReusableCell("cell", index); }
    void didSelectItem(GridView *, int index) override { events << QStringLiteral("select %1").arg(index); }
    void didDeselectItem(GridView *, int index) override { events << QStringLiteral("deselect %1").arg(index); }
};

// Encodes the picture as PNG bytes in memory, for a served file or a raw reply. The default is 40
// × 20, the size loadsAPicture... checks.
QByteArray pngOf(const QColor &color, QSize size = QSize(40, 20))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QColor centreColour(const QImage &image)
{
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

}  // namespace

class WidgetsPlatformTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    // Held by pointer, so each case gets a new directory. cleanup() drops it only after the
    // harness that serves it.
    std::unique_ptr<QTemporaryDir> files;

    QWidget *host() const { return h->window()->contentLayer(); }

    // 300 × 200 at y 100, so the middle line of each wheel is at local y 100. The picker keeps the
    // address of source, a local of the calling case.
    WheelPicker *makePicker(RowsSource &source, QList<int> rows)
    {
        source.rows = std::move(rows);
        auto *picker = new WheelPicker(host());
        picker->setGeometry(0, 100, 300, 200);
        picker->setDataSource(&source);
        picker->show();
        return picker;
    }

    QString writeFile(const QString &name, const QByteArray &data)
    {
        const QString path = files->filePath(name);
        // Creates subdirectories such as "pics" before writing the file.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(data);
        return h->service().baseUrl() + QLatin1Char('/') + name;
    }

    bool waitForImage(ImageView *view, const QColor &colour)
    {
        return AppHarness::waitFor([&]() { return centreColour(view->image()) == colour; });
    }

private slots:
    void initTestCase() { initTestProcess(); }
    // Builds the harness, then points its service at the new directory.
    void init()
    {
        h = std::make_unique<AppHarness>();
        files = std::make_unique<QTemporaryDir>();
        h->service().setStaticRoot(files->path());
        ImageLoader::shared().clearMemoryCache();
        // Both caches are emptied, so each case starts from the service.
        ImageLoader::shared().clearDiskCache();
    }
    void cleanup()
    {
        // The harness goes first, then the directory it serves.
        h.reset();
        files.reset();
    }

    // Wheel picker --------------------------------------------------------------

    void wheelNotchesTurnAndReportOnceAtRest_data()
    {
        QTest::addColumn<int>("notches");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("reports");
        // Three notches give row 3, reported once. A hundred notches are clamped at row 9, the
        // last of 10. Minus two stays on row 0, which is no change, so nothing is reported.
        QTest::newRow("three down") << 3 << 3 << QStringList{"1:3"};
        QTest::newRow("past the end") << 100 << 9 << QStringList{"1:9"};
        QTest::newRow("before the first") << -2 << 0 << QStringList{};
    }
    void wheelNotchesTurnAndReportOnceAtRest()
    {
        QFETCH(int, notches);
        QFETCH(int, row);
        QFETCH(QStringList, reports);
        RowsSource source;
        WheelPicker *picker = makePicker(source, {5, 10});
        Driving::turn(picker, 1, notches);
        // The selected row changes at once, while the report waits for the glide to end.
        QCOMPARE(picker->selectedRow(1), row);
        QCOMPARE(picker->selectedRow(0), 0);
        QVERIFY(source.reports.isEmpty());  // still gliding
        h->advance(WheelPicker::glideMs);
        QVERIFY(!picker->isMoving(1));
        QCOMPARE(source.reports, reports);
    }

    void clickAndDragTurnTheWheel()
    {
        RowsSource source;
        WheelPicker *picker = makePicker(source, {10});
        const int x = 150;
        // The middle is at y 100; the row below it at 140.
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(x, 140));
        h->advance(WheelPicker::glideMs);
        QCOMPARE(source.reports, QStringList{"0:1"});
        // After the glide, row 1's centre sits on the middle line.
        QCOMPARE(picker->rowRect(1, 0).center().y(), 100.0);

        // A click on the middle row changes nothing.
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(x, 100));
        h->advance(WheelPicker::glideMs);
        QCOMPARE(source.reports.size(), 1);

        // Dragging up by two rows brings row 3 to the middle.
        Driving::drag(picker, QPoint(x, 150), QPoint(x, 70));
        h->advance(WheelPicker::glideMs);
        QCOMPARE(picker->selectedRow(0), 3);
        QCOMPARE(source.reports, (QStringList{"0:1", "0:3"}));
    }

    // A double or triple click on the row below the middle, as the window system
    // sends it, turns the wheel to that row only: the later clicks land on the row
    // that came under the pointer. Past the double-click interval a click is a click
    // of its own.
    void doubleClickOnARowTurnsTheWheelOnce_data()
    {
        QTest::addColumn<int>("gap");  // ms between the presses
        QTest::addColumn<int>("presses");
        QTest::addColumn<QStringList>("reports");
        QTest::newRow("150 ms") << 150 << 2 << QStringList{"0:1"};
        QTest::newRow("300 ms") << 300 << 2 << QStringList{"0:1"};
        // With 600 ms between them, the second click lands on the row now below the middle, row 2,
        // and gives its own report.
        QTest::newRow("600 ms") << 600 << 2 << QStringList{"0:1", "0:2"};
        QTest::newRow("150 ms, three presses") << 150 << 3 << QStringList{"0:1"};
        QTest::newRow("300 ms, three presses") << 300 << 3 << QStringList{"0:1"};
    }
    void doubleClickOnARowTurnsTheWheelOnce()
    {
        QFETCH(int, gap);
        QFETCH(int, presses);
        QFETCH(QStringList, reports);
        RowsSource source;
        WheelPicker *picker = makePicker(source, {10});
        // Mapped to window coordinates, since SystemMouse sends its clicks through the window.
        const QPoint spot = picker->mapTo(h->window(), QPoint(150, 140));
        SystemMouse mouse(h->window());
        mouse.click(spot, 0);
        for (int press = 2; press <= presses; ++press) {
            // Further presses are spaced by the gap in scheduler time.
            h->advance(gap - SystemMouse::releaseMs);
            mouse.click(spot, gap);
        }
        // Two glides, so even the last click's glide has come to rest.
        h->advance(WheelPicker::glideMs * 2);
        QCOMPARE(source.reports, reports);
        // Each reported click moved one row from row 0, so the selected row equals the number of
        // reports.
        QCOMPARE(picker->selectedRow(0), int(reports.size()));
    }

    void programTurnsAreNotReportedAndReloadKeepsRowsInRange()
    {
        RowsSource source;
        WheelPicker *picker = makePicker(source, {31});
        // A program turn sets the row at once, even when animated.
        picker->selectRow(30, 0, true);
        QCOMPARE(picker->selectedRow(0), 30);
        h->advance(WheelPicker::glideMs);
        // Row 99 does not exist among 31, so the selection stays at 30.
        picker->selectRow(99, 0, false);
        QCOMPARE(picker->selectedRow(0), 30);
        // Neither program turn reaches didSelectRow.
        QVERIFY(source.reports.isEmpty());

        source.rows = {28};
        picker->reloadAllComponents();
        // With 28 rows, row 30 is clamped to the last, 27.
        QCOMPARE(picker->selectedRow(0), 27);
        source.rows = {0};
        picker->reloadComponent(0);
        // With no rows there is no selection: -1.
        QCOMPARE(picker->selectedRow(0), -1);
        Driving::turn(picker, 0, 2);  // nothing to turn
        h->advance(WheelPicker::glideMs);
        QVERIFY(source.reports.isEmpty());
        source.rows = {4};
        picker->reloadAllComponents();
        // Rows return, and the selection starts from row 0.
        QCOMPARE(picker->selectedRow(0), 0);
    }

    // Grid view -------------------------------------------------------------------

    void flowLayoutFillsLinesLeftToRight()
    {
        ItemsSource source;
        source.count = 38;
        auto *grid = new GridView(host());
        grid->setGeometry(0, 0, 414, 240);
        grid->registerClass<CountingCell>("cell");
        // Seven items per 414-point line, each 414 / 7 ≈ 59.14 wide, with no gaps.
        grid->setItemSize(QSizeF(414.0 / 7, 40));
        grid->setMinimumLineSpacing(0);
        grid->setMinimumInteritemSpacing(0);
        grid->setScrollEnabled(false);
        grid->setDataSource(&source);
        grid->reloadData();
        grid->show();
        QCOMPARE(grid->numberOfItems(), 38);
        QCOMPARE(grid->itemFrame(6).topLeft(), QPointF(6 * 414.0 / 7, 0));
        QCOMPARE(grid->itemFrame(7).topLeft(), QPointF(0, 40));
        QCOMPARE(grid->itemFrame(37).topLeft(), QPointF(2 * 414.0 / 7, 200));
        // Neighbouring cells meet without gaps or overlaps.
        QCOMPARE(grid->cellForItem(3)->geometry().right() + 1, grid->cellForItem(4)->geometry().left());
        // The seventh column ends on the last pixel, 413.
        QCOMPARE(grid->cellForItem(6)->geometry().right(), 413);
    }

    // A grid taller than its frame keeps its columns (its indicator lies over the
    // items) and scrolls; one taller only by the rounding of its items does not.
    void scrollingKeepsTheColumns_data()
    {
        QTest::addColumn<qreal>("itemHeight");
        QTest::addColumn<int>("frameHeight");
        QTest::addColumn<bool>("scrolls");
        // Two 207-wide items per line: 8 items make 4 lines. At 100 each that is 400 in a 100
        // frame, so it scrolls. At 357.09 / 4 the total is 357.09, over 357 only by rounding, so
        // it does not.
        QTest::newRow("two lines in one") << 100.0 << 100 << true;
        QTest::newRow("taller by rounding") << 357.09 / 4 << 357 << false;
    }

    void scrollingKeepsTheColumns()
    {
        QFETCH(qreal, itemHeight);
        QFETCH(int, frameHeight);
        QFETCH(bool, scrolls);
        ItemsSource source;
        source.count = 8;
        auto *grid = new GridView(host());
        grid->setGeometry(0, 0, 414, frameHeight);
        grid->registerClass<CountingCell>("cell");
        grid->setItemSize(QSizeF(207, itemHeight));
        grid->setMinimumLineSpacing(0);
        grid->setMinimumInteritemSpacing(0);
        grid->setDataSource(&source);
        grid->reloadData();
        grid->show();
        // Item 1 is the second column: the indicator takes no width from the items.
        QCOMPARE(grid->itemFrame(1).topLeft(), QPointF(207, 0));
        QCOMPARE(grid->verticalScrollBar()->maximum() > 0, scrolls);
        QWheelEvent wheel(QPointF(100, 50), grid->mapToGlobal(QPointF(100, 50)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &wheel);
        // One notch down moves the view only when there is range to scroll.
        QCOMPARE(grid->verticalScrollBar()->value() > 0, scrolls);
        QCOMPARE(grid->itemFrame(1).topLeft(), QPointF(207, 0));
        auto *indicator = grid->findChild<QWidget *>("scrollIndicator");
        QVERIFY(indicator);
        QCOMPARE(indicator->isVisible(), scrolls);
        if (scrolls)
            QVERIFY(indicator->geometry().right() < grid->width());
    }

    // Text view ---------------------------------------------------------------------

    void textScrollsUnderAThinIndicatorAtFullWidth_data()
    {
        QTest::addColumn<QString>("by");
        QTest::newRow("wheel") << "wheel";
        QTest::newRow("cursor to the end") << "cursor";
        QTest::newRow("typing at the end") << "typing";
    }

    void textScrollsUnderAThinIndicatorAtFullWidth()
    {
        QFETCH(QString, by);
        // About three box heights of text, in a few paragraphs.
        QStringList paragraphs;
        // Three paragraphs, each the phrase repeated 12 times.
        for (int p = 0; p < 3; ++p)
            paragraphs << QStringLiteral("希望能按距离和时间筛选周末的兼职，").repeated(12);
        const QString text = paragraphs.join(QLatin1Char('\n'));
        const QRect frame(10, 74, 394, 207);

        auto *box = new TextView(host());
        box->setBorderWidth(3);  // thick enough that an indicator over it would show
        box->setGeometry(frame);
        box->setPlainText(text);
        box->show();
        // What a bare text box of the same look makes of it: a scroll bar that
        // narrows the lines.
        auto *bare = new QPlainTextEdit(host());
        bare->setFrameShape(QFrame::NoFrame);
        bare->setStyleSheet(box->styleSheet());
        bare->setFont(box->font());
        bare->setGeometry(frame);
        bare->setPlainText(text);
        bare->show();
        // Lets the bare editor lay out and show its scroll bar, which proves the text overflows
        // the frame.
        QApplication::processEvents();
        QVERIFY(bare->verticalScrollBar()->isVisible());
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        for (const QScrollBar *bar : box->findChildren<QScrollBar *>())
            QVERIFY(!bar->isVisible());
        // The viewport fills the contents rect: no room is set aside for a bar.
        QCOMPARE(box->viewport()->geometry(), box->contentsRect());
        const auto lineWidth = [](const QPlainTextEdit *edit) {
            const QTextDocument *document = edit->document();
            // A line's width plus both document margins: the width the layout had for the text.
            return document->firstBlock().layout()->lineAt(0).width() + 2 * document->documentMargin();
        };
        QCOMPARE(lineWidth(box), qreal(box->viewport()->width()));
        // The bare editor's bar narrows its lines by at least 10 points.
        QVERIFY(lineWidth(bare) <= lineWidth(box) - 10);

        QScrollBar *offset = box->verticalScrollBar();
        // maximum is the content height minus one page, so exceeding pageStep means more than two
        // boxes of text.
        QVERIFY(offset->maximum() > offset->pageStep());  // more than two boxes high
        auto *indicator = box->findChild<QWidget *>("scrollIndicator");
        QVERIFY(indicator);
        QVERIFY(!indicator->isVisible());
        if (by == "wheel") {
            const QPointF at(100, 50);
            QWheelEvent wheel(at, box->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box->viewport(), &wheel);
        } else if (by == "cursor") {
            box->moveCursor(QTextCursor::End);
        } else {
            box->setFocus();
            QTextCursor cursor = box->textCursor();
            // Cursor at the end of the last visible line, so the typing below runs past the
            // bottom.
            cursor.setPosition(box->cursorForPosition(QPoint(10, box->viewport()->height() - 5)).position());
            cursor.movePosition(QTextCursor::EndOfLine);
            box->setTextCursor(cursor);
            // A second idles, so the indicator is hidden before typing starts.
            h->advance(1000);
            QVERIFY(!indicator->isVisible());
            const int before = offset->value();
            QTest::keyClicks(box, QStringLiteral("weekends too ").repeated(8));
            // Typing past the bottom scrolls the text.
            QVERIFY(offset->value() > before);
        }
        QVERIFY(offset->value() > 0);
        QVERIFY(indicator->isVisible());
        // Over the text inside the border, as long as the share of the text in view.
        const QRect view = box->viewport()->geometry();
        QVERIFY(view.contains(indicator->geometry()));
        // Its length follows the share of text in view. With more than two boxes of text, that is
        // under half the view.
        QVERIFY(indicator->height() < view.height() / 2);
        // It paints: the margin it lies in has no text.
        const QImage drawn = box->grab().toImage();
        // Gray under 200 at its centre: it is painted darker than the empty margin around it.
        QVERIFY(qGray(drawn.pixel(indicator->geometry().center())) < 200);
        if (by == "cursor")
            QVERIFY(indicator->geometry().bottom() > view.bottom() - 10);

        h->advance(1000);
        // After a second idle, it hides again.
        QVERIFY(!indicator->isVisible());
    }

    void clicksSelectOneItemAndReloadReusesCells()
    {
        ItemsSource source;
        source.count = 6;
        auto *grid = new GridView(host());
        grid->setGeometry(0, 0, 300, 300);
        grid->registerClass<CountingCell>("cell");
        // 100-point items in a 300-point grid: three per line.
        grid->setItemSize(QSizeF(100, 100));
        grid->setMinimumInteritemSpacing(0);
        grid->setDataSource(&source);
        grid->reloadData();
        grid->show();
        h->advance(0);
        QTest::mouseClick(grid->cellForItem(1), Qt::LeftButton);
        QTest::mouseClick(grid->cellForItem(4), Qt::LeftButton);
        QTest::mouseClick(grid->cellForItem(4), Qt::LeftButton);
        // Selecting 4 deselects 1 first. Clicking 4 again reports another select, with no
        // deselect.
        QCOMPARE(source.events, (QStringList{"select 1", "deselect 1", "select 4", "select 4"}));
        QCOMPARE(grid->selectedItem(), 4);
        QVERIFY(grid->cellForItem(4)->isSelected());

        // A drag over a cell is no click.
        Driving::drag(grid->cellForItem(2), QPoint(10, 10), QPoint(60, 60));
        // The drag adds no event.
        QCOMPARE(source.events.size(), 4);

        QList<GridCell *> before;
        for (int i = 0; i < 6; ++i)
            before << grid->cellForItem(i);
        source.count = 4;
        grid->reloadData();
        // A reload clears the selection without a deselect event.
        QCOMPARE(grid->selectedItem(), -1);
        QCOMPARE(source.events.size(), 4);
        int reused = 0;
        for (int i = 0; i < 4; ++i) {
            QVERIFY(before.contains(grid->cellForItem(i)));
            reused += static_cast<CountingCell *>(grid->cellForItem(i))->reuses;
            QCOMPARE(grid->cellForItem(i)->index(), i);
        }
        // Each of the four cells kept was prepared for reuse once.
        QCOMPARE(reused, 4);
        int hidden = 0;
        for (GridCell *cell : before)
            hidden += cell->isVisible() ? 0 : 1;
        // The two cells past the new count are hidden, not shown with stale items.
        QCOMPARE(hidden, 2);
    }

    // Image loader ------------------------------------------------------------------

    void loadsAPictureShowingThePlaceholderMeanwhile()
    {
        const QString url = writeFile("pics/red.png", pngOf(Qt::red));
        auto *view = new ImageView(host());
        ImageLoader::setImage(view, url, "upimg");
        // The named placeholder is shown while the load runs.
        QCOMPARE(view->image(), Images::named("upimg"));
        QVERIFY(waitForImage(view, Qt::red));
        // Loaded at its own 40 × 20 size.
        QCOMPARE(view->image().size(), QSize(40, 20));

        // From memory at once, for any view.
        auto *other = new ImageView(host());
        ImageLoader::setImage(other, url, "upimg");
        // Served from the memory cache at once, with no wait.
        QCOMPARE(centreColour(other->image()), QColor(Qt::red));
    }

    void refusesAddressesThatAreNotHttp_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << "file:///etc/hosts";
        QTest::newRow("resource") << "qrc:/images/arrow.svg";
        QTest::newRow("resource path") << ":/images/arrow.svg";
        QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=";
        QTest::newRow("relative") << "/student/pic.png";
        QTest::newRow("no host") << "http:///pic.png";
        // An empty address is refused like the others.
        QTest::newRow("empty") << "";
    }
    void refusesAddressesThatAreNotHttp()
    {
        QFETCH(QString, url);
        QVERIFY(!ImageLoader::isLoadable(QUrl(url)));
        auto *view = new ImageView(host());
        ImageLoader::setImage(view, url, "upimg");
        int answers = 0;
        // Starts non-null, so isNull() below shows that the callback did replace it.
        QImage answered(1, 1, QImage::Format_ARGB32);
        ImageLoader::shared().load(QUrl(url), view, [&](const QImage &image) {
            ++answers;
            answered = image;
        });
        // The callback is never called before load() returns.
        QCOMPARE(answers, 0);  // never before load() returns
        QVERIFY(AppHarness::waitFor([&]() { return answers == 1; }));
        // A refused address is answered once, with a null image.
        QVERIFY(answered.isNull());
        h->advance(10);
        // A refused address leaves the placeholder in place.
        QCOMPARE(view->image(), Images::named("upimg"));
    }

    void diskCacheServesPicturesTheServerNoLongerHas()
    {
        const QString url = writeFile("pics/green.png", pngOf(Qt::green));
        auto *view = new ImageView(host());
        ImageLoader::setImage(view, url);
        QVERIFY(waitForImage(view, Qt::green));
        // The file is gone from the server, so only the disk cache can still answer.
        QVERIFY(QFile::remove(files->filePath("pics/green.png")));
        ImageLoader::shared().clearMemoryCache();

        auto *again = new ImageView(host());
        ImageLoader::setImage(again, url);
        QVERIFY(again->image().isNull());  // no placeholder asked for
        // The disk cache answers asynchronously.
        QVERIFY(waitForImage(again, Qt::green));

        // Without either cache the picture is gone; the view keeps its placeholder.
        ImageLoader::shared().clearMemoryCache();
        ImageLoader::shared().clearDiskCache();
        auto *gone = new ImageView(host());
        bool answered = false;
        ImageLoader::setImage(gone, url, "upimg");
        ImageLoader::shared().load(QUrl(url), gone, [&](const QImage &image) {
            answered = true;
            // Neither cache has it and the server lacks it: the answer is a null image.
            QVERIFY(image.isNull());
        });
        QVERIFY(AppHarness::waitFor([&]() { return answered; }));
        QCOMPARE(gone->image(), Images::named("upimg"));
    }

    void aBodyThatIsNoPictureIsNotCached()
    {
        // An HTML body saved under a .png name does not decode as a picture.
        const QString url = writeFile("pics/broken.png", "<html>not found</html>");
        auto *view = new ImageView(host());
        bool answered = false;
        ImageLoader::shared().load(QUrl(url), view, [&](const QImage &image) {
            answered = true;
            QVERIFY(image.isNull());
        });
        QVERIFY(AppHarness::waitFor([&]() { return answered; }));
        // A body that is not a picture leaves nothing in the cache.
        QVERIFY(ImageLoader::shared().cachedImage(QUrl(url)).isNull());
        // Fixed on the server: loaded now.
        writeFile("pics/broken.png", pngOf(Qt::blue));
        ImageLoader::setImage(view, url);
        // Because nothing was cached, the next load asks the server again.
        QVERIFY(waitForImage(view, Qt::blue));
    }

    void aLateAnswerNeverReplacesANewerPicture()
    {
        const QString blue = writeFile("pics/blue.png", pngOf(Qt::blue));
        // The service answers reqCode "slowPicture" with a red PNG. waitForRequests below waits
        // for that request.
        h->service().setReply("slowPicture", ServiceReply::raw(200, pngOf(Qt::red), "image/png"));
        const QString red = h->service().baseUrl() + "/student/pic.h8?reqCode=slowPicture";
        auto *view = new ImageView(host());
        ImageLoader::setImage(view, blue);
        QVERIFY(waitForImage(view, Qt::blue));

        // Reused for red, then at once for blue again (from memory): the red
        // answer, loaded for another view meanwhile, never lands in this one.
        ImageLoader::setImage(view, red);
        auto *other = new ImageView(host());
        ImageLoader::setImage(other, red);
        ImageLoader::setImage(view, blue);
        QVERIFY(h->waitForRequests("slowPicture"));
        QVERIFY(waitForImage(other, Qt::red));
        h->advance(10);
        // The view's latest request was blue, so the red answer lands only in the other view.
        QCOMPARE(centreColour(view->image()), QColor(Qt::blue));

        // A view gone before its answer is simply skipped.
        ImageLoader::shared().clearMemoryCache();
        auto *doomed = new ImageView(host());
        int answers = 0;
        ImageLoader::setImage(doomed, red);
        ImageLoader::shared().load(QUrl(red), doomed, [&](const QImage &) { ++answers; });
        ImageLoader::shared().load(QUrl(red), view, [&](const QImage &) { answers += 10; });
        // Deleted while its load is pending.
        delete doomed;
        QVERIFY(AppHarness::waitFor([&]() { return answers > 0; }));
        h->advance(10);
        // Only the live view's callback ran (+10); the deleted view's did not.
        QCOMPARE(answers, 10);
    }

    // Sheet veil ----------------------------------------------------------------------

    void veilReportsClicksOutsideThePanelOnly()
    {
        auto *veil = new SheetVeil(host());
        veil->setGeometry(host()->rect());
        auto *panel = new QWidget(veil);
        panel->setGeometry(0, 368, 414, 368);
        veil->setPanel(panel);
        veil->show();
        QSignalSpy taps(veil, &SheetVeil::tappedOutside);
        // (200, 500) lies in the panel, which starts at y 368.
        QTest::mouseClick(veil, Qt::LeftButton, {}, QPoint(200, 500));  // on the panel's empty part
        QCOMPARE(taps.size(), 0);
        Driving::drag(veil, QPoint(200, 100), QPoint(200, 300));
        // A drag is not a tap.
        QCOMPARE(taps.size(), 0);
        QTest::mouseClick(veil, Qt::LeftButton, {}, QPoint(200, 100));
        QCOMPARE(taps.size(), 1);
    }

    // Buttons ---------------------------------------------------------------------------

    // What a button holds draws in its own colours: a label's text colour and a
    // line's fill, not Qt's button colours.
    void contentOfAButtonKeepsItsColours()
    {
        auto *button = new Button(host());
        button->setGeometry(0, 0, 200, 60);
        QLabel *label = UIKongJian::creatLabeleText(QStringLiteral("8"), Qt::red, 40);
        label->setParent(button);
        label->setGeometry(0, 0, 200, 50);
        UIKongJian::addLineSV(button, QColor(23, 178, 235), QRectF(0, 58, 200, 2));
        button->show();
        QImage image(button->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        button->render(&image);
        // Starts at white; the pixel with the lowest green is the text's most saturated ink.
        QRgb ink = qRgb(255, 255, 255);  // the text's fullest pixel
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (qGreen(image.pixel(x, y)) < qGreen(ink))
                    ink = image.pixel(x, y);
            }
        }
        // Red, not the button palette's colour. The colour's name is printed if this fails.
        QVERIFY2(qRed(ink) > 200 && qGreen(ink) < 60 && qBlue(ink) < 60, qPrintable(QColor(ink).name()));
        // The line's bottom row, y 59 of the 58 to 60 band.
        QCOMPARE(QColor(image.pixel(100, 59)), QColor(23, 178, 235));
    }

    // Layer animations ----------------------------------------------------------------

    void keyFrameScaleRunsThroughItsValuesOnTheScheduler()
    {
        auto *panel = new QWidget(host());
        panel->setGeometry(0, 368, 414, 368);
        panel->show();
        bool done = false;
        // Key times are shares of 350 ms: 0, 175, 262.5 and 280 ms.
        ViewAnimation::scaleKeyFrames(panel, 350, {0.01, 1.05, 0.9, 1.0}, {0.0, 0.5, 0.75, 0.8},
                                      [&]() { done = true; });
        // Starts at once on the first key value, 0.01.
        QCOMPARE(TransformEffect::of(panel, false)->scale(), 0.01);
        qreal highest = 0;
        qreal lowestAfterPeak = 2;
        for (int ms = 16; ms <= 272; ms += 16) {
            h->advance(16);
            const qreal s = TransformEffect::of(panel, false)->scale();
            highest = qMax(highest, s);
            // After the 176 ms frame, the scale only falls toward 0.9 and then rises. The lowest
            // sampled frame is 256 ms, about 0.911.
            if (ms > 176)
                lowestAfterPeak = qMin(lowestAfterPeak, s);
        }
        // The 176 ms frame, a millisecond past the peak, gives about 1.048.
        QVERIFY(qAbs(highest - 1.05) < 0.005);
        QVERIFY(qAbs(lowestAfterPeak - 0.9) < 0.01);
        h->advance(16);  // 0.288 s: past the last key time, held at 1
        QCOMPARE(TransformEffect::of(panel, false)->scale(), 1.0);
        QVERIFY(!done);
        // 288 + 62 = 350 ms: the completion comes at the full duration, not at the last key time.
        h->advance(62);
        QVERIFY(done);
        // At the end, the effect is removed from the panel.
        QVERIFY(!panel->graphicsEffect());
    }

    void shrinkAndFadeEndsAtItsValues()
    {
        auto *panel = new QWidget(host());
        panel->setGeometry(10, 10, 100, 100);
        panel->show();
        bool done = false;
        // Scales to 0.1 and fades to 0 over 150 ms.
        ViewAnimation::scaleAndFade(panel, 150, 0.1, 0.0, [&]() { done = true; });
        h->advance(150);
        QVERIFY(done);
        TransformEffect *effect = TransformEffect::of(panel, false);
        // Unlike the key-frame animation, the effect stays, holding its end values.
        QVERIFY(effect);
        QCOMPARE(effect->scale(), 0.1);
        QCOMPARE(effect->opacity(), 0.0);
        QCOMPARE(panel->geometry(), QRect(10, 10, 100, 100));  // the frame is untouched
    }
};

QTEST_MAIN(WidgetsPlatformTest)
#include "test_widgets_platform.moc"
