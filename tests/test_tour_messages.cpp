// A walk through the message centre and lists against the demo service, saving a
// screenshot of each (looked at, not compared).
#include "support/TestSupport.h"

#include "messages/CJMessageViewController.h"
#include "messages/MessageListVC.h"
#include "net/ServiceConfig.h"
#include "platform/TabBarController.h"
#include "widgets/NoNetworkView.h"


// Each test runs against a fresh harness that init builds on the demo service, and cleanup drops
// it, so screens and request counts never carry over from one test to the next.
class MessageTourTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;

    // Returns null until the main tabs exist, and also when the tab bar has no third entry (value
    // returns null) or that entry is not a NavigationController.
    NavigationController *messagesTab() const
    {
        TabBarController *tabs = h->mainTabs();
        return tabs ? qobject_cast<NavigationController *>(tabs->tabs().value(2)) : nullptr;
    }

    // Taps the first row of the given section and returns the messages tab's new top screen as a
    // MessageListVC; returns null if the section has no cell or nothing of that type was pushed
    // within 500 ms.
    MessageListVC *openKind(CJMessageViewController *centre, int section)
    {
        TableViewCell *cell = centre->tableView()->cellForRow({section, 0});
        if (!cell)
            return nullptr;
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() / 2, cell->height() / 2));
        h->advance(500);
        return qobject_cast<MessageListVC *>(messagesTab()->topScreen());
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { QVERIFY(startOnDemo(h)); }
    void cleanup() { h.reset(); }

    void messages()
    {
        h->launch();
        h->advance(0);
        QVERIFY(h->logIn("13800138000", "plok2026"));
        // messagesTab stays null until login has built the main tabs, so the wait comes before any
        // tab is touched.
        QVERIFY(AppHarness::waitFor([&]() { return messagesTab() != nullptr; }));
        h->advance(2000);
        QVERIFY(h->click("tab2"));
        // The centre's shot is taken only after the per-type unread counts have come back, so it
        // shows the service's numbers.
        QVERIFY(h->waitForRequests("getStuMsgNumDivideByType"));
        h->advance(500);
        auto *centre = qobject_cast<CJMessageViewController *>(messagesTab()->topScreen());
        QVERIFY(centre);
        h->shot("messages-01-centre");

        MessageListVC *list = openKind(centre, 2);
        QVERIFY(list);
        QVERIFY(h->waitForRequests("getStudentUserMsg"));
        h->advance(2000);
        h->shot("messages-02-wage-list");
        QVERIFY(h->click("backButton"));
        h->advance(500);

        list = openKind(centre, 4);
        QVERIFY(list);
        // The count is 2 because the first list already made one getStudentUserMsg request;
        // waiting for 1 would pass at once.
        QVERIFY(h->waitForRequests("getStudentUserMsg", 2));
        h->advance(2000);
        h->shot("messages-03-system-list");

        // In editing mode a tap on a row selects it rather than opening it, so rows 0 and 2 end up
        // marked in the edit-mode shot.
        QVERIFY(h->click("editing"));
        h->advance(600);
        for (int row : {0, 2}) {
            TableViewCell *cell = list->tableView()->cellForRow({0, row});
            QVERIFY(cell);
            QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() / 2, cell->height() / 2));
        }
        h->advance(300);
        h->shot("messages-04-edit-mode");

        // The service gone: a pull brings the no-network panel.
        ServiceConfig::setBaseUrl(deadServiceUrl());
        // The pull refresh now goes to the dead address; the wait holds until the list has
        // installed its no-network view.
        list->tableView()->beginRefreshing();
        QVERIFY(AppHarness::waitFor([&]() { return list->noNetView() != nullptr; }));
        h->advance(100);
        // Qt's text for the failed connection, in the student's language.
        QVERIFY2(h->toasts().join('\n').contains("连接被拒绝"), qPrintable(h->toasts().join('\n')));
        h->shot("messages-05-no-network");
    }
};

QTEST_MAIN(MessageTourTest)
#include "test_tour_messages.moc"
