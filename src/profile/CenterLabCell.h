#pragma once

#include "platform/TableView.h"

class QLabel;

// A list row with one centred label and, when checked, a check mark on the right.
class CenterLabCell : public TableViewCell
{
    Q_OBJECT

public:
    explicit CenterLabCell(QWidget *parent = nullptr);

    QLabel *centerLab() const { return m_centerLab; }
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_centerLab = nullptr;
    QLabel *m_check = nullptr;
    bool m_checked = false;
};
