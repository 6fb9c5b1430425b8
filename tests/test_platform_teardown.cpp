// The shared network managers must stop their threads while the application is
// still whole: an event dispatched on such a thread after ~QCoreApplication has
// cleared the application pointer crashes the process at exit.
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QtTest>

#include "platform/Http.h"

class TeardownTest : public QObject
{
    Q_OBJECT
private slots:
    void managersGoBeforeTheApplication();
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

QTEST_APPLESS_MAIN(TeardownTest)
#include "test_platform_teardown.moc"
