#pragma once

#include "platform/TableView.h"
#include "wallet/WithDrawaModel.h"

class Button;
class QLabel;

// A row of the transaction and points lists: the date, the description below it,
// the amount (or points) at the right, and a mark left of the content that comes
// into view when the table indents its rows for editing.
class IntegralSubsidiaryCell final : public TableViewCell
{
    Q_OBJECT

public:
    explicit IntegralSubsidiaryCell(QWidget *parent = nullptr);

    void setWithDrawaMd(const WithDrawaModel &model);
    void setIsModel(const IntegralSubsidiaryModel &model);

    QLabel *dateStringLab() const { return m_dateStringLab; }
    QLabel *messageStringLab() const { return m_messageStringLab; }
    QLabel *integralLab() const { return m_integralLab; }
    Button *selectBtn() const { return m_selectBtn; }
    bool isMarked() const { return m_marked; }

    void setEditing(bool editing) override;

protected:
    void layoutSubviews() override;

private:
    void setMark(bool marked);

    QLabel *m_dateStringLab = nullptr;
    QLabel *m_messageStringLab = nullptr;
    QLabel *m_integralLab = nullptr;
    Button *m_selectBtn = nullptr;
    bool m_marked = false;
};
