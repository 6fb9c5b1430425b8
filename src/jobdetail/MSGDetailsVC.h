#pragma once

#include "jobdetail/PositionDetailsModel.h"
#include "platform/Screen.h"
#include "platform/TableView.h"

#include <QUrl>

#include <optional>

class Button;
class ImageView;
class MSGDetailsCell1;
class QLabel;

// The job detail screen "职位详情" for one job code: the job's summary row, its
// terms, time and place, requirements, description with pictures and a safety tip
// in a grouped table, above a bar with the follow and apply buttons; the top bar
// shares the job.
class MSGDetailsVC final : public Screen, private TableViewDataSource
{
    Q_OBJECT

public:
    explicit MSGDetailsVC(QWidget *parent = nullptr);

    void setJobCode(const QString &jobCode) { m_jobCode = jobCode; }
    QString jobCode() const { return m_jobCode; }
    // The distance text shown for the job.
    void setDistJuli(const QString &distJuli) { m_distJuli = distJuli; }
    QString distJuli() const { return m_distJuli; }
    // True: the company row does not open the company's page.
    void setCompanyAllow(bool companyAllow) { m_companyAllow = companyAllow; }
    bool companyAllow() const { return m_companyAllow; }

    // The loaded record, absent until the reply arrives.
    const std::optional<PositionDetailsModel> &detailMd() const { return m_detailMd; }

    void getInfoMsg();
    void creatTableView();
    void creatBtnGuanXinApply();
    // Follow or unfollow.
    void guanZhuWork();
    // Apply: the checks in order, then the earnest-money test or the registration.
    void shengQing();
    void baoming();
    void shareWork();
    void openIOSMAP();
    void callPhone();
    void fangBigg(ImageView *view);
    void returnBtn();
    void AutomaticReturn();

    TableView *tableView() const { return m_tableView; }
    QWidget *bottomView() const { return m_bottomView; }
    Button *shenQingJob() const { return m_shenQingJob; }
    Button *guanXinJob() const { return m_guanXinJob; }
    QLabel *guanZhuLab() const { return m_guanZhuLab; }
    ImageView *xinImg() const { return m_xinImg; }

    // The texts the detail derives from a record.
    static QString stateText(const PositionDetailsModel &model);
    static QString peopleText(const PositionDetailsModel &model);
    static QString dateText(const PositionDetailsModel &model);
    static QString timeText(const PositionDetailsModel &model);
    static QString continuityText(const PositionDetailsModel &model);
    static QString languageText(const PositionDetailsModel &model);
    static QString settlementTag(const QString &settlementtime);
    static QString levelTag(const QString &foreignlevel);
    // The explanation and the value of a key-value row (sections 1 to 4).
    static QString explainText(const PositionDetailsModel &model, int section, int row);
    static QString valueText(const PositionDetailsModel &model, int section, int row);
    // Rows per section for a record.
    static int rowCount(const PositionDetailsModel &model, int section);
    // A description picture's address on the service's host.
    static QUrl pictureUrl(const QString &path);
    // The earnest money that lets a student apply without topping it up.
    static constexpr double earnestMoneyNeeded = 50.0;

protected:
    void viewDidLoad() override;

private:
    int numberOfSections(const TableView *table) const override;
    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    qreal heightForRow(const TableView *table, const IndexPath &path) const override;
    qreal heightForHeader(const TableView *table, int section) const override;
    qreal heightForFooter(const TableView *table, int section) const override;
    QWidget *viewForHeader(TableView *table, int section) override;
    QWidget *viewForFooter(TableView *table, int section) override;
    void didSelectRow(TableView *table, const IndexPath &path) override;

    void decorate(MSGDetailsCell1 *cell, const IndexPath &path);
    void setFollowed(bool followed);
    void markApplied();
    void testEarnestMoney();

    QString m_jobCode;
    QString m_distJuli;
    bool m_companyAllow = false;
    std::optional<PositionDetailsModel> m_detailMd;
    TableView *m_tableView = nullptr;
    QWidget *m_bottomView = nullptr;
    Button *m_shenQingJob = nullptr;
    Button *m_guanXinJob = nullptr;
    QLabel *m_guanZhuLab = nullptr;
    ImageView *m_xinImg = nullptr;
};
