// Cold start to the first painted login screen, against a bare Qt window with one
// label. Both are separate executables started afresh for every run: the floor
// (startup_floor, nothing but Qt Widgets linked) and the real `plok` with
// PLOK_EXIT_AFTER_FIRST_FRAME set, which quits once its first frame is painted.
// Runs interleave pairs (floor, app, floor, app, ...) so that drift of the machine
// moves both alike; medians are reported, with the peak memory of each.
//
//   bench_startup [pairs] [platform]      (defaults: 21 pairs, offscreen)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run
{
    double ms = 0;
    long peakKb = 0;
};

bool runOnce(const QString &program, const QProcessEnvironment &env, Run &run)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProgram(program);
    QElapsedTimer timer;
    timer.start();
    child.start();
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return false;
    run.ms = double(timer.nsecsElapsed()) / 1e6;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("peak-kb "))
            run.peakKb = line.mid(8).trim().toLong();
    }
    return run.peakKb > 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int pairs = args.size() > 1 ? args.at(1).toInt() : 21;
    const QString platform = args.size() > 2 ? args.at(2) : QStringLiteral("offscreen");
    const QString binDir = QCoreApplication::applicationDirPath();
    const QString floorProgram = binDir + QStringLiteral("/startup_floor");
    const QString appProgram = QDir(binDir + QStringLiteral("/../bin")).absoluteFilePath(QStringLiteral("plok"));

    // The app starts as a newcomer would, in a private home.
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/run"));
    QDir().mkpath(home.path() + QStringLiteral("/run"));
    QFile::setPermissions(home.path() + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment appEnv = env;
    appEnv.insert(QStringLiteral("PLOK_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));

    std::vector<double> floorMs, appMs, floorKb, appKb;
    Run warm;
    runOnce(floorProgram, env, warm);  // page cache
    runOnce(appProgram, appEnv, warm);
    for (int i = 0; i < pairs; ++i) {
        Run f, a;
        if (!runOnce(floorProgram, env, f) || !runOnce(appProgram, appEnv, a)) {
            std::fprintf(stderr, "bench_startup: a child did not paint and exit (%s, %s)\n",
                         qPrintable(floorProgram), qPrintable(appProgram));
            return 1;
        }
        floorMs.push_back(f.ms);
        appMs.push_back(a.ms);
        floorKb.push_back(double(f.peakKb));
        appKb.push_back(double(a.peakKb));
    }
    const double fMs = median(floorMs), aMs = median(appMs);
    const double fKb = median(floorKb), aKb = median(appKb);
    std::printf("start-up to the first painted frame (%s, %d interleaved pairs, medians)\n", qPrintable(platform),
                pairs);
    std::printf("  bare window   %7.1f ms   peak %6.1f MB\n", fMs, fKb / 1024);
    std::printf("  plok login    %7.1f ms   peak %6.1f MB\n", aMs, aKb / 1024);
    std::printf("  ratio         %7.2fx           %6.2fx\n", aMs / fMs, aKb / fKb);
    return 0;
}
