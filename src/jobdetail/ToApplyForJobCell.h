#pragma once

#include "platform/TableView.h"

class QLabel;

// A row of the apply screen: a grey title on the left, the value on the right and
// a thin line along the bottom.
class ToApplyForJobCell final : public TableViewCell
{
    Q_OBJECT

public:
    explicit ToApplyForJobCell(QWidget *parent = nullptr);

    QLabel *leftLab() const { return m_leftLab; }
    QLabel *rightLab() const { return m_rightLab; }
    // Places the labels again after their texts changed.
    void refreshLayout() { layoutSubviews(); }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_leftLab = nullptr;
    QLabel *m_rightLab = nullptr;
    QWidget *m_line = nullptr;
};
