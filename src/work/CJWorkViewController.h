#pragma once

#include "platform/Screen.h"
#include "platform/TableView.h"

#include <QJsonObject>
#include <QStringList>

// The root screen of the tab "工作": the seven application states, one row each,
// with the number of the student's applications in each as the service counts them
// (asked again every time the tab comes into view). A row opens that state's list.
class CJWorkViewController final : public Screen, public TableViewDataSource
{
    Q_OBJECT

public:
    explicit CJWorkViewController(QWidget *parent = nullptr);

    // Sends the count request.
    void setJobNumData();
    // Takes the seven counts from the first reply record and reloads the table.
    void setNumAry(const QJsonObject &record);

    TableView *tableView() const { return m_tableView; }
    QStringList counts() const { return m_counts; }

    // TableViewDataSource
    int numberOfSections(const TableView *table) const override;
    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    qreal heightForRow(const TableView *table, const IndexPath &path) const override;
    QWidget *viewForFooter(TableView *table, int section) override;
    qreal heightForFooter(const TableView *table, int section) const override;
    void didSelectRow(TableView *table, const IndexPath &path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    TableView *m_tableView = nullptr;
    QStringList m_titles;
    QStringList m_icons;
    QStringList m_counts;
};
