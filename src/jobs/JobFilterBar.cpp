/*
 * Builds and drives a job list's filter bar. build creates three buttons tagged 1 to 3 and the
 * veiled overlay holding the choices panel. The screen calls build and setTableView before toggle,
 * closeAfterChoice or choose, which use the table, panel and overlay without checks. toggle opens
 * or closes the panel while animating its height and the overlay's frame together. choose and
 * chooseDate write the screen's query through Hooks and then reload or re-sort.
 */
#include "jobs/JobFilterBar.h"

#include "jobs/BtnSelect.h"
#include "platform/Geometry.h"
#include "platform/ViewAnimation.h"
#include "util/HudNotice.h"
#include "util/TextValue.h"
#include "widgets/CalenderView.h"

#include <QPainter>
#include <QScrollBar>

namespace {

const QStringList &buttonTitles()
{
    static const QStringList titles = {QStringLiteral("结算方式"), QStringLiteral("全部日期"), QStringLiteral("默认排序")};
    return titles;
}

// The overlay under the filter bar: black at 30%, a scrolling area whose content is
// the panel, so a panel taller than the room under the bar scrolls.
class Veil final : public ScrollView
{
public:
    explicit Veil(QWidget *parent) : ScrollView(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(viewport());
        p.fillRect(viewport()->rect(), QColor(0, 0, 0, 77));
    }
};

}  // namespace

void JobFilterBar::build(QWidget *barParent, qreal barTop, QWidget *overlayParent, Hooks hooks)
{
    m_hooks = std::move(hooks);
    const qreal W = Geometry::screenWidth();

    m_bar = new QWidget(barParent);
    m_bar->setObjectName(QStringLiteral("slbtnbgView"));
    Geometry::setFrame(m_bar, 0, barTop, W, barHeight);
    const QStringList &titles = buttonTitles();
    for (int i = 0; i < titles.size(); ++i) {
        // Each button is a third of the width less one point. On a 375-point screen they sit 125
        // apart and are 124 wide, with a 1-point gap.
        auto *button = new BtnSelect(QRectF(i * W / 3, 0, W / 3 - 1, barHeight), m_bar);
        button->setObjectName(QStringLiteral("filterBtn%1").arg(i + 1));
        button->setBackgroundColor(Qt::white);
        button->setTitleName(titles.at(i));
        // The tag is how toggle picks the panel height and how button() finds a button: tag i + 1
        // is at index i.
        button->setProperty("tag", i + 1);
        // Using the context as the receiver drops the connection when the screen goes. The lambda
        // copies clicked, so it does not read m_hooks later.
        QObject::connect(button, &QAbstractButton::clicked, m_hooks.context,
                         [clicked = m_hooks.clicked, button]() { clicked(button); });
        m_buttons.append(button);
    }

    auto *veil = new Veil(overlayParent);
    veil->setObjectName(QStringLiteral("filterView"));
    // It clips the panel, which is out of sight while it is closed.
    Geometry::setFrame(veil, 0, overlayTop, W, 0);
    m_overlay = veil;
    // The panel's first 240-point height lasts only until movePanel sets it.
    m_panel = new SelectdataView(QRectF(0, 0, W, 240), veil);
    // The veil shows where the panel leaves room.
    veil->setWidget(m_panel);
    m_panel->setDelegate(m_hooks.delegate);
}

BtnSelect *JobFilterBar::button(int tag) const
{
    // Gives null for a tag outside 1 to the button count, or for a button already destroyed.
    return tag >= 1 && tag <= m_buttons.size() ? m_buttons.at(tag - 1).data() : nullptr;
}

void JobFilterBar::movePanel(qreal panelHeight, const QRectF &overlay, std::function<void()> done)
{
    const int W = Geometry::screenWidth();
    // Both earlier moves are cancelled first, so a quick second tap does not leave two animations
    // on the same frames.
    m_panelMove.cancel();
    m_overlayMove.cancel();
    m_panelMove = ViewAnimation::moveTo(m_panel, panelMs, QRect(0, 0, W, qRound(panelHeight)));
    // Only the overlay's move carries done; both moves last panelMs.
    m_overlayMove = ViewAnimation::moveTo(m_overlay, panelMs, overlay.toRect(), std::move(done));
}

void JobFilterBar::toggle(BtnSelect *button, const QRectF &open, const QRectF &closed)
{
    if (!button)
        return;
    const int tag = button->property("tag").toInt();
    if (!button->isSelect()) {
        m_table->setScrollEnabled(false);
        // Selecting this button unselects every other, so at most one panel button is open.
        for (const QPointer<BtnSelect> &b : m_buttons) {
            if (b && b->isSelect())
                b->setIsSelect(false);
        }
        button->setIsSelect(true);
        // The panel is the overlay's content: each opening shows it from its top.
        m_overlay->verticalScrollBar()->setValue(0);
        QPointer<SelectdataView> panel = m_panel;
        QPointer<ScrollView> overlay = m_overlay;
        // The callback holds guarded pointers because it runs after the animation, when the panel
        // or overlay may be gone.
        movePanel(panelHeight(tag), open, [panel, overlay, tag]() {
            if (panel)
                panel->setTypeBtntag(tag);
            // Where the room under the bar is shorter than the panel, the indicator tells it scrolls.
            if (overlay)
                overlay->flashScrollIndicators();
        });
    } else {
        m_table->setScrollEnabled(true);
        button->setIsSelect(false);
        // Closing gives scrolling back to the list and hides the panel's content before it
        // shrinks.
        m_panel->setYinCang(true);
        movePanel(0, closed);
    }
}

void JobFilterBar::closeAfterChoice(int tag, const QString &title, const QRectF &closed)
{
    if (BtnSelect *b = button(tag)) {
        b->setIsSelect(false);
        b->setTitleName(title);
    }
    m_table->setScrollEnabled(true);
    m_panel->setYinCang(true);
    movePanel(0, closed);
}

void JobFilterBar::choose(int kind, const QString &canShu, const QString &csid, const QString &title,
                          const QRectF &closed)
{
    // Kind 2, the date, goes through chooseDate; any other kind is ignored.
    if (kind != 1 && kind != 3)
        return;
    closeAfterChoice(kind, title, closed);
    Params &query = *m_hooks.query;
    // csid is read as a number only to spot values 5 and 4; the query keeps the text as given.
    const int value = TextValue::intValue(csid);
    if (kind == 1) {
        // "全部方式" drops the settlement from the query.
        if (value == 5)
            query.remove(canShu);
        else
            query.insert(canShu, csid);
        m_hooks.reload();
        return;
    }
    query.insert(canShu, csid);
    // "距离最近" sorts the rows already loaded instead of asking again.
    if (value == 4) {
        // For value 4 the key ends up absent from the query, and the rows are reordered locally.
        query.remove(canShu);
        m_hooks.sortNearest();
    } else {
        m_hooks.reload();
    }
}

void JobFilterBar::chooseDate(const QString &date)
{
    const QString jobdate = QStringLiteral("jobdate");
    // The calendar's all-dates text removes the date key, so the list asks for every date.
    if (date == QString::fromUtf8(CalenderView::allDatesText))
        m_hooks.query->remove(jobdate);
    else
        m_hooks.query->insert(jobdate, date);
    m_hooks.reload();
}

void JobFilterBar::resetTitles()
{
    // The panel's marks are cleared along with the titles, so no old choice stays shown.
    m_panel->setMoveSltd(true);
    const QStringList &titles = buttonTitles();
    for (int tag = 1; tag <= titles.size(); ++tag) {
        if (BtnSelect *b = button(tag))
            b->setTitleName(titles.at(tag - 1));
    }
}

void JobFilterBar::sortNearest(JobRows &rows, TableView *table)
{
    // The busy display wraps a synchronous sort and reload and is hidden as soon as they return.
    HudNotice::showMessage(QStringLiteral("正在加载..."));
    rows.sortByDistance();
    table->reloadData();
    HudNotice::hideHUD();
}
