// Cold start to the first painted login screen, against a bare Qt window with one label.
// Each iteration starts this program again as a child process in one of two modes and
// waits until the child has painted its window and exited.
#include "BenchRatio.h"

#include "app/AppDelegate.h"
#include "app/PlokApplication.h"
#include "app/ViewController.h"
#include "account/CJLandViewController.h"
#include "platform/AppWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QProcess>
#include <QTimer>

#include <string>

namespace {

std::string selfPath;

// Quits the application once the watched widget has been painted.
class FirstPaint final : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

int childFloor(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Plok登录"));
    label.resize(414, 736);
    FirstPaint watcher;
    label.installEventFilter(&watcher);
    label.show();
    return app.exec();
}

int childApp(int argc, char **argv)
{
    QApplication app(argc, argv);
    PlokApplication::configure();
    AppWindow window;
    AppDelegate delegate;
    delegate.setWindow(&window);
    window.setRootScreen(new ViewController);
    delegate.didFinishLaunchingWithOptions();
    FirstPaint watcher;
    if (auto *login = window.findChild<CJLandViewController *>())
        login->installEventFilter(&watcher);
    window.show();
    return app.exec();
}

void runChild(benchmark::State &state, const char *mode)
{
    for (auto _ : state) {
        QProcess child;
        child.start(QString::fromStdString(selfPath), {QString::fromLatin1(mode)});
        if (!child.waitForFinished(30000) || child.exitCode() != 0) {
            state.SkipWithError("child did not paint and exit");
            return;
        }
    }
}

void floorWindow(benchmark::State &state)
{
    runChild(state, "--child-floor");
}
BENCHMARK(floorWindow)->Name("startup/floor")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

void appLogin(benchmark::State &state)
{
    runChild(state, "--child-app");
}
BENCHMARK(appLogin)->Name("startup/login")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::string(argv[1]) == "--child-floor")
        return childFloor(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--child-app")
        return childApp(argc, argv);
    selfPath = argv[0];
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The children keep their files apart from the user's.
    qputenv("XDG_DATA_HOME", "/tmp/plok-bench-startup/data");
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    return bench_ratio::run(argc, argv);
}
