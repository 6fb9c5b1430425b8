/*
 * Declares the hired-students screen and its table data source. The company code must be set
 * before the view loads, because viewDidLoad sends the request with it. Each student is a section
 * of one row 60 high, with a 10-point footer between them.
 */
#pragma once

#include "jobdetail/PeopleNumModel.h"
#include "platform/Screen.h"
#include "platform/TableView.h"

#include <QList>

// "累计招聘人数": the students one company has hired, one row each.
class CumulativePeopleNumVC final : public Screen, public TableViewDataSource
{
    Q_OBJECT

public:
    explicit CumulativePeopleNumVC(QWidget *parent = nullptr);

    void setCompanyCode(const QString &code) { m_companyCode = code; }
    QString companyCode() const { return m_companyCode; }
    const QList<PeopleNumModel> &dataArray() const { return m_dataArray; }
    TableView *tableView() const { return m_tableView; }

    void getInfoMsg();
    void returnBtn();

    // TableViewDataSource
    int numberOfSections(const TableView *table) const override { return int(m_dataArray.size()); }
    int numberOfRows(const TableView *table, int section) const override { return 1; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    // 60 matches CumulativePeopleNumCell::rowHeight, around whose middle the cell lays out.
    qreal heightForRow(const TableView *table, const IndexPath &path) const override { return 60; }
    qreal heightForFooter(const TableView *table, int section) const override { return 10; }

protected:
    void viewDidLoad() override;

private:
    QString m_companyCode;
    QList<PeopleNumModel> m_dataArray;
    TableView *m_tableView = nullptr;
};
