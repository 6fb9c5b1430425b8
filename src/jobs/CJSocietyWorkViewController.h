#pragma once

#include "jobs/JobListVC.h"
#include "jobs/SelectdataView.h"
#include "platform/Scheduler.h"

#include <QList>
#include <QPointer>

class BtnSelect;

// The jobs of one social category, "公益活动" or "社会兼职", in the chosen city,
// page by page, with the filter bar (settlement, date, sort) under the top bar.
class CJSocietyWorkViewController final : public JobListVC, public SelectdataViewDelegate
{
    Q_OBJECT

public:
    explicit CJSocietyWorkViewController(QWidget *parent = nullptr);

    void setTopTitle(const QString &topTitle) { m_topTitle = topTitle; }
    QString topTitle() const { return m_topTitle; }

    // Opens the filter panel for the button, or closes it when it is open.
    void clickSelectChange(BtnSelect *button);
    // Sorts the loaded rows nearest first.
    void distanseSelect();
    void typeInt(int kind, const QString &canShu, const QString &csid, const QString &titltStr) override;
    void requestDate(const QString &date) override;
    void yueHao(const QString &title) override;

    BtnSelect *filterButton(int tag) const;
    QWidget *filterView() const { return m_filterView; }
    SelectdataView *sldView() const { return m_sldView; }

    static constexpr qint64 panelMs = 100;

protected:
    void viewDidLoad() override;

private:
    void closeAfterChoice(int tag, const QString &title);
    void movePanel(qreal panelHeight, qreal overlayHeight, std::function<void()> done = {});

    QString m_topTitle;
    QList<QPointer<BtnSelect>> m_buttons;
    QPointer<QWidget> m_filterView;
    QPointer<SelectdataView> m_sldView;
    Scheduler::Handle m_panelMove;
    Scheduler::Handle m_overlayMove;
};
