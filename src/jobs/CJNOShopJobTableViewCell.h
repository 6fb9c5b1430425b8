#pragma once

#include "platform/TableView.h"

class QLabel;

// The only row of a job list without jobs: a picture and "很遗憾！没有找到查询结果".
class CJNOShopJobTableViewCell final : public TableViewCell
{
    Q_OBJECT

public:
    explicit CJNOShopJobTableViewCell(QWidget *parent = nullptr);

    QLabel *textLabel() const { return m_text; }

    static constexpr qreal rowHeight = 200;

protected:
    void layoutSubviews() override;

private:
    QWidget *m_picture = nullptr;
    QLabel *m_text = nullptr;
};
