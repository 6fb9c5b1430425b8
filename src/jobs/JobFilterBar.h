#pragma once

#include "jobs/JobRows.h"
#include "jobs/SelectdataView.h"
#include "net/NetworkRequestObj.h"
#include "platform/Scheduler.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>
#include <QRectF>

#include <functional>

class BtnSelect;

// The filter bar of a job list: three buttons (settlement, date, sort) and, under
// the bar, the veiled overlay whose choices panel slides open for the tapped
// button; where the overlay is shorter than the panel, the panel scrolls in it.
// The list screen places the bar and the overlay and is the panel's delegate;
// the bar applies the choices to the screen's query.
class JobFilterBar
{
public:
    struct Hooks
    {
        QObject *context = nullptr;                  // the screen; the buttons' taps live as long as it
        SelectdataViewDelegate *delegate = nullptr;  // told of the panel's choices
        std::function<void(BtnSelect *)> clicked;    // a tapped button
        Params *query = nullptr;                     // the query the choices change
        std::function<void()> reload;                // the first page again, with the busy display
        std::function<void()> sortNearest;           // the loaded rows nearest first
    };

    static constexpr qint64 panelMs = 100;
    static constexpr qreal barHeight = 48;
    static constexpr qreal overlayTop = 112;

    // The bar at (0, barTop) in barParent; the overlay, closed, at (0, 112) in overlayParent.
    void build(QWidget *barParent, qreal barTop, QWidget *overlayParent, Hooks hooks);
    // The list whose scrolling stops while the panel is open.
    void setTableView(TableView *table) { m_table = table; }

    QWidget *bar() const { return m_bar; }
    // The veiled overlay, a scrolling area whose content is the panel.
    ScrollView *overlay() const { return m_overlay; }
    SelectdataView *panel() const { return m_panel; }
    BtnSelect *button(int tag) const;

    // The panel's height for the button of `tag`: the calendar's for the date.
    static qreal panelHeight(int tag) { return tag == 2 ? 314 : 220; }

    // Opens the panel for the button, the overlay moving to `open`; when the
    // button is open already, closes the panel, the overlay moving to `closed`.
    void toggle(BtnSelect *button, const QRectF &open, const QRectF &closed);
    // Closes the panel after a choice, the button of `tag` showing its title.
    void closeAfterChoice(int tag, const QString &title, const QRectF &closed);
    // A row of the settlement (kind 1) or sort (kind 3) list: closes the panel and
    // asks for the list the choice makes.
    void choose(int kind, const QString &canShu, const QString &csid, const QString &title, const QRectF &closed);
    // A day of the calendar or "全部日期": the list for it.
    void chooseDate(const QString &date);
    // The buttons' first titles again and the panel's marks cleared.
    void resetTitles();

    // Sorts the rows nearest first under the busy display.
    static void sortNearest(JobRows &rows, TableView *table);

private:
    void movePanel(qreal panelHeight, const QRectF &overlay, std::function<void()> done = {});

    Hooks m_hooks;
    QPointer<QWidget> m_bar;
    QPointer<ScrollView> m_overlay;
    QPointer<SelectdataView> m_panel;
    QList<QPointer<BtnSelect>> m_buttons;
    QPointer<TableView> m_table;
    Scheduler::Handle m_panelMove;
    Scheduler::Handle m_overlayMove;
};
