#pragma once

#include "platform/TableView.h"

class Button;
class QLabel;
struct ListMoneyModel;

// The row of a follow, application or system message: the text on the left, the
// time on the right, a thin line at the bottom, and a mark that sits 30 points to
// the left of the content, so that it shows only while the table's edit mode moves
// the content to the right.
class ListOtherCell : public TableViewCell
{
    Q_OBJECT

public:
    explicit ListOtherCell(QWidget *parent = nullptr);

    // Fills the row from the record; the row keeps no reference to it.
    virtual void setMoneyModel(const ListMoneyModel &moneyModel);

    Button *selectBtn() const { return m_selectBtn; }
    QLabel *messageStr() const { return m_messageStr; }
    QLabel *timeLabel() const { return m_timeLabel; }

    // Widths of sample dates in the rows' font, which size the time column.
    static qreal sampleWidth(const QString &sample);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Places the content's views for the content's present size.
    virtual void layoutContent();
    void placeMark();
    // The height of a time text wrapped at a width, two lines at most.
    static qreal timeHeight(const QString &text, qreal width);

    Button *m_selectBtn = nullptr;
    QLabel *m_messageStr = nullptr;
    QLabel *m_timeLabel = nullptr;
    QWidget *m_line = nullptr;
};
