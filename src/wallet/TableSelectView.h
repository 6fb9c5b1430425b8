/*
 * Declares the drop-down list widget and the callback interface through which it reports a chosen
 * text.
 */
#pragma once

#include "platform/TableView.h"

#include <QStringList>
#include <QWidget>

class TableSelectView;

// Implemented by whoever shows the list; each call also passes the list that made the choice.
class TableSelectViewDelegate
{
public:
    virtual ~TableSelectViewDelegate() = default;
    virtual void TableSelectView_selectStr(TableSelectView *view, const QString &selectStr) = 0;
};

// A drop-down list of texts (rows 36 points high on light grey); a tapped row is
// handed to the delegate.
class TableSelectView final : public QWidget, public TableViewDataSource
{
    Q_OBJECT

public:
    explicit TableSelectView(QWidget *parent = nullptr);

    void setDelegate(TableSelectViewDelegate *delegate) { m_delegate = delegate; }
    void setDataArray(const QStringList &data);
    const QStringList &dataArray() const { return m_dataArray; }
    TableView *tableView() const { return m_tableView; }
    // Free number for the owner's use; the list's own code never reads it.
    qint64 tag = 0;

    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    qreal heightForRow(const TableView *table, const IndexPath &path) const override;
    void didSelectRow(TableView *table, const IndexPath &path) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // While this is null, taps go unanswered.
    TableSelectViewDelegate *m_delegate = nullptr;
    QStringList m_dataArray;
    TableView *m_tableView = nullptr;
};
