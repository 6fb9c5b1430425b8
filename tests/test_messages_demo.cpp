// The message centre and lists against the demo world: a fresh client sees every
// kind as new, reading a list settles its mark, and deletions reach the service
// and the local copies alike.
#include "support/TestSupport.h"

#include "messages/CJMessageViewController.h"
#include "messages/MessageCell.h"
#include "messages/MessageListVC.h"
#include "platform/AlertView.h"
#include "platform/ImageView.h"
#include "platform/TabBarController.h"
#include "store/WriteAllMsg.h"
#include "util/CJTool.h"
#include "util/UIKongJian.h"

#include <QDir>
#include <QJsonObject>

class MessageDemoTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    QPointer<CJMessageViewController> centre;

    NavigationController *messagesTab() const
    {
        auto *tabs = qobject_cast<TabBarController *>(h->window()->rootScreen());
        return tabs ? qobject_cast<NavigationController *>(tabs->tabs().value(2)) : nullptr;
    }

    QList<bool> redPoints() const
    {
        QList<bool> points;
        for (int s = 0; s < 5; ++s) {
            auto *cell = qobject_cast<MessageCell *>(centre->tableView()->cellForRow({s, 0}));
            points << (cell && cell->redPoint()->isVisibleTo(cell));
        }
        return points;
    }

    void tap(TableView *table, const IndexPath &path)
    {
        TableViewCell *cell = table->cellForRow(path);
        QVERIFY(cell);
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() / 2, cell->height() / 2));
        h->advance(0);
    }

    MessageListVC *openKind(int section)
    {
        tap(centre->tableView(), {section, 0});
        h->advance(500);
        return qobject_cast<MessageListVC *>(messagesTab()->topScreen());
    }

    void back(int countRequests)
    {
        QVERIFY(h->click("backButton"));
        h->advance(500);
        QVERIFY(h->waitForRequests("getStuMsgNumDivideByType", countRequests));
    }

    int demoMessages(const QString &type)
    {
        int n = 0;
        for (const QJsonValue &v : h->demo()->table("messages")) {
            const QJsonObject m = v.toObject();
            n += (m.value("userid").toString() == "10001" && m.value("msgtype").toString() == type) ? 1 : 0;
        }
        return n;
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        QVERIFY(h->useDemoService());
        UIKongJian::saveDataForUesrdefaults(QStringLiteral("10001"), "NSUSERID");
        QDir(WriteAllMsg::folderPath()).removeRecursively();
    }
    void cleanup() { h.reset(); }

    void readAndDelete()
    {
        const int wages = demoMessages("3");
        const int system = demoMessages("5");
        QVERIFY(wages >= 3 && system >= 2);
        for (const char *type : {"1", "2", "4"})
            QVERIFY(demoMessages(type) >= 1);

        CJTool::gotoMain();
        h->advance(0);
        QVERIFY(h->click("tab2"));
        QVERIFY(h->waitForRequests("getStuMsgNumDivideByType"));
        centre = qobject_cast<CJMessageViewController *>(messagesTab()->topScreen());
        QVERIFY(centre);
        // A fresh client holds nothing: every kind is new.
        QCOMPARE(redPoints(), (QList<bool>{true, true, true, true, true}));

        // Reading the wage list stores it; back in the centre its mark is gone.
        MessageListVC *list = openKind(2);
        QVERIFY(list && list->haveNewMsg());
        QVERIFY(h->waitForRequests("getStudentUserMsg"));
        QCOMPARE(list->objAry().size(), wages);
        QCOMPARE(WriteAllMsg::returnMsgArray(2).size(), wages);
        back(2);
        QCOMPARE(redPoints(), (QList<bool>{true, true, false, true, true}));

        // Opened again it shows the copy; one message deleted leaves the kind settled.
        list = openKind(2);
        QVERIFY(!list->haveNewMsg());
        QCOMPARE(list->objAry().size(), wages);
        const QString firstId = list->objAry().first().mesageid;
        QVERIFY(clickIn(list, "editing"));
        h->advance(600);
        tap(list->tableView(), {0, 0});
        AlertView::setNextAnswer(1);
        QVERIFY(clickIn(list, "deleateBtn"));
        QVERIFY(h->waitForRequests("deleteStudentUserMsgMulti"));
        // The list asks again right after the deletion, so the deletion need not be the last request.
        QString msgids;
        for (const RecordedRequest &r : h->demo()->requests()) {
            if (r.operation == QLatin1String("deleteStudentUserMsgMulti"))
                msgids = r.field("msgids");
        }
        QCOMPARE(msgids.isEmpty(), false);
        QVERIFY(h->waitForRequests("getStudentUserMsg", 2));
        QCOMPARE(demoMessages("3"), wages - 1);
        QCOMPARE(list->objAry().size(), wages - 1);
        QVERIFY(list->objAry().first().mesageid != firstId);
        QCOMPARE(WriteAllMsg::returnMsgArray(2).size(), wages - 1);
        back(3);
        QCOMPARE(redPoints(), (QList<bool>{true, true, false, true, true}));

        // Every system message deleted with select-all: the copy is emptied with them,
        // so they neither come back nor leave the kind marked.
        list = openKind(4);
        QVERIFY(h->waitForRequests("getStudentUserMsg", 3));
        QCOMPARE(list->objAry().size(), system);
        QVERIFY(clickIn(list, "editing"));
        h->advance(600);
        QVERIFY(clickIn(list, "selectAllBtn"));
        AlertView::setNextAnswer(1);
        QVERIFY(clickIn(list, "deleateBtn"));
        QVERIFY(h->waitForRequests("deleteStudentUserMsgMulti", 2));
        QCOMPARE(demoMessages("5"), 0);
        QVERIFY(list->objAry().isEmpty());
        QVERIFY(WriteAllMsg::returnMsgArray(4).isEmpty());
        back(4);
        QCOMPARE(redPoints(), (QList<bool>{true, true, false, true, false}));
        list = openKind(4);
        QVERIFY(!list->haveNewMsg());
        QVERIFY(list->objAry().isEmpty());
        QCOMPARE(h->requestCount("getStudentUserMsg"), 3);
    }
};

QTEST_MAIN(MessageDemoTest)
#include "test_messages_demo.moc"
