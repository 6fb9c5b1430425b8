#pragma once

#include "jobs/JobRows.h"
#include "platform/Geocoder.h"
#include "platform/LocationService.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "profile/EnterpriseModel.h"
#include "widgets/NoNetworkView.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Button;

// A row of full-width pages side by side, one shown at a time. A sideways drag
// (or a sideways wheel turn) anywhere over the pages moves between them and comes
// to rest on a page; a drag that starts upright is left to the page's own list.
class AttentionPager final : public QWidget
{
    Q_OBJECT

public:
    explicit AttentionPager(QWidget *parent = nullptr);

    // The pages' parent: page i lies at x = i * width.
    QWidget *content() const { return m_content; }
    void setPageCount(int count);
    int pageCount() const { return m_pages; }

    qreal contentOffsetX() const { return m_offset; }
    // Slides over slideMs when animated.
    void setContentOffsetX(qreal x, bool animated);
    bool isSliding() const { return m_slide.isActive(); }

    static constexpr qint64 slideMs = 260;

signals:
    void contentOffsetChanged(qreal x);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyOffset(qreal x);
    qreal clamped(qreal x) const;
    void settle(qreal releasedDx);

    QWidget *m_content = nullptr;
    int m_pages = 1;
    qreal m_offset = 0;
    Scheduler::Handle m_slide;
    // A press over the pages, until it turns out sideways (dragging) or upright.
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressPos;
    qreal m_pressOffset = 0;
};

// The followed jobs' rows: each record is placed by geocoding its street address
// and enters the list, with its distance text, when the answer comes.
class FollowedJobRows final : public JobRowsOf<WorkJianModel>
{
public:
    using PositionSource = std::function<std::optional<GeoPosition>()>;

    // The student's position is read when the answer comes.
    void addPlaced(WorkJianModel job, PositionSource from);

private:
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
};

// "我的关注": what the student follows, on two pages under two tab buttons: the
// followed jobs (opening the job detail) and the followed companies (opening the
// company profile). Each page's list is pulled down to load it again.
class MyAttentionVC final : public Screen, public TableViewDataSource
{
    Q_OBJECT

public:
    explicit MyAttentionVC(QWidget *parent = nullptr);
    ~MyAttentionVC() override;

    // Loading the followed jobs (with the busy display when asked) and companies
    // (never with a busy display). A reply to an earlier load than the latest is dropped.
    void getInfoMsg1MBSHOW(bool show);
    void getInfoMsg2MBSHOW(bool show);
    // The no-network panel's retry: both lists again, then the panel goes.
    void chongshi();
    // The tab buttons: style at once, then slide to the page.
    void Click1();
    void Click2();
    void returnBtn();

    // The student's own position: locating starts when the phone allows it; each
    // authorisation report places the current position, which is kept once placed.
    void startLocating();
    void didChangeAuthorizationStatus(LocationService::Authorization status);
    // The pager moved: resting on a page selects its tab.
    void scrollViewDidScroll(qreal offsetX);

    // Metres between two points in degrees, first point first.
    static double distanceByLongitude(double longitude, double latitude, double toLongitude, double toLatitude);
    // The distance text of a job placed by the geocoder from the student's
    // position: "相距:%.2fkm"; "相距0km" when the place or the position is unknown.
    static QString distanceText(const QList<Placemark> &places, bool failed, const std::optional<GeoPosition> &from);
    // The application-state text of a followed job from its window, as a company's
    // job list derives it.
    static void applyFollowedState(WorkJianModel &job);

    const FollowedJobRows &dataAry1() const { return m_dataAry1; }
    const QList<EnterpriseModel> &dataAry2() const { return m_dataAry2; }
    Button *positionBtn() const { return m_positionBtn; }
    Button *enterpriseBtn() const { return m_enterpriseBtn; }
    QWidget *imgLines1() const { return m_imgLines1; }
    QWidget *imgLines2() const { return m_imgLines2; }
    AttentionPager *scrollView() const { return m_scrollView; }
    TableView *tableView1() const { return m_tableView1; }
    TableView *tableView2() const { return m_tableView2; }
    NoNetworkView *noNetView() const { return m_NONETVIEW; }
    std::optional<GeoPosition> start() const { return m_start; }

    static constexpr const char *lastJobKey = "MYATTENTION1";
    static constexpr const char *lastCompanyKey = "MYATTENTION2";
    static constexpr qint64 tabStyleMs = 260;

    // TableViewDataSource (both tables)
    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    qreal heightForRow(const TableView *table, const IndexPath &path) const override;
    void didSelectRow(TableView *table, const IndexPath &path) override;

protected:
    void viewDidLoad() override;
    void viewWillDisappear() override;

private:
    void buildTabs();
    void buildPages();
    void setSelectedTab(bool jobs, bool animated);
    void showNoNetwork(const QString &code);

    FollowedJobRows m_dataAry1;
    QList<EnterpriseModel> m_dataAry2;
    Button *m_positionBtn = nullptr;
    Button *m_enterpriseBtn = nullptr;
    QWidget *m_imgLines1 = nullptr;
    QWidget *m_imgLines2 = nullptr;
    AttentionPager *m_scrollView = nullptr;
    TableView *m_tableView1 = nullptr;
    TableView *m_tableView2 = nullptr;
    QPointer<NoNetworkView> m_NONETVIEW;
    Scheduler::Handle m_tabStyle;
    std::optional<bool> m_jobsTabSelected;
    std::optional<GeoPosition> m_start;
    // The latest load of each list; replies to earlier ones are dropped.
    quint64 m_jobLoads = 0;
    quint64 m_companyLoads = 0;
};
