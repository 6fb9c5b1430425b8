/*
 * Shows followed jobs and followed companies on two pages of an AttentionPager below two tab
 * buttons. The pager moves its content with horizontal drags and sideways wheel turns, which it
 * sees through an application-wide event filter, and it reports each offset. scrollViewDidScroll
 * restyles the tabs only when the offset rests on a page, while a tab click restyles at once and
 * then slides. Jobs from getFocusPosition are geocoded before they join the list and carry their
 * distance from m_start. Counters let only the newest reply change each list.
 */
#include "profile/MyAttentionVC.h"

#include "jobdetail/CompanyProfileVC.h"
#include "jobdetail/CumulativeHiringJobsVC.h"
#include "jobdetail/MSGDetailsVC.h"
#include "jobs/JobDescriptionCell.h"
#include "net/NetworkRequestObj.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "profile/AttentionEnterpriseCell.h"
#include "util/CJTool.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "widgets/NoNetworkView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

namespace {

// Reuse identifiers; each table registers its cell class under one of them, and cellForRow casts
// what it dequeues by the same pairing.
const QString jobCellId = QStringLiteral("JobDescriptionCell");
const QString companyCellId = QStringLiteral("AttentionEnterpriseCell");

// Blends each colour channel linearly by p and returns an opaque colour, dropping the alpha of
// both ends. Example: white to black at p = 0.25 gives 0.75 in each channel.
QColor mix(const QColor &from, const QColor &to, qreal p)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * p),
                            float(from.greenF() + (to.greenF() - from.greenF()) * p),
                            float(from.blueF() + (to.blueF() - from.blueF()) * p));
}

}  // namespace

// ---------------------------------------------------------------------------
// AttentionPager

AttentionPager::AttentionPager(QWidget *parent) : QWidget(parent), m_content(new QWidget(this))
{
    setObjectName(QStringLiteral("scrollView"));
    m_content->setObjectName(QStringLiteral("pagerContent"));
    Geometry::setScrollingContent(this);
    // Drags begin on the pages' own widgets: the pager looks at the events first.
    qApp->installEventFilter(this);
}

// Keeps at least one page, so the bound in clamped() is never negative, and gives the content one
// pager width per page at the current offset. Example: a width of 375 and two pages make the
// content 750 wide.
void AttentionPager::setPageCount(int count)
{
    m_pages = qMax(1, count);
    m_content->setGeometry(-qRound(m_offset), 0, width() * m_pages, height());
}

void AttentionPager::resizeEvent(QResizeEvent *)
{
    // The content is resized with the pager, so each page stays exactly one pager width.
    m_content->setGeometry(-qRound(m_offset), 0, width() * m_pages, height());
}

qreal AttentionPager::clamped(qreal x) const
{
    // Limits an offset to the span from the first page to the last: with width 375 and two pages,
    // to 0 through 375.
    return qBound<qreal>(0, x, qreal(width()) * (m_pages - 1));
}

void AttentionPager::applyOffset(qreal x)
{
    // Equal offsets are ignored, so contentOffsetChanged fires only on real movement; the content
    // moves left by the rounded offset.
    if (x == m_offset)
        return;
    m_offset = x;
    m_content->move(-qRound(x), 0);
    emit contentOffsetChanged(x);
}

void AttentionPager::setContentOffsetX(qreal x, bool animated)
{
    // A running slide is stopped first, so it cannot keep moving the content after this call.
    m_slide.cancel();
    const qreal target = clamped(x);
    // Without animation, or with no distance to travel, the clamped target is applied at once.
    if (!animated || target == m_offset) {
        applyOffset(target);
        return;
    }
    // The slide starts from the offset at call time and moves linearly to the target over slideMs.
    const qreal from = m_offset;
    m_slide = Animator::animate(this, slideMs, [this, from, target](qreal p) {
        // The end lands exactly on the target, so a resting page is recognised.
        applyOffset(p >= 1 ? target : from + (target - from) * p);
    });
}

void AttentionPager::settle(qreal releasedDx)
{
    const qreal w = width();
    // A pager without width has no page to settle on, and this check keeps the divisions below
    // defined.
    if (w <= 0)
        return;
    // Without a long enough drag the nearest page wins: an offset of 100 at width 375 rounds back
    // to page 0.
    int page = int(std::lround(m_offset / w));
    // A drag of a fifth of the width turns the page it started on.
    const int startPage = int(std::lround(m_pressOffset / w));
    // At width 375 the threshold is 75, so a release 100 to the left of the press on page 0 goes
    // to page 1. A leftward drag (negative dx) moves forward. The result is bounded to the
    // existing pages and slid to.
    if (std::abs(releasedDx) >= w / 5)
        page = startPage + (releasedDx < 0 ? 1 : -1);
    setContentOffsetX(qBound(0, page, m_pages - 1) * w, true);
}

bool AttentionPager::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Only press, move, release and wheel events are examined; all other events pass on untouched.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease
        && type != QEvent::Wheel)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Events for widgets outside the pager, or that arrive while the pager is hidden, are left
    // alone.
    if (!widget || !isVisible() || !isAncestorOf(widget))
        return false;

    if (type == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // Pixel deltas are preferred, with the angle delta as a fallback. A turn counts only when
        // its horizontal part is larger than its vertical part, so vertical scrolling still
        // reaches the lists.
        const QPoint delta = wheel->pixelDelta().isNull() ? wheel->angleDelta() : wheel->pixelDelta();
        if (delta.x() == 0 || std::abs(delta.x()) <= std::abs(delta.y()))
            return false;
        // Each horizontal wheel event turns one page, and a negative x moves forward. Events that
        // arrive during a slide are swallowed without turning again.
        if (!m_slide.isActive()) {
            // qMax keeps the division defined for a zero width.
            const int page = int(std::lround(m_offset / qMax(1, width()))) + (delta.x() < 0 ? 1 : -1);
            setContentOffsetX(qBound(0, page, m_pages - 1) * qreal(width()), true);
        }
        return true;
    }

    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPointF global = mouse->globalPosition();
    switch (type) {
    // Only a left press starts tracking, and the press is never consumed, so buttons and rows
    // underneath still receive it.
    case QEvent::MouseButtonPress:
        // Seen again while the press travels up to the parents: the same press.
        if (mouse->button() == Qt::LeftButton && !(m_pressed && global == m_pressPos)) {
            // A press stops any slide, so the drag starts from wherever the content is.
            m_slide.cancel();
            m_pressed = true;
            m_dragging = false;
            m_pressPos = global;
            m_pressOffset = m_offset;
        }
        return false;
    case QEvent::MouseMove: {
        if (!m_pressed || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPointF d = global - m_pressPos;
        // Nothing is consumed until a direction is decided. A horizontal move of startDragDistance
        // that is larger than the vertical one begins a drag; a vertical move of that distance
        // gives up the press.
        if (!m_dragging) {
            const int threshold = QApplication::startDragDistance();
            if (std::abs(d.x()) >= threshold && std::abs(d.x()) > std::abs(d.y())) {
                m_dragging = true;
            } else if (std::abs(d.y()) >= threshold) {
                m_pressed = false;  // upright: the list scrolls
                return false;
            } else {
                return false;
            }
        }
        // The content follows the finger from its offset at the press, clamped to the pages: a
        // press at 375 followed by a 40-pixel move to the right gives 335. A drag's moves are
        // consumed, so the list under it does not scroll.
        applyOffset(clamped(m_pressOffset - d.x()));
        return true;
    }
    case QEvent::MouseButtonRelease:
        // The release goes on to the page, which sees a moved press and takes no tap.
        if (m_pressed && m_dragging)
            settle(global.x() - m_pressPos.x());
        // Tracking ends on every release, whether a drag happened or not.
        m_pressed = false;
        m_dragging = false;
        return false;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// FollowedJobRows

void FollowedJobRows::addPlaced(WorkJianModel job, PositionSource from)
{
    // The generation at call time; a geocoding answer that arrives after the generation has moved
    // on is dropped.
    const Generation asked = generation();
    // The address is copied before job is moved into the callback, so the request does not read a
    // moved-from model.
    const QString address = job.address;
    Geocoder::instance().geocodeAddress(
        address, m_context.get(),
        [this, asked, from = std::move(from), job = std::move(job)](const QList<Placemark> &places, bool failed) mutable {
            if (!isCurrent(asked))
                return;
            // The student's position is read when the answer arrives, not when the request is
            // made, so a position found in the meantime is used; without a source the
            // zero-distance text is shown.
            job.xiangJu = MyAttentionVC::distanceText(places, failed, from ? from() : std::nullopt);
            // Rows join in the order their geocoding finishes rather than the order of the reply,
            // and the table reload is deferred through reloadLater.
            m_rows.append(std::move(job));
            if (TableView *table = tableView())
                table->reloadLater();
        });
}

// ---------------------------------------------------------------------------
// MyAttentionVC

MyAttentionVC::MyAttentionVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("MyAttentionVC"));
}

MyAttentionVC::~MyAttentionVC() = default;

void MyAttentionVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    TopBar::add(this, QStringLiteral("我的关注"), [this]() { returnBtn(); });
    m_dataAry2.clear();
    buildTabs();
    buildPages();

    // Locating starts before the loads so that a position may be known when job addresses are
    // geocoded; rows placed before it arrives get the zero distance.
    startLocating();
    // Both lists load with the loading display shown.
    getInfoMsg1MBSHOW(true);
    getInfoMsg2MBSHOW(true);
}

void MyAttentionVC::buildTabs()
{
    const qreal W = Geometry::screenWidth();
    // Builds one half-width tab button with a 3-high underline at y 41 of its 44-pixel height. The
    // underline ignores mouse events so clicks reach the button, and it is handed back through
    // line.
    auto tab = [this, W](const QString &title, const QString &name, qreal x, QWidget *&line) {
        Button *b = UIKongJian::creatBtnTitle(title, QString(), QString(), Qt::white, Look::grey120(), 14);
        b->setParent(this);
        b->setObjectName(name);
        b->setBorder(0.5, Look::lineGrey());
        Geometry::setFrame(b, x, 63.5, W / 2, 44);
        line = new QWidget(b);
        line->setObjectName(name + QStringLiteral("Line"));
        line->setAttribute(Qt::WA_StyledBackground);
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->setStyleSheet(QStringLiteral("background: %1;").arg(Look::accentBlue().name()));
        Geometry::setFrame(line, 0, 41, W / 2, 3);
        b->show();
        return b;
    };
    m_positionBtn = tab(QStringLiteral("关注职位(0)"), QStringLiteral("positionBtn"), 0, m_imgLines1);
    m_enterpriseBtn = tab(QStringLiteral("关注公司(0)"), QStringLiteral("enterpriseBtn"), W / 2, m_imgLines2);
    connect(m_positionBtn, &QAbstractButton::clicked, this, &MyAttentionVC::Click1);
    connect(m_enterpriseBtn, &QAbstractButton::clicked, this, &MyAttentionVC::Click2);
    // The jobs tab starts selected and is styled without animation.
    setSelectedTab(true, false);
}

void MyAttentionVC::buildPages()
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    m_scrollView = new AttentionPager(this);
    // The pager sits just below the tabs, which end at 107.5, and fills the rest of the screen.
    Geometry::setFrame(m_scrollView, 0, 108, W, H - 108);
    m_scrollView->setPageCount(2);
    connect(m_scrollView, &AttentionPager::contentOffsetChanged, this, &MyAttentionVC::scrollViewDidScroll);

    // Each table is one page inside the pager's content: the jobs table at x 0 and the companies
    // table at x W, both using this screen as their data source.
    auto table = [this, W, H](const QString &name, qreal x) {
        auto *t = new TableView(TableView::Style::Plain, m_scrollView->content());
        t->setObjectName(name);
        t->setSeparatorStyle(TableView::SeparatorStyle::None);
        Geometry::setFrame(t, x, 0, W, H - 108);
        t->setDataSource(this);
        t->show();
        return t;
    };
    m_tableView1 = table(QStringLiteral("tableView1"), 0);
    m_tableView1->registerClass<JobDescriptionCell>(jobCellId);
    m_tableView2 = table(QStringLiteral("tableView2"), W);
    m_tableView2->registerClass<AttentionEnterpriseCell>(companyCellId);
    // The job rows get their table so that rows placed later can schedule its reload.
    m_dataAry1.setTableView(m_tableView1);
    m_dataAry1.clear();
    m_scrollView->show();

    // Pull-to-refresh reloads without the loading display.
    m_tableView1->setRefreshHandler([this]() { getInfoMsg1MBSHOW(false); });
    m_tableView2->setRefreshHandler([this]() { getInfoMsg2MBSHOW(false); });
}

// ---- tabs and pages ----

void MyAttentionVC::setSelectedTab(bool jobs, bool animated)
{
    // Cancels a running colour animation so two transitions never interleave; the underlines
    // switch at once and only the colours animate.
    m_tabStyle.cancel();
    m_jobsTabSelected = jobs;
    Button *chosen = jobs ? m_positionBtn : m_enterpriseBtn;
    Button *other = jobs ? m_enterpriseBtn : m_positionBtn;
    m_imgLines1->setVisible(jobs);
    m_imgLines2->setVisible(!jobs);
    // Backgrounds blend from their current colours, while titles blend between the two fixed title
    // colours; at p of 1 the exact end colours are set.
    const QColor chosenFrom = chosen->backgroundColor();
    const QColor otherFrom = other->backgroundColor();
    auto step = [=](qreal p) {
        if (p >= 1) {
            chosen->setBackgroundColor(Look::backgroundGrey());
            chosen->setTitleColor(Look::accentBlue());
            other->setBackgroundColor(Qt::white);
            other->setTitleColor(Look::grey120());
            return;
        }
        chosen->setBackgroundColor(mix(chosenFrom, Look::backgroundGrey(), p));
        chosen->setTitleColor(mix(Look::grey120(), Look::accentBlue(), p));
        other->setBackgroundColor(mix(otherFrom, Qt::white, p));
        other->setTitleColor(mix(Look::accentBlue(), Look::grey120(), p));
    };
    if (animated)
        m_tabStyle = Animator::animate(this, tabStyleMs, step);
    else
        step(1);
}

void MyAttentionVC::Click1()
{
    // The tab restyles at once, so when the slide comes to rest scrollViewDidScroll finds the tab
    // already selected and does nothing more.
    setSelectedTab(true, false);
    m_scrollView->setContentOffsetX(0, true);
}

void MyAttentionVC::Click2()
{
    setSelectedTab(false, false);
    m_scrollView->setContentOffsetX(Geometry::screenWidth(), true);
}

void MyAttentionVC::scrollViewDidScroll(qreal offsetX)
{
    // Only resting positions count: 0 is the jobs page and one screen width is the companies page,
    // because the pager is one screen wide. The animated restyle runs only when a drag or wheel
    // reaches a page other than the selected tab.
    const bool jobs = offsetX == 0;
    if (!jobs && offsetX != qreal(Geometry::screenWidth()))
        return;  // between the pages
    if (m_jobsTabSelected == jobs)
        return;
    setSelectedTab(jobs, true);
}

// ---- the student's position ----

void MyAttentionVC::startLocating()
{
    LocationService &location = LocationService::instance();
    // With location services off nothing starts, m_start stays empty and every job shows the zero
    // distance.
    if (!location.servicesEnabled())
        return;
    // UniqueConnection keeps a repeated call from connecting the handler twice.
    connect(&location, &LocationService::authorizationChanged, this, &MyAttentionVC::didChangeAuthorizationStatus,
            Qt::UniqueConnection);
    location.requestWhenInUseAuthorization();
    // The screen's own updates, which end when it goes.
    location.startUpdatingLocation(this);
    // A new manager hears the status already decided at once.
    const LocationService::Authorization status = location.authorizationStatus();
    // A status that is already decided is delivered through a queued call after this method
    // returns, and only if the screen still exists.
    if (status != LocationService::Authorization::NotDetermined) {
        QPointer<MyAttentionVC> self(this);
        QMetaObject::invokeMethod(
            this, [self, status]() { if (self) self->didChangeAuthorizationStatus(status); }, Qt::QueuedConnection);
    }
}

void MyAttentionVC::didChangeAuthorizationStatus(LocationService::Authorization)
{
    // Ignores the status passed in and uses the current position. That position becomes m_start
    // only if reverse geocoding succeeds with at least one placemark; until then rows are placed
    // without a distance.
    const std::optional<GeoPosition> position = LocationService::instance().currentPosition();
    if (!position)
        return;
    Geocoder::instance().reverseGeocode(position->latitude, position->longitude, this,
                                        [this, position](const QList<Placemark> &places, bool failed) {
                                            if (!failed && !places.isEmpty())
                                                m_start = position;
                                        });
}

double MyAttentionVC::distanceByLongitude(double longitude, double latitude, double toLongitude, double toLatitude)
{
    return CJTool::distanceByLongitude(longitude, latitude, toLongitude, toLatitude);
}

QString MyAttentionVC::distanceText(const QList<Placemark> &places, bool failed, const std::optional<GeoPosition> &from)
{
    // Without the student's position or the job's place there is no distance to tell.
    if (failed || places.isEmpty() || !from)
        return QStringLiteral("相距0km");
    // Only the first placemark is used. The helper's result is taken as metres and shown in
    // kilometres with two decimals: 1534 gives "相距:1.53km".
    const Placemark &place = places.first();
    const double metres = distanceByLongitude(place.longitude, place.latitude, from->longitude, from->latitude);
    return QString::asprintf("相距:%.2fkm", metres / 1000.0);
}

void MyAttentionVC::applyFollowedState(WorkJianModel &job)
{
    // Delegates the job's state to CumulativeHiringJobsVC::applyWindowState before the row is
    // placed.
    CumulativeHiringJobsVC::applyWindowState(job);
}

// ---- loading ----

void MyAttentionVC::getInfoMsg1MBSHOW(bool show)
{
    // show is true for the first load and for the retry; pull-to-refresh passes false and shows no
    // display.
    if (show)
        HudNotice::showMessage(QStringLiteral("正在加载..."));
    // Each load takes a new number, and every callback compares it so that only the newest request
    // touches the list.
    const quint64 asked = ++m_jobLoads;
    QPointer<MyAttentionVC> self(this);
    NetworkRequestObj::USERJOBRequestWithURL(
        QStringLiteral("getFocusPosition"), {{QStringLiteral("userid"), UIKongJian::huoquUserid()}},
        [self, asked](const DataModel &model) {
            if (!self)
                return;
            // The display is hidden before the staleness check, so a stale reply still takes it
            // down.
            HudNotice::hideHUD();
            if (asked != self->m_jobLoads)
                return;
            // The tab count is the number of records, which can run ahead of the rows still being
            // geocoded; the table grows as each row is placed.
            const int n = model.recordCount();
            if (n == 0)
                UIKongJian::showMessage(QStringLiteral("暂时没有已关注的职位"));
            self->m_tableView1->endRefreshing();
            // Rows of an earlier load still being placed never join this one.
            self->m_dataAry1.clear();
            for (int i = 0; i < n; ++i) {
                WorkJianModel job = WorkJianModel::initWithDic(model.record(i));
                applyFollowedState(job);
                // The position source reads m_start only while the screen exists.
                self->m_dataAry1.addPlaced(std::move(job), [self]() {
                    return self ? self->m_start : std::nullopt;
                });
            }
            self->m_positionBtn->setTitle(QStringLiteral("关注职位(%1)").arg(n));
            self->m_tableView1->reloadData();
        },
        [self, asked](const QString &msg) {
            if (!self)
                return;
            HudNotice::hideHUD();
            if (asked != self->m_jobLoads)
                return;
            // This callback shows the message as an error; the third callback shows the no-network
            // panel with its code.
            HudNotice::showError(msg);
            self->m_tableView1->endRefreshing();
        },
        [self, asked](const QString &code) {
            if (!self)
                return;
            HudNotice::hideHUD();
            if (asked != self->m_jobLoads)
                return;
            self->m_tableView1->endRefreshing();
            self->showNoNetwork(code);
        });
}

void MyAttentionVC::getInfoMsg2MBSHOW(bool)
{
    // No loading display is shown here whatever the argument; the counter still drops stale
    // replies.
    const quint64 asked = ++m_companyLoads;
    QPointer<MyAttentionVC> self(this);
    NetworkRequestObj::USERJOBRequestWithURL(
        QStringLiteral("getFocusBus"), {{QStringLiteral("userid"), UIKongJian::huoquUserid()}},
        [self, asked](const DataModel &model) {
            if (!self || asked != self->m_companyLoads)
                return;
            // Companies are added at once, without geocoding, and the tab count is the list's
            // size.
            self->m_dataAry2.clear();
            for (int i = 0; i < model.recordCount(); ++i)
                self->m_dataAry2.append(EnterpriseModel::initWithDictionary(model.record(i)));
            self->m_tableView2->endRefreshing();
            self->m_enterpriseBtn->setTitle(QStringLiteral("关注公司(%1)").arg(self->m_dataAry2.size()));
            self->m_tableView2->reloadData();
        },
        [self, asked](const QString &) {
            // Either failure only ends the refresh and leaves the earlier list in place.
            if (self && asked == self->m_companyLoads)
                self->m_tableView2->endRefreshing();
        },
        [self, asked](const QString &) {
            if (self && asked == self->m_companyLoads)
                self->m_tableView2->endRefreshing();
        });
}

void MyAttentionVC::showNoNetwork(const QString &code)
{
    // One panel at a time: its retry reloads everything.
    if (m_NONETVIEW)
        return;
    // The panel's retry calls chongshi, and the pointer is kept so the panel can be removed.
    m_NONETVIEW = NoNetworkView::show(this, code, [this]() { chongshi(); });
}

void MyAttentionVC::chongshi()
{
    // Both lists reload with the display before the panel is removed; clearing the pointer lets a
    // later failure show a new panel.
    getInfoMsg1MBSHOW(true);
    getInfoMsg2MBSHOW(true);
    if (m_NONETVIEW) {
        m_NONETVIEW->hide();
        m_NONETVIEW->deleteLater();
        m_NONETVIEW = nullptr;
    }
}

// ---- rows ----

int MyAttentionVC::numberOfRows(const TableView *table, int) const
{
    // Rows are counted per table by pointer; any other table has none.
    if (table == m_tableView1)
        return m_dataAry1.count();
    if (table == m_tableView2)
        return int(m_dataAry2.size());
    return 0;
}

TableViewCell *MyAttentionVC::cellForRow(TableView *table, const IndexPath &path)
{
    if (table == m_tableView1) {
        auto *cell = static_cast<JobDescriptionCell *>(table->dequeueReusableCell(jobCellId, path));
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        if (path.row < m_dataAry1.count())
            cell->setJianModel(m_dataAry1.at(path.row));
        return cell;
    }
    // Any table other than the jobs table is served as the companies table; a row past the end
    // leaves the cell unfilled.
    auto *cell = static_cast<AttentionEnterpriseCell *>(table->dequeueReusableCell(companyCellId, path));
    if (path.row < m_dataAry2.size())
        cell->setModel(m_dataAry2.at(path.row));
    return cell;
}

qreal MyAttentionVC::heightForRow(const TableView *table, const IndexPath &path) const
{
    if (table == m_tableView1)
        return path.row < m_dataAry1.count() ? JobDescriptionCell::rowHeight(m_dataAry1.at(path.row)) : 0;
    return AttentionEnterpriseCell::rowHeight;
}

void MyAttentionVC::didSelectRow(TableView *table, const IndexPath &path)
{
    if (table == m_tableView1) {
        if (path.row >= m_dataAry1.count())
            return;
        const WorkJianModel &job = m_dataAry1.at(path.row);
        // The tapped row's index is saved as text under lastJobKey before the detail screen opens;
        // returnBtn removes it again.
        UIKongJian::saveDataForUesrdefaults(QString::number(path.row), QString::fromLatin1(lastJobKey));
        auto *detail = new MSGDetailsVC;
        detail->setJobCode(job.jobcode);
        // The distance text shown in the row is passed on to the detail screen.
        detail->setDistJuli(job.xiangJu);
        pushOnward(detail);
        return;
    }
    if (table == m_tableView2) {
        if (path.row >= m_dataAry2.size())
            return;
        const EnterpriseModel &company = m_dataAry2.at(path.row);
        // The company's index is saved under lastCompanyKey in the same way.
        UIKongJian::saveDataForUesrdefaults(QString::number(path.row), QString::fromLatin1(lastCompanyKey));
        auto *profile = new CompanyProfileVC;
        profile->setCompanyName(company.busfullname);
        profile->setBusCode(company.code);
        pushOnward(profile);
    }
}

// ---- leaving ----

void MyAttentionVC::viewWillDisappear()
{
    // Any loading display is hidden when this screen is about to disappear.
    HudNotice::hideHUD();
}

void MyAttentionVC::returnBtn()
{
    // Both saved row indexes are removed when the student leaves this screen.
    UIKongJian::removeDataForUesrdefaults(QString::fromLatin1(lastJobKey));
    UIKongJian::removeDataForUesrdefaults(QString::fromLatin1(lastCompanyKey));
    // Hidden before the screen below appears, whose own displays stay.
    HudNotice::hideHUD();
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}
