/*
 * Declares the points list screen, which is its own table data source and serves rows from an
 * in-memory list of IntegralSubsidiaryModel records. The public methods are what the edit button,
 * row taps, select-all, delete and back-to-top call. reload1 and reload2 show or hide the bottom
 * bar and then reload the table.
 */
#pragma once

#include "platform/Screen.h"
#include "platform/TableView.h"
#include "wallet/WithDrawaModel.h"

#include <QList>

class Button;

// The points list "积分明细": eight sample records that the student can mark and
// delete from the screen in edit mode.
class IntegralSubsidiaryVC final : public Screen, public TableViewDataSource
{
    Q_OBJECT

public:
    explicit IntegralSubsidiaryVC(QWidget *parent = nullptr);

    const QList<IntegralSubsidiaryModel> &objAry() const { return m_objAry; }
    TableView *tableView() const { return m_tableView; }
    Button *editingButton() const { return m_editing; }
    Button *selectAllButton() const { return m_selectAllBtn; }
    QWidget *bottomBar() const { return m_View; }

    void EditingKaiShi();
    void ClickCell(int row);
    void ClickSelectAll();
    void ClickDeleate();
    void reload1();
    void reload2();
    void zhiDing();
    void scrollViewDidEndDecelerating();
    void returnBtn();

    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    void didSelectRow(TableView *table, const IndexPath &path) override;
    void didDeselectRow(TableView *table, const IndexPath &path) override;

protected:
    void viewDidLoad() override;

private:
    void setAllMarked(bool marked);
    void showSelectAll(bool selected);
    void animateBar(bool visible);

    QList<IntegralSubsidiaryModel> m_objAry;
    // Indices of the marked records as of the last row tap.
    QList<int> m_removeAry;
    TableView *m_tableView = nullptr;
    Button *m_editing = nullptr;
    // The bottom bar with select-all and delete, visible only in edit mode.
    QWidget *m_View = nullptr;
    Button *m_selectAllBtn = nullptr;
    Button *m_deleateBtn = nullptr;
    Button *m_zhiDingBtn = nullptr;
};
