// The five message lists: local copy or service, refreshing, the no-network
// panel, back to top, edit mode and deleting.
#include "support/TestSupport.h"

#include "messages/CJMessageViewController.h"
#include "messages/ListOtherCell.h"
#include "messages/MessageListVC.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/ProgressHud.h"
#include "store/WriteAllMsg.h"
#include "util/UIKongJian.h"
#include "widgets/NoNetworkView.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

// Registering ServiceReply with the meta-type system lets deleting_data use it as a column type;
// QFETCH of that column would not compile without it.
Q_DECLARE_METATYPE(ServiceReply)

namespace {

// The same id is saved under "NSUSERID" in init, put into every fabricated record, and expected as
// the "userid" field of each list request.
const QString userId = QStringLiteral("10001");

// Builds one record in the shape the service's list reply uses. Only msgid and msgcontent vary;
// msgtype stays "1" whichever list the record is served to, so the tests rely on the list showing
// what it is given rather than filtering by type.
QJsonObject message(const QString &id, const QString &text)
{
    return QJsonObject{{"msgid", id},         {"userid", userId}, {"msgcontent", text},
                       {"msgtime", "2026-12-10 14:30"}, {"jobcode", ""}, {"buscode", ""},
                       {"jine", "100.00"},   {"msgtype", "1"},  {"transaction_num", ""}};
}

// n messages with ids <prefix>1 .. <prefix>n.
QJsonArray messages(int n, const QString &prefix = QStringLiteral("m"))
{
    // For example, messages(3, "s") gives ids s1, s2, s3. With n of 0 the array is empty, which
    // the loading test uses both as an empty reply and as the expected content of a copy that was
    // never written.
    QJsonArray list;
    for (int i = 1; i <= n; ++i)
        list.append(message(prefix + QString::number(i), QStringLiteral("消息 %1%2").arg(prefix).arg(i)));
    return list;
}

QStringList idsOf(const QJsonArray &list)
{
    // Keeps record order, so a reply or a stored copy can be compared directly with rowIds().
    QStringList ids;
    for (const QJsonValue &v : list)
        ids << v.toObject().value("msgid").toString();
    return ids;
}

}  // namespace

class MessageListsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    // A QPointer, so it reads as null once the screen is destroyed. The close-before-answer tests
    // rely on this with QVERIFY(!list).
    QPointer<MessageListVC> list;

    MessageListVC *open(int section, bool haveNewMsg)
    {
        // A blank root screen under the list gives the back button somewhere to return to, and a
        // fresh stack per call keeps each test's screens apart.
        auto *nav = new NavigationController(new Screen);
        h->window()->setRootScreen(nav);
        list = CJMessageViewController::createListScreen(section);
        // The flag is set before the push. The loading rows show that a list opened with it true
        // asks the service at once, while one opened with it false makes no request.
        list->setHaveNewMsg(haveNewMsg);
        nav->pushScreen(list, false);
        // A zero-length advance runs the events queued by the push, so the list has loaded before
        // the caller inspects it.
        h->advance(0);
        return list;
    }

    // Message ids of the list's model rows, in display order.
    QStringList rowIds() const
    {
        QStringList ids;
        for (const ListMoneyModel &m : list->objAry())
            ids << m.mesageid;
        return ids;
    }
    // One isSelected flag per model row, in display order, for checking edit-mode marks against
    // removeAry().
    QList<bool> marks() const
    {
        QList<bool> out;
        for (const ListMoneyModel &m : list->objAry())
            out << m.isSelected;
        return out;
    }

    void tapRow(int row)
    {
        // Only section 0 is used. A row that has not been laid out gives no cell, and QVERIFY2
        // then fails the test; a failure inside this helper returns from the helper only.
        TableViewCell *cell = list->tableView()->cellForRow({0, row});
        QVERIFY2(cell, "row not on screen");
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() / 2, cell->height() / 2));
        h->advance(0);
    }

    void toggleEditMode()
    {
        QVERIFY(clickIn(list, "editing"));
        // 600 ms covers the bottom bar's 0.2 s delay and its fade. enterAndLeaveEditMode sees
        // alpha 0 at 199 ms and 1 by 699 ms.
        h->advance(600);
    }

    // Confirms the delete alert with "确定" (1) or "取消" (0).
    void confirmDelete(int answer)
    {
        // The answer is queued before the press, so the alert raised by the delete button takes
        // it. The checks that follow also prove that an alert with tag 100 appeared whether
        // anything was marked or not.
        AlertView::setNextAnswer(answer);
        QVERIFY(clickIn(list, "deleateBtn"));
        h->advance(0);
        QVERIFY(!AlertView::shown().isEmpty());
        const AlertView::Record &alert = AlertView::shown().last();
        QCOMPARE(alert.title, QStringLiteral("提示"));
        QCOMPARE(alert.message, QStringLiteral("确定要删除吗?删除之后无法恢复!"));
        QCOMPARE(alert.buttons, (QStringList{"取消", "确定"}));
        QCOMPARE(alert.tag, 100);
    }

    // A list of a kind with n rows from the service, in edit mode when asked.
    void openWithRows(int section, int n, bool editMode)
    {
        // The reply must be in place before open, because opening with haveNewMsg true fetches
        // immediately. Rows get ids m1..mn.
        h->service().setReply("getStudentUserMsg", ServiceReply::ok(messages(n)));
        open(section, true);
        QVERIFY(h->waitForRequests("getStudentUserMsg"));
        QCOMPARE(list->objAry().size(), n);
        if (editMode)
            toggleEditMode();
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        UIKongJian::saveDataForUesrdefaults(userId, "NSUSERID");
        // Removing the copy folder makes every test start as a fresh client; otherwise a copy left
        // by an earlier test would decide what a list shows.
        QDir(WriteAllMsg::folderPath()).removeRecursively();
    }
    void cleanup()
    {
        // The pointer is cleared before the harness goes, so nothing touches the list while the
        // harness is torn down.
        list = nullptr;
        h.reset();
    }

    // ---- loading ----

    void loading_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("haveNewMsg");
        QTest::addColumn<int>("copied");   // records in the local copy; -1: no file
        QTest::addColumn<int>("replied");  // records in the service's reply
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("toast");

        // Without the new mark the list uses only its copy and never asks. With no copy this gives
        // 0 rows, and in the next row the 4 copied records, even though the service would answer
        // 3.
        QTest::newRow("nothing new, no copy") << 0 << false << -1 << 3 << 0 << false;
        QTest::newRow("nothing new, a copy") << 2 << false << 4 << 3 << 4 << false;
        QTest::newRow("new, three records") << 4 << true << 2 << 3 << 3 << false;
        QTest::newRow("new, three records, no copy") << 3 << true << -1 << 3 << 3 << false;
        // An empty reply shows no rows and the toast, yet the 2-record copy is left as it was (see
        // expectedCopy below).
        QTest::newRow("new, empty reply") << 1 << true << 2 << 0 << 0 << true;
    }
    void loading()
    {
        QFETCH(int, section);
        QFETCH(bool, haveNewMsg);
        QFETCH(int, copied);
        QFETCH(int, replied);
        QFETCH(int, rows);
        QFETCH(bool, toast);

        // With copied at -1 no file is written and the copy is an empty array. The later
        // comparison then requires returnMsgArray of a missing file to give an empty array.
        const QJsonArray copy = messages(qMax(copied, 0), "c");
        if (copied >= 0)
            QVERIFY(WriteAllMsg::WriteMsg(copy, section));
        const QJsonArray reply = messages(replied, "s");
        h->service().setReply("getStudentUserMsg", ServiceReply::ok(reply));
        open(section, haveNewMsg);

        if (haveNewMsg) {
            QVERIFY(h->waitForRequests("getStudentUserMsg"));
            const RecordedRequest r = h->service().lastRequest("getStudentUserMsg");
            // msgtype is section + 1. Section 4 sends "5", which matches the demo test, where the
            // wage list in section 2 holds type "3" messages.
            QCOMPARE(r.fields, (QMap<QString, QString>{{"userid", userId}, {"msgtype", QString::number(section + 1)}}));
        } else {
            // A predicate that never holds just waits the full 100 ms, giving any stray request
            // time to arrive before the count of zero is checked.
            AppHarness::waitFor([]() { return false; }, 100);
            QCOMPARE(h->requestCount("getStudentUserMsg"), 0);
        }
        QCOMPARE(list->objAry().size(), rows);
        QCOMPARE(list->tableView()->numberOfRows(0), rows);
        QCOMPARE(h->toasts().contains("暂时没有新消息!"), toast);

        // A non-empty reply is now the local copy, exactly and pretty-printed; otherwise the copy stays.
        const QJsonArray expectedCopy = (haveNewMsg && replied > 0) ? reply : copy;
        QCOMPARE(WriteAllMsg::returnMsgArray(section), expectedCopy);
        if (haveNewMsg && replied > 0) {
            QCOMPARE(rowIds(), idsOf(reply));
            // Both the parsed copy and the raw file bytes are checked, the bytes against
            // QJsonDocument's indented output of the reply.
            QFile file(WriteAllMsg::folderPath() + "/" + WriteAllMsg::fileName(section));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QJsonDocument(reply).toJson(QJsonDocument::Indented));
        }
    }

    // A refused list changes nothing and says nothing; the busy display goes.
    void refusedList()
    {
        // Two records are stored, yet a list opened with the new mark shows none after a refused
        // reply. The copy is not read in this case, and the file keeps both records.
        QVERIFY(WriteAllMsg::WriteMsg(messages(2), 0));
        h->service().setReply("getStudentUserMsg", ServiceReply::refused("出错了"));
        open(0, true);
        // The loading display appears as soon as the screen opens and has to be gone once the
        // refusal is handled.
        QCOMPARE(h->shownHudTexts(), QStringList{"正在加载..."});
        QVERIFY(h->waitForRequests("getStudentUserMsg"));
        QCOMPARE(list->objAry().size(), 0);
        QVERIFY(h->toasts().isEmpty());
        QVERIFY(h->shownHudTexts().isEmpty());
        QVERIFY(!list->noNetView());
        QCOMPARE(WriteAllMsg::returnMsgArray(0).size(), 2);
    }

    void pullToRefresh()
    {
        // The list is opened without the new mark, so its rows come from this copy: c1 and c2.
        QVERIFY(WriteAllMsg::WriteMsg(messages(2, "c"), 4));
        open(4, false);
        QCOMPARE(rowIds(), (QStringList{"c1", "c2"}));

        // An empty answer: the toast, the same rows, the same copy.
        h->service().setReply("getStudentUserMsg", ServiceReply::ok({}));
        list->tableView()->beginRefreshing();
        h->advance(0);
        QVERIFY(h->shownHudTexts().isEmpty());  // no busy display for a pull
        QVERIFY(h->waitForRequests("getStudentUserMsg"));
        QVERIFY(list->haveNewMsg());
        QVERIFY(!list->tableView()->isRefreshing());
        QCOMPARE(h->toasts(), QStringList{"暂时没有新消息!"});
        QCOMPARE(rowIds(), (QStringList{"c1", "c2"}));
        QCOMPARE(idsOf(WriteAllMsg::returnMsgArray(4)), (QStringList{"c1", "c2"}));

        // New records replace rows and copy.
        h->service().setReply("getStudentUserMsg", ServiceReply::ok(messages(3, "s")));
        list->tableView()->beginRefreshing();
        QVERIFY(h->waitForRequests("getStudentUserMsg", 2));
        QCOMPARE(rowIds(), (QStringList{"s1", "s2", "s3"}));
        QCOMPARE(idsOf(WriteAllMsg::returnMsgArray(4)), (QStringList{"s1", "s2", "s3"}));
    }

    // ---- the no-network panel ----

    void noNetworkPanel()
    {
        // A raw HTTP 500 is handled as unreachable, not refused: it raises the panel, whereas
        // refusedList gets no panel.
        h->service().setReply("getStudentUserMsg", ServiceReply::raw(500, "down"));
        open(2, true);
        QVERIFY(h->waitForRequests("getStudentUserMsg"));
        NoNetworkView *panel = list->noNetView();
        QVERIFY(panel);
        QVERIFY(panel->isVisibleTo(list));
        const qreal W = Geometry::screenWidth(), H = Geometry::screenHeight();
        // The panel starts 64 points down, below the top bar, and fills the rest of the screen.
        QCOMPARE(Geometry::frame(panel), QRectF(0, 64, W, H - 64));
        // Above everything below the top bar.
        const QList<QObject *> order = list->children();
        QVERIFY(order.indexOf(panel) > order.indexOf(list->tableView()));
        QVERIFY(order.indexOf(panel) > order.indexOf(list->bottomView()));
        QVERIFY(order.indexOf(panel) > order.indexOf(list->zhiDingBtn()));
        // The client gives no code: only the retry button shows.
        QCOMPARE(panel->retryButton()->title(), QStringLiteral("点我试试~~"));
        QCOMPARE(panel->label()->text(), QString());
        QVERIFY(panel->picture()->image().isNull());
        // Exactly one toast, raised by the failed request itself; the panel adds none.
        QCOMPARE(h->toasts().size(), 1);  // the client's own

        // A second failure while the panel is up builds no second panel.
        list->tableView()->beginRefreshing();
        QVERIFY(h->waitForRequests("getStudentUserMsg", 2));
        QCOMPARE(list->findChildren<NoNetworkView *>().size(), 1);
        QCOMPARE(list->noNetView(), panel);

        // Retry: the panel goes at once, the busy display shows, the list is asked again.
        h->service().setReply("getStudentUserMsg", ServiceReply::never());
        QVERIFY(clickIn(panel, "CHONGSHIBTN"));
        h->advance(0);
        QVERIFY(!list->noNetView());
        QVERIFY(list->findChildren<NoNetworkView *>().isEmpty());
        QCOMPARE(h->shownHudTexts(), QStringList{"正在加载..."});
        QVERIFY(h->waitForRequests("getStudentUserMsg", 3));
    }

    void panelContent_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("picture");
        // Code "1" and codes "2" and "3" choose their own text and picture. Any other code,
        // including empty, leaves both blank, as noNetworkPanel saw for the list's own failure.
        QTest::newRow("no network") << "1" << "~~(>_<)~~没网啦!!" << "meiwang";
        QTest::newRow("no server 2") << "2" << "~~(>_<)~~找不到服务器..." << "wangluocuowu";
        QTest::newRow("no server 3") << "3" << "~~(>_<)~~找不到服务器..." << "wangluocuowu";
        QTest::newRow("other") << "7" << "" << "";
        QTest::newRow("empty") << "" << "" << "";
    }
    void panelContent()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(QString, picture);
        Screen host;
        // A 414-wide host puts the horizontal centre at 207. The retry button and picture span 147
        // to 267 and the label 107 to 307.
        host.resize(414, 736);
        int retried = 0;
        // The callback counts retries, so one tap on the retry button must call it exactly once.
        NoNetworkView *panel = NoNetworkView::show(&host, code, [&]() { ++retried; });
        QCOMPARE(panel->label()->text(), text);
        QCOMPARE(panel->picture()->image(), picture.isEmpty() ? QImage() : Images::named(picture));
        // Centred about (207, 400) in the panel's own coordinates.
        QCOMPARE(panel->retryButton()->geometry(), QRect(147, 372, 120, 36));
        QCOMPARE(panel->picture()->geometry(), QRect(147, 260, 120, 100));
        QCOMPARE(panel->label()->geometry(), QRect(107, 230, 200, 20));
        QTest::mouseClick(panel->retryButton(), Qt::LeftButton);
        QCOMPARE(retried, 1);
    }

    // ---- back to top ----

    void backToTop()
    {
        // Forty rows give enough content to scroll 300 points.
        openWithRows(0, 40, false);
        Button *top = list->zhiDingBtn();
        QVERIFY(!top->isVisible());
        // The button is 40 by 40, 10 points in from the right edge: 50 minus its own width of 40.
        QCOMPARE(top->geometry(), QRect(Geometry::screenWidth() - 50, Geometry::screenHeight() - 80, 40, 40));

        // Animated offsets need the 1000 ms advance to finish scrolling before visibility is read.
        list->tableView()->setContentOffset(QPointF(0, 300), true);
        h->advance(1000);
        QVERIFY(top->isVisible());

        QVERIFY(clickIn(list, "zhiDingBtn"));
        h->advance(1000);
        QVERIFY(!top->isVisible());
        QCOMPARE(list->tableView()->contentOffset().y(), 0.0);

        // At 90 points the button stays hidden, so its threshold lies above 90 and no higher than
        // 300.
        list->tableView()->setContentOffset(QPointF(0, 90), true);
        h->advance(1000);
        QVERIFY(!top->isVisible());
    }

    // ---- edit mode ----

    void editEmptyList_data()
    {
        QTest::addColumn<int>("section");
        QTest::newRow("follow") << 0;
        QTest::newRow("withdrawal") << 3;
    }
    void editEmptyList()
    {
        QFETCH(int, section);
        open(section, false);
        // The button is forced visible so the test can see whether the refused attempt to edit
        // hides it; only section 3 does.
        list->zhiDingBtn()->show();
        QVERIFY(clickIn(list, "editing"));
        h->advance(600);
        QCOMPARE(h->toasts(), QStringList{"没有可编辑内容"});
        QVERIFY(!list->isEditMode());
        QVERIFY(!list->tableView()->isEditing());
        QCOMPARE(list->bottomViewAlpha(), 0.0);
        // The withdrawal list hides the back-to-top button all the same.
        QCOMPARE(list->zhiDingBtn()->isVisibleTo(list), section != 3);
    }

    void enterAndLeaveEditMode()
    {
        openWithRows(4, 3, false);
        const qreal H = Geometry::screenHeight();
        // Outside edit mode a tap marks nothing.
        tapRow(1);  // outside edit mode a tap does nothing
        QCOMPARE(marks(), (QList<bool>{false, false, false}));

        QVERIFY(clickIn(list, "editing"));
        QVERIFY(list->isEditMode());
        QVERIFY(list->tableView()->isEditing());
        h->advance(199);
        QCOMPARE(list->bottomViewAlpha(), 0.0);  // the bar waits 0.2 s, then fades in
        h->advance(500);
        QCOMPARE(list->bottomViewAlpha(), 1.0);
        // The table gives up 36 points to the bottom bar: H - 100 in edit mode against H - 64
        // outside it.
        QCOMPARE(list->tableView()->height(), int(H - 100));
        auto *cell = qobject_cast<ListOtherCell *>(list->tableView()->cellForRow({0, 0}));
        QVERIFY(cell);
        QVERIFY(cell->rect().contains(cell->selectBtn()->geometry()));

        tapRow(0);
        tapRow(2);
        QCOMPARE(marks(), (QList<bool>{true, false, true}));
        // removeAry holds row indexes in row order, not tap order. Later, tapping row 1 and then
        // unmarking row 0 leaves {1, 2}, not {2, 1}.
        QCOMPARE(list->removeAry(), (QList<int>{0, 2}));
        QVERIFY(!list->isSelectAllOn());
        QCOMPARE(qobject_cast<ListOtherCell *>(list->tableView()->cellForRow({0, 0}))->selectBtn()->backgroundImage(),
                 Images::named("icon-agree-yes"));

        // Marking the last one turns select-all on; unmarking any turns it off.
        tapRow(1);
        QVERIFY(list->isSelectAllOn());
        QCOMPARE(list->selectAllBtn()->backgroundImage(), Images::named("icon-agree-yes"));
        tapRow(0);
        QVERIFY(!list->isSelectAllOn());
        QCOMPARE(list->selectAllBtn()->backgroundImage(), Images::named("icon-agree-no"));
        QCOMPARE(list->removeAry(), (QList<int>{1, 2}));

        // Leaving clears every mark; entering again starts with none, and "删除" finds nothing.
        toggleEditMode();
        QVERIFY(!list->isEditMode());
        QVERIFY(!list->tableView()->isEditing());
        QCOMPARE(list->bottomViewAlpha(), 0.0);
        QVERIFY(!list->bottomView()->isVisible());
        QCOMPARE(list->tableView()->height(), int(H - 64));
        QCOMPARE(marks(), (QList<bool>{false, false, false}));
        toggleEditMode();
        QCOMPARE(marks(), (QList<bool>{false, false, false}));
        QVERIFY(list->removeAry().isEmpty());
        confirmDelete(1);
        QCOMPARE(h->toasts(), QStringList{"你没有选择要删除的内容"});
        QCOMPARE(h->requestCount("deleteStudentUserMsgMulti"), 0);
    }

    void selectAllOnAndOff()
    {
        openWithRows(2, 4, true);
        // Select-all marks every row and fills removeAry with all indexes; pressing it again
        // clears both.
        QVERIFY(clickIn(list, "selectAllBtn"));
        QCOMPARE(marks(), (QList<bool>{true, true, true, true}));
        QCOMPARE(list->removeAry(), (QList<int>{0, 1, 2, 3}));
        QVERIFY(list->isSelectAllOn());
        QVERIFY(clickIn(list, "selectAllBtn"));
        QCOMPARE(marks(), (QList<bool>{false, false, false, false}));
        QVERIFY(list->removeAry().isEmpty());
        QVERIFY(!list->isSelectAllOn());

        // Nothing marked: the alert, then the toast, and no request; "取消" does nothing at all.
        confirmDelete(0);
        QVERIFY(h->toasts().isEmpty());
        confirmDelete(1);
        QCOMPARE(h->toasts(), QStringList{"你没有选择要删除的内容"});
        QCOMPARE(h->requestCount("deleteStudentUserMsgMulti"), 0);
        QVERIFY(list->isEditMode());
    }

    // New rows from a refresh in edit mode come unmarked, with select-all off, so a
    // delete cannot take rows that were never shown marked.
    void refreshInEditModeClearsSelection()
    {
        openWithRows(0, 3, true);
        // Marks are made before the refresh so the test can show the new rows do not inherit them.
        QVERIFY(clickIn(list, "selectAllBtn"));
        QVERIFY(list->isSelectAllOn());
        h->service().setReply("getStudentUserMsg", ServiceReply::ok(messages(4, "n")));
        list->tableView()->beginRefreshing();
        QVERIFY(h->waitForRequests("getStudentUserMsg", 2));
        QCOMPARE(rowIds(), (QStringList{"n1", "n2", "n3", "n4"}));
        QCOMPARE(marks(), (QList<bool>{false, false, false, false}));
        QVERIFY(list->removeAry().isEmpty());
        QVERIFY(!list->isSelectAllOn());
        QCOMPARE(list->selectAllBtn()->backgroundImage(), Images::named("icon-agree-no"));
        confirmDelete(1);
        QCOMPARE(h->toasts(), QStringList{"你没有选择要删除的内容"});
        QCOMPARE(h->requestCount("deleteStudentUserMsgMulti"), 0);
    }

    // ---- deleting ----

    void deleting_data()
    {
        QTest::addColumn<int>("section");
        // An empty list of taps means the rows are marked with select-all instead.
        QTest::addColumn<QList<int>>("tapped");  // rows tapped, in that order; empty: select-all
        QTest::addColumn<ServiceReply>("reply");
        QTest::addColumn<QString>("msgids");
        QTest::addColumn<QStringList>("rowsAfter");
        QTest::addColumn<bool>("editAfter");
        // How many extra list requests follow the delete.
        QTest::addColumn<int>("refetches");
        QTest::addColumn<QString>("display");

        const QStringList all{"m1", "m2", "m3", "m4", "m5"};
        // Taps on rows 4, 0 and 2 send "m1,m3,m5", in row order, leaving m2 and m4. A partial
        // success asks for the list once more and leaves edit mode.
        QTest::newRow("three of five") << 4 << QList<int>{4, 0, 2} << ServiceReply::ok() << "m1,m3,m5"
                                       << QStringList{"m2", "m4"} << false << 1 << "删除成功";
        QTest::newRow("one, application list") << 1 << QList<int>{3} << ServiceReply::ok() << "m4"
                                               << QStringList{"m1", "m2", "m3", "m5"} << false << 1 << "删除成功";
        // Deleting every row succeeds without a further list request.
        QTest::newRow("select-all") << 2 << QList<int>{} << ServiceReply::ok() << "m1,m2,m3,m4,m5" << QStringList{}
                                    << false << 0 << "删除成功";
        // A refusal keeps all rows and stays in edit mode with the marks as they were. An
        // unreachable service behaves the same but shows no display text, only the client's toast.
        QTest::newRow("refused") << 0 << QList<int>{1, 2} << ServiceReply::refused("不行") << "m2,m3" << all << true
                                 << 0 << "删除失败!";
        QTest::newRow("unreachable") << 3 << QList<int>{0} << ServiceReply::raw(502, "gateway") << "m1" << all
                                     << true << 0 << "";
    }
    void deleting()
    {
        QFETCH(int, section);
        QFETCH(QList<int>, tapped);
        QFETCH(ServiceReply, reply);
        QFETCH(QString, msgids);
        QFETCH(QStringList, rowsAfter);
        QFETCH(bool, editAfter);
        QFETCH(int, refetches);
        QFETCH(QString, display);

        openWithRows(section, 5, true);
        if (tapped.isEmpty())
            QVERIFY(clickIn(list, "selectAllBtn"));
        for (int row : tapped)
            tapRow(row);
        // Kept so the failure rows can prove that the marks survive an unsuccessful delete.
        const QList<bool> marksBefore = marks();
        // The list asked again stays unanswered, so what the copy holds is the delete's doing.
        h->service().setReply("getStudentUserMsg", ServiceReply::never());
        h->service().setReply("deleteStudentUserMsgMulti", reply);
        confirmDelete(1);
        QVERIFY(h->waitForRequests("deleteStudentUserMsgMulti"));
        const RecordedRequest sent = h->service().lastRequest("deleteStudentUserMsgMulti");
        QCOMPARE(sent.fields, (QMap<QString, QString>{{"msgids", msgids}}));  // no user id
        // The answer has been handled once its notice shows (the client's toast when unreachable).
        QVERIFY(AppHarness::waitFor([&]() {
            return display.isEmpty() ? !h->toasts().isEmpty() : h->hudTexts().contains(display);
        }));
        // Two list requests means the one from opening plus one after the delete.
        if (refetches)
            QVERIFY(AppHarness::waitFor([&]() { return h->requestCount("getStudentUserMsg") == 2; }));
        else
            AppHarness::waitFor([]() { return false; }, 100);
        // The advance lets the edit-mode exit animation finish, so the bar's alpha reads 0 on the
        // success rows.
        h->advance(600);

        QCOMPARE(h->requestCount("getStudentUserMsg"), 1 + refetches);
        QCOMPARE(rowIds(), rowsAfter);
        QCOMPARE(list->isEditMode(), editAfter);
        QCOMPARE(list->tableView()->isEditing(), editAfter);
        QCOMPARE(list->bottomViewAlpha(), editAfter ? 1.0 : 0.0);
        QVERIFY(!list->noNetView());
        // The copy holds the list as it now stands.
        QCOMPARE(idsOf(WriteAllMsg::returnMsgArray(section)), rowsAfter);
        if (editAfter) {
            QCOMPARE(marks(), marksBefore);
        } else {
            QVERIFY(list->removeAry().isEmpty());
            QVERIFY(!list->isSelectAllOn());
            QVERIFY(!marks().contains(true));
        }
        QCOMPARE(h->shownHudTexts(), display.isEmpty() ? QStringList{} : QStringList{display});
    }

    // Only the application list deletes without the busy display.
    void busyWhileDeleting_data()
    {
        // Only section 1, the application list, deletes without the busy display.
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("busy");
        QTest::newRow("follow") << 0 << true;
        QTest::newRow("application") << 1 << false;
        QTest::newRow("wage") << 2 << true;
        QTest::newRow("withdrawal") << 3 << true;
        QTest::newRow("system") << 4 << true;
    }
    void busyWhileDeleting()
    {
        QFETCH(int, section);
        QFETCH(bool, busy);
        openWithRows(section, 2, true);
        tapRow(0);
        // The delete never returns, so the busy display is still up when it is checked.
        h->service().setReply("deleteStudentUserMsgMulti", ServiceReply::never());
        confirmDelete(1);
        QVERIFY(h->waitForRequests("deleteStudentUserMsgMulti"));
        QCOMPARE(h->shownHudTexts().contains("正在删除..."), busy);
    }

    // Edit mode left while the delete runs: the deleted rows go, the copy follows,
    // and the list is asked again.
    void deleteAnsweredAfterEditModeEnded()
    {
        openWithRows(1, 3, true);
        tapRow(1);
        h->service().setReply("deleteStudentUserMsgMulti", ServiceReply::ok());
        h->service().setReply("getStudentUserMsg", ServiceReply::ok({}));
        // alertView(100, 1) is called directly as the alert's answer, tag 100 and button 1, which
        // starts the delete of the marked row without pressing the delete button. EditingKaiShi
        // then turns edit mode off before any answer arrives.
        list->alertView(100, 1);
        list->EditingKaiShi();
        QVERIFY(!list->isEditMode());
        QVERIFY(h->waitForRequests("deleteStudentUserMsgMulti"));
        QVERIFY(h->waitForRequests("getStudentUserMsg", 2));
        // m2 goes from both the rows and the copy even though the follow-up fetch returns nothing;
        // an empty reply leaves rows untouched, as in pullToRefresh.
        QCOMPARE(rowIds(), (QStringList{"m1", "m3"}));
        QCOMPARE(idsOf(WriteAllMsg::returnMsgArray(1)), (QStringList{"m1", "m3"}));
    }

    // Messages without an id are told apart by the rest of the record: only the
    // marked one goes, from the rows and from the copy, with the screen open or gone.
    void deletingIdlessMessages_data()
    {
        QTest::addColumn<bool>("closeFirst");
        QTest::newRow("screen open") << false;
        QTest::newRow("screen closed") << true;
    }
    void deletingIdlessMessages()
    {
        QFETCH(bool, closeFirst);
        // The first and third records share an empty id. Marking row 2 must remove only the third,
        // so removal has to compare the whole record; matching on id alone would also take the
        // first.
        const QJsonArray records{message("", "第一条"), message("m2", "第二条"), message("", "第三条")};
        h->service().setReply("getStudentUserMsg", ServiceReply::ok(records));
        open(4, true);
        QVERIFY(h->waitForRequests("getStudentUserMsg"));
        toggleEditMode();
        tapRow(2);
        h->service().setReply("getStudentUserMsg", ServiceReply::never());
        h->service().setReply("deleteStudentUserMsgMulti", ServiceReply::ok());
        confirmDelete(1);
        if (closeFirst) {
            QVERIFY(clickIn(list, "backButton"));
            h->advance(1000);
            QVERIFY(!list);
        }
        QVERIFY(h->waitForRequests("deleteStudentUserMsgMulti"));
        // The only marked id is empty, so the request carries an empty msgids field.
        QCOMPARE(h->service().lastRequest("deleteStudentUserMsgMulti").field("msgids"), QString(""));
        const QJsonArray kept{records.at(0), records.at(1)};
        // The copy is written once the answer is handled, which can be after the screen has
        // closed, so the test polls instead of checking once.
        QVERIFY(AppHarness::waitFor([&]() { return WriteAllMsg::returnMsgArray(4) == kept; }));
        if (!closeFirst) {
            QCOMPARE(list->dataAry(), kept);
            QCOMPARE(rowIds(), (QStringList{"", "m2"}));
            QCOMPARE(list->objAry().first().msgcontent, QString("第一条"));
        }
    }

    // The screen gone before the delete's answer: the copy still loses the messages.
    void deleteAnsweredAfterScreenClosed()
    {
        openWithRows(2, 3, true);
        // Row 0 is m1. Going back before the answer destroys the screen, yet the copy must still
        // lose m1 and keep m2 and m3.
        tapRow(0);
        h->service().setReply("deleteStudentUserMsgMulti", ServiceReply::ok());
        list->alertView(100, 1);
        QVERIFY(clickIn(list, "backButton"));
        h->advance(1000);
        QVERIFY(!list);
        QVERIFY(h->waitForRequests("deleteStudentUserMsgMulti"));
        QCOMPARE(idsOf(WriteAllMsg::returnMsgArray(2)), (QStringList{"m2", "m3"}));
    }
};

// QTEST_MAIN supplies the program's main and runs each private slot with its data rows. The moc
// include is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(MessageListsTest)
#include "test_messages_lists.moc"
