#pragma once

#include "messages/ListOtherCell.h"

// The row of a wage or withdrawal message: as ListOtherCell, with the amount in
// the accent colour above the time at the right.
class ListMoneyCell final : public ListOtherCell
{
    Q_OBJECT

public:
    explicit ListMoneyCell(QWidget *parent = nullptr);

    void setMoneyModel(const ListMoneyModel &moneyModel) override;

    QLabel *moneyLab() const { return m_moneyLab; }

protected:
    void layoutContent() override;

private:
    QLabel *m_moneyLab = nullptr;
};
