#pragma once

#include "jobs/CJView.h"
#include "jobs/JobFilterBar.h"
#include "jobs/JobRows.h"
#include "jobs/LunBoTuModel.h"
#include "platform/BannerCarousel.h"
#include "platform/Geocoder.h"
#include "platform/LocationService.h"
#include "jobs/SelectdataView.h"
#include "net/NetworkRequestObj.h"
#include "platform/Screen.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QList>
#include <QPointer>

class BtnSelect;
class Button;

// The root screen of the tab "首页": the current city's jobs page by page in one
// table (a banner row, then the job section whose header carries the category
// tiles and the filter bar, pinned under the top bar), with filters by settlement
// and date, sort orders and a local nearest-first sort.
class CJHomeViewController final : public Screen,
                                   public TableViewDataSource,
                                   public SelectdataViewDelegate,
                                   public CJViewDelegate
{
    Q_OBJECT

public:
    explicit CJHomeViewController(QWidget *parent = nullptr);
    ~CJHomeViewController() override;

    // The first page again (the busy display when asked); the rows are emptied.
    void getHomeJobMBSHOW(bool show);
    // The next page; never while a refresh is under way.
    void loadMoreData();
    // Opens the filter panel for the button, or closes it when it is open.
    void clickSelectChange(BtnSelect *button);
    // Sorts the loaded rows nearest first.
    void distanseSelect();
    // Clears the filters' titles and marks and sorts newest first (a new city).
    void qingchuxuanxiang();
    void clickSearch();

    // The current city: located, stored, chosen or the fallback.
    void setupLocationManager();
    void didChangeAuthorizationStatus(LocationService::Authorization status);
    void servicesEnabledChanged(bool enabled);
    void showShangHaiMsg();
    void addressClick();
    // The alerts offering the city list when locating is impossible (tag 1002).
    void alertView1002(int buttonIndex);

    // Banners and category tiles
    void getHomeImageForAddress();
    void cycleScrollViewDidSelectItemAtIndex(int index);
    void cjViewDidClick(const QString &name, bool withBooL) override;
    // The alert offering the resume editor (tag 100).
    void alertView100(int buttonIndex);

    // The panel's choices
    void typeInt(int kind, const QString &canShu, const QString &csid, const QString &titltStr) override;
    void requestDate(const QString &date) override;
    void yueHao(const QString &title) override;

    // The table
    int numberOfSections(const TableView *table) const override;
    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    qreal heightForRow(const TableView *table, const IndexPath &path) const override;
    QWidget *viewForHeader(TableView *table, int section) override;
    qreal heightForHeader(const TableView *table, int section) const override;
    qreal overhangForHeader(const TableView *table, int section) const override;
    void didSelectRow(TableView *table, const IndexPath &path) override;

    // State, for the screens around it and for tests
    Params &jobParam() { return m_jobParam; }
    const JobRows &shopInfoModals() const { return m_shopInfoModals; }
    int pageNumCJ() const { return m_pageNumCJ; }
    QString nowCity() const { return m_nowCity; }
    QString nowCityCode() const { return m_nowCityCode; }
    TableView *tableView() const { return m_tableView; }
    QWidget *topView() const { return m_topView; }
    QWidget *fView() const { return m_fView; }
    QWidget *slbtnbgView() const { return m_filterBar.bar(); }
    QWidget *filterView() const { return m_filterBar.overlay(); }
    SelectdataView *sldView() const { return m_filterBar.panel(); }
    BtnSelect *filterButton(int tag) const { return m_filterBar.button(tag); }
    bool isRefreshing() const { return m_refreshing; }
    QLabel *dizhiLab() const { return m_dizhiLab; }
    BannerCarousel *cycleScrollView() const { return m_cycleScrollView; }
    const QList<LunBoTuModel> &imgAry() const { return m_ImgAry; }

    static constexpr qint64 loadMoreDelayMs = 800;
    static constexpr qint64 panelMs = JobFilterBar::panelMs;
    // The city shown until one is chosen or located.
    static constexpr const char *fallbackCity = "上海市";
    static constexpr const char *fallbackCityCode = "310100";
    // How long a granted location may take to find a first position.
    static constexpr qint64 locateTimeoutMs = 15000;

protected:
    void viewDidLoad() override;
    void viewWillDisappear() override;

private:
    void initView();
    void contentOffsetChanged(qreal y);
    // Where the overlay goes when a choice closes the panel.
    static QRectF closedAfterChoice();
    void initCityItems();
    void initTiles();
    // The alert of tag 1002 with its message: the city list or the fallback city.
    void showLocateAlert(const QString &message);
    void geocodePosition(const GeoPosition &position);
    void placemarksFound(const QList<Placemark> &places, bool failed, const GeoPosition &position);
    void setCityLabel(const QString &name);
    void refreshForCity();
    void checkSchool(const QString &name);

    Params m_jobParam;
    JobRows m_shopInfoModals;
    // The page the next load-more asks for: 1 until a first page has come.
    int m_pageNumCJ = 2;
    QString m_nowCity;
    QString m_nowCityCode;
    qreal m_cofsttabY = 0;
    QRectF m_rectbtn;
    bool m_refreshing = false;
    quint64 m_loadMoreSerial = 0;

    QPointer<TableView> m_tableView;
    QPointer<QWidget> m_topView;
    QPointer<Button> m_searchButton;
    QPointer<QWidget> m_fView;
    QPointer<QWidget> m_headerKeeper;  // holds the header's parts while no header shows them
    JobFilterBar m_filterBar;
    QPointer<QLabel> m_dizhiLab;
    QPointer<BannerCarousel> m_cycleScrollView;
    QList<LunBoTuModel> m_ImgAry;
    bool m_locating = false;
    Scheduler::Handle m_locateTimeout;
};
