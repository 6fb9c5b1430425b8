#pragma once

#include "jobdetail/ApplyDateModel.h"
#include "platform/Scheduler.h"
#include "platform/SheetVeil.h"
#include "platform/TableView.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class Button;
class QLabel;

// The sheet in which the student picks the working days of an application. It
// covers the given view, dims it and slides a blue panel over its lower half with
// one row per calendar day of the window, each carrying the job's time span. A
// continuous job must be applied for on every offered day. The chosen values
// ("yyyy-MM-dd <time span>", joined by ",") go to the callback on "确定".
class SelectApplyDate final : public SheetVeil, private TableViewDataSource
{
    Q_OBJECT

public:
    using SelectBlock = std::function<void(const QString &dates)>;

    // Builds the sheet over the view and shows it; the result comes only through
    // the callback. Returns the sheet (it removes itself when it closes).
    static SelectApplyDate *showView(QWidget *view, bool lianxu, const QString &startDate, const QString &endDate,
                                     const QString &time, const QString &yiXuan, SelectBlock andSelectBlock);

    // Slides the panel in (0.26 s) and darkens the background.
    void showSelfAction();
    // Slides the panel out (0.26 s), then removes the sheet. Also "取消" and a tap outside.
    void removeSelfAction();
    // Select all / deselect all.
    void chooseAll();
    // Toggles one day.
    void isChoose(int row);
    // "确定".
    void huiDiao();

    const QList<ApplyDateModel> &dateArray() const { return m_dateArray; }
    TableView *tableView() const { return m_tableView; }
    Button *chooseAllButton() const { return m_chooseAll; }
    QWidget *bgView() const { return m_bgView; }

    static constexpr qint64 slideMs = 260;

private:
    explicit SelectApplyDate(QWidget *parent);
    void setSubViews();
    void addDateArrayObject();
    void setAllChosen(bool chosen);
    bool everyRowChosen() const;

    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;

    QString m_startDate;
    QString m_endDate;
    QString m_time;
    QString m_yiXuanStr;
    bool m_lianxu = false;
    SelectBlock m_selectBlock;
    QList<ApplyDateModel> m_dateArray;
    QWidget *m_bgView = nullptr;
    TableView *m_tableView = nullptr;
    Button *m_chooseAll = nullptr;
    qreal m_panelTop = 0;
    bool m_closing = false;
    Scheduler::Handle m_animation;
};
