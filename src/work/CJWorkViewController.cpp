/*
 * Builds the root screen of the work tab: a title row and a plain table with one section for each
 * state in WorkStates::all(), each section holding one row. The constructor fills titles, icons
 * and counts in that list's order, and every count starts as "0". viewWillAppear asks the service
 * for the counts, and setNumAry replaces them from the first reply record and reloads the table.
 * Section i opens MyWorkListVC with workType i + 1. Footers after sections 1, 3 and 5 split the
 * rows into groups.
 */
#include "work/CJWorkViewController.h"

#include "net/NetworkRequestObj.h"
#include "platform/Geometry.h"
#include "platform/NavigationController.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/UIKongJian.h"
#include "work/CJWorkCell.h"
#include "work/MyWorkListVC.h"
#include "work/WorkStates.h"

#include <QLabel>
#include <QPointer>

CJWorkViewController::CJWorkViewController(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CJWorkViewController"));
    // The three lists are filled in step from one state list, so index i in each belongs to the
    // same state. cellForRow and setNumAry rely on that shared order.
    for (const WorkStates::State &s : WorkStates::all()) {
        m_titles << s.title;
        m_icons << s.icon;
        m_counts << QStringLiteral("0");
    }
}

void CJWorkViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    // The navigation bar is hidden because this screen draws its own title label and line inside
    // the top 64 points.
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true);
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();

    QLabel *title = UIKongJian::creatLabeleText(QStringLiteral("我的工作"), Look::textGrey(), 18);
    title->setParent(this);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setAlignment(Qt::AlignCenter);
    // The title sits at y 33 and the line at y 63, just above where the table starts at 64.
    Geometry::setFrame(title, 0, 33, W, 18);
    UIKongJian::addLineSV(this, Look::groupTableBackground(), QRectF(0, 63, W, 0.8));

    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("workStatesTable"));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setBackgroundColor(Qt::white);
    // The table runs from 64 down to 49 above the bottom; on a screen 667 high it is 667 - 64 - 49
    // = 554 tall.
    Geometry::setFrame(m_tableView, 0, 64, W, H - 64 - 49);
    m_tableView->setDataSource(this);
    m_tableView->reloadData();
}

void CJWorkViewController::viewWillAppear()
{
    // The fetch is made here rather than in viewDidLoad, so the counts are asked for again each
    // time the screen comes into view.
    setJobNumData();
}

void CJWorkViewController::setJobNumData()
{
    // The QPointer lets the reply find out whether this screen has been destroyed in the meantime;
    // the callback checks it before using it.
    QPointer<CJWorkViewController> self(this);
    NetworkRequestObj::URLRequeset(
        QStringLiteral("userJob.h8?reqCode=getRegisterJobNum"), {{QStringLiteral("userid"), UIKongJian::huoquUserid()}},
        [self](const DataModel &model) {
            // An empty reply leaves the previous counts unchanged. Only record 0 is read.
            if (self && !model.successDataAry.isEmpty())
                self->setNumAry(model.record(0));
        },
        [](const QString &msg) { UIKongJian::showMessage(msg); });
}

void CJWorkViewController::setNumAry(const QJsonObject &record)
{
    // One count is built per state, whatever keys the record holds, so m_counts keeps the same
    // length and order as m_titles.
    QStringList counts;
    for (const WorkStates::State &s : WorkStates::all())
        counts << TextValue::describe(record.value(s.countKey));
    m_counts = counts;
    // A reply that arrives before viewDidLoad has made the table is still stored, and the first
    // reloadData shows it.
    if (m_tableView)
        m_tableView->reloadData();
}

int CJWorkViewController::numberOfSections(const TableView *) const
{
    return int(m_titles.size());
}

int CJWorkViewController::numberOfRows(const TableView *, int) const
{
    return 1;
}

TableViewCell *CJWorkViewController::cellForRow(TableView *table, const IndexPath &path)
{
    CJWorkCell *cell = CJWorkCell::cellWithTableView(table, path);
    // QStringList::value returns an empty string for an index out of range instead of failing.
    cell->setInfoArray({m_icons.value(path.section), m_titles.value(path.section), m_counts.value(path.section)});
    // Names are 1-based, so section 0 is named "workState1".
    cell->setObjectName(QStringLiteral("workState%1").arg(path.section + 1));
    return cell;
}

qreal CJWorkViewController::heightForRow(const TableView *, const IndexPath &) const
{
    return 54;
}

// States 1-2, 3-4, 5-6 and 7 form groups.
QWidget *CJWorkViewController::viewForFooter(TableView *, int section)
{
    // A footer view is made only where heightForFooter gives a gap; every other section gets none.
    if (heightForFooter(nullptr, section) <= 0)
        return nullptr;
    return new QWidget;  // empty: the table's white shows
}

qreal CJWorkViewController::heightForFooter(const TableView *, int section) const
{
    // Section 1 holds state 2, so the gaps follow states 2, 4 and 6. For example, section 3 gives
    // 10 and section 4 gives 0.
    return (section == 1 || section == 3 || section == 5) ? 10 : 0;
}

void CJWorkViewController::didSelectRow(TableView *, const IndexPath &path)
{
    NavigationController *nav = navigationController();
    // Without a navigation controller the tap does nothing.
    if (!nav)
        return;
    auto *list = new MyWorkListVC;
    // The list receives the state's code, one more than the section: section 0 opens state 1.
    list->workType = path.section + 1;
    list->setHidesBottomBarWhenPushed(true);
    nav->pushScreen(list, true);
}
