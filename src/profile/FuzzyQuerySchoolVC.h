#pragma once

#include "platform/Screen.h"
#include "platform/TableView.h"

#include <QStringList>

#include <functional>

class TextField;

// "学校查询": every change of the search text asks the service for the schools
// whose names match ("getAllSchools"); a tap on a name hands it to the opener and
// closes the screen. Only the latest search's answer is shown.
class FuzzyQuerySchoolVC final : public Screen, public TableViewDataSource
{
    Q_OBJECT

public:
    using BlockName = std::function<void(const QString &schoolName)>;

    explicit FuzzyQuerySchoolVC(QWidget *parent = nullptr);

    void blockName(BlockName block) { m_blockName = std::move(block); }

    void searchSchool(const QString &text);
    // The search bar's text changed / its search key.
    void searchBarTextDidChange(const QString &text);
    void searchBarSearchButtonClicked();
    void returnBtn();

    TextField *sbearb() const { return m_sbearb; }
    TableView *tableView() const { return m_tableView; }
    QStringList dataSchlAry() const { return m_dataSchlAry; }

    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    void didSelectRow(TableView *table, const IndexPath &path) override;

protected:
    void viewDidLoad() override;

private:
    BlockName m_blockName;
    TextField *m_sbearb = nullptr;
    TableView *m_tableView = nullptr;
    QStringList m_dataSchlAry;
    quint64 m_searchGeneration = 0;
};
