#pragma once

#include <QDate>
#include <QList>
#include <QWidget>

#include <functional>

class Button;
class QLabel;

// The strip of days above a list of applications bound to a working day: the
// weekday header (Monday first), collapsed one row with today and the rest of this
// week (forward) or this week up to today (backward), expanded fifteen days in up to
// three rows. Today is titled "今日" and starts selected; the chosen day survives
// every switch. Days come from the app's clock and step by calendar days.
class CJCalendarView final : public QWidget
{
    Q_OBJECT

public:
    // forward: days from today on (+1); otherwise from today back (-1). The frame is
    // in points; the view clips to it.
    CJCalendarView(const QRectF &frame, bool forward, QWidget *parent = nullptr);

    // The chosen day, each time one is chosen (also again when it is tapped again).
    std::function<void(const QDate &day)> selectDayBlock;
    // The change of the strip's height in points, before it grows or shrinks.
    std::function<void(qreal change)> changeHeightBlock;

    // The expand bar's action: expands when collapsed, collapses when expanded.
    void addDateButtonAction();
    // A day button's action, by the button's index among the days shown.
    void dayButtonAction(int index);

    bool isForward() const { return m_add > 0; }
    bool isExpanded() const { return m_expanded; }
    // The days that have buttons, in button order, and the chosen day.
    QList<QDate> componentsArray() const { return m_componentsArray; }
    QDate components() const { return m_components; }
    int selectedIndex() const { return m_buttonTag; }
    // The day buttons in button order; the expand bar and its arrow.
    QList<Button *> dayButtons() const { return m_buttons; }
    Button *expandBar() const { return m_bar; }
    QString arrowText() const;
    // The height of the content: W / 7 + 80s collapsed, 3 × W / 7 + 80s expanded.
    qreal contentHeight() const;
    // The Monday-first column of a day (0 Monday to 6 Sunday).
    static int column(const QDate &day);

private:
    void initView();
    void addSomeDay();
    void cutSomeDay();
    static QDate getSomeDate(int n);
    Button *placeDayButton(int index, const QDate &day, qreal y, bool today);
    void clearDayButtons();
    void setHighlighted(int index, bool on);
    void placeBar(qreal height);

    int m_add = 1;
    qreal m_labelW = 0;
    qreal m_buttonY = 0;
    QDate m_components;
    QList<QDate> m_componentsArray;
    int m_buttonTag = 0;
    bool m_expanded = false;
    qreal m_dateViewHeight = 0;
    QWidget *m_dateView = nullptr;
    QList<Button *> m_buttons;
    Button *m_bar = nullptr;
    QLabel *m_arrow = nullptr;
};
