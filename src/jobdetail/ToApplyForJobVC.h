#pragma once

#include "jobdetail/PositionDetailsModel.h"
#include "platform/Screen.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class Button;
class QLabel;
#include "jobdetail/SelectApplyDate.h"

// The screen "申请职位" for a job with working dates: the job's name, the chosen
// working days (picked in the date sheet), pay and place; "确定申请" registers the
// student for the chosen days and tells the opener through the result callback.
class ToApplyForJobVC final : public Screen, private TableViewDataSource
{
    Q_OBJECT

public:
    using ApplyResult = std::function<void(int result)>;

    explicit ToApplyForJobVC(QWidget *parent = nullptr);

    void setPositionModel(const PositionDetailsModel &model) { m_positionModel = model; }
    const PositionDetailsModel &positionModel() const { return m_positionModel; }
    // The result callback: 1 after a successful application.
    void ApplyJobYesOrNo(ApplyResult applyJobSucess) { m_applyJobSucess = std::move(applyJobSucess); }

    // Works the window out afresh and opens the date sheet.
    void openDateSheet();
    // "确定申请": checks the choice and sends the application.
    void quedingShenQing();
    void baoming();
    // Hides the topmost display and pops the screen, animated.
    void returnBtn();

    QString upDateStr() const { return m_upDateStr; }
    QString dayAll() const { return m_dayAll; }
    qreal riqiHeight() const { return m_riqiHeight; }
    TableView *tableView() const { return m_tableView; }
    SelectApplyDate *dateSheet() const { return m_sheet; }

    // The pay text of a job: "%@元/时", "%@元/天" or "%@元/单" by the pay unit.
    static QString payText(const QString &salary, const QString &salarytype);
    // The offered window (first and last day, "yyyy-MM-dd") and the time span, as
    // worked out at the moment `now`.
    struct Window
    {
        QString start;
        QString end;
        QString time;
    };
    static Window dateWindow(const PositionDetailsModel &job, const QDateTime &now);

protected:
    void viewDidLoad() override;

private:
    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    qreal heightForRow(const TableView *table, const IndexPath &path) const override;
    void didSelectRow(TableView *table, const IndexPath &path) override;

    void fillDateRow(TableViewCell *cell);
    void choiceMade(const QString &dates);

    PositionDetailsModel m_positionModel;
    ApplyResult m_applyJobSucess;
    QString m_upDateStr;
    QStringList m_labAry;
    QString m_dayAll = QStringLiteral("共0天");
    QString m_chooseStr = QStringLiteral("   请点击选择日期");
    float m_riqiHeight = 53;
    TableView *m_tableView = nullptr;
    Button *m_sureBtn = nullptr;
    QPointer<SelectApplyDate> m_sheet;
};
