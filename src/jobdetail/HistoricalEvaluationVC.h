#pragma once

#include "jobdetail/EvaluationModel.h"
#include "jobdetail/GoodPingLunModel.h"
#include "platform/Screen.h"
#include "platform/TableView.h"

#include <QList>

#include <optional>

class Button;

// "收到的历史评价": with typeForm 1 the evaluations that students gave one company,
// under a panel with the company's shares of good, middle and bad evaluations; with
// any other value the evaluations the logged-in student received. One evaluation
// per section; a button brings the list back to its top.
class HistoricalEvaluationVC final : public Screen, public TableViewDataSource
{
    Q_OBJECT

public:
    explicit HistoricalEvaluationVC(QWidget *parent = nullptr);

    void setTypeForm(int type) { m_typeForm = type; }
    int typeForm() const { return m_typeForm; }
    void setCodeCompany(const QString &code) { m_codeCompany = code; }

    const QList<EvaluationModel> &dataAry() const { return m_dataAry; }
    const std::optional<GoodPingLunModel> &goodModel() const { return m_goodModel; }
    TableView *tableView() const { return m_tableView; }
    Button *zhiDingButton() const { return m_zhiDingBtn; }

    void getInfoMsgCompany();
    void getInfoMSGUser();
    // Scrolls to the top and hides the button.
    void zhiDing();
    void returnBtn();

    // "80 %": a share as the large label shows it (the number and, apart, the sign).
    static QString percentNumber(float share);

    // TableViewDataSource
    int numberOfSections(const TableView *table) const override { return int(m_dataAry.size()); }
    int numberOfRows(const TableView *table, int section) const override { return 1; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    qreal heightForRow(const TableView *table, const IndexPath &path) const override;
    QWidget *viewForHeader(TableView *table, int section) override;
    qreal heightForHeader(const TableView *table, int section) const override;
    qreal heightForFooter(const TableView *table, int section) const override { return 1; }

protected:
    void viewDidLoad() override;

private:
    QWidget *makeSharesPanel() const;
    void scrollEnded();

    int m_typeForm = 0;
    QString m_codeCompany;
    QList<EvaluationModel> m_dataAry;
    std::optional<GoodPingLunModel> m_goodModel;
    TableView *m_tableView = nullptr;
    Button *m_zhiDingBtn = nullptr;
};
