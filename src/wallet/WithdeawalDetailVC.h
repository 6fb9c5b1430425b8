/*
 * Declares the withdrawal detail screen, which is the data source of its own table and keeps the
 * row labels and values in two lists indexed by the same row.
 */
#pragma once

#include "platform/Screen.h"
#include "platform/TableView.h"

#include <QStringList>

// The withdrawal detail "提现详情": one sample withdrawal as five label-value lines.
class WithdeawalDetailVC final : public Screen, public TableViewDataSource
{
    Q_OBJECT

public:
    explicit WithdeawalDetailVC(QWidget *parent = nullptr);

    TableView *tableView() const { return m_tableView; }
    void returnBtn();

    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;

protected:
    void viewDidLoad() override;

private:
    QStringList m_array1;
    QStringList m_array2;
    TableView *m_tableView = nullptr;
};
