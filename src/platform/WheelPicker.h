#pragma once

#include "platform/Scheduler.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QWidget>

class WheelPicker;

// What a wheel picker shows and whom it tells about turns. The picker asks for
// its contents every time it is reloaded; it keeps no copy of the rows.
class WheelPickerDataSource
{
public:
    virtual ~WheelPickerDataSource() = default;

    virtual int numberOfComponents(const WheelPicker *picker) const = 0;
    virtual int numberOfRows(const WheelPicker *picker, int component) const = 0;
    virtual QString titleForRow(const WheelPicker *picker, int row, int component) const = 0;
    // Width of a wheel in points; 0 or less shares the picker's width equally.
    virtual qreal widthForComponent(const WheelPicker *picker, int component) const { return 0; }
    virtual qreal rowHeightForComponent(const WheelPicker *picker, int component) const { return 32; }
    // The user turned a wheel and it came to rest on a row. Not called when the
    // program turns a wheel with selectRow().
    virtual void didSelectRow(WheelPicker *picker, int row, int component) {}
};

// A picker of one or more wheels ("components") side by side. Each wheel shows
// its rows as centred texts, with the chosen row in the middle of the picker.
//
// The user turns a wheel with the mouse wheel (one row per notch), by dragging it,
// or by clicking a row above or below the middle; the wheel then glides to its row
// over the Scheduler and, once at rest, reports the row to the data source. The
// later clicks of a quick series (a double or triple click) turn no wheel: they
// land on the row the first brought under the pointer, not on one the student chose.
//
// selectedRow() changes at once (also while a wheel still glides); it is -1 for a
// wheel without rows. Reloading keeps each wheel's row, moved back to the last
// row when the wheel now has fewer rows.
class WheelPicker : public QWidget
{
    Q_OBJECT

public:
    explicit WheelPicker(QWidget *parent = nullptr);
    ~WheelPicker() override;

    void setDataSource(WheelPickerDataSource *source);
    WheelPickerDataSource *dataSource() const { return m_source; }

    void reloadAllComponents();
    void reloadComponent(int component);

    int numberOfComponents() const { return int(m_wheels.size()); }
    int numberOfRows(int component) const;
    int selectedRow(int component) const;
    // Turns a wheel to a row (clamped to its rows), gliding when animated. The data
    // source is not told.
    void selectRow(int row, int component, bool animated);

    // Look of the rows and of the picker.
    void setRowFont(const QFont &font);
    void setRowTextColor(const QColor &color);
    void setBackgroundColor(const QColor &color);
    void setShowsSelectionIndicator(bool shows);

    // Where things are now, in the picker's coordinates: a wheel's column, and the
    // rectangle a row is drawn in (empty when the row is out of range or out of
    // sight). The wheels look like cylinders: rows away from the middle are squeezed.
    QRectF componentRect(int component) const;
    QRectF rowRect(int row, int component) const;
    // Whether a wheel is still gliding.
    bool isMoving(int component) const;

    static constexpr qint64 glideMs = 250;

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Wheel
    {
        int rows = 0;
        int selected = -1;
        qreal position = 0;  // the row drawn in the middle, fractional while moving
        qreal rowHeight = 32;
        qreal width = 0;
        Scheduler::Handle glide;
        bool reportWhenAtRest = false;
    };

    qreal rowAngle(const Wheel &wheel, int row) const;
    void layoutComponents();
    int componentAt(const QPointF &point) const;
    void glideTo(int component, int row, bool animated, bool report);
    void stopGlide(int component);

    WheelPickerDataSource *m_source = nullptr;
    QList<Wheel> m_wheels;
    QList<qreal> m_lefts;
    QFont m_font;
    QColor m_textColor = Qt::black;
    QColor m_background = Qt::transparent;
    bool m_indicator = true;

    // Dragging
    int m_dragComponent = -1;
    QPointF m_pressPos;
    qreal m_pressPosition = 0;
    bool m_dragging = false;
    bool m_pressContinuesSeries = false;
    int m_wheelAccumulator = 0;
};
