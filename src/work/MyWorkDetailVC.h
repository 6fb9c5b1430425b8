#pragma once

#include "platform/Screen.h"
#include "platform/TableView.h"
#include "work/WorkAllDataModel.h"
#include "work/WorkListModel.h"

#include <QStringList>

#include <functional>
#include <optional>

class Button;

// One application, opened from a state's list: the job's row, the days applied
// for (or signed in), the workplace with a map button, the employer's contact once
// hired, and by state the missed days or the comments on the job. The button at
// the bottom cancels (state 1), signs in (2), rates (4) or applies again (5).
class MyWorkDetailVC final : public Screen, public TableViewDataSource
{
    Q_OBJECT

public:
    explicit MyWorkDetailVC(QWidget *parent = nullptr);

    // Inputs, set by the list before the screen is pushed.
    QString applyJobid;    // the application's registerid
    QString Title;         // the state's title
    QString juli;          // the row's distance text
    QString timeWork;      // the day chosen in the list
    int postStatus = 0;    // the state's code
    QString workid;
    QString settlementid;
    // The list's callback: YES makes it fetch again.
    void refreshTableView(std::function<void(bool)> callback) { m_yesnoRefesh = std::move(callback); }

    void getApplyWorkDetails();
    void clickWay(int tag);
    void backUpRefresh();
    void returnBtn();
    void openIOSMAP();

    // What the screen shows, for those who look.
    TableView *tableView() const { return m_tableView; }
    Button *bottomBtn() const { return m_bottomBtn; }
    const std::optional<WorkAllDataModel> &workAllMd() const { return m_workAllMd; }
    const std::optional<WorkListModel> &listMd() const { return m_listMd; }
    int stateCode() const { return m_state; }

    // TableViewDataSource
    int numberOfSections(const TableView *table) const override;
    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    qreal heightForRow(const TableView *table, const IndexPath &path) const override;

protected:
    void viewDidLoad() override;

private:
    void yesorno();
    void creatTableView();
    QString placeText() const;
    QPointF mapButtonOrigin() const;

    std::function<void(bool)> m_yesnoRefesh;
    int m_state = 0;  // from the title: 1 "待录用" ... 7 "已评价"; 0 for any other
    QMap<QString, QString> m_requestDic;
    std::optional<WorkAllDataModel> m_workAllMd;
    std::optional<WorkListModel> m_listMd;
    QStringList m_baomingDateAry;
    QStringList m_qiaodaoDateAry;
    QStringList m_shuangyueDateAry;
    bool m_refreshBack = false;
    TableView *m_tableView = nullptr;
    Button *m_bottomBtn = nullptr;
};
