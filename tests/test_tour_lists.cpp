// Lists when things go wrong, against the demo service, saved as screenshots: the
// home's three filter panels opened over an empty list, a list pulled halfway and
// one refreshing, and a first load that fails with the list after it recovers.
#include "support/TestSupport.h"

#include "jobs/BtnSelect.h"
#include "jobs/CJHomeViewController.h"
#include "jobs/SelectdataView.h"
#include "net/ServiceConfig.h"
#include "platform/TableView.h"
#include "util/CJTool.h"
#include "util/UIKongJian.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

class TourListsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;

    CJHomeViewController *home() const { return h->window()->findChild<CJHomeViewController *>(); }

    void settle(int ms = 600) { h->advanceInSteps(ms); }

    // The main screen on the home tab, with the city given.
    void openHome(const QString &city, const QString &code)
    {
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        UIKongJian::saveDataForUesrdefaults(city, "NOWCity");
        UIKongJian::saveDataForUesrdefaults(code, "NOWCityCode");
        CJTool::gotoMain();
        QVERIFY(AppHarness::waitFor([&]() { return home() != nullptr; }));
    }

    // The address of a port nothing listens on: the service taken down.
    // The text of the strip over the pulled list, when it lies whole on show in the list.
    QString strip() const
    {
        TableView *table = home()->tableView();
        auto *label = table->findChild<QLabel *>("refreshControl");
        if (!label || !label->isVisible())
            return {};
        const QRect shown(label->mapTo(table->viewport(), QPoint()), label->size());
        return table->viewport()->rect().contains(shown) ? label->text() : QString();
    }

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { QVERIFY(startOnDemo(h)); }
    void cleanup()
    {
        AppHarness::finishDeletions();
        h.reset();
    }

    // A city without jobs: each panel opens under the bar where it stands, and the
    // overlay scrolls what does not fit above the tab bar.
    void filterPanelsOverAnEmptyList()
    {
        openHome("广州市", "440100");
        QVERIFY(h->waitForRequests("getJobByCondition"));
        settle(1000);
        QCOMPARE(home()->shopInfoModals().count(), 0);
        const char *names[] = {"settlement", "date", "sort"};
        for (int tag = 1; tag <= 3; ++tag) {
            QTest::mouseClick(home()->filterButton(tag), Qt::LeftButton);
            settle();
            QVERIFY(home()->filterButton(tag)->isSelect());
            h->shot(QStringLiteral("lists-0%1-empty-home-%2-panel").arg(tag).arg(QLatin1String(names[tag - 1])));
            auto *overlay = qobject_cast<QAbstractScrollArea *>(home()->filterView());
            QVERIFY(overlay);
            if (overlay->verticalScrollBar()->maximum() > 0) {
                overlay->verticalScrollBar()->setValue(overlay->verticalScrollBar()->maximum());
                settle();
                h->shot(QStringLiteral("lists-0%1-empty-home-%2-panel-end").arg(tag).arg(QLatin1String(names[tag - 1])));
            }
            QTest::mouseClick(home()->filterButton(tag), Qt::LeftButton);
            settle();
            QCOMPARE(home()->filterView()->height(), 0);
        }
    }

    // A pull shows in the gap what releasing does; a refresh shows that it runs.
    void pulledAndRefreshing()
    {
        openHome("上海市", "310100");
        QVERIFY(AppHarness::waitFor([&]() {
            h->advanceAfterAnswers(100);
            return home()->shopInfoModals().count() >= 10;
        }));
        settle(1500);
        TableView *table = home()->tableView();
        TableViewCell *row = table->cellForRow({1, 0});
        QVERIFY(row);
        const QPoint from(row->width() / 2, 10);
        QTest::mousePress(row, Qt::LeftButton, {}, from);
        for (int dy = 10; dy <= 60; dy += 10)
            QTest::mouseMove(row, from + QPoint(0, dy));
        QVERIFY(table->contentOffset().y() < 0);
        QCOMPARE(strip(), QString("下拉可以刷新"));
        h->shot("lists-04-home-pulled-halfway");
        QTest::mouseRelease(row, Qt::LeftButton, {}, from + QPoint(0, 60));
        settle();
        QCOMPARE(table->contentOffset().y(), 0);

        const int asked = h->requestCount("getJobByCondition");
        table->beginRefreshing();
        QVERIFY(table->isRefreshing());
        QCOMPARE(strip(), QString("正在刷新数据中..."));
        h->shot("lists-05-home-refreshing");
        QVERIFY(h->waitForRequests("getJobByCondition", asked + 1));
        settle();
        QVERIFY(!table->isRefreshing());
        QVERIFY(h->shownHudTexts().isEmpty());
    }

    // The first load finds no service: the empty list and the client's notice. Once
    // the service is back, a pull brings the first page and the banners.
    void failedFirstLoadRecovers()
    {
        ServiceConfig::setBaseUrl(deadServiceUrl());
        openHome("上海市", "310100");
        QVERIFY(AppHarness::waitFor([&]() {
            h->advanceAfterAnswers(10);
            return h->toasts().join('\n').contains("连接被拒绝");
        }));
        // The busy display gone (its fade over), the notice still on show.
        h->advanceInSteps(400);
        QCOMPARE(home()->shopInfoModals().count(), 0);
        QVERIFY(h->huds().isEmpty());
        QVERIFY(!h->toasts().isEmpty());
        h->shot("lists-06-home-first-load-failed");

        ServiceConfig::setBaseUrl(h->demo()->baseUrl());
        const int asked = h->requestCount("getJobByCondition");
        home()->tableView()->beginRefreshing();
        QVERIFY(h->waitForRequests("getJobByCondition", asked + 1));
        QVERIFY(AppHarness::waitFor([&]() {
            h->advanceAfterAnswers(100);
            return home()->shopInfoModals().count() >= 10;
        }));
        QCOMPARE(home()->pageNumCJ(), 2);
        settle(3000);
        QVERIFY(h->shownHudTexts().isEmpty());
        h->shot("lists-07-home-recovered");
    }
};

QTEST_MAIN(TourListsTest)
#include "test_tour_lists.moc"
