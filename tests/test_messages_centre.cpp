// The message centre: the counts, the new-messages marks and opening the lists.
#include "support/TestSupport.h"

#include "messages/CJMessageViewController.h"
#include "messages/MessageCell.h"
#include "messages/MessageListVC.h"
#include "messages/SystemMsgVC.h"
#include "messages/WageMsgVC.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/TabBarController.h"
#include "store/WriteAllMsg.h"
#include "util/CJTool.h"
#include "util/UIKongJian.h"

#include <QDir>
#include <QJsonObject>
#include <QLabel>

namespace {

// The id saved as the logged-in student in init(), and the only field the counts request is
// expected to carry.
const QString userId = QStringLiteral("10001");

// Builds n message records numbered from 1, so records(3) has msgid "1", "2" and "3" with contents
// 消息1 to 消息3; n of 0 gives an empty array, which the tests never write.
QJsonArray records(int n)
{
    QJsonArray list;
    for (int i = 1; i <= n; ++i)
        list.append(QJsonObject{{"msgid", QString::number(i)}, {"msgcontent", QStringLiteral("消息%1").arg(i)}});
    return list;
}

}  // namespace

// Each test gets a new harness with the student logged in and the local message folder removed, so
// local copies written by one data row never reach the next.
class MessageCentreTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    // QPointer members become null once their screens are deleted, so a test can tell when the
    // centre or stack has gone.
    QPointer<CJMessageViewController> centre;
    QPointer<NavigationController> nav;

    // The centre becomes the root of a navigation stack shown in the window; advance(0) lets it
    // appear, and appearing sends the counts request.
    void showCentre()
    {
        centre = new CJMessageViewController;
        nav = new NavigationController(centre);
        h->window()->setRootScreen(nav);
        h->advance(0);
    }

    // One flag for each of the five sections: true only when the row's cell exists and its red
    // point is visible within it, so a missing cell reads as unmarked instead of crashing.
    QList<bool> redPoints() const
    {
        QList<bool> points;
        for (int s = 0; s < 5; ++s) {
            auto *cell = qobject_cast<MessageCell *>(centre->tableView()->cellForRow({s, 0}));
            points << (cell && cell->redPoint()->isVisibleTo(cell));
        }
        return points;
    }

    // Clicks the middle of the row; advance(500) lets the pushed list finish arriving before
    // topScreen() is read.
    void tapKind(int section)
    {
        TableViewCell *cell = centre->tableView()->cellForRow({section, 0});
        QVERIFY(cell);
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() / 2, cell->height() / 2));
        h->advance(500);
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        UIKongJian::saveDataForUesrdefaults(userId, "NSUSERID");
        QDir(WriteAllMsg::folderPath()).removeRecursively();
    }
    void cleanup() { h.reset(); }

    void rows()
    {
        // The counts request gets no answer here, so the rows are checked in their state before
        // any count.
        h->service().setReply("getStuMsgNumDivideByType", ServiceReply::never());
        showCentre();
        QVERIFY(h->waitForRequests("getStuMsgNumDivideByType"));
        QCOMPARE(h->service().lastRequest("getStuMsgNumDivideByType").fields,
                 (QMap<QString, QString>{{"userid", userId}}));
        QVERIFY(h->hudTexts().isEmpty());
        QCOMPARE(centre->tableView()->numberOfSections(), 5);
        // Before any count arrives: five rows, no red point.
        QCOMPARE(redPoints(), (QList<bool>{false, false, false, false, false}));
        const QStringList titles{"关注消息", "申请消息", "工资消息", "提现消息", "系统消息"};
        const QStringList icons{"guanzhumsg", "shenqingmsg", "gongzimsg", "tixianmsg", "xitongmsg"};
        for (int s = 0; s < 5; ++s) {
            auto *cell = qobject_cast<MessageCell *>(centre->tableView()->cellForRow({s, 0}));
            QVERIFY(cell);
            QCOMPARE(cell->msgLabel()->text(), titles[s]);
            QCOMPARE(cell->tuBiaoImg()->image(), Images::named(icons[s]));
            QCOMPARE(cell->height(), 58);
            QCOMPARE(cell->selectionStyle(), TableViewCell::SelectionStyle::None);
        }
        // A gap only below the application and withdrawal rows.
        QCOMPARE(centre->tableView()->rectForSection(0).height(), 58.0);
        // Sections 1 and 3 measure 68, the 58-high cell plus a 10-high gap below it.
        QCOMPARE(centre->tableView()->rectForSection(1).height(), 68.0);
        QCOMPARE(centre->tableView()->rectForSection(3).height(), 68.0);
        QCOMPARE(centre->tableView()->rectForSection(4).height(), 58.0);
    }

    void newMessagesRule_data()
    {
        QTest::addColumn<QJsonObject>("counts");
        QTest::addColumn<QList<int>>("copies");  // records in each kind's local copy
        QTest::addColumn<QList<bool>>("marked");

        // A row is marked only when its count exceeds the records in its local copy: 3 over 2
        // marks kind 0, 2 under 5 does not mark kind 1, 1 over an empty copy marks kind 2, and 9
        // equal to 9 leaves kind 4 unmarked.
        QTest::newRow("count above copy")
            << QJsonObject{{"gzmsgNum", 3}, {"sqmsgNum", 2}, {"salarymsgNum", 1}, {"txmsgNum", 0}, {"systemmsgNum", 9}}
            << QList<int>{2, 5, 0, 0, 9} << QList<bool>{true, false, true, false, false};
        QTest::newRow("counts as texts")
            << QJsonObject{{"gzmsgNum", "1"}, {"sqmsgNum", "4"}, {"salarymsgNum", "2"}, {"txmsgNum", "3"},
                           {"systemmsgNum", "0"}}
            << QList<int>{0, 4, 1, 3, 0} << QList<bool>{true, false, true, false, false};
        // Missing, null and non-numeric counts all read as 0, so only the system count of 1, over
        // an empty copy, marks a row.
        QTest::newRow("missing and null counts are 0")
            << QJsonObject{{"sqmsgNum", QJsonValue::Null}, {"txmsgNum", "x"}, {"systemmsgNum", 1}}
            << QList<int>{0, 0, 0, 0, 0} << QList<bool>{false, false, false, false, true};
    }
    void newMessagesRule()
    {
        QFETCH(QJsonObject, counts);
        QFETCH(QList<int>, copies);
        QFETCH(QList<bool>, marked);
        // A kind whose copy size is 0 gets nothing written, so its local copy is simply absent.
        for (int k = 0; k < 5; ++k) {
            if (copies[k] > 0)
                QVERIFY(WriteAllMsg::WriteMsg(records(copies[k]), k));
        }
        h->service().setReply("getStuMsgNumDivideByType", ServiceReply::ok({counts}));
        // The list request never gets an answer, so each opened list holds only what it loaded
        // locally when it is checked.
        h->service().setReply("getStudentUserMsg", ServiceReply::never());
        showCentre();
        QVERIFY(h->waitForRequests("getStuMsgNumDivideByType"));
        QCOMPARE(redPoints(), marked);

        // Each row opens its list with the mark as its haveNewMsg; only a new kind asks the service.
        for (int k = 0; k < 5; ++k) {
            tapKind(k);
            auto *list = qobject_cast<MessageListVC *>(nav->topScreen());
            QVERIFY(list);
            QCOMPARE(list->kind().section, k);
            QCOMPARE(list->haveNewMsg(), marked[k]);
            QVERIFY(list->hidesBottomBarWhenPushed());
            // A marked list starts empty because it waits for the service; an unmarked one shows
            // every record of its local copy.
            QCOMPARE(list->objAry().size(), marked[k] ? 0 : copies[k]);
            nav->popScreen(false);
            h->advance(0);
        }
        // One list request is expected for each marked kind; the first data row has two marks, so
        // two requests.
        int asked = 0;
        for (bool m : marked)
            asked += m ? 1 : 0;
        QVERIFY(AppHarness::waitFor([&]() { return h->requestCount("getStudentUserMsg") >= asked; }));
        // After the expected count is reached, a short pause gives any extra request time to
        // arrive, so the exact comparison below catches an unmarked kind that asked too.
        AppHarness::waitFor([]() { return false; }, 100);
        QCOMPARE(h->requestCount("getStudentUserMsg"), asked);
    }

    void keepsCountsOnEmptyOrFailedReply()
    {
        h->service().setReply("getStuMsgNumDivideByType",
                              ServiceReply::ok({QJsonObject{{"gzmsgNum", 2}, {"sqmsgNum", 0}, {"salarymsgNum", 0},
                                                            {"txmsgNum", 0}, {"systemmsgNum", 0}}}));
        showCentre();
        QVERIFY(h->waitForRequests("getStuMsgNumDivideByType"));
        // The counts are kept as text, one per kind in row order.
        QCOMPARE(centre->numAry(), (QStringList{"2", "0", "0", "0", "0"}));

        // Each appearance asks again (here: a list pushed and popped).
        h->service().setReply("getStuMsgNumDivideByType", ServiceReply::ok({}));
        // Pushing and popping a screen makes the centre appear again; an answer with no record
        // leaves the kept counts and marks as they were.
        nav->pushScreen(new SystemMsgVC, false);
        nav->popScreen(false);
        QVERIFY(h->waitForRequests("getStuMsgNumDivideByType", 2));
        QCOMPARE(centre->numAry(), (QStringList{"2", "0", "0", "0", "0"}));
        QCOMPARE(redPoints(), (QList<bool>{true, false, false, false, false}));

        // A refused answer shows its message as a toast, while the earlier counts and the mark on
        // the first row stay.
        h->service().setReply("getStuMsgNumDivideByType", ServiceReply::refused("请重新登录"));
        nav->pushScreen(new SystemMsgVC, false);
        nav->popScreen(false);
        QVERIFY(h->waitForRequests("getStuMsgNumDivideByType", 3));
        QCOMPARE(h->toasts(), QStringList{"请重新登录"});
        QCOMPARE(redPoints(), (QList<bool>{true, false, false, false, false}));
    }

    // The tab's root on the main screen asks for the counts whenever the tab is chosen.
    void countsOnEveryTabVisit()
    {
        h->service().setReply("getStuMsgNumDivideByType", ServiceReply::ok({}));
        // On the main screen the message centre sits on the third tab; leaving it for the first
        // tab and choosing it again must send a second counts request.
        CJTool::gotoMain();
        h->advance(0);
        QVERIFY(h->click("tab2"));
        QVERIFY(h->waitForRequests("getStuMsgNumDivideByType"));
        QVERIFY(h->click("tab0"));
        QVERIFY(h->click("tab2"));
        QVERIFY(h->waitForRequests("getStuMsgNumDivideByType", 2));
    }
};

QTEST_MAIN(MessageCentreTest)
#include "test_messages_centre.moc"
