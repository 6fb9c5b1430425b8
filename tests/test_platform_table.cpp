// The table: virtual rows with reuse, sections and pinned headers, taps, edit mode,
// pull-to-refresh, load-more and offsets; and the drags that every scrolling area
// follows as the table does.
#include "support/TestSupport.h"

#include "platform/BannerCarousel.h"
#include "platform/GridCell.h"
#include "platform/GridView.h"
#include "platform/ScrollIndicator.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QWheelEvent>

namespace {

class RowCell final : public TableViewCell
{
public:
    int reuses = 0;
    void prepareForReuse() override { ++reuses; }
};

// A row with a control that takes the focus.
class FocusCell final : public TableViewCell
{
public:
    FocusCell() { (new QPushButton(QStringLiteral("+"), contentView()))->setGeometry(300, 5, 40, 40); }
};

// Sections of rows with heights from a function; headers of 30 points when asked.
class RowsSource final : public TableViewDataSource
{
public:
    QList<int> rows{100};
    std::function<qreal(IndexPath)> height = [](IndexPath) { return 50.0; };
    bool headers = false;
    QStringList index;
    QStringList events;
    int cellRequests = 0;

    int numberOfSections(const TableView *) const override { return int(rows.size()); }
    int numberOfRows(const TableView *, int section) const override { return rows.value(section); }
    qreal heightForRow(const TableView *, const IndexPath &path) const override { return height(path); }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        ++cellRequests;
        return table->dequeueReusableCell(QStringLiteral("row"), path);
    }
    QWidget *viewForHeader(TableView *, int section) override
    {
        if (!headers)
            return nullptr;
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("header%1").arg(section));
        return w;
    }
    qreal heightForHeader(const TableView *, int) const override { return headers ? 30 : 0; }
    QStringList sectionIndexTitles(const TableView *) const override { return index; }
    void didSelectRow(TableView *, const IndexPath &p) override { events << QStringLiteral("select %1.%2").arg(p.section).arg(p.row); }
    void didDeselectRow(TableView *, const IndexPath &p) override { events << QStringLiteral("deselect %1.%2").arg(p.section).arg(p.row); }
};

int shownCells(const TableView &table)
{
    int n = 0;
    for (auto *cell : table.findChildren<TableViewCell *>())
        n += cell->isVisible() ? 1 : 0;
    return n;
}

void wheel(TableView &table, int angle)
{
    QWidget *vp = table.viewport();
    const QPointF pos(vp->width() / 2.0, vp->height() / 2.0);
    QWheelEvent e(pos, vp->mapToGlobal(pos), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(vp, &e);
}

// A step done to the table (and its source) in a table of cases.
using TableStep = std::function<void(TableView &, RowsSource &)>;

// A press on the widget at the point, moved by `by` on the screen in ten steps
// (and back again when told) and unless told not to released there: all of it
// sent to the widget, as the mouse grab does, wherever the widget has moved to
// meanwhile. Answers where the mouse is on the screen.
QPoint drag(QWidget *widget, QPoint at, QPoint by, bool release = true, bool back = false)
{
    const QPoint start = widget->mapToGlobal(at);
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(widget, widget->mapFromGlobal(start + by * i / 10));
    for (int i = 9; back && i >= 0; --i)
        QTest::mouseMove(widget, widget->mapFromGlobal(start + by * i / 10));
    const QPoint end = back ? start : start + by;
    if (release)
        QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFromGlobal(end));
    return end;
}

// A control that takes no press but keeps its release (a home's category tile).
class ReleaseTaker final : public QWidget
{
public:
    std::function<void()> tapped;
    using QWidget::QWidget;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (rect().contains(event->position().toPoint()) && tapped)
            tapped();
    }
};

// The pull strip's text lies whole where it can be seen: inside its frame, not cut
// by any parent (the viewport included) nor covered by the content.
QString stripFault(const QLabel *strip)
{
    if (!strip || !strip->isVisible())
        return QStringLiteral("no strip shows");
    const QSize need = strip->fontMetrics().size(0, strip->text());
    const QRect text = QStyle::alignedRect(Qt::LeftToRight, strip->alignment(), need, strip->contentsRect());
    if (!strip->rect().contains(text))
        return QStringLiteral("the text does not fit its frame");
    if (!(QRegion(text) - strip->visibleRegion()).isEmpty())
        return QStringLiteral("the text is cut, at %1").arg(strip->visibleRegion().boundingRect().y());
    return {};
}

bool showsPressed(TableViewCell *cell)
{
    return cell->grab().toImage().pixelColor(1, 1) == QColor(217, 217, 217);
}

// A grid of plain cells that says which item was tapped.
class TapGrid final : public GridView, private GridViewDataSource
{
public:
    std::function<void(int)> tapped;
    using GridView::cellForItem;

    TapGrid(int items, QWidget *parent) : GridView(parent), m_items(items)
    {
        registerClass<GridCell>(QStringLiteral("cell"));
        setItemSize(QSizeF(90, 90));
        setDataSource(this);
        reloadData();
    }

private:
    int numberOfItems(const GridView *) const override { return m_items; }
    GridCell *cellForItem(GridView *grid, int index) override
    {
        return grid->dequeueReusableCell(QStringLiteral("cell"), index);
    }
    void didSelectItem(GridView *, int index) override
    {
        if (tapped)
            tapped(index);
    }

    int m_items;
};

}  // namespace

Q_DECLARE_METATYPE(TableStep)

class PlatformTableTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    std::unique_ptr<TableView> table;
    RowsSource source;

    void makeTable(TableView::Style style = TableView::Style::Plain)
    {
        table = std::make_unique<TableView>(style);
        table->registerClass<RowCell>(QStringLiteral("row"));
        table->setDataSource(&source);
        table->resize(414, 500);
        table->show();
        table->reloadData();
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        source = RowsSource();
    }
    void cleanup()
    {
        table.reset();
        h.reset();
    }

    // Only the rows on screen have cells; scrolling reuses them for the rows that arrive.
    void rowsAreVirtualAndReused()
    {
        source.rows = {1000};
        makeTable();
        QCOMPARE(table->numberOfRows(0), 1000);
        QCOMPARE(shownCells(*table), 10);
        const int made = int(table->findChildren<TableViewCell *>().size());
        for (int y = 0; y < 1000 * 50 - 500; y += 137)
            table->setContentOffset(QPointF(0, y));
        QVERIFY(table->findChildren<TableViewCell *>().size() <= made + 1);
        table->setContentOffset(QPointF(0, 1000 * 50 - 500));
        QVERIFY(table->cellForRow({0, 999}));
        QVERIFY(!table->cellForRow({0, 0}));
        QCOMPARE(table->cellForRow({0, 999})->indexPath(), (IndexPath{0, 999}));
        QCOMPARE(table->cellForRow({0, 999})->y(), 49950);
    }

    // A table filled while hidden (as a screen fills it while it is built) lays its
    // rows out at its own size, and being shown does not build them again.
    void filledWhileHidden()
    {
        source.rows = {100};
        table = std::make_unique<TableView>(TableView::Style::Plain);
        table->registerClass<RowCell>(QStringLiteral("row"));
        table->setDataSource(&source);
        table->setGeometry(0, 64, 414, 500);
        table->reloadData();
        QCOMPARE(source.cellRequests, 10);
        QCOMPARE(table->cellForRow({0, 9})->geometry(), QRect(0, 450, 414, 50));
        table->show();
        QCoreApplication::processEvents();
        QCOMPARE(source.cellRequests, 10);
        QCOMPARE(shownCells(*table), 10);
        // Another size lays the rows out again.
        table->resize(300, 600);
        QCOMPARE(source.cellRequests, 22);
        QCOMPARE(table->cellForRow({0, 11})->width(), 300);
    }

    // Variable heights place the rows one under the other; a point finds its row.
    void variableHeightsAndHitTesting()
    {
        source.rows = {3, 2};
        source.height = [](IndexPath p) { return 20.0 + 10 * p.row + 100 * p.section; };
        source.headers = true;
        makeTable(TableView::Style::Grouped);
        QCOMPARE(table->rectForRow({0, 0}), QRectF(0, 30, 414, 20));
        QCOMPARE(table->rectForRow({0, 2}), QRectF(0, 80, 414, 40));
        QCOMPARE(table->rectForRow({1, 1}), QRectF(0, 120 + 30 + 120, 414, 130));
        QCOMPARE(table->indexPathForRow(QPointF(10, 85)), (IndexPath{0, 2}));
        QCOMPARE(table->indexPathForRow(QPointF(10, 125)), (IndexPath{-1, -1}));  // a header
        QCOMPARE(table->contentHeight(), 120.0 + 30 + 250);
        QVERIFY(!table->rectForRow({2, 0}).isValid());
    }

    // In the plain style the header of the section at the top pins to the top edge
    // until the section's end pushes it up; in the grouped style it scrolls away.
    void plainHeadersPin()
    {
        source.rows = {10, 10};
        source.headers = true;
        makeTable();
        auto *header0 = table->findChild<QWidget *>(QStringLiteral("header0"));
        QVERIFY(header0);
        table->setContentOffset(QPointF(0, 200));
        QCOMPARE(header0->mapTo(table->viewport(), QPoint(0, 0)).y(), 0);
        table->setContentOffset(QPointF(0, 510));  // section 0's rows end 20 points below the top
        QCOMPARE(header0->mapTo(table->viewport(), QPoint(0, 0)).y(), -10);

        makeTable(TableView::Style::Grouped);
        header0 = table->findChild<QWidget *>(QStringLiteral("header0"));
        table->setContentOffset(QPointF(0, 200));
        QCOMPARE(header0->mapTo(table->viewport(), QPoint(0, 0)).y(), -200);
    }

    // A reload with fewer rows leaves no cell of a row that is gone; reloadLater
    // coalesces requests into one reload.
    void reloadsShrinkAndCoalesce()
    {
        source.rows = {50};
        makeTable();
        table->setContentOffset(QPointF(0, 2000));
        source.rows = {0};
        table->reloadData();
        QCOMPARE(shownCells(*table), 0);
        QCOMPARE(table->contentOffset().y(), 0.0);

        source.rows = {5};
        source.cellRequests = 0;
        for (int i = 0; i < 20; ++i)
            table->reloadLater();
        QCOMPARE(source.cellRequests, 0);
        QCoreApplication::processEvents();
        QCOMPARE(source.cellRequests, 5);
        QCOMPARE(shownCells(*table), 5);
    }

    // A row that goes (scrolled away, or built again by a reload) takes the focus
    // with it: the focus moves to no control of another row, and the table stays
    // where it was put.
    void aRowThatGoesTakesTheFocus()
    {
        source.rows = {100};
        table = std::make_unique<TableView>(TableView::Style::Plain);
        table->registerClass<FocusCell>(QStringLiteral("row"));
        table->setDataSource(&source);
        table->resize(414, 500);
        table->show();
        table->reloadData();
        table->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(table.get()));
        const auto focusIn = [this](int row) {
            auto *control = table->cellForRow({0, row})->findChild<QPushButton *>();
            control->setFocus();
            return control->hasFocus();
        };
        const auto focusInTable = [this]() {
            QWidget *focus = QApplication::focusWidget();
            return focus && table->isAncestorOf(focus);
        };

        QVERIFY(focusIn(0));
        table->setContentOffset(QPointF(0, 120));
        QCOMPARE(table->contentOffset().y(), 120.0);
        QVERIFY(!focusInTable());

        for (int row : {3, 5, 11}) {
            QVERIFY(focusIn(row));
            table->reloadData();
            QCOMPARE(table->contentOffset().y(), 120.0);
            QVERIFY(!focusInTable());
        }
    }

    // A tap reports the row; in edit mode taps toggle the selection, leaving edit
    // mode clears it, and cells move their content right.
    void tapsAndEditMode()
    {
        source.rows = {5};
        makeTable();
        QSignalSpy tapped(table.get(), &TableView::rowTapped);
        QTest::mouseClick(table->cellForRow({0, 2}), Qt::LeftButton);
        QCOMPARE(source.events, QStringList{"select 0.2"});
        QCOMPARE(tapped.size(), 1);

        source.events.clear();
        table->setEditing(true);
        TableViewCell *cell = table->cellForRow({0, 1});
        QVERIFY(cell->isEditing());
        QCOMPARE(cell->contentView()->x(), int(TableViewCell::editingIndent()));
        QTest::mouseClick(table->cellForRow({0, 3}), Qt::LeftButton);
        QTest::mouseClick(cell, Qt::LeftButton);
        QTest::mouseClick(table->cellForRow({0, 3}), Qt::LeftButton);
        QCOMPARE(source.events, (QStringList{"select 0.3", "select 0.1", "deselect 0.3"}));
        QCOMPARE(tapped.size(), 1);
        table->selectRow({0, 4});
        table->selectRow({0, 9});  // no such row
        QCOMPARE(table->indexPathsForSelectedRows(), (QList<IndexPath>{{0, 1}, {0, 4}}));
        QVERIFY(table->cellForRow({0, 4})->isSelected());
        source.rows = {2};
        table->reloadData();
        QCOMPARE(table->indexPathsForSelectedRows(), (QList<IndexPath>{{0, 1}}));
        cell = table->cellForRow({0, 1});  // the reload may have handed the row another cell
        QVERIFY(cell->isSelected());
        table->setEditing(false);
        QVERIFY(table->indexPathsForSelectedRows().isEmpty());
        QVERIFY(!cell->isEditing());
        QCOMPARE(cell->contentView()->x(), 0);
    }

    // A drag moves the content; a drag is not a tap.
    void dragScrollsWithoutTapping()
    {
        source.rows = {100};
        makeTable();
        QWidget *cell = table->cellForRow({0, 5});
        const QPoint start = cell->mapToGlobal(QPoint(50, 25));
        const auto at = [&](int dy) { return cell->mapFromGlobal(start + QPoint(0, dy)); };
        QTest::mousePress(cell, Qt::LeftButton, {}, at(0));
        QTest::mouseMove(cell, at(-20));
        QTest::mouseMove(cell, at(-100));
        QTest::mouseRelease(cell, Qt::LeftButton, {}, at(-100));
        QCOMPARE(table->contentOffset().y(), 100.0);
        QVERIFY(source.events.isEmpty());
    }

    // Pulling past the threshold at the top refreshes once, the control stays until
    // endRefreshing, and a short pull springs back without refreshing.
    void pullToRefresh()
    {
        source.rows = {30};
        makeTable();
        int refreshes = 0;
        table->setRefreshHandler([&]() { ++refreshes; });
        QSignalSpy ended(table.get(), &TableView::scrollEnded);

        wheel(*table, 40);  // a short pull
        QVERIFY(table->contentOffset().y() < 0);
        h->advance(500);
        QCOMPARE(refreshes, 0);
        QCOMPARE(table->contentOffset().y(), 0.0);
        QVERIFY(!ended.isEmpty());

        for (int i = 0; i < 4; ++i)
            wheel(*table, 120);
        h->advance(200);
        QCOMPARE(refreshes, 1);
        QVERIFY(table->isRefreshing());
        QCOMPARE(table->contentOffset().y(), -TableView::refreshThreshold());
        QCOMPARE(table->rectForRow({0, 0}).top(), 0.0);
        table->beginRefreshing();  // already refreshing
        QCOMPARE(refreshes, 1);
        table->endRefreshing();
        QVERIFY(!table->isRefreshing());
        QCOMPARE(table->contentOffset().y(), 0.0);
    }

    // Reaching the bottom loads more once until endLoadingMore; no more data stops it.
    void loadMoreAtTheBottom()
    {
        source.rows = {20};
        makeTable();
        int loads = 0;
        table->setLoadMoreHandler([&]() { ++loads; });
        table->setContentOffset(QPointF(0, 300));
        QCOMPARE(loads, 0);
        table->setContentOffset(QPointF(0, 20 * 50 + 44 - 500));
        QCOMPARE(loads, 1);
        QVERIFY(table->isLoadingMore());
        wheel(*table, -120);
        QCOMPARE(loads, 1);
        source.rows = {40};
        table->endLoadingMore();
        table->reloadData();
        table->setContentOffset(QPointF(0, 40 * 50 + 44 - 500));
        QCOMPARE(loads, 2);
        table->endLoadingMore();
        table->setNoMoreData(true);
        table->setContentOffset(QPointF(0, 0));
        table->setContentOffset(QPointF(0, 40 * 50 + 44 - 500));
        table->triggerLoadMore();
        QCOMPARE(loads, 2);
    }

    // Offsets are reported; an animated scroll to a row runs on the scheduler and
    // ends with "scroll ended"; wheel scrolls end after a short idle.
    void offsetsAndAnimatedScrolls()
    {
        source.rows = {100};
        makeTable();
        QSignalSpy offsets(table.get(), &TableView::contentOffsetChanged);
        QSignalSpy ended(table.get(), &TableView::scrollEnded);
        table->scrollToRow({0, 40}, TableView::ScrollPosition::Top, true);
        QVERIFY(table->isScrolling());
        h->advance(400);
        QCOMPARE(table->contentOffset().y(), 2000.0);
        QCOMPARE(ended.size(), 1);
        QVERIFY(offsets.size() > 2);
        table->scrollToRow({0, 99}, TableView::ScrollPosition::Bottom, false);
        QCOMPARE(table->contentOffset().y(), 100 * 50.0 - 500);
        table->scrollToTop(false);
        QCOMPARE(table->contentOffset().y(), 0.0);
        wheel(*table, -120);
        QVERIFY(table->contentOffset().y() > 0);
        QCOMPARE(ended.size(), 1);
        h->advance(200);
        QCOMPARE(ended.size(), 2);
        table->setScrollEnabled(false);
        const qreal at = table->contentOffset().y();
        wheel(*table, -120);
        QCOMPARE(table->contentOffset().y(), at);
    }

    // Whatever moves the content is reported once, with the new offset, after the
    // rows are laid out for it; what leaves the offset where it is reports nothing.
    void offsetChangesReported_data()
    {
        QTest::addColumn<TableStep>("before");
        QTest::addColumn<TableStep>("change");
        QTest::addColumn<int>("reports");   // -1: one per frame of an animation
        QTest::addColumn<qreal>("offset");  // where the content comes to rest
        const auto at = [](qreal y) -> TableStep {
            return [y](TableView &t, RowsSource &) { t.setContentOffset({0, y}); };
        };
        const auto rows = [](int n) -> TableStep {
            return [n](TableView &t, RowsSource &s) {
                s.rows = {n};
                t.reloadData();
            };
        };
        const TableStep nothing = [](TableView &, RowsSource &) {};
        const TableStep refreshing = [](TableView &t, RowsSource &) {
            t.setRefreshHandler([]() {});
            t.beginRefreshing();
        };
        const TableStep endRefreshing = [](TableView &t, RowsSource &) { t.endRefreshing(); };

        QTest::newRow("reload clamps") << at(2000) << rows(12) << 1 << 100.0;
        QTest::newRow("reload empties") << at(2000) << rows(0) << 1 << 0.0;
        QTest::newRow("taller table clamps") << TableStep([](TableView &t, RowsSource &s) {
            s.rows = {12};
            t.reloadData();
            t.setContentOffset({0, 100});
        }) << TableStep([](TableView &t, RowsSource &) { t.resize(414, 700); }) << 1 << 0.0;
        QTest::newRow("set offset") << nothing << at(300) << 1 << 300.0;
        QTest::newRow("set offset animated") << nothing << TableStep([](TableView &t, RowsSource &) {
            t.setContentOffset({0, 300}, true);
        }) << -1 << 300.0;
        QTest::newRow("scroll to row") << nothing << TableStep([](TableView &t, RowsSource &) {
            t.scrollToRow({0, 40}, TableView::ScrollPosition::Top, false);
        }) << 1 << 2000.0;
        QTest::newRow("scroll to top") << at(2000) << TableStep([](TableView &t, RowsSource &) {
            t.scrollToTop(false);
        }) << 1 << 0.0;
        QTest::newRow("scroll to top animated") << at(2000) << TableStep([](TableView &t, RowsSource &) {
            t.scrollToTop(true);
        }) << -1 << 0.0;
        QTest::newRow("refresh begins") << at(800) << refreshing << 1 << -TableView::refreshThreshold();
        QTest::newRow("refresh ends") << refreshing << endRefreshing << 1 << 0.0;

        QTest::newRow("same offset") << at(300) << at(300) << 0 << 300.0;
        QTest::newRow("reload keeps it") << at(300) << rows(100) << 0 << 300.0;
        QTest::newRow("more rows") << at(300) << rows(200) << 0 << 300.0;
        QTest::newRow("top at top") << nothing << TableStep([](TableView &t, RowsSource &) {
            t.scrollToTop(true);
        }) << 0 << 0.0;
        QTest::newRow("refresh ends scrolled") << TableStep([](TableView &t, RowsSource &) {
            t.setRefreshHandler([]() {});
            t.beginRefreshing();
            t.setContentOffset({0, 500});
        }) << endRefreshing << 0 << 500.0;
        QTest::newRow("not refreshing") << at(300) << endRefreshing << 0 << 300.0;
    }
    void offsetChangesReported()
    {
        QFETCH(TableStep, before);
        QFETCH(TableStep, change);
        QFETCH(int, reports);
        QFETCH(qreal, offset);
        source.rows = {100};
        makeTable();
        before(*table, source);
        h->advance(400);
        QList<qreal> told;
        QStringList faults;
        QObject listener;
        connect(table.get(), &TableView::contentOffsetChanged, &listener, [&](const QPointF &o) {
            told << o.y();
            if (o != table->contentOffset())
                faults << QStringLiteral("told %1, the table is at %2").arg(o.y()).arg(table->contentOffset().y());
            // The rows on screen have their cells by now.
            const IndexPath middle = table->indexPathForRow(QPointF(10, table->viewport()->height() / 2.0));
            if (middle.isValid() && !table->cellForRow(middle))
                faults << QStringLiteral("no cell for the row in view at %1").arg(o.y());
        });
        change(*table, source);
        h->advance(400);
        QCOMPARE(table->contentOffset().y(), offset);
        QCOMPARE(faults, QStringList());
        if (reports >= 0)
            QCOMPARE(told.size(), reports);
        else
            QVERIFY(told.size() > 1);
        if (!told.isEmpty())
            QCOMPARE(told.last(), offset);
        for (qsizetype i = 1; i < told.size(); ++i)
            QVERIFY2(told[i] != told[i - 1], "the same offset told twice");
    }

    // The strip over the pull's gap says what releasing would do, at the top of the
    // gap and whole; while refreshing it says so in the space above the first row.
    void pullStripShows_data()
    {
        QTest::addColumn<int>("pull");
        QTest::addColumn<bool>("release");
        QTest::addColumn<QString>("text");  // empty: no strip
        QTest::newRow("a little") << 20 << false << "下拉可以刷新";
        QTest::newRow("halfway") << 45 << false << "下拉可以刷新";
        QTest::newRow("at the threshold") << 60 << false << "松开立即刷新";
        QTest::newRow("far") << 150 << false << "松开立即刷新";
        QTest::newRow("released short") << 45 << true << "";
        QTest::newRow("released past") << 80 << true << "正在刷新数据中...";
    }
    void pullStripShows()
    {
        QFETCH(int, pull);
        QFETCH(bool, release);
        QFETCH(QString, text);
        source.rows = {30};
        makeTable();
        int refreshes = 0;
        table->setRefreshHandler([&]() { ++refreshes; });
        auto *strip = table->findChild<QLabel *>(QStringLiteral("refreshControl"));
        QVERIFY(strip);
        QVERIFY(!strip->isVisible());
        // The content follows the mouse by half as far past the top.
        drag(table->cellForRow({0, 2}), QPoint(50, 25), QPoint(0, 2 * pull), release);
        h->advance(400);
        QCOMPARE(table->contentOffset().y(), release ? (text.isEmpty() ? 0.0 : -TableView::refreshThreshold()) : -pull);
        QCOMPARE(refreshes, text == "正在刷新数据中..." ? 1 : 0);
        if (text.isEmpty()) {
            QVERIFY(!strip->isVisible());
            return;
        }
        QCOMPARE(strip->text(), text);
        QCOMPARE(stripFault(strip), QString());
        // At the top of the space above the first row.
        const QRect frame(strip->mapTo(table->viewport(), QPoint(0, 0)), strip->size());
        const int firstRow = table->cellForRow({0, 0})->mapTo(table->viewport(), QPoint(0, 0)).y();
        const int space = release ? int(TableView::refreshThreshold()) : pull;
        QCOMPARE(firstRow, space);
        QCOMPARE(frame.top(), 0);
        QVERIFY(frame.intersects(table->viewport()->rect()));
        if (release) {
            QVERIFY(frame.bottom() < firstRow);
            // Pulled further while refreshing, it still says it is refreshing.
            QWidget *row = table->cellForRow({0, 2});
            const QPoint end = drag(row, QPoint(50, 25), QPoint(0, 150), false);
            QCOMPARE(strip->text(), text);
            QCOMPARE(stripFault(strip), QString());
            QTest::mouseRelease(row, Qt::LeftButton, {}, row->mapFromGlobal(end));
            h->advance(400);
            QCOMPARE(refreshes, 1);
            table->endRefreshing();
            QVERIFY(!strip->isVisible());
        }
    }

    // A press on any control in the content that moves down becomes the table's
    // pull and ends as a pull does (a refresh past the threshold, a spring back
    // short of it); the control does not act on it. A tap stays the control's, and
    // so does a sideways swipe of the carousel.
    void pullsFromControls_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<bool>("back");  // the mouse comes back to the press before the release
        QTest::addColumn<bool>("refreshes");
        QTest::addColumn<QString>("acted");  // what the control did

        const QStringList targets{"button", "tile", "plain", "carousel", "row", "row button"};
        for (const QString &target : targets) {
            // The header itself does nothing with a tap.
            const QString act = target == "plain" ? "" : target + " tapped";
            QTest::newRow(qPrintable(target + ": tap")) << target << QPoint(0, 0) << false << false << act;
            QTest::newRow(qPrintable(target + ": short pull")) << target << QPoint(0, 100) << false << false << "";
            QTest::newRow(qPrintable(target + ": pull")) << target << QPoint(6, 160) << false << true << "";
            QTest::newRow(qPrintable(target + ": pulled and back")) << target << QPoint(0, 100) << true << false << "";
        }
        QTest::newRow("carousel: swipe") << "carousel" << QPoint(-120, 8) << false << false << "carousel turned";
        // A text field keeps its drags (selecting text).
        QTest::newRow("field: pull") << "field" << QPoint(0, 160) << false << false << "";
    }
    void pullsFromControls()
    {
        QFETCH(QString, target);
        QFETCH(QPoint, move);
        QFETCH(bool, back);
        QFETCH(bool, refreshes);
        QFETCH(QString, acted);
        source.rows = {30};
        makeTable();
        QStringList did;
        int refreshed = 0;
        table->setRefreshHandler([&]() { ++refreshed; });

        auto *header = new QWidget;
        header->resize(414, 200);
        auto *button = new QPushButton(QStringLiteral("B"), header);
        button->setGeometry(10, 10, 120, 40);
        connect(button, &QPushButton::clicked, header, [&]() { did << "button tapped"; });
        auto *tile = new ReleaseTaker(header);
        tile->setGeometry(150, 10, 100, 80);
        tile->tapped = [&]() { did << "tile tapped"; };
        auto *carousel = new BannerCarousel(header);
        carousel->setGeometry(0, 100, 414, 100);
        carousel->setImageUrls({"http://127.0.0.1:1/a.png", "http://127.0.0.1:1/b.png"});
        connect(carousel, &BannerCarousel::itemTapped, header, [&]() { did << "carousel tapped"; });
        auto *field = new QLineEdit(header);
        field->setGeometry(260, 10, 140, 40);
        table->setTableHeaderView(header);
        TableViewCell *cell = table->cellForRow({0, 0});
        QVERIFY(cell);
        // Added to a row already in the table.
        auto *rowButton = new QPushButton(QStringLiteral("R"), cell->contentView());
        rowButton->setGeometry(300, 5, 80, 30);
        rowButton->show();
        connect(rowButton, &QPushButton::clicked, header, [&]() { did << "row button tapped"; });
        connect(table.get(), &TableView::rowTapped, header, [&]() { did << "row tapped"; });

        QWidget *widget = nullptr;
        QPoint at;
        if (target == "button")
            widget = button, at = QPoint(60, 20);
        else if (target == "tile")
            widget = tile, at = QPoint(50, 40);
        else if (target == "plain")
            widget = header, at = QPoint(350, 70);
        else if (target == "carousel")
            widget = carousel, at = QPoint(200, 50);
        else if (target == "field")
            widget = field, at = QPoint(20, 20);
        else if (target == "row")
            widget = cell, at = QPoint(50, 25);
        else
            widget = rowButton, at = QPoint(40, 15);

        const QPoint end = drag(widget, at, move, false, back);
        if (move.manhattanLength() > 20 && std::abs(move.y()) > std::abs(move.x())) {
            // Taken by the table: nothing shows pressed any more.
            QVERIFY(!button->isDown());
            QVERIFY(!rowButton->isDown());
            QVERIFY(!showsPressed(cell));
        }
        QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFromGlobal(end));
        h->advance(400);
        if (acted == "carousel turned") {
            QCOMPARE(carousel->currentIndex(), 1);
            acted.clear();
        } else {
            QCOMPARE(carousel->currentIndex(), 0);
        }
        QCOMPARE(did, acted.isEmpty() ? QStringList() : QStringList{acted});
        QCOMPARE(refreshed, refreshes ? 1 : 0);
        QCOMPARE(table->isRefreshing(), refreshes);
        QCOMPARE(table->contentOffset().y(), refreshes ? -TableView::refreshThreshold() : 0.0);
        QVERIFY(!table->isScrolling());
        QVERIFY(!button->isDown());
        QVERIFY(!showsPressed(cell));

        // The next pull from a row works as ever.
        table->endRefreshing();
        did.clear();
        drag(table->cellForRow({0, 3}), QPoint(50, 25), QPoint(0, -100));
        QCOMPARE(table->contentOffset().y(), 100.0);
        QCOMPARE(did, QStringList());
    }

    // A pull that starts in the empty part of the table, below its last row (or in
    // a table without rows), refreshes as a pull from a row does; a short one
    // springs back, and a tap there does nothing.
    void pullsFromEmptyPart_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<bool>("refreshes");
        QTest::newRow("below the last row: pull") << 1 << QPoint(4, 160) << true;
        QTest::newRow("below the last row: short pull") << 3 << QPoint(0, 100) << false;
        QTest::newRow("below the last row: tap") << 1 << QPoint(0, 0) << false;
        QTest::newRow("no rows: pull") << 0 << QPoint(0, 160) << true;
    }
    void pullsFromEmptyPart()
    {
        QFETCH(int, rows);
        QFETCH(QPoint, move);
        QFETCH(bool, refreshes);
        source.rows = {rows};
        makeTable();
        int refreshed = 0;
        table->setRefreshHandler([&]() { ++refreshed; });
        QWidget *viewport = table->viewport();
        const QPoint at(200, 400);
        QCOMPARE(viewport->childAt(at), nullptr);  // nothing of the content lies there
        const QPoint end = drag(viewport, at, move, false);
        if (move.y() > 20)
            QCOMPARE(table->contentOffset().y(), -move.y() / 2.0);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, viewport->mapFromGlobal(end));
        h->advance(400);
        QCOMPARE(refreshed, refreshes ? 1 : 0);
        QCOMPARE(table->contentOffset().y(), refreshes ? -TableView::refreshThreshold() : 0.0);
        QVERIFY(!table->isScrolling());
        QCOMPARE(source.events, QStringList());
    }

    // A scroll view follows a drag as the table does, within its range (no rubber
    // band) and with its thin indicator showing: from its controls (which do not act
    // on it), its plain content and the empty part of its viewport beside the
    // content, and from a nested grid that does not scroll. A tap stays its
    // control's; a sideways swipe, a text field and a nested grid that scrolls keep
    // their drags.
    void scrollViewFollowsDrags_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<bool>("back");  // the mouse comes back to the press before the release
        QTest::addColumn<int>("offset");  // the scroll view's, after the release
        QTest::addColumn<int>("inner");   // the scrolling grid's
        QTest::addColumn<QString>("acted");

        QTest::newRow("button: tap") << "button" << QPoint(0, 0) << false << 0 << 0 << "button tapped";
        QTest::newRow("button: drag") << "button" << QPoint(4, -150) << false << 150 << 0 << "";
        QTest::newRow("button: dragged and back") << "button" << QPoint(0, -100) << true << 0 << 0 << "";
        QTest::newRow("button: drag down at the top") << "button" << QPoint(0, 150) << false << 0 << 0 << "";
        QTest::newRow("content: drag") << "plain" << QPoint(0, -150) << false << 150 << 0 << "";
        QTest::newRow("beside the content: drag") << "empty" << QPoint(0, -150) << false << 150 << 0 << "";
        QTest::newRow("carousel: tap") << "carousel" << QPoint(0, 0) << false << 0 << 0 << "carousel tapped";
        QTest::newRow("carousel: drag") << "carousel" << QPoint(0, -150) << false << 150 << 0 << "";
        QTest::newRow("carousel: swipe") << "carousel" << QPoint(-120, 8) << false << 0 << 0 << "carousel turned";
        QTest::newRow("field: drag") << "field" << QPoint(0, -150) << false << 0 << 0 << "";
        QTest::newRow("fixed grid: tap") << "fixed grid" << QPoint(0, 0) << false << 0 << 0 << "item 0 tapped";
        QTest::newRow("fixed grid: drag") << "fixed grid" << QPoint(0, -150) << false << 150 << 0 << "";
        QTest::newRow("scrolling grid: drag") << "scrolling grid" << QPoint(0, -150) << false << 0 << 150 << "";
    }
    void scrollViewFollowsDrags()
    {
        QFETCH(QString, target);
        QFETCH(QPoint, move);
        QFETCH(bool, back);
        QFETCH(int, offset);
        QFETCH(int, inner);
        QFETCH(QString, acted);
        QStringList did;
        ScrollView area;
        area.resize(414, 500);
        // Narrower than the viewport: the strip on its right is the viewport's own.
        auto *content = new QWidget;
        content->resize(320, 1500);
        auto *button = new QPushButton(QStringLiteral("B"), content);
        button->setGeometry(10, 10, 120, 40);
        connect(button, &QPushButton::clicked, &area, [&]() { did << "button tapped"; });
        auto *carousel = new BannerCarousel(content);
        carousel->setGeometry(0, 60, 320, 100);
        carousel->setImageUrls({"http://127.0.0.1:1/a.png", "http://127.0.0.1:1/b.png"});
        connect(carousel, &BannerCarousel::itemTapped, &area, [&]() { did << "carousel tapped"; });
        auto *field = new QLineEdit(content);
        field->setGeometry(150, 10, 140, 40);
        auto *fixedGrid = new TapGrid(9, content);
        fixedGrid->setGeometry(0, 170, 300, 200);
        fixedGrid->setScrollEnabled(false);
        fixedGrid->tapped = [&](int i) { did << QStringLiteral("item %1 tapped").arg(i); };
        auto *scrollingGrid = new TapGrid(30, content);
        scrollingGrid->setGeometry(0, 380, 300, 110);
        area.setWidget(content);
        area.show();
        QVERIFY(scrollingGrid->verticalScrollBar()->maximum() >= 150);

        QWidget *widget = nullptr;
        QPoint at;
        if (target == "button")
            widget = button, at = QPoint(60, 20);
        else if (target == "plain")
            widget = content, at = QPoint(310, 250);
        else if (target == "empty")
            widget = area.viewport(), at = QPoint(370, 250);
        else if (target == "carousel")
            widget = carousel, at = QPoint(160, 50);
        else if (target == "field")
            widget = field, at = QPoint(20, 20);
        else if (target == "fixed grid")
            widget = fixedGrid->cellForItem(0)->contentView(), at = QPoint(45, 45);
        else
            widget = scrollingGrid->cellForItem(0)->contentView(), at = QPoint(45, 45);
        QCOMPARE(widget->childAt(at), nullptr);

        auto *indicator = area.findChild<ScrollIndicator *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(indicator);
        const QPoint end = drag(widget, at, move, false, back);
        if (std::abs(move.y()) > 20)
            QVERIFY(!button->isDown());
        if (offset > 0)
            QVERIFY(indicator->isVisible());
        else if (!back)
            QVERIFY(!indicator->isVisible());
        QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFromGlobal(end));
        h->advance(400);
        QCOMPARE(area.verticalScrollBar()->value(), offset);
        QCOMPARE(scrollingGrid->verticalScrollBar()->value(), inner);
        QCOMPARE(carousel->currentIndex(), acted == "carousel turned" ? 1 : 0);
        if (acted == "carousel turned")
            acted.clear();
        QCOMPARE(did, acted.isEmpty() ? QStringList() : QStringList{acted});
        QVERIFY(!button->isDown());
    }

    // A tap on the footer loads more, once until the load ends; with no more data
    // it loads nothing.
    void footerTapLoadsMore()
    {
        source.rows = {5};
        makeTable();
        int loads = 0;
        table->setLoadMoreHandler([&]() { ++loads; });
        auto *footer = table->findChild<QLabel *>(QStringLiteral("loadMoreControl"));
        QVERIFY(footer && footer->isVisible());
        QCOMPARE(footer->text(), QStringLiteral("点击或上拉加载更多"));
        QTest::mouseClick(footer, Qt::LeftButton);
        QCOMPARE(loads, 1);
        QVERIFY(table->isLoadingMore());
        QCOMPARE(footer->text(), QStringLiteral("正在加载更多的数据..."));
        QTest::mouseClick(footer, Qt::LeftButton);
        QCOMPARE(loads, 1);
        table->endLoadingMore();
        QTest::mouseClick(footer, Qt::LeftButton);
        QCOMPARE(loads, 2);
        table->endLoadingMore();
        table->setNoMoreData(true);
        QTest::mouseClick(footer, Qt::LeftButton);
        QCOMPARE(loads, 2);
    }

    // The section index jumps to the section of the clicked title.
    void sectionIndexJumps()
    {
        source.rows = {10, 10, 10};
        source.headers = true;
        source.index = {"A", "B", "C"};
        makeTable();
        auto *bar = table->findChild<QWidget *>(QStringLiteral("sectionIndexBar"));
        QVERIFY(bar && bar->isVisible());
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(10, bar->height() / 2));
        QCOMPARE(table->contentOffset().y(), table->rectForHeader(1).top());
    }
};

QTEST_MAIN(PlatformTableTest)
#include "test_platform_table.moc"
