// A walk through the main screens against the demo service, saving a screenshot of each.
#include "support/TestSupport.h"

#include "platform/TabBarController.h"

#include <QFileInfo>

class TourTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        QVERIFY(h->useDemoService());
    }
    void cleanup() { h.reset(); }

    void loginToMain()
    {
        h->launch();
        h->advance(0);
        QVERIFY(QFileInfo(h->screenshot("01-login")).size() > 0);
        h->type("nameText", "13800138000");
        h->type("pwdText", "plok2026");
        QVERIFY(h->click("loginBtn"));
        auto tabs = [&]() { return qobject_cast<TabBarController *>(h->window()->rootScreen()); };
        QVERIFY(AppHarness::waitFor([&]() { return tabs() != nullptr; }));
        h->advance(1000);
        QCOMPARE(tabs()->selectedIndex(), 0);
        QCOMPARE(tabs()->tabs().size(), 4);
        h->screenshot("02-main-home");
        const char *names[] = {"03-main-work", "04-main-messages", "05-main-me"};
        for (int i = 1; i < 4; ++i) {
            QVERIFY(h->click(QStringLiteral("tab%1").arg(i)));
            h->advance(100);
            h->screenshot(names[i - 1]);
        }
    }
};

QTEST_MAIN(TourTest)
#include "test_tour.moc"
