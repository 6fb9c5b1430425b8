#include "platform/TableView.h"

#include "platform/Animator.h"
#include "platform/DragScroller.h"
#include "platform/Geometry.h"
#include "platform/Scheduler.h"
#include "platform/ScrollIndicator.h"
#include "platform/TextFit.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QInputDevice>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QScroller>
#include <QSet>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

size_t qHash(const IndexPath &path, size_t seed)
{
    return qHashMulti(seed, path.section, path.row);
}

// ---------------------------------------------------------------------------
// TableViewCell

TableViewCell::TableViewCell(QWidget *parent) : QWidget(parent), m_content(new QWidget(this))
{
    m_content->setObjectName(QStringLiteral("contentView"));
    placeContent();
}

void TableViewCell::setEditing(bool editing)
{
    if (m_editing == editing)
        return;
    m_editing = editing;
    placeContent();
    update();
}

void TableViewCell::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void TableViewCell::setShowsSeparator(bool shows)
{
    if (m_showsSeparator == shows)
        return;
    m_showsSeparator = shows;
    update();
}

void TableViewCell::placeContent()
{
    const qreal indent = m_editing ? editingIndent() : 0;
    m_content->setGeometry(QRectF(indent, 0, qMax<qreal>(0, width() - indent), height()).toRect());
}

void TableViewCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeContent();
    layoutSubviews();
}

void TableViewCell::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    // A cell that fills its own ground keeps it.
    if (m_ground.isValid() && !autoFillBackground())
        p.fillRect(rect(), m_ground);
    if (m_pressed && m_selectionStyle == SelectionStyle::Gray)
        p.fillRect(rect(), QColor(217, 217, 217));
    if (m_showsSeparator) {
        p.fillRect(QRectF(m_separatorInset, height() - 0.5, width() - m_separatorInset, 0.5),
                   property("plokSeparatorColor").value<QColor>());
    }
}

// The table watches the press too: once it moves into a drag of the content, the
// table takes it (cancelPress) and the release never reaches the cell.
void TableViewCell::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_pressPos = event->globalPosition();
    event->accept();
    update();
}

void TableViewCell::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    if (!wasPressed || event->button() != Qt::LeftButton)
        return;
    const QPointF pos = mapFromGlobal(event->globalPosition());
    const bool moved = (event->globalPosition() - m_pressPos).manhattanLength() >= QApplication::startDragDistance();
    if (rect().contains(pos.toPoint()) && !moved)
        emit tapped(this);
}

void TableViewCell::cancelPress()
{
    if (!m_pressed)
        return;
    m_pressed = false;
    update();
}

// ---------------------------------------------------------------------------
// The pieces the table draws itself

namespace {

constexpr qreal loadMoreHeight = 44;
constexpr qint64 wheelIdleMs = 150;
constexpr qint64 springBackMs = 250;
constexpr qint64 animatedScrollMs = 300;

// Kinetic flicks for touch screens (a mouse drags through the table's own handling).
// Only where a touch screen exists: each grab registers a gesture recognizer that
// Qt never frees.
void grabTouch(QWidget *viewport)
{
    for (const QInputDevice *device : QInputDevice::devices()) {
        if (device->type() == QInputDevice::DeviceType::TouchScreen) {
            QScroller::grabGesture(viewport, QScroller::TouchGesture);
            return;
        }
    }
}

// The table's content: a left press on it (between or below the rows, on a
// header's bare part) is the table's own, as a row's is, and goes no further up.
class TableContent final : public QWidget
{
protected:
    void mousePressEvent(QMouseEvent *event) override { event->setAccepted(event->button() == Qt::LeftButton); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->setAccepted(event->button() == Qt::LeftButton); }
};

// The strip that says what pulling does. It lies in the viewport over the space
// the pull (or a running refresh) opens above the first row, at the top of that
// space: a child of the content would be cut off by the content's own top edge.
class RefreshControl final : public QLabel
{
public:
    explicit RefreshControl(QWidget *parent) : QLabel(parent)
    {
        setObjectName(QStringLiteral("refreshControl"));
        setAlignment(Qt::AlignCenter);
        setTextFormat(Qt::PlainText);
        // Presses go through to the content below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont f = font();
        f.setPixelSize(13);
        setFont(f);
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, QColor(120, 120, 120));
        setPalette(pal);
        hide();
    }

    // Its line with a little room above and below.
    int stripHeight() const { return int(std::ceil(QFontMetricsF(font()).height())) + 12; }
};

// The footer under the last row: what loading more is doing, and a tap loads more.
class LoadMoreControl final : public QLabel
{
public:
    std::function<void()> tapped;

    explicit LoadMoreControl(QWidget *parent) : QLabel(parent)
    {
        setObjectName(QStringLiteral("loadMoreControl"));
        setAlignment(Qt::AlignCenter);
        setTextFormat(Qt::PlainText);
        hide();
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        m_pressed = true;
        m_pressPos = event->globalPosition();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const bool wasPressed = std::exchange(m_pressed, false);
        if (!wasPressed || event->button() != Qt::LeftButton)
            return;
        const bool moved = (event->globalPosition() - m_pressPos).manhattanLength() >= QApplication::startDragDistance();
        if (!moved && rect().contains(event->position().toPoint()) && tapped)
            tapped();
    }

private:
    QPointF m_pressPos;
    bool m_pressed = false;
};

// The bar of section titles down the right edge.
class IndexBar final : public QWidget, public DrawnLines
{
public:
    std::function<void(int)> chosen;
    QStringList titles;

    explicit IndexBar(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("sectionIndexBar")); }

    QList<Line> drawnLines() const override
    {
        QList<Line> lines;
        const qreal step = rowHeight();
        const qreal top = (height() - step * titles.size()) / 2;
        for (int i = 0; i < titles.size(); ++i)
            lines << Line{titles.at(i), titleFont(), QRectF(0, top + i * step, width(), step), Qt::AlignCenter};
        return lines;
    }

    // 20 wide, or as wide as its widest title needs with a little room either side.
    int barWidth() const
    {
        const QFontMetricsF metrics(titleFont());
        qreal widest = 0;
        for (const QString &title : titles)
            widest = qMax(widest, metrics.horizontalAdvance(title));
        return qMax(20, int(std::ceil(widest)) + 4);
    }

    int titleAt(qreal y) const
    {
        if (titles.isEmpty())
            return -1;
        const qreal step = rowHeight();
        const qreal top = (height() - step * titles.size()) / 2;
        const int i = int(std::floor((y - top) / step));
        return std::clamp(i, 0, int(titles.size()) - 1);
    }

protected:
    qreal rowHeight() const { return qMin<qreal>(16, titles.isEmpty() ? 16 : qreal(height()) / titles.size()); }

    QFont titleFont() const
    {
        QFont f = font();
        f.setPixelSize(11);
        return f;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QColor(23, 178, 235));
        drawLines(p);
    }
    void mousePressEvent(QMouseEvent *e) override { pick(e->position().y()); }
    void mouseMoveEvent(QMouseEvent *e) override { pick(e->position().y()); }

private:
    void pick(qreal y)
    {
        const int i = titleAt(y);
        if (i >= 0 && chosen)
            chosen(i);
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// TableView::Private

class TableView::Private final : public QObject
{
    Q_OBJECT

public:
    struct Section
    {
        qreal top = 0;           // of the header
        qreal headerHeight = 0;
        qreal headerOverhang = 0;
        qreal footerHeight = 0;
        QList<qreal> rowTops;    // in content coordinates
        QList<qreal> rowHeights;
        qreal rowsBottom = 0;    // where the footer starts
        qreal bottom = 0;        // below the footer
        QPointer<QWidget> header;
        QPointer<QWidget> footer;
    };

    explicit Private(TableView *q) : q(q) {}

    TableView *q;
    QWidget *content = nullptr;
    RefreshControl *refresh = nullptr;
    LoadMoreControl *loadMore = nullptr;
    IndexBar *indexBar = nullptr;
    ScrollIndicator *indicator = nullptr;
    QHash<QString, TableView::CellFactory> factories;
    QHash<QString, QList<TableViewCell *>> pool;
    QHash<IndexPath, TableViewCell *> visible;
    QList<Section> sections;
    QSet<IndexPath> selected;
    QColor separatorColor = QColor(200, 199, 204);
    TableView::SeparatorStyle separatorStyle = TableView::SeparatorStyle::SingleLine;
    qreal insetTop = 0;
    qreal insetBottom = 0;
    qreal tableHeaderTop = 0;
    qreal tableFooterTop = 0;
    qreal loadMoreTop = 0;
    qreal totalHeight = 0;
    qreal pull = 0;              // how far the content is pulled down past its top
    bool reloadQueued = false;
    bool inLayout = false;
    bool layingOutRows = false;
    bool rowsGrew = false;
    bool loadMoreArmed = true;   // reaching the bottom may start a load-more
    bool refreshHasHandler = false;
    std::function<void()> refreshHandler;
    std::function<void()> loadMoreHandler;
    Scheduler::Handle wheelIdle;
    Scheduler::Handle animation;
    // The table's size when its rows were last laid out.
    QSize laidOutSize;
    bool wheelActive = false;
    // The offset the listeners were last told of; a change is told once the
    // table's layout is done (no hold is open and no layout is running).
    QPointF reportedOffset;
    int reportHolds = 0;
    // Mouse drags over the table: scrolling, and pulling past the top.
    DragScroller *drag = nullptr;

    qreal topSpace() const { return insetTop + (q->m_refreshing ? refreshThreshold() : 0); }
    QScrollBar *bar() const { return q->m_scroll->verticalScrollBar(); }
    // The scroll area fills the table, without a frame or scroll bars, so its
    // viewport has the table's size. The table's own size is read: a hidden table
    // knows it at once, its scroll area only once the table is shown.
    qreal viewportHeight() const { return q->height(); }
    qreal width() const { return q->width(); }
    bool loadMoreShown() const
    {
        if (!loadMoreHandler)
            return false;
        for (const Section &s : sections) {
            if (!s.rowTops.isEmpty())
                return true;
        }
        return false;
    }

    class OffsetReportHold;

    void rebuildGeometry();
    void placeFixedViews();
    void updateRange();
    void layoutVisible();
    void layoutRows();
    void growRow(TableViewCell *cell, qreal height);
    void growTableHeader(int height);
    // Moves everything from the content position on down by the amount (a row or
    // the table's header grew above it).
    void moveDown(qreal from, qreal by);
    void placeHeaders(qreal viewTop);
    void recycle(const IndexPath &path);
    TableViewCell *makeCell(const IndexPath &path);
    void wire(TableViewCell *cell);
    void cellTapped(TableViewCell *cell);
    void offsetChanged();
    // Tells the listeners of the content offset when it is not the one they last
    // heard of, unless a hold is open or the layout is under way.
    void reportOffset();
    void setPull(qreal value);
    void releasePull();
    // The pull strip's text and place, after the pull, the offset or the refresh changed.
    void placeRefresh();
    void scrollTo(qreal contentY, bool animated);
    void checkLoadMore();
    void startWheelIdle();
    void updateIndexBar();
    void updateIndicator();

    // The table's part in a mouse drag (DragScroller's hooks).
    void dragTo(qreal wanted, qreal moved);
    void dragEnded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Whatever moves the content while a hold is open is told once, when the last
// hold ends, with the offset it came to.
class TableView::Private::OffsetReportHold
{
public:
    explicit OffsetReportHold(Private *d) : d(d) { ++d->reportHolds; }
    ~OffsetReportHold()
    {
        if (--d->reportHolds == 0)
            d->reportOffset();
    }
    OffsetReportHold(const OffsetReportHold &) = delete;
    OffsetReportHold &operator=(const OffsetReportHold &) = delete;

private:
    Private *d;
};

void TableView::Private::rebuildGeometry()
{
    const int sectionCount = q->m_source ? qMax(0, q->m_source->numberOfSections(q)) : 0;
    for (Section &s : sections) {
        // Out of the tree at once: a header may be the sender of what made us reload.
        for (QWidget *old : {s.header.data(), s.footer.data()}) {
            if (old) {
                old->hide();
                old->setParent(nullptr);
                old->deleteLater();
            }
        }
    }
    sections.clear();
    sections.reserve(sectionCount);
    qreal y = topSpace();
    tableHeaderTop = y;
    if (q->m_tableHeader)
        y += q->m_tableHeader->height();
    for (int si = 0; si < sectionCount; ++si) {
        Section s;
        s.top = y;
        s.headerHeight = qMax<qreal>(0, q->m_source->heightForHeader(q, si));
        if (s.headerHeight > 0) {
            s.header = q->m_source->viewForHeader(q, si);
            s.headerOverhang = qMax<qreal>(0, q->m_source->overhangForHeader(q, si));
            if (s.header)
                s.header->setParent(content);
        }
        y += s.headerHeight;
        const int rows = qMax(0, q->m_source->numberOfRows(q, si));
        s.rowTops.resize(rows);
        s.rowHeights.resize(rows);
        for (int r = 0; r < rows; ++r) {
            qreal h = q->m_source->heightForRow(q, {si, r});
            if (h < 0)
                h = q->m_rowHeight;
            s.rowTops[r] = y;
            s.rowHeights[r] = h;
            y += h;
        }
        s.rowsBottom = y;
        s.footerHeight = qMax<qreal>(0, q->m_source->heightForFooter(q, si));
        if (s.footerHeight > 0) {
            s.footer = q->m_source->viewForFooter(q, si);
            if (s.footer)
                s.footer->setParent(content);
        }
        y += s.footerHeight;
        s.bottom = y;
        sections.append(std::move(s));
    }
    tableFooterTop = y;
    if (q->m_tableFooter)
        y += q->m_tableFooter->height();
    loadMoreTop = y;
    if (loadMoreShown())
        y += loadMoreHeight;
    y += insetBottom;
    totalHeight = y;

    // Selections of rows that are gone are dropped.
    for (auto it = selected.begin(); it != selected.end();) {
        const bool valid = it->section < sections.size() && it->row < sections[it->section].rowTops.size();
        it = valid ? std::next(it) : selected.erase(it);
    }
    placeFixedViews();
}

void TableView::Private::placeFixedViews()
{
    inLayout = true;
    const int w = qMax(1, int(width()));
    content->resize(w, qMax(int(std::ceil(totalHeight)), 1));
    if (q->m_tableHeader) {
        q->m_tableHeader->setParent(content);
        q->m_tableHeader->setGeometry(0, qRound(tableHeaderTop), w, q->m_tableHeader->height());
        q->m_tableHeader->show();
    }
    if (q->m_tableFooter) {
        q->m_tableFooter->setParent(content);
        q->m_tableFooter->setGeometry(0, qRound(tableFooterTop), w, q->m_tableFooter->height());
        q->m_tableFooter->show();
    }
    for (int si = 0; si < sections.size(); ++si) {
        const Section &s = sections[si];
        if (s.footer) {
            s.footer->setGeometry(QRectF(0, s.rowsBottom, w, s.footerHeight).toRect());
            s.footer->show();
        }
        if (s.header)
            s.header->show();
    }
    loadMore->setVisible(loadMoreShown());
    loadMore->setGeometry(QRectF(0, loadMoreTop, w, loadMoreHeight).toRect());
    loadMore->setText(q->m_loadingMore ? QStringLiteral("正在加载更多的数据...")
                      : q->m_noMoreData ? QStringLiteral("已经全部加载完毕")
                                        : QStringLiteral("点击或上拉加载更多"));
    inLayout = false;
}

void TableView::Private::updateRange()
{
    inLayout = true;
    bar()->setRange(0, qMax(0, int(std::ceil(totalHeight - viewportHeight()))));
    inLayout = false;
}

void TableView::Private::growRow(TableViewCell *cell, qreal height)
{
    const IndexPath path = visible.key(cell, IndexPath{-1, -1});
    if (!path.isValid() || path.section >= sections.size())
        return;
    Section &s = sections[path.section];
    if (path.row >= s.rowHeights.size() || height <= s.rowHeights[path.row] + 0.5)
        return;
    const qreal grow = std::ceil(height) - s.rowHeights[path.row];
    const qreal oldBottom = s.rowTops[path.row] + s.rowHeights[path.row];
    s.rowHeights[path.row] += grow;
    moveDown(oldBottom, grow);
}

void TableView::Private::growTableHeader(int height)
{
    QWidget *header = q->m_tableHeader;
    if (!header || height <= header->height())
        return;
    const int grow = height - header->height();
    const qreal oldBottom = tableHeaderTop + header->height();
    header->resize(header->width(), height);
    moveDown(oldBottom, grow);
}

void TableView::Private::moveDown(qreal from, qreal by)
{
    OffsetReportHold hold(this);
    auto move = [from, by](qreal &y) {
        if (y >= from)
            y += by;
    };
    for (Section &s : sections) {
        move(s.top);
        for (qreal &top : s.rowTops)
            move(top);
        move(s.rowsBottom);
        move(s.bottom);
    }
    move(tableFooterTop);
    move(loadMoreTop);
    totalHeight += by;
    placeFixedViews();
    updateRange();
    if (layingOutRows)
        rowsGrew = true;
    else
        layoutVisible();
}

void TableView::Private::recycle(const IndexPath &path)
{
    TableViewCell *cell = visible.take(path);
    if (!cell)
        return;
    // A cell that goes takes the focus with it: else Qt would hand the focus on to
    // the next control, in another row, and the scroll area would scroll to that.
    if (QWidget *focus = QApplication::focusWidget(); focus && cell->isAncestorOf(focus))
        focus->clearFocus();
    cell->hide();
    cell->setProperty("plokLastPath", QPoint(path.section, path.row));
    cell->setIndexPath({-1, -1});
    pool[cell->reuseIdentifier()].append(cell);
}

void TableView::Private::wire(TableViewCell *cell)
{
    cell->setParent(content);
    // A grouped table's rows are white on its grey.
    if (q->m_style == Style::Grouped)
        cell->m_ground = Qt::white;
    connect(cell, &TableViewCell::tapped, this, &Private::cellTapped, Qt::UniqueConnection);
    connect(cell, &TableViewCell::heightRequested, this, &Private::growRow, Qt::UniqueConnection);
}

TableViewCell *TableView::Private::makeCell(const IndexPath &path)
{
    TableViewCell *cell = q->m_source->cellForRow(q, path);
    if (!cell)
        return nullptr;
    if (cell->parentWidget() != content)
        wire(cell);
    // A cell the data source holds on to may still sit in a pool.
    auto poolIt = pool.find(cell->reuseIdentifier());
    if (poolIt != pool.end())
        poolIt->removeOne(cell);
    cell->setIndexPath(path);
    cell->setEditing(q->m_editing);
    cell->setSelected(selected.contains(path));
    cell->setProperty("plokSeparatorColor", separatorColor);
    cell->setShowsSeparator(separatorStyle == SeparatorStyle::SingleLine);
    return cell;
}

void TableView::Private::layoutVisible()
{
    placeRefresh();
    if (!q->m_source)
        return;
    // A cell that arrives is fitted to its text; a row that grows moves the rows
    // below it, so the rows are laid out again (a few rounds at most).
    for (int round = 0; round < 4; ++round) {
        layingOutRows = true;
        rowsGrew = false;
        layoutRows();
        layingOutRows = false;
        if (!rowsGrew)
            break;
    }
    placeHeaders(bar()->value());
}

void TableView::Private::layoutRows()
{
    const qreal viewTop = bar()->value();
    const qreal viewBottom = viewTop + viewportHeight();
    const int w = qMax(1, int(width()));

    // Rows that left the viewport go back to their pools first, so the rows that
    // arrive can take their cells.
    const QList<IndexPath> shown = visible.keys();
    for (const IndexPath &path : shown) {
        const Section &s = sections.value(path.section);
        const bool valid = path.section < sections.size() && path.row < s.rowTops.size();
        if (!valid || s.rowTops[path.row] + s.rowHeights[path.row] <= viewTop || s.rowTops[path.row] >= viewBottom)
            recycle(path);
    }
    for (int si = 0; si < sections.size(); ++si) {
        const Section &s = sections[si];
        if (s.bottom <= viewTop || s.top >= viewBottom || s.rowTops.isEmpty())
            continue;
        // The first row whose bottom is below the viewport's top.
        auto first = std::upper_bound(s.rowTops.begin(), s.rowTops.end(), viewTop);
        int r = qMax(0, int(first - s.rowTops.begin()) - 1);
        for (; r < s.rowTops.size() && s.rowTops[r] < viewBottom; ++r) {
            if (s.rowHeights[r] <= 0)
                continue;
            const IndexPath path{si, r};
            TableViewCell *cell = visible.value(path);
            const bool arrived = !cell;
            if (!cell) {
                cell = makeCell(path);
                if (!cell)
                    continue;
                visible.insert(path, cell);
            }
            cell->setGeometry(QRectF(0, s.rowTops[r], w, s.rowHeights[r]).toRect());
            cell->show();
            if (arrived)
                TextFit::fit(cell);
        }
    }
}

void TableView::Private::placeHeaders(qreal viewTop)
{
    const int w = qMax(1, int(width()));
    for (const Section &s : std::as_const(sections)) {
        if (!s.header)
            continue;
        qreal y = s.top;
        if (q->m_style == Style::Plain) {
            // The header of the section at the top stays at the top edge until the
            // section's end pushes it up.
            const qreal pinned = viewTop;
            if (y < pinned)
                y = qMin(pinned, s.rowsBottom - s.headerHeight);
        }
        s.header->setGeometry(QRectF(0, y - s.headerOverhang, w, s.headerHeight + s.headerOverhang).toRect());
        s.header->raise();
    }
    if (indexBar)
        indexBar->raise();
}

void TableView::Private::cellTapped(TableViewCell *cell)
{
    const IndexPath path = visible.key(cell, IndexPath{-1, -1});
    if (!path.isValid() || !q->m_source)
        return;
    QPointer<TableView> guard(q);
    if (q->m_editing) {
        if (selected.contains(path)) {
            selected.remove(path);
            cell->setSelected(false);
            q->m_source->didDeselectRow(q, path);
        } else {
            selected.insert(path);
            cell->setSelected(true);
            q->m_source->didSelectRow(q, path);
        }
        return;
    }
    q->m_source->didSelectRow(q, path);
    if (guard)
        emit q->rowTapped(path);
}

void TableView::Private::offsetChanged()
{
    // A change made while the content is resized or its range set is told by
    // whoever runs that layout, once it is done.
    if (inLayout)
        return;
    OffsetReportHold hold(this);
    layoutVisible();
    updateIndicator();
}

void TableView::Private::reportOffset()
{
    if (reportHolds > 0 || inLayout || layingOutRows)
        return;
    const QPointF offset = q->contentOffset();
    if (offset == reportedOffset)
        return;
    reportedOffset = offset;
    emit q->contentOffsetChanged(offset);
}

void TableView::Private::checkLoadMore()
{
    if (!loadMoreShown() || q->m_loadingMore || q->m_noMoreData || q->m_refreshing)
        return;
    const qreal viewBottom = bar()->value() + viewportHeight();
    if (viewBottom < loadMoreTop + 1) {
        loadMoreArmed = true;
        return;
    }
    if (loadMoreArmed) {
        loadMoreArmed = false;
        q->triggerLoadMore();
    }
}

void TableView::Private::setPull(qreal value)
{
    pull = qMax<qreal>(0, value);
    if (!refreshHandler)
        pull = qMin<qreal>(pull, 0);
    content->move(0, qRound(pull) - bar()->value());
    placeRefresh();
    reportOffset();
}

void TableView::Private::placeRefresh()
{
    // The space above the first row: what the pull opens above the content's top,
    // and while refreshing the threshold's height at the top of the content.
    const qreal space = pull + (q->m_refreshing ? refreshThreshold() : 0);
    if (space <= 0) {
        refresh->hide();
        return;
    }
    refresh->setText(q->m_refreshing              ? QStringLiteral("正在刷新数据中...")
                     : pull >= refreshThreshold() ? QStringLiteral("松开立即刷新")
                                                  : QStringLiteral("下拉可以刷新"));
    // Its top lies where the space begins: the viewport's top while pulled, and
    // moving with the content while a refresh runs and the rows are scrolled.
    refresh->setGeometry(0, qRound(insetTop) - bar()->value(), qMax(1, int(width())), refresh->stripHeight());
    refresh->show();
}

void TableView::Private::releasePull()
{
    if (pull <= 0)
        return;
    const bool fire = pull >= refreshThreshold() && refreshHandler && !q->m_refreshing;
    const qreal from = pull;
    if (fire) {
        pull = 0;
        content->move(0, -bar()->value());
        q->beginRefreshing();
        return;
    }
    animation.cancel();
    animation = Animator::animate(this, springBackMs, [this, from](qreal p) { setPull(from * (1 - p)); },
                                  [this]() { emit q->scrollEnded(); });
}

void TableView::Private::scrollTo(qreal contentY, bool animated)
{
    animation.cancel();
    const int target = std::clamp(qRound(contentY), bar()->minimum(), bar()->maximum());
    if (!animated) {
        bar()->setValue(target);
        return;
    }
    const int from = bar()->value();
    animation = Animator::animate(
        this, animatedScrollMs, [this, from, target](qreal p) { bar()->setValue(qRound(from + (target - from) * p)); },
        [this]() { emit q->scrollEnded(); });
}

void TableView::Private::updateIndexBar()
{
    const QStringList titles = q->m_source ? q->m_source->sectionIndexTitles(q) : QStringList();
    if (!titles.isEmpty() && !indexBar) {
        indexBar = new IndexBar(q);
        indexBar->chosen = [this](int i) {
            if (!q->m_source || !indexBar)
                return;
            const int section = q->m_source->sectionForIndexTitle(q, indexBar->titles.value(i), i);
            if (section >= 0 && section < sections.size())
                scrollTo(sections[section].top, false);
        };
    }
    if (indexBar) {
        indexBar->titles = titles;
        indexBar->setVisible(!titles.isEmpty());
        const int width = indexBar->barWidth();
        indexBar->setGeometry(q->width() - width, 0, width, q->height());
        indexBar->update();
        indexBar->raise();
    }
}

// The thin indicator on the right edge shows while the content moves.
void TableView::Private::updateIndicator()
{
    indicator->reveal(viewportHeight(), qMax<qreal>(totalHeight, 1), bar()->value(), bar()->maximum());
}

void TableView::Private::startWheelIdle()
{
    wheelActive = true;
    wheelIdle.cancel();
    wheelIdle = Scheduler::after(this, wheelIdleMs, [this]() {
        wheelActive = false;
        if (pull > 0)
            releasePull();
        else
            emit q->scrollEnded();
    });
}

// The content follows the mouse down to the top, then half as far (rubber band)
// where a pull may refresh; pulled up, the bottom may load more.
void TableView::Private::dragTo(qreal wanted, qreal moved)
{
    OffsetReportHold hold(this);
    if (wanted < bar()->minimum()) {
        bar()->setValue(bar()->minimum());
        setPull((bar()->minimum() - wanted) * 0.5);
    } else {
        if (pull > 0)
            setPull(0);
        bar()->setValue(qRound(wanted));
        if (moved < 0)
            checkLoadMore();
    }
}

void TableView::Private::dragEnded()
{
    if (pull > 0)
        releasePull();
    else
        emit q->scrollEnded();
}

bool TableView::Private::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Wheel: {
        if (watched != q->m_scroll->viewport())
            break;
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!q->m_scrollEnabled)
            return true;
        animation.cancel();
        const qreal dy = wheel->pixelDelta().isNull() ? wheel->angleDelta().y() / 8.0 * 2 : wheel->pixelDelta().y();
        if (refreshHandler && !q->m_refreshing && (pull > 0 || (bar()->value() == bar()->minimum() && dy > 0))) {
            setPull(pull + dy * 0.5);
            startWheelIdle();
            return true;
        }
        startWheelIdle();
        bar()->setValue(bar()->value() - qRound(dy));
        if (dy < 0)
            checkLoadMore();
        return true;
    }
    case QEvent::Move:
        // The scroll area puts its widget back at the scroll bar's offset whenever
        // it lays itself out (the content resized, a child of the viewport shown or
        // changed): a pull keeps the content where the pull put it.
        if (watched == content && pull > 0 && content->pos() != QPoint(0, qRound(pull) - bar()->value()))
            content->move(0, qRound(pull) - bar()->value());
        break;
    case QEvent::Resize:
        // The size a hidden table was laid out for reaches the viewport when the
        // table is shown: only another size lays the rows out again.
        if (watched == q->m_scroll->viewport() && !inLayout
            && static_cast<QResizeEvent *>(event)->size() != laidOutSize)
            q->reloadData();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// TableView

TableView::TableView(Style style, QWidget *parent)
    : QWidget(parent), d(nullptr), m_style(style), m_scroll(new QScrollArea(this))
{
    d = new Private(this);
    d->setParent(this);
    setObjectName(QStringLiteral("tableView"));
    m_scroll->setObjectName(QStringLiteral("tableScrollArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar only keeps the offset; a thin indicator lies over the content.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    d->content = new TableContent;
    Geometry::setScrollingContent(d->content);
    d->content->setObjectName(QStringLiteral("tableContent"));
    m_scroll->setWidget(d->content);
    d->refresh = new RefreshControl(m_scroll->viewport());
    d->loadMore = new LoadMoreControl(d->content);
    d->loadMore->tapped = [this]() { triggerLoadMore(); };
    d->indicator = new ScrollIndicator(this);
    // The content is watched for its moves (a pull keeps it where the pull put it).
    d->content->installEventFilter(d);
    m_scroll->viewport()->installEventFilter(d);
    DragScroller::Hooks drag;
    drag.pulls = [this]() { return bool(d->refreshHandler); };
    drag.offset = [this]() { return d->bar()->value() - d->pull; };
    drag.scrollTo = [this](qreal wanted, qreal moved) { d->dragTo(wanted, moved); };
    drag.pressed = [this]() { d->animation.cancel(); };
    drag.ended = [this]() { d->dragEnded(); };
    // A row loses its pressed look.
    drag.letGo = [](QWidget *w) {
        if (auto *cell = qobject_cast<TableViewCell *>(w))
            cell->cancelPress();
    };
    d->drag = DragScroller::attach(m_scroll, std::move(drag));
    grabTouch(m_scroll->viewport());

    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, d, [this]() {
        d->offsetChanged();
        if (!d->inLayout)
            d->checkLoadMore();
    });
    connect(QScroller::scroller(m_scroll->viewport()), &QScroller::stateChanged, d, [this](QScroller::State s) {
        if (s == QScroller::Inactive)
            emit scrollEnded();
    });
    setBackgroundColor(m_style == Style::Grouped ? QColor(239, 239, 244) : QColor(Qt::white));
}

TableView::~TableView()
{
    // Cells and headers go with the content; nothing may call back into the table.
    m_source = nullptr;
    QScroller::ungrabGesture(m_scroll->viewport());
}

void TableView::setDataSource(TableViewDataSource *source)
{
    m_source = source;
}

void TableView::registerCell(const QString &identifier, CellFactory factory)
{
    d->factories.insert(identifier, std::move(factory));
}

TableViewCell *TableView::dequeueReusableCell(const QString &identifier, const IndexPath &path)
{
    TableViewCell *cell = nullptr;
    auto &free = d->pool[identifier];
    if (!free.isEmpty()) {
        // A row being refilled gets back the cell it had, so reloads do not shuffle
        // cells (and their pictures) between rows.
        qsizetype pick = free.size() - 1;
        for (qsizetype i = free.size() - 1; i >= 0; --i) {
            if (free[i]->property("plokLastPath").value<QPoint>() == QPoint(path.section, path.row)) {
                pick = i;
                break;
            }
        }
        cell = free.takeAt(pick);
        cell->prepareForReuse();
    } else {
        const CellFactory factory = d->factories.value(identifier);
        if (!factory)
            return nullptr;
        cell = factory();
        if (!cell)
            return nullptr;
        cell->setReuseIdentifier(identifier);
        d->wire(cell);
    }
    cell->setIndexPath(path);
    return cell;
}

void TableView::reloadData()
{
    // A reload may move the content (fewer rows clamp the offset): told once, at the end.
    Private::OffsetReportHold hold(d);
    d->reloadQueued = false;
    // Every cell goes back to its pool; the rows on screen take them out again.
    for (const IndexPath &path : d->visible.keys())
        d->recycle(path);
    d->laidOutSize = size();
    d->rebuildGeometry();
    d->updateRange();
    d->layoutVisible();
    d->updateIndexBar();
    if (!d->loadMoreShown())
        d->loadMoreArmed = true;
}

void TableView::reloadLater()
{
    if (d->reloadQueued)
        return;
    d->reloadQueued = true;
    QMetaObject::invokeMethod(
        d,
        [this]() {
            if (d->reloadQueued)
                reloadData();
        },
        Qt::QueuedConnection);
}

void TableView::reloadRows(const QList<IndexPath> &paths)
{
    // Heights may have changed: the geometry is rebuilt, the named rows refilled.
    for (const IndexPath &path : paths)
        d->recycle(path);
    reloadData();
}

int TableView::numberOfSections() const
{
    return int(d->sections.size());
}

int TableView::numberOfRows(int section) const
{
    return section >= 0 && section < d->sections.size() ? int(d->sections[section].rowTops.size()) : 0;
}

TableViewCell *TableView::cellForRow(const IndexPath &path) const
{
    return d->visible.value(path);
}

QList<TableViewCell *> TableView::visibleCells() const
{
    QList<IndexPath> paths = d->visible.keys();
    std::sort(paths.begin(), paths.end());
    QList<TableViewCell *> cells;
    cells.reserve(paths.size());
    for (const IndexPath &path : paths)
        cells.append(d->visible.value(path));
    return cells;
}

IndexPath TableView::indexPathForRow(const QPointF &viewportPoint) const
{
    const qreal y = viewportPoint.y() + m_scroll->verticalScrollBar()->value() - d->pull;
    for (int si = 0; si < d->sections.size(); ++si) {
        const auto &s = d->sections[si];
        if (s.rowTops.isEmpty() || y < s.rowTops.first() || y >= s.rowsBottom)
            continue;
        auto it = std::upper_bound(s.rowTops.begin(), s.rowTops.end(), y);
        return {si, int(it - s.rowTops.begin()) - 1};
    }
    return {-1, -1};
}

QRectF TableView::rectForRow(const IndexPath &path) const
{
    if (path.section < 0 || path.section >= d->sections.size())
        return {};
    const auto &s = d->sections[path.section];
    if (path.row < 0 || path.row >= s.rowTops.size())
        return {};
    return QRectF(0, s.rowTops[path.row] - d->topSpace(), d->width(), s.rowHeights[path.row]);
}

QRectF TableView::rectForSection(int section) const
{
    if (section < 0 || section >= d->sections.size())
        return {};
    const auto &s = d->sections[section];
    return QRectF(0, s.top - d->topSpace(), d->width(), s.bottom - s.top);
}

QRectF TableView::rectForHeader(int section) const
{
    if (section < 0 || section >= d->sections.size())
        return {};
    const auto &s = d->sections[section];
    return QRectF(0, s.top - d->topSpace(), d->width(), s.headerHeight);
}

void TableView::setRowHeight(qreal height)
{
    m_rowHeight = height;
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    d->separatorStyle = style;
    for (TableViewCell *cell : std::as_const(d->visible))
        cell->setShowsSeparator(style == SeparatorStyle::SingleLine);
}

void TableView::setSeparatorColor(const QColor &color)
{
    d->separatorColor = color;
    for (TableViewCell *cell : std::as_const(d->visible)) {
        cell->setProperty("plokSeparatorColor", color);
        cell->update();
    }
}

void TableView::setBackgroundColor(const QColor &color)
{
    for (QWidget *w : {static_cast<QWidget *>(this), m_scroll->viewport(), d->content}) {
        w->setAutoFillBackground(color.alpha() > 0);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, color);
        w->setPalette(pal);
    }
}

void TableView::setTableHeaderView(QWidget *view)
{
    if (m_tableHeader && m_tableHeader != view) {
        m_tableHeader->hide();
        m_tableHeader->deleteLater();
    }
    m_tableHeader = view;
    // A header whose texts need more height than it was given grows, and what
    // follows moves down.
    TextFit::setGrowHandler(view, [d = d](int height) { d->growTableHeader(height); });
    reloadData();
}

void TableView::setTableFooterView(QWidget *view)
{
    if (m_tableFooter && m_tableFooter != view) {
        m_tableFooter->hide();
        m_tableFooter->deleteLater();
    }
    m_tableFooter = view;
    reloadData();
}

void TableView::setContentInset(qreal top, qreal bottom)
{
    d->insetTop = qMax<qreal>(0, top);
    d->insetBottom = qMax<qreal>(0, bottom);
    reloadData();
}

QPointF TableView::contentOffset() const
{
    return QPointF(0, m_scroll->verticalScrollBar()->value() - d->topSpace() - d->pull);
}

void TableView::setContentOffset(const QPointF &offset, bool animated)
{
    d->scrollTo(offset.y() + d->topSpace(), animated);
}

qreal TableView::contentHeight() const
{
    return d->totalHeight - d->topSpace() - d->insetBottom - (d->loadMoreShown() ? loadMoreHeight : 0);
}

void TableView::scrollToRow(const IndexPath &path, ScrollPosition position, bool animated)
{
    const QRectF r = rectForRow(path);
    if (r.isNull() && !(path.row == 0 && path.section >= 0 && path.section < d->sections.size()))
        return;
    const qreal top = r.isNull() ? d->sections[path.section].top : r.top() + d->topSpace();
    const qreal height = r.height();
    const qreal view = d->viewportHeight();
    qreal y = top;
    // A plain table's pinned header covers the top of its section's rows.
    if (m_style == Style::Plain && !r.isNull())
        y -= d->sections[path.section].headerHeight;
    switch (position) {
    case ScrollPosition::Middle:
        y = top + height / 2 - view / 2;
        break;
    case ScrollPosition::Bottom:
        y = top + height - view;
        break;
    case ScrollPosition::None: {
        const qreal current = m_scroll->verticalScrollBar()->value();
        if (top >= current && top + height <= current + view)
            return;
        y = top < current ? y : top + height - view;
        break;
    }
    case ScrollPosition::Top:
        break;
    }
    d->scrollTo(y, animated);
}

void TableView::scrollToTop(bool animated)
{
    setContentOffset(QPointF(0, -d->topSpace()), animated);
}

void TableView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    d->drag->setEnabled(enabled);
    if (enabled)
        grabTouch(m_scroll->viewport());
    else
        QScroller::ungrabGesture(m_scroll->viewport());
}

void TableView::setShowsScrollIndicators(bool shows)
{
    d->indicator->setShowing(shows);
}

bool TableView::isScrolling() const
{
    return d->drag->isDragging() || d->wheelActive || d->animation.isActive()
        || QScroller::scroller(m_scroll->viewport())->state() != QScroller::Inactive;
}

void TableView::setRefreshHandler(std::function<void()> handler)
{
    d->refreshHandler = std::move(handler);
}

void TableView::beginRefreshing()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    {
        Private::OffsetReportHold hold(d);
        reloadData();
        // The control takes its place above the content, which shows from the top.
        m_scroll->verticalScrollBar()->setValue(0);
        d->layoutVisible();
    }
    if (d->refreshHandler) {
        auto handler = d->refreshHandler;
        handler();
    }
}

void TableView::endRefreshing()
{
    if (!m_refreshing)
        return;
    m_refreshing = false;
    Private::OffsetReportHold hold(d);
    const int value = m_scroll->verticalScrollBar()->value();
    reloadData();
    m_scroll->verticalScrollBar()->setValue(qMax(0, value - int(refreshThreshold())));
    d->layoutVisible();
}

void TableView::setLoadMoreHandler(std::function<void()> handler)
{
    d->loadMoreHandler = std::move(handler);
    reloadData();
}

void TableView::triggerLoadMore()
{
    if (!d->loadMoreHandler || m_loadingMore || m_noMoreData)
        return;
    m_loadingMore = true;
    d->loadMore->setText(QStringLiteral("正在加载更多的数据..."));
    auto handler = d->loadMoreHandler;
    handler();
}

void TableView::endLoadingMore()
{
    if (!m_loadingMore)
        return;
    m_loadingMore = false;
    d->loadMoreArmed = true;
    d->loadMore->setText(m_noMoreData ? QStringLiteral("已经全部加载完毕") : QStringLiteral("点击或上拉加载更多"));
}

void TableView::setNoMoreData(bool noMore)
{
    m_noMoreData = noMore;
    if (noMore)
        m_loadingMore = false;
    d->loadMore->setText(m_loadingMore ? QStringLiteral("正在加载更多的数据...")
                         : noMore      ? QStringLiteral("已经全部加载完毕")
                                       : QStringLiteral("点击或上拉加载更多"));
}

void TableView::setEditing(bool editing, bool animated)
{
    Q_UNUSED(animated);
    if (m_editing == editing)
        return;
    m_editing = editing;
    if (!editing)
        d->selected.clear();
    for (TableViewCell *cell : std::as_const(d->visible)) {
        cell->setEditing(editing);
        if (!editing)
            cell->setSelected(false);
    }
}

void TableView::selectRow(const IndexPath &path)
{
    if (path.section < 0 || path.section >= d->sections.size() || path.row < 0
        || path.row >= d->sections[path.section].rowTops.size())
        return;
    d->selected.insert(path);
    if (TableViewCell *cell = d->visible.value(path))
        cell->setSelected(true);
}

void TableView::deselectRow(const IndexPath &path)
{
    d->selected.remove(path);
    if (TableViewCell *cell = d->visible.value(path))
        cell->setSelected(false);
}

bool TableView::isRowSelected(const IndexPath &path) const
{
    return d->selected.contains(path);
}

QList<IndexPath> TableView::indexPathsForSelectedRows() const
{
    QList<IndexPath> paths(d->selected.begin(), d->selected.end());
    std::sort(paths.begin(), paths.end());
    return paths;
}

QWidget *TableView::viewport() const
{
    return m_scroll->viewport();
}

void TableView::resizeEvent(QResizeEvent *event)
{
    // Another height may clamp the offset and lays the rows out again: told once.
    Private::OffsetReportHold hold(d);
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    d->updateIndexBar();
}

#include "TableView.moc"
