#pragma once

#include "platform/Scheduler.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class CalenderView;

// What a filter panel reports to the screen that shows it.
class SelectdataViewDelegate
{
public:
    virtual ~SelectdataViewDelegate() = default;
    // A row of a choice list: kind 1 ("settlementtype") or 3 ("sortType"), the
    // row's value and title.
    virtual void typeInt(int kind, const QString &canShu, const QString &csid, const QString &titltStr) = 0;
    // A day of the calendar, "yyyy-MM-dd", or "全部日期".
    virtual void requestDate(const QString &date) = 0;
    // The title for the date button after a calendar choice: "MM月dd号" or "全部日期".
    virtual void yueHao(const QString &title) = 0;
};

// The drop-down panel under a filter bar: the settlement list (1), the month
// calendar (2) or the sort list (3). It keeps the chosen row of each list (drawn
// on blue when the list opens again) until its marks are cleared.
class SelectdataView final : public QWidget, public TableViewDataSource
{
    Q_OBJECT

public:
    struct Choice
    {
        QString title;
        QString canshuid;
    };

    explicit SelectdataView(const QRectF &frame, QWidget *parent = nullptr);

    void setDelegate(SelectdataViewDelegate *delegate) { m_delegate = delegate; }
    // Shows the content of a filter button: 1 and 3 the list (animated to 220
    // high over 0.16 s), 2 the calendar.
    void setTypeBtntag(int tag);
    int typeBtntag() const { return m_typeBtntag; }
    // true: hides the calendar and folds the list away over 0.26 s.
    void setYinCang(bool yinCang);
    // true: no row and no day is marked any more.
    void setMoveSltd(bool moveSltd);

    TableView *sltTabView() const { return m_sltTabView; }
    CalenderView *calendarView() const { return m_calendarView; }
    const QList<Choice> &dataAry() const { return m_dataAry; }
    int indexSelect1() const { return m_indexSelect1; }
    int indexSelect3() const { return m_indexSelect3; }

    static QList<Choice> settlementChoices();
    static QList<Choice> sortChoices();
    static constexpr int noRow = 100;

    // The list
    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    void didSelectRow(TableView *table, const IndexPath &path) override;

private:
    SelectdataViewDelegate *m_delegate = nullptr;
    TableView *m_sltTabView = nullptr;
    CalenderView *m_calendarView = nullptr;
    QList<Choice> m_dataAry;
    int m_indexSelect1 = noRow;
    int m_indexSelect3 = noRow;
    int m_typeBtntag = 0;
    bool m_yinCang = false;
    bool m_moveSltd = false;
    Scheduler::Handle m_move;
};
