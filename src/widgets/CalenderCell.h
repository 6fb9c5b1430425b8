#pragma once

#include "platform/GridCell.h"

class QLabel;

// A day of the month calendar: a round label (a disc) in the middle of the cell.
// The disc's colour is the label palette's Window colour, the text colour its
// WindowText colour.
class CalenderCell : public GridCell
{
    Q_OBJECT

public:
    explicit CalenderCell(QWidget *parent = nullptr);

    // Made on first use: a disc of side (cell height - 4), 2 points from the top,
    // centred, white with a white border, text centred at 15 points.
    QLabel *dateLabel();

    void setDiscColor(const QColor &color);
    QColor discColor() const;
    void setTextColor(const QColor &color);
    QColor textColor() const;

protected:
    void layoutSubviews() override;

private:
    QLabel *m_dateLabel = nullptr;
};
