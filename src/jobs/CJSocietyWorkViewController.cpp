#include "jobs/CJSocietyWorkViewController.h"

#include "jobs/BtnSelect.h"
#include "platform/Geometry.h"
#include "platform/ViewAnimation.h"
#include "util/HudNotice.h"
#include "util/TextValue.h"
#include "util/UIKongJian.h"
#include "widgets/CalenderView.h"

#include <QPainter>

namespace {

constexpr qreal barTop = 64;
constexpr qreal overlayTop = 112;

// The overlay under the filter bar: black at 30%, clipping the panel inside it.
class FilterVeil final : public QWidget
{
public:
    explicit FilterVeil(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 77));
    }
};

}  // namespace

CJSocietyWorkViewController::CJSocietyWorkViewController(QWidget *parent) : JobListVC(parent)
{
    setObjectName(QStringLiteral("CJSocietyWorkViewController"));
}

void CJSocietyWorkViewController::viewDidLoad()
{
    m_jobParam.insert(QStringLiteral("sortType"), QStringLiteral("1"));
    if (m_topTitle == QStringLiteral("公益活动"))
        m_jobParam.insert(QStringLiteral("jobtype"), QStringLiteral("2"));
    else if (m_topTitle == QStringLiteral("社会兼职"))
        m_jobParam.insert(QStringLiteral("jobtype"), QStringLiteral("1"));
    m_jobParam.insert(QStringLiteral("userid"), UIKongJian::huoquUserid());
    const QString city = UIKongJian::takeDataForUesrdefaults(QStringLiteral("NOWCityCode")).toString();
    if (!city.isEmpty())
        m_jobParam.insert(QStringLiteral("city"), city);

    const qreal W = Geometry::screenWidth();
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("slbtnbgView"));
    Geometry::setFrame(bar, 0, barTop, W, 48);
    const QStringList titles = {QStringLiteral("结算方式"), QStringLiteral("全部日期"), QStringLiteral("默认排序")};
    for (int i = 0; i < 3; ++i) {
        auto *button = new BtnSelect(QRectF(i * W / 3, 0, W / 3 - 1, 48), bar);
        button->setObjectName(QStringLiteral("filterBtn%1").arg(i + 1));
        button->setBackgroundColor(Qt::white);
        button->setTitleName(titles.at(i));
        button->setProperty("tag", i + 1);
        connect(button, &QAbstractButton::clicked, this, [this, button]() { clickSelectChange(button); });
        m_buttons.append(button);
    }
    auto *veil = new FilterVeil(this);
    veil->setObjectName(QStringLiteral("filterView"));
    Geometry::setFrame(veil, 0, overlayTop, W, 0);
    m_filterView = veil;
    m_sldView = new SelectdataView(QRectF(0, 0, W, 240), veil);
    m_sldView->setDelegate(this);

    setUpList(m_topTitle, overlayTop);
    bar->raise();
    veil->raise();
}

BtnSelect *CJSocietyWorkViewController::filterButton(int tag) const
{
    return tag >= 1 && tag <= m_buttons.size() ? m_buttons.at(tag - 1).data() : nullptr;
}

void CJSocietyWorkViewController::movePanel(qreal panelHeight, qreal overlayHeight, std::function<void()> done)
{
    const int W = Geometry::screenWidth();
    m_panelMove.cancel();
    m_overlayMove.cancel();
    m_panelMove = ViewAnimation::moveTo(m_sldView, panelMs, QRect(0, 0, W, qRound(panelHeight)));
    m_overlayMove = ViewAnimation::moveTo(m_filterView, panelMs, QRect(0, int(overlayTop), W, qRound(overlayHeight)),
                                          std::move(done));
}

void CJSocietyWorkViewController::clickSelectChange(BtnSelect *button)
{
    if (!button)
        return;
    const int tag = button->property("tag").toInt();
    if (!button->isSelect()) {
        m_tableView->setScrollEnabled(false);
        for (const QPointer<BtnSelect> &b : m_buttons) {
            if (b && b->isSelect())
                b->setIsSelect(false);
        }
        button->setIsSelect(true);
        const qreal h = tag == 2 ? 314 : 220;
        QPointer<SelectdataView> panel = m_sldView;
        movePanel(h, Geometry::screenHeight() - overlayTop, [panel, tag]() {
            if (panel)
                panel->setTypeBtntag(tag);
        });
    } else {
        m_tableView->setScrollEnabled(true);
        button->setIsSelect(false);
        m_sldView->setYinCang(true);
        movePanel(0, 0);
    }
}

void CJSocietyWorkViewController::closeAfterChoice(int tag, const QString &title)
{
    if (BtnSelect *button = filterButton(tag)) {
        button->setIsSelect(false);
        button->setTitleName(title);
    }
    m_tableView->setScrollEnabled(true);
    m_sldView->setYinCang(true);
    movePanel(0, 0);
}

void CJSocietyWorkViewController::typeInt(int kind, const QString &canShu, const QString &csid, const QString &titltStr)
{
    if (kind != 1 && kind != 3)
        return;
    closeAfterChoice(kind, titltStr);
    const int value = TextValue::intValue(csid);
    if (kind == 1) {
        if (value == 5)
            m_jobParam.remove(canShu);
        else
            m_jobParam.insert(canShu, csid);
        getAllJobMBSHOW(true);
        return;
    }
    m_jobParam.insert(canShu, csid);
    if (value == 4) {
        m_jobParam.remove(canShu);
        distanseSelect();
    } else {
        getAllJobMBSHOW(true);
    }
}

void CJSocietyWorkViewController::requestDate(const QString &date)
{
    if (date == QString::fromUtf8(CalenderView::allDatesText))
        m_jobParam.remove(QStringLiteral("jobdate"));
    else
        m_jobParam.insert(QStringLiteral("jobdate"), date);
    getAllJobMBSHOW(true);
}

void CJSocietyWorkViewController::yueHao(const QString &title)
{
    closeAfterChoice(2, title);
}

void CJSocietyWorkViewController::distanseSelect()
{
    HudNotice::showMessage(QStringLiteral("正在加载..."));
    m_rows.sortByDistance();
    m_tableView->reloadData();
    HudNotice::hideHUD();
}
