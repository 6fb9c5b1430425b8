#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QScrollArea>
#include <QWidget>

#include <functional>

class TableView;

// A row's place: its section and its row within the section.
struct IndexPath
{
    int section = 0;
    int row = 0;

    bool isValid() const { return section >= 0 && row >= 0; }
    friend bool operator==(const IndexPath &, const IndexPath &) = default;
    friend auto operator<=>(const IndexPath &, const IndexPath &) = default;
};
size_t qHash(const IndexPath &path, size_t seed = 0);

// The base of a table's row widgets. A cell is made by the factory registered under
// its reuse identifier and reused for other rows as rows scroll out of sight: only
// the rows on screen have a cell. Subviews belong in contentView(), which fills the
// cell and, in edit mode, is moved right by editingIndent() (the free strip on the
// left is where a cell draws its selection mark).
class TableViewCell : public QWidget
{
    Q_OBJECT

public:
    enum class SelectionStyle { None, Gray };

    explicit TableViewCell(QWidget *parent = nullptr);

    QWidget *contentView() const { return m_content; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }
    // The row the cell shows now (invalid while unused).
    IndexPath indexPath() const { return m_indexPath; }

    // Gray: a press darkens the row until release.
    void setSelectionStyle(SelectionStyle style) { m_selectionStyle = style; }
    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    // A thin line at the bottom of the row, inset from the left (the table's
    // separator style decides whether it shows).
    void setSeparatorInset(qreal left) { m_separatorInset = left; update(); }
    qreal separatorInset() const { return m_separatorInset; }

    // Edit mode: the table tells each cell; the default moves the content view right.
    bool isEditing() const { return m_editing; }
    virtual void setEditing(bool editing);
    static constexpr qreal editingIndent() { return 38; }
    // The row's selection in edit mode (the cell may show it with its mark).
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);

    // Called before the cell is handed out again for another row.
    virtual void prepareForReuse() {}

    // The cell's content needs this height (text on a taller font than the row
    // was measured for): the table grows the row to it.
    void requestHeight(qreal height) { emit heightRequested(this, height); }

    // For TableView.
    void setReuseIdentifier(const QString &identifier) { m_reuseIdentifier = identifier; }
    void setIndexPath(const IndexPath &path) { m_indexPath = path; }
    void setShowsSeparator(bool shows);

signals:
    // A click (press and release inside the cell, not a drag) that no child took.
    void tapped(TableViewCell *cell);
    void heightRequested(TableViewCell *cell, qreal height);

protected:
    // Lays out the subviews; called whenever the cell's size changes.
    virtual void layoutSubviews() {}
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class TableView;
    // The table took the press for its drag: the row loses its pressed look (the
    // release goes to the table, so the row is not tapped either).
    void cancelPress();
    void placeContent();

    QWidget *m_content = nullptr;
    // The ground the table gives its rows (none: clear).
    QColor m_ground;
    QString m_reuseIdentifier;
    IndexPath m_indexPath{-1, -1};
    SelectionStyle m_selectionStyle = SelectionStyle::Gray;
    qreal m_separatorInset = 15;
    bool m_showsSeparator = false;
    bool m_editing = false;
    bool m_selected = false;
    bool m_pressed = false;
    QPointF m_pressPos;
};

// What a table shows and whom it tells. Only numberOfRows and cellForRow are
// required; the rest have defaults (one section, the table's row height, no
// headers, footers or index).
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSections(const TableView *table) const { return 1; }
    virtual int numberOfRows(const TableView *table, int section) const = 0;
    // The row's cell, normally from table->dequeueReusableCell(identifier, path).
    virtual TableViewCell *cellForRow(TableView *table, const IndexPath &path) = 0;
    // Negative: the table's rowHeight().
    virtual qreal heightForRow(const TableView *table, const IndexPath &path) const { return -1; }

    // Section headers and footers: a new widget each time it is asked for (the table
    // owns it and asks again after reloadData()); nullptr for none. A header or
    // footer with height 0 is not shown. In the plain style the header of the section
    // at the top pins to the table's top edge until the next header pushes it up.
    virtual QWidget *viewForHeader(TableView *table, int section) { return nullptr; }
    virtual qreal heightForHeader(const TableView *table, int section) const { return 0; }
    // How far a section's header view reaches up over the rows above it (drawn
    // over them, pinned or not): the view is that much taller than the header
    // height, and what it shows in the header's place lies that far down in it.
    virtual qreal overhangForHeader(const TableView *table, int section) const { return 0; }
    virtual QWidget *viewForFooter(TableView *table, int section) { return nullptr; }
    virtual qreal heightForFooter(const TableView *table, int section) const { return 0; }

    // The section index down the right edge (empty: no index bar). A click on a
    // title scrolls to the section sectionForIndexTitle answers.
    virtual QStringList sectionIndexTitles(const TableView *table) const { return {}; }
    virtual int sectionForIndexTitle(const TableView *table, const QString &title, int index) const { return index; }

    // A row was tapped (outside edit mode, or in edit mode after its selection
    // changed: didSelectRow when it became selected, didDeselectRow when not).
    virtual void didSelectRow(TableView *table, const IndexPath &path) {}
    virtual void didDeselectRow(TableView *table, const IndexPath &path) {}
};

// The one list piece of the app: a vertically scrolling table of sections and rows
// of variable heights, in the plain or grouped style (the grouped style's rows are
// white on a grey ground, its headers and footers the grey gaps), with section
// headers and footers, a table header and footer view, a section index, an edit
// mode with multiple selection, pull-to-refresh and load-more controls, kinetic
// scrolling (QScroller) with thin scroll indicators, content-offset reports and
// "scroll ended".
//
// Rows are virtual: the table keeps the row heights and builds cells only for the
// rows that are on screen, reusing the cells of rows that scrolled away (cells are
// kept per reuse identifier). A row whose cell needs more height than the data
// source answered (text fitted to the font, TextFit.h) grows as its cell is laid
// out, and keeps that height until the next reload. reloadData() asks the data source again for counts
// and heights; it is cheap to call repeatedly, and reloadLater() coalesces many
// requests into one reload on the next event-loop turn.
//
// Mouse drags are those of every scrolling area (DragScroller): a press anywhere in
// the table (a row, a header or footer, any control in them, the empty part below
// the last row) that moves mainly vertically past the drag distance becomes the
// table's drag, and its pull past the top where a refresh handler is set; from then
// on the control under the press does not act on it (a button does not click, a row
// is not tapped). A press that moves sideways first stays its control's (a
// carousel's swipe), and text inputs and the scrolling areas inside the content
// that take drags keep their own.
class TableView : public QWidget
{
    Q_OBJECT

public:
    enum class Style { Plain, Grouped };
    enum class ScrollPosition { None, Top, Middle, Bottom };
    enum class SeparatorStyle { None, SingleLine };
    using CellFactory = std::function<TableViewCell *()>;

    explicit TableView(Style style = Style::Plain, QWidget *parent = nullptr);
    ~TableView() override;

    Style style() const { return m_style; }
    void setDataSource(TableViewDataSource *source);
    TableViewDataSource *dataSource() const { return m_source; }

    void registerCell(const QString &identifier, CellFactory factory);
    template <typename Cell>
    void registerClass(const QString &identifier)
    {
        registerCell(identifier, []() { return new Cell; });
    }
    // A cell for the row: one of that identifier no longer on screen, or a new one.
    // nullptr when nothing is registered under the identifier.
    TableViewCell *dequeueReusableCell(const QString &identifier, const IndexPath &path);

    // Asks the data source again for everything; cells on screen are refilled.
    void reloadData();
    // One reloadData() on the next event-loop turn, however often it is called before.
    void reloadLater();
    // Refills the given rows' cells if they are on screen (heights asked again).
    void reloadRows(const QList<IndexPath> &paths);

    // What the table holds since the last reload.
    int numberOfSections() const;
    int numberOfRows(int section) const;
    // The cell now showing a row, or nullptr when the row is not on screen.
    TableViewCell *cellForRow(const IndexPath &path) const;
    QList<TableViewCell *> visibleCells() const;
    // The row at a point of the viewport, or an invalid path.
    IndexPath indexPathForRow(const QPointF &viewportPoint) const;
    // Frames in the table's content (points from the top of the content).
    QRectF rectForRow(const IndexPath &path) const;
    QRectF rectForSection(int section) const;
    QRectF rectForHeader(int section) const;

    // Layout and look
    void setRowHeight(qreal height);
    qreal rowHeight() const { return m_rowHeight; }
    void setSeparatorStyle(SeparatorStyle style);
    void setSeparatorColor(const QColor &color);
    void setBackgroundColor(const QColor &color);
    // A view above the first section and one below the last; the table owns them and
    // keeps their heights, stretching them to its width.
    void setTableHeaderView(QWidget *view);
    QWidget *tableHeaderView() const { return m_tableHeader; }
    void setTableFooterView(QWidget *view);
    QWidget *tableFooterView() const { return m_tableFooter; }
    // Space added around the content (top and bottom only).
    void setContentInset(qreal top, qreal bottom);

    // Scrolling
    QPointF contentOffset() const;
    void setContentOffset(const QPointF &offset, bool animated = false);
    qreal contentHeight() const;
    void scrollToRow(const IndexPath &path, ScrollPosition position, bool animated);
    void scrollToTop(bool animated);
    // Off: the content cannot be scrolled by the user (programs still can).
    void setScrollEnabled(bool enabled);
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setShowsScrollIndicators(bool shows);
    // Drags and flings are in progress, or a wheel scroll has not been idle yet.
    bool isScrolling() const;

    // Pull-to-refresh: once set, pulling the content down past the threshold and
    // releasing calls the handler; the control shows until endRefreshing().
    // beginRefreshing() shows it and calls the handler as a pull would. The control
    // is a strip at the top of the space opened above the first row (the pull's gap,
    // then a threshold-high space while refreshing) saying what pulling does.
    void setRefreshHandler(std::function<void()> handler);
    void beginRefreshing();
    void endRefreshing();
    bool isRefreshing() const { return m_refreshing; }
    static constexpr qreal refreshThreshold() { return 60; }

    // Load-more: once set, scrolling to the bottom of the content calls the handler
    // (once) and shows the footer control until endLoadingMore(). triggerLoadMore()
    // does what reaching the bottom does, and so does a tap on the footer. With no
    // more data the footer says so and nothing is loaded until setNoMoreData(false).
    void setLoadMoreHandler(std::function<void()> handler);
    void triggerLoadMore();
    void endLoadingMore();
    bool isLoadingMore() const { return m_loadingMore; }
    void setNoMoreData(bool noMore);
    bool hasNoMoreData() const { return m_noMoreData; }

    // Edit mode: cells are told (setEditing); a tap toggles the row's selection and
    // tells the data source. Leaving edit mode clears the selection.
    void setEditing(bool editing, bool animated = false);
    bool isEditing() const { return m_editing; }
    void selectRow(const IndexPath &path);    // without telling the data source
    void deselectRow(const IndexPath &path);  // without telling the data source
    bool isRowSelected(const IndexPath &path) const;
    QList<IndexPath> indexPathsForSelectedRows() const;  // in table order

    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *viewport() const;

signals:
    // The content offset changed, whatever moved it: the user's drags, wheel turns
    // and pulls, the program's scrolls, a reload that left less to scroll, a refresh
    // beginning or ending. Told once per change, with the new offset, after the
    // table's rows are laid out for it; nothing is told when the offset stays.
    void contentOffsetChanged(const QPointF &offset);
    // A drag, fling, animated scroll or wheel scroll has come to rest.
    void scrollEnded();
    // A row was tapped outside edit mode (after the data source heard of it).
    void rowTapped(const IndexPath &path);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Private;
    friend class Private;
    Private *d;

    Style m_style;
    TableViewDataSource *m_source = nullptr;
    QScrollArea *m_scroll = nullptr;
    QPointer<QWidget> m_tableHeader;
    QPointer<QWidget> m_tableFooter;
    qreal m_rowHeight = 44;
    bool m_scrollEnabled = true;
    bool m_refreshing = false;
    bool m_loadingMore = false;
    bool m_noMoreData = false;
    bool m_editing = false;
};
