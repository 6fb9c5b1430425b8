#pragma once

#include "platform/GridView.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class Button;
class QLabel;

// A month calendar of fixed size (screen width x 314) for choosing one day from
// today on, or all dates. It opens on the current month, pages forward without
// end and back as far as the current month, greys the days before today and
// refuses them, and marks the chosen day with a blue disc.
//
// Layout: a blue 44-point header with the month "yyyy-MM" and the previous and
// next buttons, the weekday row (Sunday first), a grid of 38 cells (W/7 x 40),
// and the "全部日期" button over the empty end of the grid's sixth row.
class CalenderView : public QWidget, public GridViewDataSource
{
    Q_OBJECT

public:
    using TextBlock = std::function<void(const QString &)>;

    explicit CalenderView(const QRectF &frame, QWidget *parent = nullptr);
    ~CalenderView() override;

    // The chosen day "yyyy-MM-dd" for the query, or "全部日期".
    void setSlttime(TextBlock slttime) { m_slttime = std::move(slttime); }
    // The date button's label: "MM月dd号", or "全部日期".
    void setSltmd(TextBlock sltmd) { m_sltmd = std::move(sltmd); }
    // Marks a day ("yyyy-MM-dd"; "0000-00-00" marks none) without calling back.
    void setTimeStr(const QString &timeStr);
    QString timeStr() const { return m_timeStr; }

    QDateTime currentDate() const { return m_currentDate; }
    QLabel *titleLabel() const { return m_titleLabel; }
    GridView *collectionview() const { return m_collectionview; }
    const QStringList &weekDayArray() const { return m_weekDayArray; }
    // Whether a page turn is under way (input waits for it).
    bool isTurningPage() const { return !m_curl.isNull(); }

    // Button actions
    void previous();
    void next();
    void alldate();

    // Grid
    int numberOfItems(const GridView *grid) const override;
    GridCell *cellForItem(GridView *grid, int index) override;
    void didSelectItem(GridView *grid, int index) override;
    void didDeselectItem(GridView *grid, int index) override;

    // Dates, in the device's calendar, locale and time zone
    static QDateTime getLocalDate();
    QDate getFirstDayOfCurrentMonth() const;
    // The first day's place in its week: 0 for Sunday to 6 for Saturday.
    int getWeekOfDayOfMonth() const;
    int getDaysOfMonth() const;
    static QDateTime getNextMonth(const QDateTime &date);
    static QDateTime getPerviousMonth(const QDateTime &date);
    static QString stirngFromDate(const QDateTime &date);  // "yyyy-MM"
    static QString stirngNowDate(const QDateTime &date);   // "yyyy-MM-dd"
    static QDateTime dateFromStr(const QString &text);      // from "yyyy-MM-dd"

    static constexpr int itemCount = 38;
    static constexpr qint64 pageTurnMs = 500;
    static constexpr const char *allDatesText = "全部日期";

private:
    enum class Curl { Up, Down };
    // The day shown by a cell (0 for an empty cell).
    int dayOfItem(int index) const;
    QString dayText(int day) const;
    void turnPage(int months, Curl curl);

    QDateTime m_currentDate;
    QStringList m_weekDayArray;
    QLabel *m_titleLabel = nullptr;
    GridView *m_collectionview = nullptr;
    Button *m_previousButton = nullptr;
    Button *m_nextButton = nullptr;
    Button *m_allDateButton = nullptr;
    QString m_timeStr;
    TextBlock m_slttime;
    TextBlock m_sltmd;
    QPointer<QWidget> m_curl;
};
