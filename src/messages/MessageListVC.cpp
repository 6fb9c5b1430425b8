/*
 * Runs the list screen of one message kind. A load reads the kind's local copy unless new messages
 * are flagged (by setHaveNewMsg or by pull-to-refresh); in that case it asks the service, writes
 * the reply as the new copy and shows it. m_dataAry holds the raw records and m_objAry their
 * models in the same order. Marks live in the models, m_removeAry lists the marked indexes, and
 * the select-all button is kept in step with them. Edit mode fades in a bottom bar for select-all
 * and delete; a confirmed delete sends the marked ids, strips those records from the rows and the
 * copy, and loads from the service again.
 */
#include "messages/MessageListVC.h"

#include "messages/ListMoneyCell.h"
#include "messages/ListOtherCell.h"
#include "net/NetworkRequestObj.h"
#include "platform/AlertView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/ViewAnimation.h"
#include "store/WriteAllMsg.h"
#include "util/HudNotice.h"
#include "util/Look.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "widgets/NoNetworkView.h"

#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QLabel>

namespace {

// Alert tag: alertView ignores any alert whose tag differs.
constexpr int deleteAlertTag = 100;
// Delay between the table's own edit animation starting and the bar fade and table resize
// starting.
constexpr qint64 editLayoutDelayMs = 200;
constexpr qint64 barFadeMs = 260;
constexpr qreal barHeight = 36;

// The list without the deleted records: one equal record goes for each. A message
// is known by the whole record, as ids may be missing (and then all alike).
QJsonArray withoutRecords(const QJsonArray &list, const QJsonArray &deleted)
{
    // Example: list [a, b, a] minus deleted [a] keeps [b, a]. The first equal record takes up the
    // single deletion, so the second a stays.
    QList<QJsonValue> left(deleted.cbegin(), deleted.cend());
    QJsonArray kept;
    for (const QJsonValue &v : list) {
        // The comparison is between whole JSON values, so two records differing in any key count
        // as different messages.
        const qsizetype at = left.indexOf(v);
        if (at >= 0)
            left.removeAt(at);
        else
            kept.append(v);
    }
    return kept;
}

// Writes a kind's local copy, saying on the console how it went.
void writeCopy(const QJsonArray &list, int localKind)
{
    // The written list replaces the kind's whole local copy.
    const bool written = WriteAllMsg::WriteMsg(list, localKind);
    qInfo().noquote() << (written ? QStringLiteral("成功!") : QStringLiteral("失败!"));
}

}  // namespace

// The kind is looked up by clamped section, so every section yields a valid kind, and it supplies
// the title, row class and service type.
MessageListVC::MessageListVC(int section, QWidget *parent) : Screen(parent), m_kind(MessageKinds::at(section))
{
    setObjectName(m_kind.screenName);
}

void MessageListVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    creatNavigationBarAndTitle(m_kind.title);

    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    m_tableView = new TableView(TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    // The reuse identifier and the row class both come from the kind, and cellForRow casts to
    // ListOtherCell, which fits both row classes.
    if (m_kind.moneyRow)
        m_tableView->registerClass<ListMoneyCell>(m_kind.reuseIdentifier);
    else
        m_tableView->registerClass<ListOtherCell>(m_kind.reuseIdentifier);
    m_tableView->setDataSource(this);
    Geometry::setFrame(m_tableView, 0, 64, W, H - 64);
    m_tableView->show();

    buildBottomBar();

    // Pull-to-refresh always asks the service, without the busy display.
    m_tableView->setRefreshHandler([this]() {
        m_haveNewMsg = true;
        getInfoMsgShowMB(false);
    });
    connect(m_tableView, &TableView::scrollEnded, this, &MessageListVC::scrollViewDidEndDecelerating);

    buildZhiDingBtn();
    // The first load shows the busy display only if it goes to the service; when no new messages
    // are flagged it reads the local copy.
    getInfoMsgShowMB(true);
}

void MessageListVC::creatNavigationBarAndTitle(const QString &title)
{
    const TopBar bar = TopBar::add(this, title, [this]() { returnBtn(); });
    m_editing = UIKongJian::creatBtnTitle(QString(), QStringLiteral("msgbianji"), QString(), Qt::white, Qt::white, 14);
    m_editing->setParent(bar.bar);
    m_editing->setObjectName(QStringLiteral("editing"));
    Geometry::setFrame(m_editing, Geometry::screenWidth() - 16 - 19, 34, 19, 19);
    m_editing->show();
    connect(m_editing, &QAbstractButton::clicked, this, &MessageListVC::EditingKaiShi);
}

void MessageListVC::buildBottomBar()
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    m_View = new QWidget(this);
    m_View->setObjectName(QStringLiteral("View"));
    m_View->setAttribute(Qt::WA_StyledBackground, true);
    m_View->setStyleSheet(QStringLiteral("#View { background: rgb(245, 245, 245); }"));
    // The bar covers the bottom 36 points of the screen, over the table, until animateBar shrinks
    // the table above it.
    Geometry::setFrame(m_View, 0, H - barHeight, W, barHeight);
    m_barOpacity = new QGraphicsOpacityEffect(m_View);
    m_barOpacity->setOpacity(0.0);
    m_View->setGraphicsEffect(m_barOpacity);

    m_selectAllBtn = new Button(m_View);
    m_selectAllBtn->setObjectName(QStringLiteral("selectAllBtn"));
    m_selectAllBtn->setBackgroundImageNamed(QStringLiteral("icon-agree-no"));
    // The check box is centred near a quarter of the width, its label sits just right of it, and
    // the delete button fills the right half.
    Geometry::setFrame(m_selectAllBtn, W / 4 - 23, (barHeight - 22) / 2, 22, 22);
    connect(m_selectAllBtn, &QAbstractButton::clicked, this, &MessageListVC::ClickSelectAll);

    QLabel *label = UIKongJian::creatLabeleText(QStringLiteral("全选"), Look::textGrey(), 14);
    label->setParent(m_View);
    const qreal labelX = W / 4 - 23 + 22 + 2;
    Geometry::setFrame(label, labelX, (barHeight - 20) / 2, Geometry::textSize(label->text(), label->font()).width() + 2,
                       20);

    m_deleateBtn = UIKongJian::creatBtnTitle(QStringLiteral("删除"), QString(), QStringLiteral("btnhighLightImg"),
                                             Look::accentBlue(), Qt::white, 14);
    m_deleateBtn->setParent(m_View);
    m_deleateBtn->setObjectName(QStringLiteral("deleateBtn"));
    Geometry::setFrame(m_deleateBtn, W / 2, 0, W / 2, barHeight);
    connect(m_deleateBtn, &QAbstractButton::clicked, this, &MessageListVC::ClickDeleate);

    // Invisible and untouchable until edit mode.
    m_View->hide();
}

void MessageListVC::buildZhiDingBtn()
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    m_zhiDingBtn = new Button(this);
    m_zhiDingBtn->setObjectName(QStringLiteral("zhiDingBtn"));
    m_zhiDingBtn->setBackgroundColor(Geometry::rgb(0, 0, 0, 0.5));
    m_zhiDingBtn->setCornerRadius(20);
    m_zhiDingBtn->setBackgroundImage(UIKongJian::createImageWithColor(Geometry::rgb(0, 0, 0, 0.6)), Button::Highlighted);
    Geometry::setFrame(m_zhiDingBtn, W - 30 - 20, H - 60 - 20, 40, 40);
    auto *arrow = new ImageView(m_zhiDingBtn);
    arrow->setImageNamed(QStringLiteral("zhiding"));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    Geometry::setFrame(arrow, 10, 10, 20, 20);
    connect(m_zhiDingBtn, &QAbstractButton::clicked, this, &MessageListVC::zhiDing);
    // Raised above the table so it stays tappable, and hidden until a scroll ends far enough down.
    m_zhiDingBtn->raise();
    m_zhiDingBtn->hide();
}

// ---- loading ----

void MessageListVC::getInfoMsgShowMB(bool showBusy)
{
    // With no new messages flagged, the rows come from the local copy and the service is not
    // asked.
    if (!m_haveNewMsg) {
        m_dataAry = WriteAllMsg::returnMsgArray(m_kind.section);
        m_objAry.clear();
        for (const QJsonValue &v : std::as_const(m_dataAry))
            m_objAry.append(ListMoneyModel::initWithDictionary(v.toObject()));
        reloadTable();
        return;
    }

    if (showBusy)
        HudNotice::showMessage(QStringLiteral("正在加载..."));
    // The kind is copied into the callback so the reply can write the copy even after the screen
    // is destroyed.
    const int localKind = m_kind.section;
    QPointer<MessageListVC> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("getStudentUserMsg"),
        {{QStringLiteral("userid"), UIKongJian::huoquUserid()}, {QStringLiteral("msgtype"), m_kind.msgtype}},
        [self, localKind](const DataModel &model) {
            // successDataAry is the whole message list of this kind, replacing the rows rather
            // than adding to them.
            const QJsonArray list = model.successDataAry;
            // The copy follows the service's list even when the screen has gone.
            if (!list.isEmpty())
                writeCopy(list, localKind);
            if (!self)
                return;
            HudNotice::hideHUD();
            self->m_tableView->endRefreshing();
            // An empty reply keeps the current rows and leaves the local copy unchanged.
            if (list.isEmpty()) {
                UIKongJian::showMessage(QStringLiteral("暂时没有新消息!"));
                return;
            }
            self->setRecords(list);
        },
        [self](const QString &) {
            // The failure callback with a message only ends the busy display and the refresh, and
            // shows nothing.
            if (!self)
                return;
            HudNotice::hideHUD();
            self->m_tableView->endRefreshing();
        },
        [self](const QString &code) {
            // The last callback takes a code and brings up the no-network panel.
            if (!self)
                return;
            HudNotice::hideHUD();
            self->m_tableView->endRefreshing();
            self->showNoNetwork(code);
        });
}

void MessageListVC::setRecords(const QJsonArray &list)
{
    m_dataAry = list;
    m_objAry.clear();
    for (const QJsonValue &v : list)
        m_objAry.append(ListMoneyModel::initWithDictionary(v.toObject()));
    // New rows carry no marks, so nothing stays selected, all at once included.
    m_removeAry.clear();
    // setSelectAll is called with false rather than just clearing m_removeAry, so the button's
    // image and selected state both turn off.
    setSelectAll(false);
    reloadTable();
}

void MessageListVC::showNoNetwork(const QString &code)
{
    // One panel at a time: its retry button stands for every failed load.
    if (m_NONETVIEW)
        return;
    // The panel's retry button calls chongshi.
    m_NONETVIEW = NoNetworkView::show(this, code, [this]() { chongshi(); });
}

void MessageListVC::chongshi()
{
    // The reload starts before the panel goes; a failure reported later finds m_NONETVIEW cleared
    // and can raise a new panel.
    getInfoMsgShowMB(true);
    if (m_NONETVIEW) {
        m_NONETVIEW->hide();
        m_NONETVIEW->deleteLater();
        m_NONETVIEW = nullptr;
    }
}

void MessageListVC::returnBtn()
{
    HudNotice::hideHUD();
    if (NavigationController *nav = navigationController())
        nav->popScreen(true);
}

// ---- back to top ----

void MessageListVC::scrollViewDidEndDecelerating()
{
    // The button shows only when the list has been scrolled more than 100 points down.
    m_zhiDingBtn->setVisible(m_tableView->contentOffset().y() > 100);
}

void MessageListVC::zhiDing()
{
    m_tableView->setContentOffset(QPointF(0, 0), true);
    m_zhiDingBtn->hide();
}

// ---- rows ----

qreal MessageListVC::rowHeight(const QString &msgcontent, const MessageKind &kind, bool editMode)
{
    // Uses the same dotted sample date that ListOtherCell keeps free on the right.
    const qreal w1 = ListOtherCell::sampleWidth(QStringLiteral("2016.06.01"));
    qreal width = Geometry::screenWidth() - (w1 + 18);
    if (editMode)
        width -= 40;
    // Example with a 375-point screen and a sample width of 70: the text is wrapped at 287 points,
    // or 247 in edit mode. With threshold 20 and minimum 55, a 17-point text gives 55 and a
    // 40-point text gives 60; with threshold 40 and minimum 70, a 60-point text gives 80.
    const qreal h = Geometry::textSize(msgcontent, Geometry::systemFont(14), width).height();
    // Our font's lines are taller than the threshold assumes: a short text never
    // gets a row lower than the minimum.
    return h < kind.heightThreshold ? kind.minimumHeight : qMax(kind.minimumHeight, h + 20);
}

int MessageListVC::numberOfRows(const TableView *, int) const
{
    return int(m_objAry.size());
}

TableViewCell *MessageListVC::cellForRow(TableView *table, const IndexPath &path)
{
    auto *cell = qobject_cast<ListOtherCell *>(table->dequeueReusableCell(m_kind.reuseIdentifier, path));
    // Rows outside the models are returned unfilled.
    if (cell && path.row >= 0 && path.row < m_objAry.size())
        cell->setMoneyModel(m_objAry.at(path.row));
    return cell;
}

qreal MessageListVC::heightForRow(const TableView *, const IndexPath &path) const
{
    // An index with no model gets the kind's minimum height.
    if (path.row < 0 || path.row >= m_objAry.size())
        return m_kind.minimumHeight;
    return rowHeight(m_objAry.at(path.row).msgcontent, m_kind, isEditMode());
}

// The table's selection is only a view of the marks: each tap flips the model's mark, and
// reloadTable mirrors it back.
void MessageListVC::didSelectRow(TableView *, const IndexPath &path)
{
    // Rows react to taps only in edit mode.
    if (isEditMode())
        checkCell(path.row);
}

// Tapping a row the table shows as selected arrives here, and it must flip the mark just as a
// select does.
void MessageListVC::didDeselectRow(TableView *, const IndexPath &path)
{
    if (isEditMode())
        checkCell(path.row);
}

void MessageListVC::reloadTable()
{
    m_tableView->reloadData();
    // Only in edit mode is the table's selection rebuilt, row by row, from each model's mark.
    if (!m_tableView->isEditing())
        return;
    for (int i = 0; i < m_objAry.size(); ++i) {
        if (m_objAry.at(i).isSelected)
            m_tableView->selectRow({0, i});
        else
            m_tableView->deselectRow({0, i});
    }
}

// ---- edit mode ----

bool MessageListVC::isEditMode() const
{
    // Edit mode is read from the edit button's selected state, not from the table's editing flag.
    return m_editing && m_editing->isSelected();
}

bool MessageListVC::isSelectAllOn() const
{
    // The select-all state is the button's selected state, set only through setSelectAll.
    return m_selectAllBtn && m_selectAllBtn->isSelected();
}

qreal MessageListVC::bottomViewAlpha() const
{
    // A hidden bar counts as fully transparent, whatever opacity the effect last had.
    return m_View->isVisible() ? m_barOpacity->opacity() : 0.0;
}

void MessageListVC::setSelectAll(bool on)
{
    m_selectAllBtn->setBackgroundImageNamed(on ? QStringLiteral("icon-agree-yes") : QStringLiteral("icon-agree-no"));
    m_selectAllBtn->setSelected(on);
}

void MessageListVC::clearMarks()
{
    for (ListMoneyModel &m : m_objAry)
        m.isSelected = false;
}

void MessageListVC::rebuildRemoveAry()
{
    m_removeAry.clear();
    for (int i = 0; i < m_objAry.size(); ++i) {
        if (m_objAry.at(i).isSelected)
            m_removeAry.append(i);
    }
}

void MessageListVC::EditingKaiShi()
{
    // This happens before the empty check, so the back-to-top button is hidden even when edit mode
    // is refused.
    if (m_kind.editHidesZhiDing)
        m_zhiDingBtn->hide();
    // An empty list never enters edit mode.
    if (m_objAry.isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("没有可编辑内容"));
        return;
    }
    if (!m_editing->isSelected()) {
        // Entering edit mode: the table animates at once, and the bar fade and table resize follow
        // after 200 ms.
        m_tableView->setEditing(true, true);
        m_editing->setSelected(true);
        Scheduler::after(this, editLayoutDelayMs, [this]() { reload1(); });
    } else {
        // Leaving edit mode clears every mark, the select-all state and the index list, so the
        // next edit starts unmarked.
        m_tableView->setEditing(false, true);
        clearMarks();
        setSelectAll(false);
        m_removeAry.clear();
        m_editing->setSelected(false);
        Scheduler::after(this, editLayoutDelayMs, [this]() { reload2(); });
    }
}

void MessageListVC::animateBar(bool show)
{
    const qreal W = Geometry::screenWidth();
    const qreal H = Geometry::screenHeight();
    // Running animations are cancelled first, so a quick toggle starts from the current opacity
    // and no two animations fight over the bar or the table.
    m_barAnimation.cancel();
    m_tableAnimation.cancel();
    // Starts from the bar's present opacity when it is visible, otherwise from transparent.
    const qreal from = m_View->isVisible() ? m_barOpacity->opacity() : 0.0;
    const qreal to = show ? 1.0 : 0.0;
    if (show)
        m_View->show();
    QPointer<QWidget> bar(m_View);
    QGraphicsOpacityEffect *effect = m_barOpacity;
    m_barAnimation = Animator::animate(
        m_View, barFadeMs, [effect, from, to](qreal t) { effect->setOpacity(from + (to - from) * t); },
        [bar, show]() {
            // When fading out, the bar is hidden at the end so it takes no taps.
            if (bar && !show)
                bar->hide();
        });
    // The table's height loses the bar's 36 points while the bar shows and gets them back when it
    // hides.
    const QRect target(0, 64, int(W), int(H - 64 - (show ? barHeight : 0)));
    m_tableAnimation = ViewAnimation::moveTo(m_tableView, barFadeMs, target);
}

void MessageListVC::reload1()
{
    animateBar(true);
    reloadTable();
}

void MessageListVC::reload2()
{
    animateBar(false);
    reloadTable();
}

void MessageListVC::checkCell(int row)
{
    if (row < 0 || row >= m_objAry.size())
        return;
    // Toggles the mark, then rebuilds the index list from every model, so the list is always in
    // row order.
    m_objAry[row].isSelected = !m_objAry[row].isSelected;
    rebuildRemoveAry();
    // Select-all turns on exactly when every row is marked: with 3 rows, marking the third turns
    // it on and unmarking any one turns it off.
    setSelectAll(m_removeAry.size() == m_objAry.size());
    reloadTable();
}

void MessageListVC::ClickSelectAll()
{
    // The new state is the opposite of the button's, and every row takes that state, so a second
    // press unmarks all rows.
    const bool on = !isSelectAllOn();
    for (ListMoneyModel &m : m_objAry)
        m.isSelected = on;
    rebuildRemoveAry();
    reloadTable();
    setSelectAll(on);
}

void MessageListVC::ClickDeleate()
{
    reloadTable();
    QPointer<MessageListVC> self(this);
    AlertView::show(
        QStringLiteral("提示"), QStringLiteral("确定要删除吗?删除之后无法恢复!"),
        {QStringLiteral("取消"), QStringLiteral("确定")},
        [self](int index) {
            if (self)
                self->alertView(deleteAlertTag, index);
        },
        deleteAlertTag);
}

void MessageListVC::alertView(int tag, int buttonIndex)
{
    // Button 0 is "取消", so only the confirm button goes on.
    if (tag != deleteAlertTag || buttonIndex == 0)
        return;
    QStringList ids;
    QJsonArray records;
    const auto take = [&](int i) {
        ids.append(m_objAry.at(i).mesageid);
        // The id and the raw record are taken at the same index, which relies on m_dataAry and
        // m_objAry keeping the same order.
        records.append(m_dataAry.at(i));
    };
    // With select-all on, every row is taken whatever m_removeAry holds.
    if (isSelectAllOn()) {
        for (int i = 0; i < m_objAry.size(); ++i)
            take(i);
    } else {
        for (int i : std::as_const(m_removeAry))
            take(i);
    }
    // Nothing is sent to the service when no row is marked.
    if (ids.isEmpty()) {
        UIKongJian::showMessage(QStringLiteral("你没有选择要删除的内容"));
        return;
    }

    // Only kinds with busyWhileDeleting show the busy display; hideHUD is called on reply in every
    // case.
    if (m_kind.busyWhileDeleting)
        HudNotice::showMessage(QStringLiteral("正在删除..."));
    const int localKind = m_kind.section;
    QPointer<MessageListVC> self(this);
    NetworkRequestObj::STUDENTUSERequestWithURL(
        QStringLiteral("deleteStudentUserMsgMulti"), {{QStringLiteral("msgids"), ids.join(QLatin1Char(','))}},
        [self, records, localKind](const DataModel &) {
            // The busy display and the success notice come from HudNotice, not from the screen, so
            // they run even after the screen is gone.
            HudNotice::hideHUD();
            HudNotice::showSuccess(QStringLiteral("删除成功"));
            if (self) {
                self->deleteSucceeded(records);
                return;
            }
            // The screen has gone: its copy still loses the deleted messages.
            const QJsonArray copy = WriteAllMsg::returnMsgArray(localKind);
            const QJsonArray kept = withoutRecords(copy, records);
            // The copy is written only when a record was actually removed from it.
            if (kept.size() != copy.size())
                writeCopy(kept, localKind);
        },
        [self](const QString &) {
            if (!self)
                return;
            HudNotice::hideHUD();
            HudNotice::showError(QStringLiteral("删除失败!"));
        },
        [self](const QString &) {
            // A network failure of the delete only hides the busy display and shows no error.
            if (self)
                HudNotice::hideHUD();
        });
}

void MessageListVC::removeRecords(const QJsonArray &records)
{
    // Marks go with edit mode, so the rows are rebuilt unmarked.
    m_dataAry = withoutRecords(m_dataAry, records);
    // The models are rebuilt from the remaining records, so every row ends up unmarked.
    m_objAry.clear();
    for (const QJsonValue &v : std::as_const(m_dataAry))
        m_objAry.append(ListMoneyModel::initWithDictionary(v.toObject()));
}

void MessageListVC::writeLocalCopy() const
{
    writeCopy(m_dataAry, m_kind.section);
}

void MessageListVC::deleteSucceeded(const QJsonArray &records)
{
    // The rows lose exactly the messages the service deleted, and the local copy
    // is written as the list now stands, so that they do not come back from it.
    const bool editingNow = m_tableView->isEditing();
    // Read before removal and the edit reset, because both clear the state they depend on.
    const bool allDeleted = editingNow && isSelectAllOn();
    removeRecords(records);
    writeLocalCopy();
    if (editingNow) {
        clearMarks();
        m_removeAry.clear();
        m_tableView->setEditing(false, true);
        m_editing->setSelected(false);
        setSelectAll(false);
        reload2();
    } else {
        reloadTable();
    }
    // After deleting every row, the service is not asked again; otherwise the list reloads from
    // the service without the busy display.
    if (allDeleted)
        return;
    m_haveNewMsg = true;
    getInfoMsgShowMB(false);
}
