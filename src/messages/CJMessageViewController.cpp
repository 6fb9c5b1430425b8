/*
 * Drives the message centre: one section per message kind, each with a single row. A row's red
 * point comes from comparing the service's count for that kind with the size of the kind's local
 * copy. Counts start as "0", are asked for again each time the screen appears, and are replaced
 * through setNumAry, which redraws the table. Tapping a row builds the kind's list screen, tells
 * it whether new messages are waiting, and pushes it with the tab bar hidden.
 */
#include "messages/CJMessageViewController.h"

#include "messages/ApplyForMsgVC.h"
#include "messages/FocusOnMsgVC.h"
#include "messages/MessageCell.h"
#include "messages/MessageKinds.h"
#include "messages/SystemMsgVC.h"
#include "messages/WageMsgVC.h"
#include "messages/WithdeawalMsgVC.h"
#include "net/NetworkRequestObj.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "store/WriteAllMsg.h"
#include "util/Look.h"
#include "util/TextValue.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"

#include <QLabel>
#include <QPointer>

CJMessageViewController::CJMessageViewController(QWidget *parent) : Screen(parent)
{
    setObjectName(QStringLiteral("CJMessageViewController"));
    // One "0" per kind, so before the first reply no red point shows: a count of 0 never exceeds a
    // copy's size.
    for (int i = 0; i < MessageKinds::count; ++i)
        m_numAry.append(QStringLiteral("0"));
}

void CJMessageViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    const TopBar bar = TopBar::add(this, QStringLiteral("消息列表"), {});
    Geometry::setFrame(bar.titleLabel, 60, 33, Geometry::screenWidth() - 120, 18);

    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setRowHeight(58);
    m_tableView->registerClass<MessageCell>(QStringLiteral("Cell"));
    m_tableView->setDataSource(this);
    // The table starts under the 64-point top bar and stops at the tab bar.
    Geometry::setFrame(m_tableView, 0, 64, Geometry::screenWidth(),
                       Geometry::screenHeight() - 64 - TabBarController::barHeight);
    m_tableView->show();
}

void CJMessageViewController::viewWillAppear()
{
    // The table is redrawn at once with the counts already held; the reply redraws it again when
    // it arrives.
    setMessageNumData();
    m_tableView->reloadData();
}

void CJMessageViewController::setMessageNumData()
{
    // The guarded pointer turns a reply that arrives after the screen is destroyed into a no-op.
    QPointer<CJMessageViewController> self(this);
    NetworkRequestObj::URLRequeset(
        QStringLiteral("studentUser.h8?reqCode=getStuMsgNumDivideByType"),
        {{QStringLiteral("userid"), UIKongJian::huoquUserid()}},
        [self](const DataModel &model) {
            // Only the first record of the reply holds the counts; an empty reply keeps the
            // previous ones.
            if (self && !model.successDataAry.isEmpty())
                self->setNumAry(model.successDataAry.at(0).toObject());
        },
        [self](const QString &msg) {
            if (self)
                UIKongJian::showMessage(msg);
        });
}

void CJMessageViewController::setNumAry(const QJsonObject &dic)
{
    m_numAry.clear();
    // Counts are appended in kind order, so element i always belongs to section i.
    for (const MessageKind &kind : MessageKinds::all())
        m_numAry.append(TextValue::describe(dic.value(kind.countKey)));
    if (m_tableView)
        m_tableView->reloadData();
}

bool CJMessageViewController::isNewKind(int section, const QString &count)
{
    // Example: a count of "7" against a local copy of 5 records marks the kind as new; a count of
    // "5" against the same copy does not.
    return TextValue::integerValue(count) > WriteAllMsg::returnMsgArray(section).size();
}

MessageListVC *CJMessageViewController::createListScreen(int section)
{
    // Sections 0 to 3 open their own screens; every other section, 4 included, opens the system
    // list.
    switch (section) {
    case 0:
        return new FocusOnMsgVC;
    case 1:
        return new ApplyForMsgVC;
    case 2:
        return new WageMsgVC;
    case 3:
        return new WithdeawalMsgVC;
    default:
        return new SystemMsgVC;
    }
}

int CJMessageViewController::numberOfSections(const TableView *) const
{
    return MessageKinds::count;
}

int CJMessageViewController::numberOfRows(const TableView *, int) const
{
    return 1;
}

TableViewCell *CJMessageViewController::cellForRow(TableView *table, const IndexPath &path)
{
    auto *cell = qobject_cast<MessageCell *>(table->dequeueReusableCell(QStringLiteral("Cell"), path));
    if (!cell)
        return nullptr;
    const MessageKind &kind = MessageKinds::at(path.section);
    // value() returns an empty text when the section has no count.
    cell->redPoint()->setVisible(isNewKind(path.section, m_numAry.value(path.section)));
    cell->setInforAry({kind.title, kind.icon});
    return cell;
}

QWidget *CJMessageViewController::viewForFooter(TableView *, int section)
{
    // Only sections with a gap get a footer, and each call builds a new gap view.
    if (heightForFooter(nullptr, section) <= 0)
        return nullptr;
    auto *gap = new QWidget;
    gap->setAttribute(Qt::WA_StyledBackground, true);
    gap->setStyleSheet(QStringLiteral("background: rgb(245, 245, 245);"));
    return gap;
}

qreal CJMessageViewController::heightForFooter(const TableView *, int section) const
{
    // A gap below the application and withdrawal rows.
    return (section == 1 || section == 3) ? 10 : 0;
}

void CJMessageViewController::didSelectRow(TableView *, const IndexPath &path)
{
    MessageListVC *list = createListScreen(path.section);
    // The "new" flag is worked out at tap time from the last counts received, so the list screen
    // knows whether to ask the service.
    list->setHaveNewMsg(isNewKind(path.section, m_numAry.value(path.section)));
    list->setHidesBottomBarWhenPushed(true);
    pushOnward(list);
}
