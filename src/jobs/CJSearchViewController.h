#pragma once

#include "jobs/CJSearchTableView.h"
#include "jobs/JobRows.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextField.h"

#include <QPointer>


// The job search: a search field in the top bar, the history panel while it is
// being edited, and the jobs of the chosen city whose name matches, unpaged.
class CJSearchViewController final : public Screen, private TableViewDataSource
{
    Q_OBJECT

public:
    explicit CJSearchViewController(QWidget *parent = nullptr);

    void searchBarTextDidBeginEditing();
    void searchButtonAction();
    void searchFromBlock(const QString &text);
    void saveKeyWordHistory(const QString &keyword);
    void searchWithKey(const QString &keyword);
    void afterJianpan();
    void backButtonClick();

    TextField *searchBar() const { return m_searchBar; }
    CJSearchTableView *searchTableView() const { return m_searchTableView; }
    TableView *tableView() const { return m_tableView; }
    const JobRows &searchJobs() const { return m_searchJobs; }

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    qreal heightForRow(const TableView *table, const IndexPath &path) const override;
    void didSelectRow(TableView *table, const IndexPath &path) override;
    void closePanel();

    QPointer<TextField> m_searchBar;
    QPointer<CJSearchTableView> m_searchTableView;
    QPointer<TableView> m_tableView;
    JobRows m_searchJobs;
};
