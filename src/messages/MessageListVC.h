#pragma once

#include "messages/ListMoneyModel.h"
#include "messages/MessageKinds.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "widgets/NoNetworkView.h"

#include <QJsonArray>
#include <QPointer>

class Button;
class QGraphicsOpacityEffect;

// The list of one kind of message (the kinds table says which): the kind's local
// copy when nothing is new, otherwise the service's list, which then becomes the
// local copy. Pull down to refresh; a button brings a scrolled list back to the
// top; a panel with a retry button covers the list when the service cannot be
// reached. The edit button switches an edit mode in which rows are marked by a
// tap or all at once with "全选" and the marked messages deleted with "删除".
class MessageListVC : public Screen, public TableViewDataSource
{
    Q_OBJECT

public:
    explicit MessageListVC(int section, QWidget *parent = nullptr);

    const MessageKind &kind() const { return m_kind; }

    // True: the list is loaded from the service. Set before the screen is shown.
    void setHaveNewMsg(bool haveNewMsg) { m_haveNewMsg = haveNewMsg; }
    bool haveNewMsg() const { return m_haveNewMsg; }

    // Loads the list: the local copy when nothing is new, else the service's list
    // (with the busy display "正在加载..." when asked).
    void getInfoMsgShowMB(bool showBusy);

    // The edit button.
    void EditingKaiShi();
    // A tap on a row in edit mode: flips the row's mark.
    void checkCell(int row);
    // "全选": marks every row, or none when all were marked by it.
    void ClickSelectAll();
    // "删除": asks for confirmation, then deletes the marked messages.
    void ClickDeleate();
    // The confirmation's answer (alert tag 100; button 0 is "取消").
    void alertView(int tag, int buttonIndex);
    // Shows and hides the edit bar, moving the table's bottom edge.
    void reload1();
    void reload2();
    // The back-to-top button.
    void zhiDing();
    void scrollViewDidEndDecelerating();
    // The no-network panel's retry button.
    void chongshi();
    // Hides the busy display and goes back.
    void returnBtn();

    // The row height of a message text for a kind, in edit mode or not.
    static qreal rowHeight(const QString &msgcontent, const MessageKind &kind, bool editMode);

    // What the screen holds now.
    TableView *tableView() const { return m_tableView; }
    const QList<ListMoneyModel> &objAry() const { return m_objAry; }
    const QJsonArray &dataAry() const { return m_dataAry; }
    // The marked rows' indexes, in list order.
    const QList<int> &removeAry() const { return m_removeAry; }
    bool isEditMode() const;
    bool isSelectAllOn() const;
    Button *editButton() const { return m_editing; }
    Button *selectAllBtn() const { return m_selectAllBtn; }
    Button *zhiDingBtn() const { return m_zhiDingBtn; }
    QWidget *bottomView() const { return m_View; }
    qreal bottomViewAlpha() const;
    NoNetworkView *noNetView() const { return m_NONETVIEW; }

    // Table data source
    int numberOfRows(const TableView *table, int section) const override;
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override;
    qreal heightForRow(const TableView *table, const IndexPath &path) const override;
    void didSelectRow(TableView *table, const IndexPath &path) override;
    void didDeselectRow(TableView *table, const IndexPath &path) override;

protected:
    void viewDidLoad() override;

private:
    void creatNavigationBarAndTitle(const QString &title);
    void buildBottomBar();
    void buildZhiDingBtn();
    // Replaces the rows with a list (no marks, select-all off).
    void setRecords(const QJsonArray &list);
    void rebuildRemoveAry();
    void setSelectAll(bool on);
    void clearMarks();
    // Reloads the table and gives its selection the records' marks.
    void reloadTable();
    // Removes these records (as the service sent them) from the rows, unmarked.
    void removeRecords(const QJsonArray &records);
    void writeLocalCopy() const;
    void deleteSucceeded(const QJsonArray &records);
    void showNoNetwork(const QString &code);
    void animateBar(bool show);

    MessageKind m_kind;
    bool m_haveNewMsg = false;
    TableView *m_tableView = nullptr;
    QJsonArray m_dataAry;
    QList<ListMoneyModel> m_objAry;
    QList<int> m_removeAry;
    Button *m_editing = nullptr;
    QWidget *m_View = nullptr;
    QGraphicsOpacityEffect *m_barOpacity = nullptr;
    Button *m_selectAllBtn = nullptr;
    Button *m_deleateBtn = nullptr;
    Button *m_zhiDingBtn = nullptr;
    QPointer<NoNetworkView> m_NONETVIEW;
    Scheduler::Handle m_barAnimation;
    Scheduler::Handle m_tableAnimation;
};
