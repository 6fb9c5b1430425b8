/*
 * Runs the points list: eight hard-coded sample records fill m_objAry, the only data the table
 * reads. The edit button toggles table editing and, after a short delay, shows or hides a bottom
 * bar holding select-all and delete, resizing the table to fit. Row taps in edit mode flip each
 * record's isselected flag, and the select-all button mirrors whether every record is marked.
 * Deleting removes marked records from memory only and then leaves edit mode.
 */
#include "wallet/IntegralSubsidiaryVC.h"

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/Scheduler.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "wallet/IntegralSubsidiaryCell.h"
#include "wallet/RecordTable.h"
#include "wallet/WalletUi.h"

#include <QLabel>

namespace {
// Wait after switching the table's edit mode before the bar is shown or hidden and the table
// reloads.
constexpr qint64 layoutDelayMs = 200;
// After this time the bar's final visibility is applied; hiding therefore waits this long, while
// showing is immediate.
constexpr qint64 barAnimationMs = 260;
}  // namespace

IntegralSubsidiaryVC::IntegralSubsidiaryVC(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("IntegralSubsidiaryVC"));
}

void IntegralSubsidiaryVC::viewDidLoad()
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    setBackgroundColor(Qt::white);
    TopBar bar = TopBar::add(this, QStringLiteral("积分明细"), [this]() { returnBtn(); });
    m_editing = UIKongJian::creatBtnTitle(QString(), QStringLiteral("edit"), QString(), Look::accentBlue(), Qt::white, 14);
    m_editing->setParent(bar.bar);
    m_editing->setObjectName(QStringLiteral("editing"));
    Geometry::setFrame(m_editing, W - 10 - 18, 32 + 10 - 10, 18, 20);
    connect(m_editing, &QAbstractButton::clicked, this, &IntegralSubsidiaryVC::EditingKaiShi);
    m_editing->show();

    const struct
    {
        const char *time;
        const char *points;
    } samples[] = {{"2016/02/03", "+10"}, {"2016/02/04", "+20"}, {"2016/02/05", "+30"}, {"2016/02/06", "4"},
                   {"2016/02/07", "+50"}, {"2016/02/08", "+60"}, {"2016/02/09", "+70"}, {"2016/02/09", "+80"}};
    for (const auto &s : samples) {
        m_objAry.append(IntegralSubsidiaryModel::initWithDictionary(
            {{QStringLiteral("msgtime"), QString::fromLatin1(s.time)},
             {QStringLiteral("jifen"), QString::fromLatin1(s.points)},
             {QStringLiteral("msgcontent"), QStringLiteral("成功报名工作")}}));
    }
    // Logs the record count, 8 with these samples.
    qInfo("%d", int(m_objAry.size()));

    m_tableView = RecordTable::add(this, this);
    // Pull to refresh has nothing to load and ends at once.
    m_tableView->setRefreshHandler([this]() { m_tableView->endRefreshing(); });
    connect(m_tableView, &TableView::scrollEnded, this, &IntegralSubsidiaryVC::scrollViewDidEndDecelerating);

    m_View = new QWidget(this);
    m_View->setObjectName(QStringLiteral("bottomBar"));
    m_View->setAutoFillBackground(true);
    QPalette pal = m_View->palette();
    pal.setColor(QPalette::Window, Look::backgroundGrey());
    m_View->setPalette(pal);
    Geometry::setFrame(m_View, 0, H - 36, W, 36);
    m_selectAllBtn = new Button(m_View);
    m_selectAllBtn->setObjectName(QStringLiteral("selectAllBtn"));
    m_selectAllBtn->setBackgroundImageNamed(QStringLiteral("icon-agree-no"));
    Geometry::setFrame(m_selectAllBtn, W / 4 - 23, 7, 22, 22);
    connect(m_selectAllBtn, &QAbstractButton::clicked, this, &IntegralSubsidiaryVC::ClickSelectAll);
    WalletUi::label(m_View, QStringLiteral("全选"), Look::textGrey(), 14, QRectF(W / 4 - 23 + 22 + 2, 8, 40, 20));
    m_deleateBtn = UIKongJian::creatBtnTitle(QStringLiteral("删除"), QString(), QStringLiteral("btnhighLightImg"),
                                             Look::accentBlue(), Qt::white, 14);
    m_deleateBtn->setParent(m_View);
    m_deleateBtn->setObjectName(QStringLiteral("deleateBtn"));
    Geometry::setFrame(m_deleateBtn, W / 2, 0, W / 2, 36);
    connect(m_deleateBtn, &QAbstractButton::clicked, this, &IntegralSubsidiaryVC::ClickDeleate);
    // The bar starts hidden; only edit mode shows it.
    m_View->hide();

    m_zhiDingBtn = WalletUi::addBackToTop(this, [this]() { zhiDing(); });
    m_zhiDingBtn->raise();
}

void IntegralSubsidiaryVC::returnBtn()
{
    WalletUi::popScreen(this);
}

int IntegralSubsidiaryVC::numberOfRows(const TableView *, int) const
{
    return int(m_objAry.size());
}

TableViewCell *IntegralSubsidiaryVC::cellForRow(TableView *table, const IndexPath &path)
{
    IntegralSubsidiaryCell *cell = RecordTable::cell(table, path);
    cell->setObjectName(QStringLiteral("pointsRow%1").arg(path.row));
    cell->setIsModel(m_objAry.value(path.row));
    return cell;
}

// In edit mode a tap flips the row's mark, whichever way the table counts it.
void IntegralSubsidiaryVC::didSelectRow(TableView *, const IndexPath &path)
{
    if (m_editing->isSelected())
        ClickCell(path.row);
}

void IntegralSubsidiaryVC::didDeselectRow(TableView *, const IndexPath &path)
{
    if (m_editing->isSelected())
        ClickCell(path.row);
}

void IntegralSubsidiaryVC::showSelectAll(bool selected)
{
    m_selectAllBtn->setSelected(selected);
    m_selectAllBtn->setBackgroundImageNamed(selected ? QStringLiteral("icon-agree-yes") : QStringLiteral("icon-agree-no"));
}

void IntegralSubsidiaryVC::setAllMarked(bool marked)
{
    for (IntegralSubsidiaryModel &m : m_objAry)
        m.isselected = marked;
}

void IntegralSubsidiaryVC::EditingKaiShi()
{
    // With no records, edit mode is refused with a toast, so the bar never appears over an empty
    // list.
    if (m_objAry.isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("没有可编辑内容"));
        return;
    }
    if (!m_editing->isSelected()) {
        m_tableView->setEditing(true, true);
        m_editing->setSelected(true);
        Scheduler::after(this, layoutDelayMs, [this]() { reload1(); });
    } else {
        // Leaving edit mode clears every mark and the select-all state, so the next edit starts
        // unmarked.
        m_tableView->setEditing(false, true);
        setAllMarked(false);
        m_editing->setSelected(false);
        showSelectAll(false);
        Scheduler::after(this, layoutDelayMs, [this]() { reload2(); });
    }
}

void IntegralSubsidiaryVC::animateBar(bool visible)
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    m_View->raise();
    if (visible)
        m_View->show();
    // The table gives up 36 points while the bar shows. With H 640 it is 540 high with the bar and
    // 576 without.
    Geometry::setFrame(m_tableView, 0, 64, W, visible ? H - 64 - 36 : H - 64);
    Scheduler::after(m_View, barAnimationMs, [this, visible]() { m_View->setVisible(visible); });
}

void IntegralSubsidiaryVC::reload1()
{
    animateBar(true);
    m_tableView->reloadData();
}

void IntegralSubsidiaryVC::reload2()
{
    animateBar(false);
    m_tableView->reloadData();
}

void IntegralSubsidiaryVC::ClickCell(int row)
{
    // Rows outside the list are ignored.
    if (row < 0 || row >= m_objAry.size())
        return;
    m_objAry[row].isselected = !m_objAry[row].isselected;
    // Rebuilt from scratch on each tap as the indices of the marked records. With 8 records and
    // rows 0 and 3 marked it holds {0, 3}, and select-all stays off; marking all 8 turns it on.
    m_removeAry.clear();
    for (int i = 0; i < m_objAry.size(); ++i) {
        if (m_objAry[i].isselected)
            m_removeAry.append(i);
    }
    showSelectAll(m_removeAry.size() == m_objAry.size());
    m_tableView->reloadData();
}

void IntegralSubsidiaryVC::ClickSelectAll()
{
    // Select-all toggles against the button's own state, not the marks: a tap marks all when it is
    // off and clears all when it is on.
    const bool all = !m_selectAllBtn->isSelected();
    setAllMarked(all);
    m_tableView->reloadData();
    showSelectAll(all);
}

void IntegralSubsidiaryVC::ClickDeleate()
{
    m_tableView->reloadData();
    // The reload above runs even outside edit mode; the delete itself only happens while the table
    // is editing.
    if (!m_tableView->isEditing())
        return;
    // With select-all on, every record goes; otherwise only the unmarked records are kept, in
    // their order.
    if (m_selectAllBtn->isSelected()) {
        m_objAry.clear();
    } else {
        QList<IntegralSubsidiaryModel> kept;
        for (const IntegralSubsidiaryModel &m : std::as_const(m_objAry)) {
            if (!m.isselected)
                kept.append(m);
        }
        m_objAry = kept;
        m_removeAry.clear();
    }
    // After deleting, edit mode ends as if the edit button were tapped again, and reload2 hides
    // the bar.
    showSelectAll(false);
    m_tableView->setEditing(false, true);
    m_editing->setSelected(false);
    reload2();
}

void IntegralSubsidiaryVC::zhiDing()
{
    RecordTable::backToTop(m_tableView, m_zhiDingBtn);
}

void IntegralSubsidiaryVC::scrollViewDidEndDecelerating()
{
    RecordTable::scrollEnded(m_tableView, m_zhiDingBtn);
}
