/*
 * Declares the invitation-record screen, which is also its own table's data source, so the table's
 * row questions are answered from m_dataAry.
 */
#pragma once

#include "platform/Screen.h"
#include "platform/TableView.h"
#include "wallet/InvitationModel.h"

#include <QList>

// The invitation record "邀请记录": who registered through the student's referral.
class ShareRecord final : public Screen, public TableViewDataSource
{
    Q_OBJECT

public:
    explicit ShareRecord(QWidget *parent = nullptr);

    const QList<InvitationModel> &dataAry() const { return m_dataAry; }
    TableView *tabView() const { return m_tabView; }

    void getInfoMsg();
    void returnback();

    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;

protected:
    void viewDidLoad() override;

private:
    TableView *m_tabView = nullptr;
    // One model per invited record, in the server's order, appended by getInfoMsg.
    QList<InvitationModel> m_dataAry;
};
