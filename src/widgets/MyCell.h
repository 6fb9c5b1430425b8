#pragma once

#include "platform/GridCell.h"

class ImageView;
class QLabel;

// A tile of the icon grids: an icon above a one-line title, both centred. The
// screens set the icon's picture and the title's text; the cell sets no content.
class MyCell : public GridCell
{
    Q_OBJECT

public:
    explicit MyCell(QWidget *parent = nullptr);

    ImageView *tuBiaoImg() const { return m_tuBiaoImg; }
    QLabel *msgLabel() const { return m_msgLabel; }

protected:
    void layoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ImageView *m_tuBiaoImg = nullptr;
    QLabel *m_msgLabel = nullptr;
};
