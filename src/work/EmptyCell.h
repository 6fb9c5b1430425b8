#pragma once

#include "platform/TableView.h"

class ImageView;
class QLabel;

// The one row of an empty application list: a picture and "没有工作岗位,快去申请吧".
class EmptyCell final : public TableViewCell
{
    Q_OBJECT

public:
    explicit EmptyCell(QWidget *parent = nullptr);

    ImageView *img() const { return m_img; }
    QLabel *tihsi() const { return m_tihsi; }

    static constexpr qreal rowHeight = 160;

protected:
    void layoutSubviews() override;

private:
    ImageView *m_img = nullptr;
    QLabel *m_tihsi = nullptr;
};
