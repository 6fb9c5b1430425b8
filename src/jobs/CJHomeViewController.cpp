/*
 * Runs the home screen: a two-section table whose first row shows the banner carousel and whose
 * second section lists jobs from m_shopInfoModals through JobRowCells. The second section's header
 * is made anew on each request by HeaderHost, which borrows the category tiles and the filter bar
 * from a hidden keeper widget. The city comes from stored defaults, or from location, reverse
 * geocoding and a region query, or from a fallback. Each city change rewrites m_jobParam and
 * reloads both jobs and banners. Job answers are checked against a generation stamp taken when the
 * query was sent, so answers to an earlier query are dropped.
 */
#include "jobs/CJHomeViewController.h"

#include "jobdetail/MSGDetailsVC.h"
#include "jobs/BlankCell.h"
#include "jobs/BtnSelect.h"
#include "jobs/CJSearchViewController.h"
#include "jobs/CJSocietyWorkViewController.h"
#include "jobs/CampusandOnlineVC.h"
#include "jobs/CityViewVC.h"
#include "jobs/LunBoTuDetail.h"
#include "platform/AlertView.h"
#include "platform/BannerCarousel.h"
#include "jobs/JobRowCells.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NetworkActivityIndicator.h"
#include "profile/FillMyInformationVC.h"
#include "store/RegionQuery.h"
#include "util/CJTool.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QPainter>

namespace {

const QString blankCellId = QStringLiteral("BlankCell");

const QString indexPage = QStringLiteral("indexPage");
const QString sortType = QStringLiteral("sortType");
const QString loadingText = QStringLiteral("正在加载...");
const char *const servicesOffMessage =
    "系统不允许定位,请手动选择你所在的城市,我们需要根据你所在的城市,来为你推荐附近的兼职岗位";

// The top bar: white at an opacity that follows the list's scrolling.
class FadingBar final : public QWidget
{
public:
    explicit FadingBar(QWidget *parent) : QWidget(parent) {}
    void setBackgroundAlpha(qreal alpha)
    {
        // Adding 1 to both sides avoids qFuzzyCompare's failure near zero; an unchanged alpha
        // skips the repaint.
        if (qFuzzyCompare(alpha + 1, m_alpha + 1))
            return;
        m_alpha = alpha;
        update();
    }
    qreal backgroundAlpha() const { return m_alpha; }

protected:
    // At alpha 0 nothing is drawn, yet the bar's child buttons still show over the list.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QColor white(Qt::white);
        white.setAlphaF(float(m_alpha));
        p.fillRect(rect(), white);
    }

private:
    qreal m_alpha = 0;
};

// The job section's header. The table makes a new header whenever it asks; the
// tiles and the filter bar live as long as the screen, so each header borrows them
// and hands them back to their keeper when it goes. The tiles reach up over the
// banner row by the header's overhang, so the header's own place lies that far down.
class HeaderHost final : public QWidget
{
public:
    // Each live part is moved in and placed at its home frame shifted down by the overhang.
    // Example: fView's home y of -24 becomes 0 inside the header.
    HeaderHost(QWidget *keeper, QList<QPointer<QWidget>> parts, int overhang)
        : m_keeper(keeper), m_parts(std::move(parts)), m_overhang(overhang)
    {
        for (const QPointer<QWidget> &part : m_parts) {
            // Parts are held by QPointer, so a part already deleted is skipped.
            if (!part)
                continue;
            part->setParent(this);
            part->setGeometry(homeFrame(part).translated(0, m_overhang));
            part->show();
        }
    }
    // Only parts still inside this header go back. If a newer header has taken a part, its parent
    // is no longer this one, and the part is left where it is. A returned part is hidden in the
    // keeper at its home frame.
    ~HeaderHost() override
    {
        for (const QPointer<QWidget> &part : m_parts) {
            if (part && part->parentWidget() == this && m_keeper) {
                part->hide();
                part->setParent(m_keeper);
                part->setGeometry(homeFrame(part));
            }
        }
    }

private:
    // The part's frame in the header's place, as first given (a part may still sit in
    // the header the table is about to drop).
    static QRect homeFrame(QWidget *part)
    {
        // The first call stores the current geometry in the dynamic property "headerFrame", and
        // later calls return that stored frame. For example, fView keeps (0,-24) as its home, not
        // the shifted (0,0) it has while sitting in a header.
        const QVariant home = part->property("headerFrame");
        if (home.isValid())
            return home.toRect();
        part->setProperty("headerFrame", part->geometry());
        return part->geometry();
    }

    QPointer<QWidget> m_keeper;
    QList<QPointer<QWidget>> m_parts;
    int m_overhang;
};

// The tiles' reach above the job section's header, over the end of the banner row.
constexpr int tilesOverhang = 24;

}  // namespace

CJHomeViewController::CJHomeViewController(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CJHomeViewController"));
}

CJHomeViewController::~CJHomeViewController()
{
    // The table goes first, while the rows it shows and the header's keeper exist.
    delete m_tableView.data();
}

void CJHomeViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    // Each job query resets this page counter: to 1 when sent and to 2 once the first page
    // arrives.
    m_pageNumCJ = 2;
    m_jobParam = {{QStringLiteral("userid"), UIKongJian::huoquUserid()}};
    // initView runs before the table is made, so the carousel, tiles and filter bar already exist
    // when the table first asks for rows and headers.
    initView();

    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    // The table leaves the bottom 49 px clear, the same strip the filter overlay stops above in
    // clickSelectChange.
    Geometry::setFrame(m_tableView, 0, 0, W, H - 49);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    JobRowCells::registerOn(m_tableView);
    m_tableView->registerClass<BlankCell>(blankCellId);
    m_tableView->setDataSource(this);
    m_tableView->lower();  // behind every other view of the screen
    // The row store is tied to the table, so clearing it also empties the table (see
    // getHomeJobMBSHOW).
    m_shopInfoModals.setTableView(m_tableView);
    m_filterBar.setTableView(m_tableView);

    // The city stays empty until set below, so initCityItems falls back to the stored name or
    // shows nothing.
    m_nowCity = QString();
    m_nowCityCode = QString();
    initCityItems();
    // A pull-to-refresh reloads the jobs without the loading notice, and reloads the banners.
    m_tableView->setRefreshHandler([this]() {
        getHomeJobMBSHOW(false);
        getHomeImageForAddress();
    });

    // The city: the stored choice, otherwise the located one.
    const QString storedCity = UIKongJian::takeDataForUesrdefaults(QStringLiteral("NOWCity")).toString();
    const QString storedCode = UIKongJian::takeDataForUesrdefaults(QStringLiteral("NOWCityCode")).toString();
    // Both the name and the code must be stored; if either is missing, the city is located
    // instead.
    if (!storedCity.isEmpty() && !storedCode.isEmpty()) {
        m_nowCity = storedCity;
        m_nowCityCode = storedCode;
        m_jobParam.insert(QStringLiteral("city"), m_nowCityCode);
        m_jobParam.insert(sortType, QStringLiteral("1"));
        getHomeJobMBSHOW(true);
        getHomeImageForAddress();
    } else {
        setupLocationManager();
    }

    // While a refresh is running, a load-more is stopped at once. Otherwise the page is asked for
    // after loadMoreDelayMs.
    m_tableView->setLoadMoreHandler([this]() {
        if (m_refreshing) {
            m_tableView->endLoadingMore();
            return;
        }
        Scheduler::after(this, loadMoreDelayMs, [this]() { loadMoreData(); });
    });
    connect(m_tableView, &TableView::contentOffsetChanged, this,
            [this](const QPointF &offset) { contentOffsetChanged(offset.y()); });
}

void CJHomeViewController::initView()
{
    const qreal W = Geometry::screenWidth();

    // The keeper is a hidden child of the screen. It owns the carousel, tiles and filter bar
    // whenever no row or header shows them, so they live as long as the screen.
    m_headerKeeper = new QWidget(this);
    m_headerKeeper->hide();

    auto *top = new FadingBar(this);
    top->setObjectName(QStringLiteral("topView"));
    Geometry::setFrame(top, 0, 0, W, 64);
    m_topView = top;

    auto *search = new Button(top);
    search->setObjectName(QStringLiteral("searchBtn"));
    search->setBackgroundColor(QColor(0, 0, 0, 128));
    search->setCornerRadius(16);
    Geometry::setFrame(search, W - 42, 24, 32, 32);
    auto *searchIcon = new ImageView(search);
    searchIcon->setImageNamed(QStringLiteral("icon-search"));
    searchIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    Geometry::setFrame(searchIcon, 7, 7, 18, 18);
    connect(search, &QAbstractButton::clicked, this, &CJHomeViewController::clickSearch);
    m_searchButton = search;

    m_fView = new QWidget(m_headerKeeper);
    m_fView->setObjectName(QStringLiteral("fView"));
    // The home frame starts tilesOverhang above the header's top. With W 375, the banner row is
    // 174 high and the carousel 150, so the tiles cover the 24 px strip below the carousel.
    Geometry::setFrame(m_fView, 0, -tilesOverhang, W, 88);
    initTiles();

    auto *carousel = new BannerCarousel(m_headerKeeper);
    carousel->setPlaceholder(QStringLiteral("upimg"));
    carousel->setAutoScrollInterval(4000);
    // The carousel height is W/2.5, e.g. 150 for W 375. heightForRow adds the tiles' 24 px strip
    // to this.
    Geometry::setFrame(carousel, 0, 0, W, W / 2.5);
    connect(carousel, &BannerCarousel::itemTapped, this, &CJHomeViewController::cycleScrollViewDidSelectItemAtIndex);
    m_cycleScrollView = carousel;

    // The bar sits in the keeper and is given m_jobParam's address. Its callbacks send a header
    // button to clickSelectChange, a finished choice to a fresh job query with the notice, and a
    // distance sort to distanseSelect.
    m_filterBar.build(m_headerKeeper, 64, this,
                      {this, this, [this](BtnSelect *button) { clickSelectChange(button); }, &m_jobParam,
                       [this]() { getHomeJobMBSHOW(true); }, [this]() { distanseSelect(); }});
    // This keeps the top bar above everything built before it.
    m_topView->raise();
}

void CJHomeViewController::viewWillDisappear()
{
    // The notice and the activity indicator would otherwise stay up over the next screen.
    HudNotice::hideHUD();
    NetworkActivityIndicator::setVisible(false);
}

void CJHomeViewController::getHomeJobMBSHOW(bool show)
{
    // Emptied here and in the table, and every answer of an earlier query dropped.
    m_shopInfoModals.clear();
    // Until the first page has come, the next page asked for is the first.
    m_pageNumCJ = 1;
    m_jobParam.insert(indexPage, QStringLiteral("1"));
    if (show)
        HudNotice::showMessage(loadingText);
    m_refreshing = true;
    // The stamp is taken after the clear. Any later clear, such as a new query, makes this query's
    // answers stale.
    const JobRows::Generation asked = m_shopInfoModals.generation();
    QPointer<CJHomeViewController> self(this);
    // The check is also false once the screen is gone, so no handler touches a deleted screen.
    auto current = [self, asked]() { return self && self->m_shopInfoModals.isCurrent(asked); };
    NetworkRequestObj::JOBRequestWithURL(
        QStringLiteral("getJobByCondition"), m_jobParam,
        [self, current](const DataModel &model) {
            if (!current())
                return;
            self->m_refreshing = false;
            // With the first page in, the next page asked for is 2.
            self->m_pageNumCJ = 2;
            // A second clear right before adding leaves the table holding only this answer's first
            // page.
            self->m_shopInfoModals.clear();
            self->m_tableView->endRefreshing();
            self->m_shopInfoModals.addRecords(model.successDataAry);
            self->m_tableView->reloadData();
        },
        [self, current](const QString &msg) {
            if (!current())
                return;
            self->m_refreshing = false;
            self->m_tableView->endRefreshing();
            self->m_tableView->reloadData();
            UIKongJian::showMessage(msg);
        },
        [self, current](const QString &) {
            if (!current())
                return;
            self->m_refreshing = false;
            self->m_tableView->endRefreshing();
            self->m_tableView->reloadData();
        });
}

void CJHomeViewController::loadMoreData()
{
    if (m_refreshing) {
        m_tableView->endLoadingMore();
        return;
    }
    // The page number advances only when a page brings records, so a failed or empty page is asked
    // for again next time.
    m_jobParam.insert(indexPage, QString::number(m_pageNumCJ));
    const JobRows::Generation asked = m_shopInfoModals.generation();
    // The serial tells the control's stop apart from stale requests when several load-mores
    // overlap.
    const quint64 serial = ++m_loadMoreSerial;
    QPointer<CJHomeViewController> self(this);
    // Only the latest page asked for stops the control.
    auto finish = [self, serial]() {
        if (self && self->m_loadMoreSerial == serial)
            self->m_tableView->endLoadingMore();
    };
    auto current = [self, asked]() { return self && self->m_shopInfoModals.isCurrent(asked); };
    NetworkRequestObj::JOBRequestWithURL(
        QStringLiteral("getJobByCondition"), m_jobParam,
        [self, finish, current](const DataModel &model) {
            // The control is stopped before the staleness check, so it also stops when the answer
            // belongs to an earlier query.
            finish();
            if (!current())
                return;
            // Example: after the first page m_pageNumCJ is 2. A page 2 with records makes it 3; an
            // empty page 2 leaves it at 2.
            if (model.recordCount() > 0) {
                ++self->m_pageNumCJ;
                self->m_shopInfoModals.addRecords(model.successDataAry);
            } else {
                self->m_tableView->reloadData();
            }
        },
        [finish, current](const QString &msg) {
            finish();
            if (current())
                UIKongJian::showMessage(msg);
        },
        [finish](const QString &) { finish(); });
}

void CJHomeViewController::clickSelectChange(BtnSelect *button)
{
    if (!button)
        return;
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    QWidget *bar = m_filterBar.bar();
    // The bar's rectangle in screen coordinates; it is used when the list is short.
    m_rectbtn = QRectF(bar->mapTo(this, QPoint(0, 0)), bar->size());

    qreal y = 0;
    // Example with W 375 and H 667: content taller than 832 means the overlay opens at the fixed
    // top. If the job section is not yet scrolled up past the banner plus 64, and there are jobs,
    // the list first scrolls it to the top. A shorter list gets the overlay right under the bar.
    if (m_tableView->contentHeight() > H + W / 2.5 + 15) {
        y = JobFilterBar::overlayTop;
        if (m_cofsttabY < W / 2.5 + 64 && !m_shopInfoModals.isEmpty())
            m_tableView->scrollToRow({1, 0}, TableView::ScrollPosition::Top, true);
    } else {
        y = m_rectbtn.top() + JobFilterBar::barHeight;
    }

    // The open frame runs from y down to 49 px above the bottom. The closed frame is the same
    // rectangle at zero height, which toggle is given as the collapsed state.
    m_filterBar.toggle(button, QRectF(0, y, W, H - y - 49), QRectF(0, y, W, 0));
}

QRectF CJHomeViewController::closedAfterChoice()
{
    // A zero-height rectangle at the screen's top, used as the collapsed frame after any choice.
    return QRectF(0, 0, Geometry::screenWidth(), 0);
}

void CJHomeViewController::typeInt(int kind, const QString &canShu, const QString &csid, const QString &titltStr)
{
    m_filterBar.choose(kind, canShu, csid, titltStr, closedAfterChoice());
}

void CJHomeViewController::requestDate(const QString &date)
{
    m_filterBar.chooseDate(date);
}

void CJHomeViewController::yueHao(const QString &title)
{
    // Kind 2 is passed with the chosen title.
    m_filterBar.closeAfterChoice(2, title, closedAfterChoice());
}

void CJHomeViewController::distanseSelect()
{
    JobFilterBar::sortNearest(m_shopInfoModals, m_tableView);
}

void CJHomeViewController::qingchuxuanxiang()
{
    m_filterBar.resetTitles();
    // Only the titles and sortType are reset; other parameters stay, which is why addressClick
    // clears them first.
    m_jobParam.insert(sortType, QStringLiteral("1"));
}

void CJHomeViewController::clickSearch()
{
    auto *search = new CJSearchViewController;
    search->setHidesBottomBarWhenPushed(true);
    pushOnward(search);
}

void CJHomeViewController::initCityItems()
{
    auto *icon = new ImageView(m_topView);
    icon->setObjectName(QStringLiteral("cityIcon"));
    icon->setImageNamed(QStringLiteral("dingwei"));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    Geometry::setFrame(icon, 10, 30, 18, 20);

    m_dizhiLab = UIKongJian::creatLabeleText(QStringLiteral("当前城市"), Look::textGrey(), 14);
    m_dizhiLab->setParent(m_topView);
    m_dizhiLab->setObjectName(QStringLiteral("dizhiLab"));
    // The stored name is preferred; during viewDidLoad m_nowCity is still empty at this point.
    const QString stored = UIKongJian::takeDataForUesrdefaults(QStringLiteral("NOWCity")).toString();
    setCityLabel(stored.isEmpty() ? m_nowCity : stored);

    auto *button = new Button(m_topView);
    button->setObjectName(QStringLiteral("dingweiBtn"));
    Geometry::setFrame(button, 0, 20, 150, 40);
    connect(button, &QAbstractButton::clicked, this, &CJHomeViewController::addressClick);
    m_dizhiLab->show();
    icon->show();
    button->show();
}

void CJHomeViewController::setCityLabel(const QString &name)
{
    // If the label is missing, the call does nothing. Otherwise the label is resized to fit the
    // name's width at 14 pt.
    if (!m_dizhiLab)
        return;
    m_dizhiLab->setText(name);
    const QSizeF size = Geometry::textSize(name, Geometry::systemFont(14));
    Geometry::setFrame(m_dizhiLab, 28, 33, size.width(), 16);
}

void CJHomeViewController::refreshForCity()
{
    getHomeJobMBSHOW(true);
    getHomeImageForAddress();
}

void CJHomeViewController::setupLocationManager()
{
    LocationService &location = LocationService::instance();
    // With services off, the alert shows at once and m_locating stays unset, so no location
    // handler acts.
    if (!location.servicesEnabled()) {
        showLocateAlert(QString::fromUtf8(servicesOffMessage));
        return;
    }
    // The handlers below act only while this flag is set. Each outcome clears it, so one locating
    // attempt ends in exactly one outcome.
    m_locating = true;
    // UniqueConnection keeps repeated calls from connecting the handlers twice.
    connect(&location, &LocationService::authorizationChanged, this,
            &CJHomeViewController::didChangeAuthorizationStatus, Qt::UniqueConnection);
    connect(&location, &LocationService::servicesEnabledChanged, this, &CJHomeViewController::servicesEnabledChanged,
            Qt::UniqueConnection);
    location.requestWhenInUseAuthorization();
    location.startUpdatingLocation(this);
    // A status already decided is reported at once, as the platform does for a new manager.
    const LocationService::Authorization status = location.authorizationStatus();
    if (status != LocationService::Authorization::NotDetermined) {
        QPointer<CJHomeViewController> self(this);
        // The queued call makes the status arrive after this function returns, just as a signal
        // would.
        QMetaObject::invokeMethod(
            this, [self, status]() { if (self) self->didChangeAuthorizationStatus(status); }, Qt::QueuedConnection);
    }
}

void CJHomeViewController::servicesEnabledChanged(bool enabled)
{
    // Services found off while locating are met as if they had been off from the start.
    if (enabled || !m_locating)
        return;
    m_locating = false;
    LocationService::instance().stopUpdatingLocation(this);
    showLocateAlert(QString::fromUtf8(servicesOffMessage));
}

void CJHomeViewController::didChangeAuthorizationStatus(LocationService::Authorization status)
{
    if (!m_locating)
        return;
    LocationService &location = LocationService::instance();
    using A = LocationService::Authorization;
    if (status == A::WhenInUse || status == A::Always) {
        // "Always" serves as well as "while in use": the city is located either way.
        m_locating = false;
        location.stopUpdatingLocation(this);
        // With a position already known, it is geocoded straight away.
        if (const auto position = location.currentPosition()) {
            geocodePosition(*position);
            return;
        }
        // No position yet: the first one is placed, or the fallback city after a while.
        auto waiting = std::make_shared<QMetaObject::Connection>();
        location.startUpdatingLocation(this);
        *waiting = connect(&location, &LocationService::positionUpdated, this, [this, waiting](const GeoPosition &p) {
            disconnect(*waiting);
            // A position that arrives in time cancels the fallback.
            m_locateTimeout.cancel();
            LocationService::instance().stopUpdatingLocation(this);
            geocodePosition(p);
        });
        // If no position comes within locateTimeoutMs, the fallback city is used.
        m_locateTimeout = Scheduler::after(this, locateTimeoutMs, [this, waiting]() {
            disconnect(*waiting);
            LocationService::instance().stopUpdatingLocation(this);
            showShangHaiMsg();
        });
    } else if (status == A::Denied) {
        m_locating = false;
        location.stopUpdatingLocation(this);
        showLocateAlert(QStringLiteral(
            "无法获取当前位置,请手动选择你所在的城市,我们需要根据你所在的城市,来为你推荐附近的兼职岗位"));
    }
}

void CJHomeViewController::showLocateAlert(const QString &message)
{
    // Index 1 is the second button; the QPointer keeps a late tap from reaching a deleted screen.
    AlertView::show(QStringLiteral("提示"), message, {QStringLiteral("取消"), QStringLiteral("选择")},
                    [self = QPointer<CJHomeViewController>(this)](int index) {
                        if (self)
                            self->alertView1002(index);
                    },
                    1002);
}

void CJHomeViewController::geocodePosition(const GeoPosition &position)
{
    Geocoder::instance().reverseGeocode(position.latitude, position.longitude, this,
                                        [this, position](const QList<Placemark> &places, bool failed) {
                                            placemarksFound(places, failed, position);
                                        });
}

void CJHomeViewController::placemarksFound(const QList<Placemark> &places, bool failed, const GeoPosition &position)
{
    // A failed lookup, an empty locality, or a city unknown to the region query all lead to the
    // fallback city. An empty list without failure changes nothing.
    if (failed) {
        qInfo("没有定位信息");
        showShangHaiMsg();
        return;
    }
    if (places.isEmpty())
        return;
    const Placemark &place = places.first();
    if (place.locality.isEmpty()) {
        qInfo("定位成功--城市为空");
        showShangHaiMsg();
        return;
    }
    const QList<Areas> areas = RegionQuery::queryAreabyCityName(place.locality);
    if (areas.isEmpty()) {
        qInfo("未从数据库中查询到当前城市");
        showShangHaiMsg();
        return;
    }
    // The first area found for the locality supplies the code.
    const QString code = areas.first().cityCode;
    UIKongJian::saveDataForUesrdefaults(code, QStringLiteral("NOWCityCode"));
    UIKongJian::saveDataForUesrdefaults(place.locality, QStringLiteral("NOWCity"));
    CJTool::saveData(QStringLiteral("NowCity"),
                     {{QStringLiteral("city"), place.locality},
                      {QStringLiteral("locality"), place.locality},
                      {QStringLiteral("administrativeArea"), place.administrativeArea},
                      {QStringLiteral("longitude"), QString::asprintf("%lf", position.longitude)},
                      {QStringLiteral("latitude"), QString::asprintf("%lf", position.latitude)}});
    m_nowCity = place.locality;
    m_nowCityCode = code;
    setCityLabel(place.locality);
    // The parameters are replaced with only the user id and city.
    m_jobParam = {{QStringLiteral("userid"), UIKongJian::huoquUserid()}, {QStringLiteral("city"), code}};
    refreshForCity();
}

void CJHomeViewController::showShangHaiMsg()
{
    // The parameters are rebuilt from scratch with the user id, the fallback code and sortType 1.
    m_jobParam.clear();
    m_nowCity = QString::fromUtf8(fallbackCity);
    m_nowCityCode = QString::fromUtf8(fallbackCityCode);
    m_jobParam.insert(QStringLiteral("userid"), UIKongJian::huoquUserid());
    m_jobParam.insert(QStringLiteral("city"), m_nowCityCode);
    m_jobParam.insert(sortType, QStringLiteral("1"));
    setCityLabel(m_nowCity);
    UIKongJian::saveDataForUesrdefaults(m_nowCityCode, QStringLiteral("NOWCityCode"));
    refreshForCity();
}

void CJHomeViewController::alertView1002(int buttonIndex)
{
    HudNotice::hideHUD();
    // Index 1 opens the city picker; any other index takes the fallback city.
    if (buttonIndex == 1)
        addressClick();
    else
        showShangHaiMsg();
}

void CJHomeViewController::addressClick()
{
    auto *cities = new CityViewVC;
    cities->setCtName(m_nowCity);
    QPointer<CJHomeViewController> self(this);
    // On a pick, the city is replaced and the parameters are cleared before qingchuxuanxiang. That
    // order lets its sortType of 1 survive, and then the user id and code are added.
    cities->setCityBlock([self](const QString &name, const QString &code) {
        if (!self)
            return;
        self->m_nowCity = name;
        self->m_nowCityCode = code;
        self->setCityLabel(name);
        self->m_jobParam.clear();
        self->qingchuxuanxiang();
        self->m_jobParam.insert(QStringLiteral("userid"), UIKongJian::huoquUserid());
        self->m_jobParam.insert(QStringLiteral("city"), code);
        self->refreshForCity();
    });
    cities->setHidesBottomBarWhenPushed(true);
    pushOnward(cities);
}

void CJHomeViewController::initTiles()
{
    const qreal W = Geometry::screenWidth();
    const QList<QPair<QString, QString>> tiles = {
        {QStringLiteral("公益活动"), QStringLiteral("gongyihuodong")},
        {QStringLiteral("社会兼职"), QStringLiteral("shehuijianzhi")},
        {QStringLiteral("校内兼职"), QStringLiteral("xiaoneijianzhi")},
        {QStringLiteral("在线兼职"), QStringLiteral("zaixianjianzhi")}};
    for (int i = 0; i < tiles.size(); ++i) {
        // A quarter of the width each, on whole pixels that meet: the last one ends
        // at the right edge rather than a pixel past it.
        const int left = qRound(i * W / 4);
        auto *tile = new CJView(QRectF(left, 0, qRound((i + 1) * W / 4) - left, 88), m_fView);
        tile->setObjectName(QStringLiteral("tile%1").arg(i));
        tile->setViewWithImage(tiles.at(i).second, tiles.at(i).first);
        // A tile click comes back through cjViewDidClick, carrying the tile's title.
        tile->setDelegate(this);
    }
}

void CJHomeViewController::getHomeImageForAddress()
{
    NetworkActivityIndicator::setVisible(true);
    QPointer<CJHomeViewController> self(this);
    NetworkRequestObj::JOBRequestWithURL(
        QStringLiteral("getHomeLbt"), {{QStringLiteral("city"), m_nowCityCode}},
        [self](const DataModel &model) {
            NetworkActivityIndicator::setVisible(false);
            if (!self)
                return;
            // The list is cleared before the count check. After an empty answer the carousel keeps
            // its old pictures while taps on them are ignored (see
            // cycleScrollViewDidSelectItemAtIndex).
            self->m_ImgAry.clear();
            if (model.recordCount() == 0)
                return;  // the carousel keeps the pictures it has
            QStringList images;
            for (const QJsonValue &value : model.successDataAry) {
                const LunBoTuModel banner = LunBoTuModel::initWithdict(value.toObject());
                self->m_ImgAry.append(banner);
                images << banner.image;
            }
            if (self->m_cycleScrollView)
                self->m_cycleScrollView->setImageUrls(images);
        },
        [](const QString &msg) {
            NetworkActivityIndicator::setVisible(false);
            UIKongJian::showMessage(msg);
        },
        [](const QString &) { NetworkActivityIndicator::setVisible(false); });
}

void CJHomeViewController::cycleScrollViewDidSelectItemAtIndex(int index)
{
    // The carousel may still show pictures of banners that are gone.
    if (index < 0 || index >= m_ImgAry.size())
        return;
    auto *detail = new LunBoTuDetail;
    detail->setImgIndex(m_ImgAry.at(index).imageid);
    detail->setActiveTitle(m_ImgAry.at(index).title);
    detail->setHidesBottomBarWhenPushed(true);
    pushOnward(detail);
}

void CJHomeViewController::cjViewDidClick(const QString &name, bool withBooL)
{
    Q_UNUSED(withBooL);
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    // Tiles are routed by their title. The on-campus tile first goes through checkSchool; any
    // other name does nothing.
    if (name == QStringLiteral("公益活动") || name == QStringLiteral("社会兼职")) {
        auto *list = new CJSocietyWorkViewController;
        list->setTopTitle(name);
        list->setHidesBottomBarWhenPushed(true);
        nav->pushScreen(list, true);
    } else if (name == QStringLiteral("在线兼职")) {
        auto *list = new CampusandOnlineVC;
        list->setTxtTitle(name);
        list->setHidesBottomBarWhenPushed(true);
        nav->pushScreen(list, true);
    } else if (name == QStringLiteral("校内兼职")) {
        checkSchool(name);
    }
}

void CJHomeViewController::checkSchool(const QString &name)
{
    HudNotice::showMessage(QStringLiteral("检查个人信息..."));
    QPointer<CJHomeViewController> self(this);
    const Params params{{QStringLiteral("userid"), UIKongJian::huoquUserid()}};
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("checkStudentUserInfo"), params,
        [self, name, params](const DataModel &model) {
            HudNotice::hideHUD();
            if (!self)
                return;
            // A success without the record says nothing about the student.
            if (model.recordCount() == 0) {
                HudNotice::showError(QStringLiteral("检查失败!"));
                return;
            }
            if (TextValue::intValue(TextValue::text(model.record(0), QStringLiteral("isstudent"))) == 0) {
                UIKongJian::showMessage(QStringLiteral("此类兼职只有学生用户可以使用"));
                return;
            }
            HudNotice::showMessage(QStringLiteral("检查学校..."));
            NetworkRequestObj::STUDENTUSERequestWithURL(
                QStringLiteral("isOpenSchool"), params,
                [self, name](const DataModel &) {
                    HudNotice::hideHUD();
                    NavigationController *nav = self ? self->navigationController() : nullptr;
                    if (!nav)
                        return;
                    auto *list = new CampusandOnlineVC;
                    list->setTxtTitle(name);
                    list->setHidesBottomBarWhenPushed(true);
                    nav->pushScreen(list, true);
                },
                [](const QString &msg) {
                    HudNotice::hideHUD();
                    UIKongJian::showMessage(msg);
                },
                [](const QString &) { HudNotice::hideHUD(); });
        },
        [self](const QString &msg) {
            HudNotice::hideHUD();
            // A failure message of "1" means the profile is incomplete and offers the editor. Any
            // other message shows a generic error.
            if (TextValue::intValue(msg) == 1) {
                AlertView::show(QStringLiteral("提示"), QStringLiteral("您的信息资料还没完善，请先去完善资料"),
                                {QStringLiteral("取消"), QStringLiteral("确定")},
                                [self](int index) {
                                    if (self)
                                        self->alertView100(index);
                                },
                                100);
            } else {
                HudNotice::showError(QStringLiteral("检查失败!"));
            }
        },
        [](const QString &) { HudNotice::hideHUD(); });
}

void CJHomeViewController::alertView100(int buttonIndex)
{
    HudNotice::hideHUD();
    // Only index 1, the confirm button, opens the profile editor.
    if (buttonIndex != 1)
        return;
    auto *editor = new FillMyInformationVC;
    editor->setHidesBottomBarWhenPushed(true);
    editor->setPushWhere(3);
    pushOnward(editor);
}

// The offset is kept for clickSelectChange. Example with a 150 px banner: y 75 gives alpha 0.5, y
// 150 or more gives 1, a negative y gives 0, and the bar hides when pulled down past 30.
void CJHomeViewController::contentOffsetChanged(qreal y)
{
    m_cofsttabY = y;
    const qreal banner = Geometry::screenWidth() / 2.5;
    auto *bar = static_cast<FadingBar *>(m_topView.data());
    if (!bar)
        return;
    bar->setBackgroundAlpha(y < banner ? qBound(0.0, y / banner, 1.0) : 1.0);
    bar->setVisible(y >= -30);
}

int CJHomeViewController::numberOfSections(const TableView *) const
{
    return 2;
}

int CJHomeViewController::numberOfRows(const TableView *, int section) const
{
    if (section == 0)
        return 1;
    return JobRowCells::rowCount(m_shopInfoModals);
}

TableViewCell *CJHomeViewController::cellForRow(TableView *table, const IndexPath &path)
{
    if (path.section == 0) {
        TableViewCell *cell = table->dequeueReusableCell(blankCellId, path);
        // The carousel lives as long as the screen; the row shows it.
        if (m_cycleScrollView && m_cycleScrollView->parentWidget() != cell->contentView()) {
            const QRect frame = m_cycleScrollView->geometry();
            m_cycleScrollView->setParent(cell->contentView());
            m_cycleScrollView->setGeometry(frame);
            m_cycleScrollView->show();
        }
        return cell;
    }
    return JobRowCells::cellForRow(table, path, m_shopInfoModals);
}

qreal CJHomeViewController::heightForRow(const TableView *, const IndexPath &path) const
{
    if (path.section == 0)
        return Geometry::screenWidth() / 2.5 + 24;
    return JobRowCells::heightForRow(m_shopInfoModals, path.row);
}

QWidget *CJHomeViewController::viewForHeader(TableView *, int section)
{
    if (section != 1)
        return nullptr;
    // Each call makes a new header. The previous one hands back only the parts it still holds when
    // it is destroyed.
    auto *header = new HeaderHost(m_headerKeeper, {m_fView, m_filterBar.bar()}, tilesOverhang);
    header->setObjectName(QStringLiteral("jobSectionHeader"));
    return header;
}

qreal CJHomeViewController::heightForHeader(const TableView *, int section) const
{
    // Section 0 gets a 1 px header. The job header is 112 high: the tiles' 88 plus 24 for the
    // shift.
    return section == 0 ? 1 : 112;
}

qreal CJHomeViewController::overhangForHeader(const TableView *, int section) const
{
    return section == 1 ? tilesOverhang : 0;
}

void CJHomeViewController::didSelectRow(TableView *, const IndexPath &path)
{
    if (path.section != 1)
        return;
    // A row with no detail screen pushes nothing.
    if (MSGDetailsVC *detail = JobRowCells::detailFor(m_shopInfoModals, path.row))
        pushOnward(detail);
}
