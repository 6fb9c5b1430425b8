#pragma once

#include "platform/WheelPicker.h"

#include <QDate>
#include <QStringList>
#include <QWidget>

#include <functional>

// Three wheels (year 1970-2050, month, day) under the column titles "年", "月",
// "日", for choosing a day not later than today. The day wheel has as many rows
// as the shown month has days in the shown year. After every turn the callback
// receives [year "yyyy", month "MM", day "dd"]; a day after today sends the
// wheels back to today, and today is reported instead.
//
// The wheels start at today; when today lies outside 1970-2050 they start at
// the nearer end of that range instead.
class CJDatePicker : public QWidget, public WheelPickerDataSource
{
    Q_OBJECT

public:
    using SelectBlock = std::function<void(const QStringList &)>;

    explicit CJDatePicker(QWidget *parent = nullptr);

    // Creates a picker with the frame, adds it to the view and builds it; the
    // callback receives today's day at once.
    static CJDatePicker *addSubView(QWidget *view, const QRectF &frame, SelectBlock selectBlock);

    void setDataPickerSelectBlock(SelectBlock block) { m_selectBlock = std::move(block); }
    void initView();
    void setDataArray();
    // Turns the wheels back to today and reports it.
    void backToday();

    WheelPicker *datePicker() const { return m_datePicker; }
    const QStringList &yearArray() const { return m_yearArray; }
    const QStringList &monthArray() const { return m_monthArray; }
    const QStringList &daysArray() const { return m_daysArray; }
    // The day under the wheels.
    QStringList selection() const;

    // Days of a month ("01".."12") in a year, by the Gregorian leap-year rule.
    static int daysInMonth(const QString &year, const QString &month);

    static constexpr int firstYear = 1970;
    static constexpr int lastYear = 2050;

    // Wheel
    int numberOfComponents(const WheelPicker *picker) const override;
    int numberOfRows(const WheelPicker *picker, int component) const override;
    qreal widthForComponent(const WheelPicker *picker, int component) const override;
    qreal rowHeightForComponent(const WheelPicker *picker, int component) const override;
    QString titleForRow(const WheelPicker *picker, int row, int component) const override;
    void didSelectRow(WheelPicker *picker, int row, int component) override;

private:
    QStringList todayArray() const;

    SelectBlock m_selectBlock;
    QStringList m_yearArray;
    QStringList m_monthArray;
    QStringList m_daysArray;
    QString m_currentyearString;
    QString m_currentMonthString;
    QString m_currentDateString;
    int m_yearIndex = 0;
    int m_monthIndex = 0;
    int m_dayIndex = 0;
    WheelPicker *m_datePicker = nullptr;
};
