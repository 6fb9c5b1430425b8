#pragma once

#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QSizeF>

#include <functional>

#include "platform/ScrollView.h"

class GridCell;
class GridView;

// What a grid view shows and whom it tells about choices.
class GridViewDataSource
{
public:
    virtual ~GridViewDataSource() = default;

    virtual int numberOfItems(const GridView *grid) const = 0;
    // The cell of an item, normally from grid->dequeueReusableCell(identifier, index).
    virtual GridCell *cellForItem(GridView *grid, int index) = 0;
    // An item was clicked and is now the selected one.
    virtual void didSelectItem(GridView *grid, int index) {}
    // The selected item lost its selection because another was clicked.
    virtual void didDeselectItem(GridView *grid, int index) {}
};

// A grid of cells in one section with a flow layout: items of one size placed
// left to right, wrapping into lines, the lines top to bottom (or, scrolling
// horizontally, top to bottom then left to right). Items keep the minimum spacing
// between them and start at the section inset.
//
// Cells come from factories registered under reuse identifiers and are reused on
// reload. Every item has its cell at all times (there is no virtualisation: grids
// of the app are small). A grid asks its data source when it is first shown, unless
// it was reloaded before, and again on every reloadData(). A click on a cell
// selects its item (one at a time) and tells the data source; reloadData() clears
// the selection without telling it.
class GridView : public ScrollView
{
    Q_OBJECT

public:
    enum class ScrollDirection { Vertical, Horizontal };
    using CellFactory = std::function<GridCell *()>;

    explicit GridView(QWidget *parent = nullptr);
    ~GridView() override;

    void setDataSource(GridViewDataSource *source);

    void registerCell(const QString &identifier, CellFactory factory);
    template <typename Cell>
    void registerClass(const QString &identifier)
    {
        registerCell(identifier, []() { return new Cell; });
    }
    // A cell for the item: a free one of that identifier, or a new one. nullptr
    // when nothing is registered under the identifier.
    GridCell *dequeueReusableCell(const QString &identifier, int index);

    void reloadData();
    int numberOfItems() const { return int(m_cells.size()); }
    // The cell now showing an item, or nullptr.
    GridCell *cellForItem(int index) const;
    // The item's frame in the grid's content, in points.
    QRectF itemFrame(int index) const;

    // Layout
    void setItemSize(const QSizeF &size);
    QSizeF itemSize() const { return m_itemSize; }
    void setMinimumLineSpacing(qreal spacing);
    void setMinimumInteritemSpacing(qreal spacing);
    void setSectionInset(const QMarginsF &inset);
    void setScrollDirection(ScrollDirection direction);
    void setBackgroundColor(const QColor &color);
    // Off: the content does not scroll, by the wheel or by a drag (a drag on the
    // grid then moves the scrolling area around it, if any).
    void setScrollEnabled(bool enabled);
    bool isScrollEnabled() const { return m_scrollEnabled; }

    // Selection
    int selectedItem() const { return m_selected; }
    void selectItem(int index);  // without telling the data source
    void deselectItem(int index);

    QWidget *contentView() const { return m_content; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void layoutCells();
    void cellTapped(GridCell *cell);

    GridViewDataSource *m_source = nullptr;
    QWidget *m_content = nullptr;
    QHash<QString, CellFactory> m_factories;
    QHash<QString, QList<GridCell *>> m_free;
    QList<GridCell *> m_cells;
    QList<QRectF> m_frames;
    QSizeF m_itemSize = QSizeF(50, 50);
    qreal m_lineSpacing = 10;
    qreal m_itemSpacing = 10;
    QMarginsF m_inset;
    ScrollDirection m_direction = ScrollDirection::Vertical;
    bool m_scrollEnabled = true;
    bool m_loaded = false;
    int m_selected = -1;
};
