// What runs at exit. The shared network managers must stop their threads while
// the application is still whole: an event dispatched on such a thread after
// ~QCoreApplication has cleared the application pointer crashes the process at
// exit. And a window closed while a request is under way leaves nothing behind:
// its time-out and the busy display's timers go with the app.
#include <QApplication>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QtTest>

#include "ScriptedService.h"
#include "net/NetworkRequestObj.h"
#include "net/ServiceConfig.h"
#include "platform/AppWindow.h"
#include "platform/Http.h"
#include "platform/ProgressHud.h"
#include "platform/Scheduler.h"
#include "util/HudNotice.h"

class TeardownTest : public QObject
{
    Q_OBJECT
private slots:
    void managersGoBeforeTheApplication();
    void requestUnderWayWhenTheWindowCloses();
};

void TeardownTest::managersGoBeforeTheApplication()
{
    QStringList gone;
    {
        int argc = 1;
        char name[] = "test_platform_teardown";
        char *argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        const auto watch = [&gone](QNetworkAccessManager &m, const QString &which) {
            QObject::connect(&m, &QObject::destroyed, [&gone, which] {
                gone << which + (QCoreApplication::instance() ? " with app" : " without app");
            });
        };
        watch(Http::manager(), "api");
        watch(Http::pictureManager(), "pictures");
    }
    gone.sort();
    QCOMPARE(gone, QStringList({"api with app", "pictures with app"}));
}

void TeardownTest::requestUnderWayWhenTheWindowCloses()
{
    // As the app ends: the window goes first, then the application.
    QPointer<ProgressHud> busy;
    int pendingWhileOpen = 0;
    bool answered = false;
    {
        int argc = 1;
        char name[] = "test_platform_teardown";
        char *argv[] = {name, nullptr};
        QApplication app(argc, argv);
        ScriptedService service;
        QVERIFY(service.listen() != 0);
        service.setReply("getAccount", ServiceReply::never());
        ServiceConfig::setBaseUrl(service.baseUrl());
        AppWindow window;
        window.show();
        busy = HudNotice::showMessage(QStringLiteral("正在加载..."));
        NetworkRequestObj::ACCOUNTRequestWithURL(
            QStringLiteral("getAccount"), {}, [&](const DataModel &) { answered = true; },
            [&](const QString &) { answered = true; }, [&](const QString &) { answered = true; });
        QTRY_COMPARE(service.heldCount("getAccount"), 1);
        pendingWhileOpen = Scheduler::pendingCount();
        window.close();
        QVERIFY(!answered);
        ServiceConfig::setBaseUrl(QString());
    }
    QVERIFY(!busy);
    QVERIFY(pendingWhileOpen >= 2);  // the request's time-out and the spinner
    QCOMPARE(Scheduler::pendingCount(), 0);
}

QTEST_APPLESS_MAIN(TeardownTest)
#include "test_platform_teardown.moc"
