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
    // Each test fails at once when startOnDemo returns false, and otherwise starts with a fresh
    // harness talking to the demo service.
    void init() { QVERIFY(startOnDemo(h)); }
    void cleanup() { h.reset(); }

    void loginToMain()
    {
        h->launch();
        h->advance(0);
        QVERIFY(QFileInfo(h->screenshot("01-login")).size() > 0);
        QVERIFY(h->logIn("13800138000", "plok2026"));
        // The main tabs appear only after the service answers the login, so the test waits for
        // them instead of advancing a fixed time.
        QVERIFY(AppHarness::waitFor([&]() { return h->mainTabs() != nullptr; }));
        h->advance(1000);
        QCOMPARE(h->mainTabs()->selectedIndex(), 0);
        QCOMPARE(h->mainTabs()->tabs().size(), 4);
        h->screenshot("02-main-home");
        // Names for tabs 1 to 3, taken at i - 1; tab 0 was already captured as the home shot.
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
