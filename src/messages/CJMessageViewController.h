#pragma once

#include "platform/Screen.h"
#include "platform/TableView.h"

#include <QJsonObject>
#include <QStringList>

class MessageListVC;

// The root screen of the tab "消息": one row per kind of message, each with a red
// point while the service counts more messages of the kind than its local copy
// holds. The counts are asked for each time the screen comes into view; a row
// opens the kind's list.
class CJMessageViewController final : public Screen, public TableViewDataSource
{
    Q_OBJECT

public:
    explicit CJMessageViewController(QWidget *parent = nullptr);

    // Asks the service for the counts (no busy display).
    void setMessageNumData();
    // Takes the five counts of a counts record, as texts, and redraws.
    void setNumAry(const QJsonObject &dic);
    const QStringList &numAry() const { return m_numAry; }

    // Whether a kind has new messages: its count is above the number of records
    // in its local copy.
    static bool isNewKind(int section, const QString &count);
    // A new list screen of a kind.
    static MessageListVC *createListScreen(int section);

    TableView *tableView() const { return m_tableView; }

    // Table data source
    int numberOfSections(const TableView *table) const override;
    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    QWidget *viewForFooter(TableView *table, int section) override;
    qreal heightForFooter(const TableView *table, int section) const override;
    void didSelectRow(TableView *table, const IndexPath &path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    TableView *m_tableView = nullptr;
    QStringList m_numAry;
};
