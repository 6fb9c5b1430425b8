// Start-up: exec to the first painted frame of the login screen, against a bare Qt
// window with one label. Both are separate executables started afresh for every
// run: the floor (startup_floor, nothing but Qt Widgets linked) and the real
// `plok`, pointed at the demo service as the run script does, in a private home
// (a newcomer: the login screen).
//
// Each child times itself: the benchmark takes CLOCK_MONOTONIC in the child right
// before exec and hands it in (PLOK_EXEC_MONOTONIC_NS); the child's first-frame
// probe prints the time from there to the end of its first painted frame and its
// peak memory at that moment, then quits. The time the child takes to end is
// never counted. Runs interleave pairs (floor, app, floor, app, ...) so that
// drift of the machine moves both alike; medians are reported, and the median of
// the per-pair ratios.
//
//   bench_startup [pairs] [platform]      (defaults: 21 pairs, offscreen)
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char execStampVariable[] = "PLOK_EXEC_MONOTONIC_NS=";

struct Run
{
    double ms = 0;
    double peakKb = 0;
};

// Starts program with env, stamping CLOCK_MONOTONIC into env in the child right
// before exec; returns what the child printed once it has ended.
bool spawn(const QByteArray &program, const QProcessEnvironment &environment, QByteArray &output)
{
    // Everything the child needs is prepared here: between fork and exec it only
    // reads the clock, writes digits and execs.
    std::vector<QByteArray> envStrings;
    for (const QString &entry : environment.toStringList())
        envStrings.push_back(entry.toLocal8Bit());
    envStrings.push_back(QByteArray(execStampVariable) + QByteArray(20, '0'));
    std::vector<char *> envp;
    for (QByteArray &entry : envStrings)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    char *stamp = envStrings.back().data() + sizeof(execStampVariable) - 1;
    QByteArray programCopy = program;
    char *argv[] = {programCopy.data(), nullptr};

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        unsigned long long ns = (unsigned long long)now.tv_sec * 1000000000ULL + (unsigned long long)now.tv_nsec;
        for (int i = 19; i >= 0; --i, ns /= 10)
            stamp[i] = char('0' + ns % 10);
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    output.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0)
            output.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool runOnce(const QString &program, const QProcessEnvironment &env, Run &run)
{
    QByteArray output;
    if (!spawn(QFile::encodeName(program), env, output))
        return false;
    run = {};
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("first-frame-ms "))
            run.ms = line.mid(15).trimmed().toDouble();
        else if (line.startsWith("peak-kb "))
            run.peakKb = line.mid(8).trimmed().toDouble();
    }
    return run.ms > 0 && run.peakKb > 0;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return "?";
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() >= 3 ? fields[0] + ' ' + fields[1] + ' ' + fields[2] : QByteArray("?");
}

// The demo service, as the run script starts it; its address, or empty.
QString startService(QProcess &service, const QString &program, const QProcessEnvironment &env)
{
    service.setProcessEnvironment(env);
    service.start(program, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--fresh")});
    QByteArray seen;
    while (service.waitForReadyRead(10000)) {
        seen += service.readAllStandardOutput();
        const int at = seen.indexOf("listening on ");
        const int end = seen.indexOf('\n', at);
        if (at >= 0 && end > at)
            return QString::fromUtf8(seen.mid(at + 13, end - at - 13).trimmed());
    }
    return {};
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
    const QDir appDir(binDir + QStringLiteral("/../bin"));
    const QString appProgram = appDir.absoluteFilePath(QStringLiteral("plok"));

    // Both start in a private home; the app as a newcomer would, on the login screen.
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QString::fromLatin1(execStampVariable).chopped(1));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/run"));
    QDir().mkpath(home.path() + QStringLiteral("/run"));
    QFile::setPermissions(home.path() + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcess service;
    const QString serviceUrl = startService(service, appDir.absoluteFilePath(QStringLiteral("plok-service")), env);
    if (serviceUrl.isEmpty()) {
        std::fprintf(stderr, "bench_startup: the demo service did not start\n");
        return 1;
    }
    QProcessEnvironment appEnv = env;
    appEnv.insert(QStringLiteral("PLOK_SERVICE_URL"), serviceUrl);
    appEnv.insert(QStringLiteral("PLOK_GEOCODER_TABLE"), QStringLiteral(PLOK_DEMO_DIR "/places.json"));
    appEnv.insert(QStringLiteral("PLOK_POSITION"), QStringLiteral("31.2304,121.4737"));

    std::vector<double> floorMs, appMs, ratios, floorKb, appKb;
    const QByteArray loadBefore = loadAverage();
    Run warm;
    // Page cache, font cache.
    if (!runOnce(floorProgram, env, warm) || !runOnce(appProgram, appEnv, warm)) {
        std::fprintf(stderr, "bench_startup: a child did not report its first frame (%s, %s)\n",
                     qPrintable(floorProgram), qPrintable(appProgram));
        return 1;
    }
    for (int i = 0; i < pairs; ++i) {
        Run f, a;
        if (!runOnce(floorProgram, env, f) || !runOnce(appProgram, appEnv, a)) {
            std::fprintf(stderr, "bench_startup: a child did not report its first frame\n");
            return 1;
        }
        floorMs.push_back(f.ms);
        appMs.push_back(a.ms);
        ratios.push_back(a.ms / f.ms);
        floorKb.push_back(f.peakKb);
        appKb.push_back(a.peakKb);
    }
    service.kill();
    service.waitForFinished();

    const double fMs = median(floorMs), aMs = median(appMs);
    const double fKb = median(floorKb), aKb = median(appKb);
    std::printf("exec to the first painted frame (%s, %d interleaved pairs, medians; load average %s -> %s)\n",
                qPrintable(platform), pairs, loadBefore.constData(), loadAverage().constData());
    std::printf("  bare window   %7.1f ms   (min %6.1f)   peak %6.1f MB\n", fMs,
                *std::min_element(floorMs.begin(), floorMs.end()), fKb / 1024);
    std::printf("  plok login    %7.1f ms   (min %6.1f)   peak %6.1f MB\n", aMs,
                *std::min_element(appMs.begin(), appMs.end()), aKb / 1024);
    std::printf("  ratio         %7.2fx   (median of pair ratios %.2fx)   %6.2fx\n", aMs / fMs, median(ratios),
                aKb / fKb);
    return 0;
}
