#pragma once

#include "jobs/JobFilterBar.h"
#include "jobs/JobListVC.h"
#include "jobs/SelectdataView.h"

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

    BtnSelect *filterButton(int tag) const { return m_filterBar.button(tag); }
    QWidget *filterView() const { return m_filterBar.overlay(); }
    SelectdataView *sldView() const { return m_filterBar.panel(); }

    static constexpr qint64 panelMs = JobFilterBar::panelMs;

protected:
    void viewDidLoad() override;

private:
    // The overlay closed, or open down to the bottom of the screen.
    static QRectF overlayFrame(bool open);

    QString m_topTitle;
    JobFilterBar m_filterBar;
};
