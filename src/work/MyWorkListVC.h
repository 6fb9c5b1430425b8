#pragma once

#include "jobs/JobRows.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "work/WorkListModel.h"

#include <QDate>
#include <QMap>
#include <QString>

class Button;
class CJCalendarView;

// The student's applications in one state. The day-bound states (2 "待签到" and 6
// "爽约") list one day, chosen in a day strip under a sign-in hint; the others list
// all. A row opens the application's detail; its button signs in (state 2) or
// rates the job (state 4).
class MyWorkListVC final : public Screen, public TableViewDataSource
{
    Q_OBJECT

public:
    explicit MyWorkListVC(QWidget *parent = nullptr);

    // Input: the state, 1 to 7, set before the screen is pushed.
    int workType = 1;

    // What the screen holds, for those who look.
    QString workTitle() const { return m_workTitle; }
    QString selectTime() const { return m_selectTime; }
    QMap<QString, QString> requestDic() const { return m_requestDic; }
    const QList<WorkListModel> &rows() const { return m_rows.rows(); }
    TableView *tableView() const { return m_tableView; }
    QWidget *headView() const { return m_headView; }
    CJCalendarView *dateView() const { return m_dateView; }

    // Fetches with the parameters and rebuilds the rows.
    void getWorkInfoMsg(const QMap<QString, QString> &parameters);
    // The day strip's callbacks.
    void getSoureForDay(const QDate &day);
    void addDateAction(qreal change);
    // Closes the hint strip.
    void deleteButtonAction();
    // The row button of the row at index.
    void eventCorresponding(int index);
    void returnBtn();

    // TableViewDataSource
    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    qreal heightForRow(const TableView *table, const IndexPath &path) const override;
    void didSelectRow(TableView *table, const IndexPath &path) override;

protected:
    void viewDidLoad() override;

private:
    void canshupanduan();
    void setSubView(bool forward);

    QString m_workTitle;
    QString m_selectTime;
    QMap<QString, QString> m_requestDic;
    JobRowsOf<WorkListModel> m_rows;
    TableView *m_tableView = nullptr;
    QWidget *m_headView = nullptr;
    QWidget *m_hintStrip = nullptr;
    CJCalendarView *m_dateView = nullptr;
};
