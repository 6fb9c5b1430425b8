/*
 * Shows the data source's items as cells laid out in lines, with cells kept in pools per reuse
 * identifier. reloadData() returns every cell to its pool, rebuilds the item list from the source,
 * hides pooled cells it did not use and lays out; the first show runs it if nothing has.
 * layoutCells() places items along a line until the next would overflow, records each item's frame
 * and sizes the content widget the area scrolls. Taps from cells arrive in cellTapped, which keeps
 * a single selection and tells the source.
 */
#include "platform/GridView.h"

#include "platform/DragScroller.h"
#include "platform/Geometry.h"
#include "platform/GridCell.h"

#include <QScrollBar>
#include <QSet>
#include <QWheelEvent>
#include <QtMath>

namespace {
// An item ending 0.005 past the line's end stays on that line.
constexpr qreal fitSlack = 0.01;  // items that fit up to rounding still fit

QRect pixelRect(const QRectF &f)
{
    const int left = qRound(f.left());
    const int top = qRound(f.top());
    // Edges are rounded, not sizes, so neighbours meet without gaps: left 10.4 and right 110.6
    // give 10 and 111, width 101.
    return QRect(left, top, qMax(1, qRound(f.right()) - left), qMax(1, qRound(f.bottom()) - top));
}
}  // namespace

GridView::GridView(QWidget *parent) : ScrollView(parent), m_content(new QWidget)
{
    // The content is sized by layoutCells, not by the scroll area.
    setWidgetResizable(false);
    m_content->setObjectName(QStringLiteral("gridContent"));
    setWidget(m_content);
    Geometry::setScrollingContent(m_content);
    setBackgroundColor(Qt::transparent);
}

GridView::~GridView() = default;

void GridView::setDataSource(GridViewDataSource *source)
{
    m_source = source;
}

void GridView::registerCell(const QString &identifier, CellFactory factory)
{
    m_factories.insert(identifier, std::move(factory));
}

GridCell *GridView::dequeueReusableCell(const QString &identifier, int index)
{
    GridCell *cell = nullptr;
    // operator[] creates an empty pool the first time an identifier is asked for.
    auto &free = m_free[identifier];
    if (!free.isEmpty()) {
        cell = free.takeFirst();
        // A pooled cell is already parented and connected, so only the reuse hook runs.
        cell->prepareForReuse();
    } else {
        const CellFactory factory = m_factories.value(identifier);
        // An unknown identifier, or a factory returning null, hands back nullptr.
        if (!factory)
            return nullptr;
        cell = factory();
        if (!cell)
            return nullptr;
        cell->setReuseIdentifier(identifier);
        cell->setParent(m_content);
        connect(cell, &GridCell::tapped, this, &GridView::cellTapped);
    }
    cell->setIndex(index);
    // Every cell handed out starts unselected, whatever it showed before.
    cell->setSelected(false);
    return cell;
}

void GridView::reloadData()
{
    // Every cell goes back to its pool; the data source takes them out again.
    for (GridCell *cell : std::as_const(m_cells)) {
        if (!cell)
            continue;
        cell->setIndex(-1);
        m_free[cell->reuseIdentifier()].append(cell);
    }
    m_cells.clear();
    m_selected = -1;
    m_loaded = true;
    // A negative count is taken as no items.
    const int count = m_source ? qMax(0, m_source->numberOfItems(this)) : 0;
    m_cells.reserve(count);
    QSet<GridCell *> used;
    used.reserve(count);
    for (int i = 0; i < count; ++i) {
        GridCell *cell = m_source->cellForItem(this, i);
        if (cell) {
            // A cell the data source made itself still needs to be wired.
            if (cell->parentWidget() != m_content) {
                cell->setParent(m_content);
                // UniqueConnection, because a cell from dequeueReusableCell already carries this
                // connection.
                connect(cell, &GridCell::tapped, this, &GridView::cellTapped, Qt::UniqueConnection);
            }
            used.insert(cell);
            cell->setIndex(i);
        }
        // Null cells are stored too, so positions in m_cells stay the item indices; layout gives
        // them a frame but places nothing.
        m_cells.append(cell);
    }
    // One pass over the pools (not one per item): drop what is in use (a data
    // source may hand back a cell without taking it from its pool), hide the rest.
    for (auto &list : m_free) {
        list.removeIf([&used](GridCell *cell) { return used.contains(cell); });
        for (GridCell *cell : std::as_const(list))
            cell->hide();
    }
    layoutCells();
}

GridCell *GridView::cellForItem(int index) const
{
    return index >= 0 && index < m_cells.size() ? m_cells[index] : nullptr;
}

QRectF GridView::itemFrame(int index) const
{
    return index >= 0 && index < m_frames.size() ? m_frames[index] : QRectF();
}

void GridView::setItemSize(const QSizeF &size)
{
    m_itemSize = size;
    layoutCells();
}

void GridView::setMinimumLineSpacing(qreal spacing)
{
    m_lineSpacing = spacing;
    layoutCells();
}

void GridView::setMinimumInteritemSpacing(qreal spacing)
{
    m_itemSpacing = spacing;
    layoutCells();
}

void GridView::setSectionInset(const QMarginsF &inset)
{
    m_inset = inset;
    layoutCells();
}

void GridView::setScrollDirection(ScrollDirection direction)
{
    m_direction = direction;
    layoutCells();
}

void GridView::setBackgroundColor(const QColor &color)
{
    for (QWidget *w : {static_cast<QWidget *>(viewport()), m_content}) {
        w->setAutoFillBackground(color.alpha() > 0);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, color);
        w->setPalette(pal);
    }
    setAutoFillBackground(false);
}

void GridView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    DragScroller::of(this)->setEnabled(enabled);
}


void GridView::selectItem(int index)
{
    // Selecting the current index does nothing; an invalid index just clears the selection.
    if (m_selected == index)
        return;
    deselectItem(m_selected);
    if (GridCell *cell = cellForItem(index)) {
        cell->setSelected(true);
        m_selected = index;
    }
}

void GridView::deselectItem(int index)
{
    // Only the index that is selected now can be deselected.
    if (index < 0 || index != m_selected)
        return;
    if (GridCell *cell = cellForItem(index))
        cell->setSelected(false);
    m_selected = -1;
}

void GridView::cellTapped(GridCell *cell)
{
    const int index = m_cells.indexOf(cell);
    if (index < 0)
        return;
    const int previous = m_selected;
    // The source hears of a deselection only when the selection moves to another item; tapping the
    // selected cell again repeats didSelectItem.
    if (previous != index) {
        deselectItem(previous);
        if (previous >= 0 && m_source)
            m_source->didDeselectItem(this, previous);
    }
    if (GridCell *c = cellForItem(index)) {
        c->setSelected(true);
        m_selected = index;
    }
    if (m_source)
        m_source->didSelectItem(this, index);
}

void GridView::resizeEvent(QResizeEvent *event)
{
    ScrollView::resizeEvent(event);
    layoutCells();
}

void GridView::showEvent(QShowEvent *event)
{
    ScrollView::showEvent(event);
    // The source is asked only once the grid is first shown, unless reloadData has already run.
    if (!m_loaded && m_source)
        reloadData();
}

void GridView::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollEnabled) {
        // Ignoring passes the wheel on to the parent widget.
        event->ignore();
        return;
    }
    ScrollView::wheelEvent(event);
}

void GridView::layoutCells()
{
    m_frames.clear();
    const QSizeF view = viewport()->size();
    const bool vertical = m_direction == ScrollDirection::Vertical;
    const qreal w = m_itemSize.width();
    const qreal h = m_itemSize.height();
    // Along a line (x when vertical) and across lines (y when vertical).
    const qreal lineStart = vertical ? m_inset.left() : m_inset.top();
    const qreal lineEnd = vertical ? view.width() - m_inset.right() : view.height() - m_inset.bottom();
    const qreal along = vertical ? w : h;
    const qreal across = vertical ? h : w;
    // Traced vertically: viewport 414 wide, insets 10, items 120 wide and spacing 10 give a line
    // end of 404 and items at x = 10, 140 and 270; the next would start at 400 and end at 520, so
    // it wraps.
    qreal a = lineStart;
    qreal b = vertical ? m_inset.top() : m_inset.left();
    qreal extent = b;
    for (int i = 0; i < m_cells.size(); ++i) {
        // a > lineStart keeps at least one item on each line, even one wider than the line.
        if (a > lineStart && a + along > lineEnd + fitSlack) {
            a = lineStart;
            b += across + m_lineSpacing;
        }
        const QRectF frame = vertical ? QRectF(a, b, w, h) : QRectF(b, a, w, h);
        m_frames.append(frame);
        // extent ends at the far edge of the line placed last.
        extent = b + across;
        a += along + m_itemSpacing;
        if (GridCell *cell = m_cells[i]) {
            cell->setGeometry(pixelRect(frame));
            cell->show();
        }
    }
    extent += vertical ? m_inset.bottom() : m_inset.right();
    // An empty grid drops the insets, so the content just fills the viewport.
    if (m_cells.isEmpty())
        extent = 0;
    // The last items end on the pixel their rounded frames end on.
    if (vertical)
        m_content->resize(qRound(view.width()), qMax(qRound(extent), qRound(view.height())));
    else
        m_content->resize(qMax(qRound(extent), qRound(view.width())), qRound(view.height()));
}
