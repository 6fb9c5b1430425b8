/*
 * Declares the transaction list screen, which is both a Screen and the data source of its own
 * TableView, so the table asks it for row counts and cells. Besides the loaded records it keeps
 * the search range as two strings, plus the search panel, its buttons, the back-to-top button and
 * the no-network panel. Accessors expose these widgets read-only, while the panel, display and
 * layout helpers stay private.
 */
#pragma once

#include "net/DataModel.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "wallet/WithDrawaModel.h"

#include <QList>
#include <QPointer>

class Button;
class QLabel;

// The transactions "交易明细": the whole list, loaded once, and a search panel
// (a date range and a direction) whose answer replaces the list.
class TransactionDetails final : public Screen, public TableViewDataSource
{
    Q_OBJECT

public:
    explicit TransactionDetails(QWidget *parent = nullptr);

    const QList<WithDrawaModel> &dataArray() const { return m_dataArray; }
    TableView *tableView() const { return m_tableView; }
    QString startTime() const { return m_startTime; }
    QString endTime() const { return m_endTime; }
    QWidget *searchPanel() const { return m_SSNeiRongView; }
    Button *searchToggle() const { return m_BTN; }
    Button *zhiDingBtn() const { return m_zhiDingBtn; }
    QWidget *noNetworkPanel() const { return m_backVi; }
    QLabel *leftLab() const { return m_leftLab; }

    void getInfoMsg();
    void chongshi();
    void souSuo();
    void removeSelf();
    void selectSatrtDate();
    void selectAsOfDate();
    void selectBtn();
    void sureBtn();
    void zhiDing();
    void scrollViewDidEndDecelerating();
    void returnBtn();

    // Table
    int numberOfRows(const TableView *table, int section) const override;
    // The TableViewDataSource side: the table calls these for its row count and for each cell.
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;

protected:
    void viewDidLoad() override;

private:
    void creatSouSuoJieMian();
    void openPanel(bool open);
    void showRecords(const DataModel &model, const QString &emptyText);
    void showNoNetwork(const QString &state);

    // The records exposed through dataArray(), held by value as WithDrawaModel copies.
    QList<WithDrawaModel> m_dataArray;
    TableView *m_tableView = nullptr;
    QString m_startTime;
    QString m_endTime;
    Button *m_backGroung = nullptr;
    QWidget *m_SSNeiRongView = nullptr;
    Button *m_startBtn = nullptr;
    Button *m_AsOfBtn = nullptr;
    Button *m_selectBtn = nullptr;
    QLabel *m_leftLab = nullptr;
    Button *m_BTN = nullptr;
    Button *m_zhiDingBtn = nullptr;
    // A QPointer rather than a raw pointer, so it reads null once the no-network panel is deleted
    // instead of dangling.
    QPointer<QWidget> m_backVi;
};
