#include "jobs/CJHomeViewController.h"

#include "jobdetail/MSGDetailsVC.h"
#include "jobs/BlankCell.h"
#include "jobs/BtnSelect.h"
#include "jobs/CJNOShopJobTableViewCell.h"
#include "jobs/JobDescriptionCell.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NetworkActivityIndicator.h"
#include "platform/ViewAnimation.h"
#include "util/HudNotice.h"
#include "util/TextValue.h"
#include "util/UIKongJian.h"
#include "widgets/CalenderView.h"

#include <QPainter>

namespace {

const QString jobCellId = QStringLiteral("JobDescriptionCELL");
const QString blankCellId = QStringLiteral("BlankCell");
const QString emptyCellId = QStringLiteral("CJNOShopJobTableViewCell");

const QString indexPage = QStringLiteral("indexPage");
const QString sortType = QStringLiteral("sortType");
const QString jobdate = QStringLiteral("jobdate");
const QString loadingText = QStringLiteral("正在加载...");

// The top bar: white at an opacity that follows the list's scrolling.
class FadingBar final : public QWidget
{
public:
    explicit FadingBar(QWidget *parent) : QWidget(parent) {}
    void setBackgroundAlpha(qreal alpha)
    {
        if (qFuzzyCompare(alpha + 1, m_alpha + 1))
            return;
        m_alpha = alpha;
        update();
    }
    qreal backgroundAlpha() const { return m_alpha; }

protected:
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

// The overlay under the filter bar: black at 30%, clipping the panel inside it.
class Veil final : public QWidget
{
public:
    explicit Veil(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 77));
    }
};

// The job section's header. The table makes a new header whenever it asks; the
// tiles and the filter bar live as long as the screen, so each header borrows them
// and hands them back to their keeper when it goes.
class HeaderHost final : public QWidget
{
public:
    HeaderHost(QWidget *keeper, QList<QPointer<QWidget>> parts) : m_keeper(keeper), m_parts(std::move(parts))
    {
        for (const QPointer<QWidget> &part : m_parts) {
            if (!part)
                continue;
            const QRect frame = part->geometry();
            part->setParent(this);
            part->setGeometry(frame);
            part->show();
        }
    }
    ~HeaderHost() override
    {
        for (const QPointer<QWidget> &part : m_parts) {
            if (part && part->parentWidget() == this && m_keeper) {
                const QRect frame = part->geometry();
                part->hide();
                part->setParent(m_keeper);
                part->setGeometry(frame);
            }
        }
    }

private:
    QPointer<QWidget> m_keeper;
    QList<QPointer<QWidget>> m_parts;
};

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
    m_pageNumCJ = 2;
    m_jobParam = {{QStringLiteral("userid"), UIKongJian::huoquUserid()}};
    initView();

    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    Geometry::setFrame(m_tableView, 0, 0, W, H - 49);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->registerClass<JobDescriptionCell>(jobCellId);
    m_tableView->registerClass<BlankCell>(blankCellId);
    m_tableView->registerClass<CJNOShopJobTableViewCell>(emptyCellId);
    m_tableView->setDataSource(this);
    m_tableView->lower();  // behind every other view of the screen
    m_shopInfoModals.setTableView(m_tableView);

    m_nowCity = QString();
    m_nowCityCode = QString();
    const QString storedCity = UIKongJian::takeDataForUesrdefaults(QStringLiteral("NOWCity")).toString();
    const QString storedCode = UIKongJian::takeDataForUesrdefaults(QStringLiteral("NOWCityCode")).toString();
    if (!storedCity.isEmpty() && !storedCode.isEmpty()) {
        m_nowCity = storedCity;
        m_nowCityCode = storedCode;
    } else {
        m_nowCity = QString::fromUtf8(fallbackCity);
        m_nowCityCode = QString::fromUtf8(fallbackCityCode);
    }
    m_jobParam.insert(QStringLiteral("city"), m_nowCityCode);
    m_jobParam.insert(sortType, QStringLiteral("1"));
    getHomeJobMBSHOW(true);

    m_tableView->setRefreshHandler([this]() { getHomeJobMBSHOW(false); });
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

    // The category tiles go here.
    m_fView = new QWidget(m_headerKeeper);
    m_fView->setObjectName(QStringLiteral("fView"));
    Geometry::setFrame(m_fView, 0, -24, W, 88);

    m_slbtnbgView = new QWidget(m_headerKeeper);
    m_slbtnbgView->setObjectName(QStringLiteral("slbtnbgView"));
    Geometry::setFrame(m_slbtnbgView, 0, 64, W, 48);
    const QStringList titles = {QStringLiteral("结算方式"), QStringLiteral("全部日期"), QStringLiteral("默认排序")};
    for (int i = 0; i < 3; ++i) {
        auto *button = new BtnSelect(QRectF(i * W / 3, 0, W / 3 - 1, 48), m_slbtnbgView);
        button->setObjectName(QStringLiteral("filterBtn%1").arg(i + 1));
        button->setBackgroundColor(Qt::white);
        button->setTitleName(titles.at(i));
        button->setProperty("tag", i + 1);
        connect(button, &QAbstractButton::clicked, this, [this, button]() { clickSelectChange(button); });
        m_buttons.append(button);
    }

    auto *veil = new Veil(this);
    veil->setObjectName(QStringLiteral("filterView"));
    Geometry::setFrame(veil, 0, 112, W, 0);
    m_filterView = veil;
    m_sldView = new SelectdataView(QRectF(0, 0, W, 240), veil);
    m_sldView->setDelegate(this);
    m_topView->raise();
}

BtnSelect *CJHomeViewController::filterButton(int tag) const
{
    return tag >= 1 && tag <= m_buttons.size() ? m_buttons.at(tag - 1).data() : nullptr;
}

void CJHomeViewController::viewWillDisappear()
{
    HudNotice::hideHUD();
    NetworkActivityIndicator::setVisible(false);
}

void CJHomeViewController::getHomeJobMBSHOW(bool show)
{
    // Emptied here and in the table, and every answer of an earlier query dropped.
    m_shopInfoModals.clear();
    m_pageNumCJ = 2;
    m_jobParam.insert(indexPage, QStringLiteral("1"));
    if (show)
        HudNotice::showMessage(loadingText);
    m_refreshing = true;
    const JobRows::Generation asked = m_shopInfoModals.generation();
    QPointer<CJHomeViewController> self(this);
    auto current = [self, asked]() { return self && self->m_shopInfoModals.isCurrent(asked); };
    NetworkRequestObj::JOBRequestWithURL(
        QStringLiteral("getJobByCondition"), m_jobParam,
        [self, current](const DataModel &model) {
            if (!current())
                return;
            self->m_refreshing = false;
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
    m_jobParam.insert(indexPage, QString::number(m_pageNumCJ));
    const JobRows::Generation asked = m_shopInfoModals.generation();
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
            finish();
            if (!current())
                return;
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

void CJHomeViewController::movePanel(qreal panelHeight, const QRectF &overlay, std::function<void()> done)
{
    const int W = Geometry::screenWidth();
    m_panelMove.cancel();
    m_overlayMove.cancel();
    m_panelMove = ViewAnimation::moveTo(m_sldView, panelMs, QRect(0, 0, W, qRound(panelHeight)));
    m_overlayMove = ViewAnimation::moveTo(m_filterView, panelMs, overlay.toRect(), std::move(done));
}

void CJHomeViewController::clickSelectChange(BtnSelect *button)
{
    if (!button)
        return;
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    m_rectbtn = QRectF(m_slbtnbgView->mapTo(this, QPoint(0, 0)), m_slbtnbgView->size());

    qreal y = 0;
    if (m_tableView->contentHeight() > H + W / 2.5 + 15) {
        y = 112;
        if (m_cofsttabY < W / 2.5 + 64 && !m_shopInfoModals.isEmpty())
            m_tableView->scrollToRow({1, 0}, TableView::ScrollPosition::Top, true);
    } else {
        y = m_rectbtn.top() + 48;
    }

    const int tag = button->property("tag").toInt();
    if (!button->isSelect()) {
        m_tableView->setScrollEnabled(false);
        for (const QPointer<BtnSelect> &b : m_buttons) {
            if (b && b->isSelect())
                b->setIsSelect(false);
        }
        button->setIsSelect(true);
        const qreal h = tag == 2 ? 314 : 220;
        m_filterView->setProperty("contentHeight", h);
        QPointer<SelectdataView> panel = m_sldView;
        movePanel(h, QRectF(0, y, W, H - y - 49), [panel, tag]() {
            if (panel)
                panel->setTypeBtntag(tag);
        });
    } else {
        m_tableView->setScrollEnabled(true);
        button->setIsSelect(false);
        m_sldView->setYinCang(true);
        movePanel(0, QRectF(0, y, W, 0));
    }
}

void CJHomeViewController::closeAfterChoice(int tag, const QString &title)
{
    if (BtnSelect *button = filterButton(tag)) {
        button->setIsSelect(false);
        button->setTitleName(title);
    }
    m_tableView->setScrollEnabled(true);
    m_sldView->setYinCang(true);
    movePanel(0, QRectF(0, 0, Geometry::screenWidth(), 0));
}

void CJHomeViewController::typeInt(int kind, const QString &canShu, const QString &csid, const QString &titltStr)
{
    if (kind == 1 || kind == 3)
        closeAfterChoice(kind, titltStr);
    const int value = TextValue::intValue(csid);
    if (kind == 3) {
        m_jobParam.insert(canShu, csid);
        if (value == 4) {
            m_jobParam.remove(canShu);
            distanseSelect();
        } else {
            getHomeJobMBSHOW(true);
        }
    } else if (kind == 1) {
        if (value == 5)
            m_jobParam.remove(canShu);
        else
            m_jobParam.insert(canShu, csid);
        getHomeJobMBSHOW(true);
    }
}

void CJHomeViewController::requestDate(const QString &date)
{
    if (date == QString::fromUtf8(CalenderView::allDatesText))
        m_jobParam.remove(jobdate);
    else
        m_jobParam.insert(jobdate, date);
    getHomeJobMBSHOW(true);
}

void CJHomeViewController::yueHao(const QString &title)
{
    closeAfterChoice(2, title);
}

void CJHomeViewController::distanseSelect()
{
    HudNotice::showMessage(loadingText);
    m_shopInfoModals.sortByDistance();
    m_tableView->reloadData();
    HudNotice::hideHUD();
}

void CJHomeViewController::qingchuxuanxiang()
{
    m_sldView->setMoveSltd(true);
    const QStringList titles = {QStringLiteral("结算方式"), QStringLiteral("全部日期"), QStringLiteral("默认排序")};
    for (int tag = 1; tag <= 3; ++tag) {
        if (BtnSelect *button = filterButton(tag))
            button->setTitleName(titles.at(tag - 1));
    }
    m_jobParam.insert(sortType, QStringLiteral("1"));
}

void CJHomeViewController::clickSearch()
{
    // The job search screen is not part of this build yet.
}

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
    return m_shopInfoModals.isEmpty() ? 1 : m_shopInfoModals.count();
}

TableViewCell *CJHomeViewController::cellForRow(TableView *table, const IndexPath &path)
{
    if (path.section == 0)
        return table->dequeueReusableCell(blankCellId, path);
    if (m_shopInfoModals.isEmpty() || path.row >= m_shopInfoModals.count())
        return table->dequeueReusableCell(emptyCellId, path);
    auto *cell = static_cast<JobDescriptionCell *>(table->dequeueReusableCell(jobCellId, path));
    cell->setJianModel(m_shopInfoModals.at(path.row));
    return cell;
}

qreal CJHomeViewController::heightForRow(const TableView *, const IndexPath &path) const
{
    if (path.section == 0)
        return Geometry::screenWidth() / 2.5 + 24;
    if (m_shopInfoModals.isEmpty() || path.row >= m_shopInfoModals.count())
        return CJNOShopJobTableViewCell::rowHeight;
    return JobDescriptionCell::rowHeight(m_shopInfoModals.at(path.row));
}

QWidget *CJHomeViewController::viewForHeader(TableView *, int section)
{
    if (section != 1)
        return nullptr;
    auto *header = new HeaderHost(m_headerKeeper, {m_fView, m_slbtnbgView});
    header->setObjectName(QStringLiteral("jobSectionHeader"));
    return header;
}

qreal CJHomeViewController::heightForHeader(const TableView *, int section) const
{
    return section == 0 ? 1 : 112;
}

void CJHomeViewController::didSelectRow(TableView *, const IndexPath &path)
{
    if (path.section != 1 || path.row < 0 || path.row >= m_shopInfoModals.count())
        return;
    const WorkJianModel &row = m_shopInfoModals.at(path.row);
    auto *detail = new MSGDetailsVC;
    detail->setHidesBottomBarWhenPushed(true);
    detail->setJobCode(row.jobcode);
    detail->setDistJuli(row.xiangJu);
    if (NavigationController *nav = navigationController())
        nav->pushScreen(detail, true);
    else
        delete detail;
}
