#pragma once

#include "platform/TableView.h"
#include "wallet/InvitationModel.h"

class QLabel;

// A row of the invitation record: the mobile number at the left, the time at the right.
class InvitationRecord final : public TableViewCell
{
    Q_OBJECT

public:
    explicit InvitationRecord(QWidget *parent = nullptr);

    void setIrmodel(const InvitationModel &model);
    const InvitationModel &irmodel() const { return m_irmodel; }
    QLabel *phoneLab() const { return m_phoneLab; }
    QLabel *timeLab() const { return m_timeLab; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_phoneLab = nullptr;
    QLabel *m_timeLab = nullptr;
    QWidget *m_line = nullptr;
    InvitationModel m_irmodel;
};
