// Every screen the tour tests reach, opened as the student opens it (a tap on a
// tab, an entry, a row or a button; a push where the tour pushes), against the demo
// world served from a thread of its own, so that its replies come at once and cost
// the app's thread nothing. For each opening it reports the main thread's time:
//
//   before  from the tap or push to its first painted frame, or to the first
//           service reply when that comes first (building the screen, sending its
//           requests, painting it while it waits);
//   after   from a service reply to the frame painted after it (the rows), the
//           largest such stretch when a screen waits for several replies;
//   turn    the slowest single event-loop turn from the tap until the screen has
//           settled (no request or picture under way, painted after the last
//           reply, and at least 450 ms on, past the push's slide).
//
// Main-thread time is the time spent delivering events (QApplication::notify at
// the outermost level), so waiting for the service or for the next timer is not
// counted. It is taken twice: as the main thread's processor time (the work, which
// other processes on a busy machine do not inflate) and on the wall clock (which
// also holds what the thread waited for inside an event: the disk, the processor
// taken by others). A turn is one pass of the event loop: from one "about to
// block" of the event dispatcher to the next. Each opening runs --rounds=N times
// (default 5); the table shows the medians, and the slowest turn of any round. A
// frame is 16 ms; figures over it are marked. The first screen measured is a bare
// screen with a top bar pushed on a tab: the floor of the same run.
//
// The app runs as `plok` does, offscreen, with its scheduler on real timers, a
// fixed position (PLOK_POSITION) and the demo's table of places; the scanner
// looks for no camera, as in the work tour.
//
//   bench_screens [--rounds=N] [--explain] [Google Benchmark flags, e.g. --benchmark_filter=me/]
//
// --explain prints, for every opening, each event that took 2 ms or more, with its
// turn (counted from the tap), its receiver and its event type.
#include <benchmark/benchmark.h>

#include "DemoService.h"
#include "account/CJLandViewController.h"
#include "account/CJRegisterSuccessViewController.h"
#include "account/CJRegisterViewController.h"
#include "account/CJRetrieveViewController.h"
#include "app/AppDelegate.h"
#include "app/PlokApplication.h"
#include "app/ViewController.h"
#include "jobdetail/CompanyProfileVC.h"
#include "jobdetail/CumulativeHiringJobsVC.h"
#include "jobdetail/CumulativePeopleNumVC.h"
#include "jobdetail/HistoricalEvaluationVC.h"
#include "jobdetail/ShareViewController.h"
#include "jobs/CJHomeViewController.h"
#include "messages/CJMessageViewController.h"
#include "net/ServiceConfig.h"
#include "platform/AlertView.h"
#include "platform/AppWindow.h"
#include "platform/Geocoder.h"
#include "platform/GridView.h"
#include "platform/Http.h"
#include "platform/ImageLoader.h"
#include "platform/LocationService.h"
#include "platform/NavigationController.h"
#include "platform/Paths.h"
#include "platform/QrScanner.h"
#include "platform/SecretStore.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "platform/UserDefaults.h"
#include "profile/CJMeViewController.h"
#include "profile/FillMyInformationVC.h"
#include "profile/JobCustomVC.h"
#include "profile/SelfFillCell.h"
#include "profile/SelfShowInformation.h"
#include "profile/SetVC.h"
#include "util/CJTool.h"
#include "util/TopBar.h"
#include "util/UIKongJian.h"
#include "wallet/IntegralSubsidiaryVC.h"
#include "wallet/MyWalletVC.h"
#include "wallet/SGPopView.h"
#include "wallet/ShareErWeiMaVC.h"
#include "wallet/SincerityGoldVC.h"
#include "wallet/TransactionDetails.h"
#include "wallet/WithdeawalDetailVC.h"
#include "wallet/WithdrawalVC.h"
#include "widgets/WebVC.h"
#include "work/CJWorkViewController.h"
#include "work/MyWorkListVC.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>

namespace {

const QString root = QStringLiteral("/tmp/plok-bench-screens");
const QString student = QStringLiteral("10001");
constexpr double frameMs = 16.0;

double clockMs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double nowMs()
{
    return clockMs(CLOCK_MONOTONIC);
}

// The calling thread's processor time.
double cpuMs()
{
    return clockMs(CLOCK_THREAD_CPUTIME_ID);
}

// ---- Main-thread time, turn by turn ----

struct Turn
{
    double ms = 0;         // main-thread processor time spent delivering events
    double wallMs = 0;     // the same on the wall clock
    bool painted = false;  // a widget of the window painted
    bool reply = false;    // a service reply finished
    bool paintedAfterReply = false;
};

thread_local bool isMainThread = false;

// One event that took long, for --explain.
struct Slow
{
    int turn;
    double ms;
    double wallMs;
    QString what;
};

class Recorder
{
public:
    bool active = false;
    bool explain = false;
    QList<Slow> slow;
    int depth = 0;
    QObject *ignored = nullptr;  // the bench's own watch timer
    QList<Turn> turns;

    Turn &current()
    {
        if (turns.isEmpty())
            turns.append(Turn{});
        return turns.last();
    }
    void nextTurn()
    {
        if (active && depth == 0 && (turns.isEmpty() || turns.last().ms > 0 || turns.last().painted || turns.last().reply))
            turns.append(Turn{});
    }
};

Recorder recorder;

class TimedApplication final : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!isMainThread || !recorder.active)
            return QApplication::notify(receiver, event);
        if (event->type() == QEvent::Paint) {
            Turn &turn = recorder.current();
            turn.painted = true;
            turn.paintedAfterReply = turn.reply;
        }
        if (recorder.depth > 0 || receiver == recorder.ignored) {
            ++recorder.depth;
            const bool result = QApplication::notify(receiver, event);
            --recorder.depth;
            return result;
        }
        ++recorder.depth;
        const double start = nowMs();
        const double startCpu = cpuMs();
        QString what;
        if (recorder.explain) {
            what = QStringLiteral("%1 \"%2\" event %3")
                       .arg(QString::fromLatin1(receiver->metaObject()->className()), receiver->objectName())
                       .arg(int(event->type()));
        }
        const bool result = QApplication::notify(receiver, event);
        const double ms = cpuMs() - startCpu;
        const double wallMs = nowMs() - start;
        Turn &turn = recorder.current();
        turn.ms += ms;
        turn.wallMs += wallMs;
        if (recorder.explain && ms >= 2)
            recorder.slow.append({int(recorder.turns.size()) - 1, ms, wallMs, what});
        --recorder.depth;
        return result;
    }
};

// ---- The app against the demo world ----

QThread *serviceThread = nullptr;
AppWindow *window = nullptr;
AppDelegate *delegate = nullptr;

int runningReplies(QNetworkAccessManager &manager)
{
    int n = 0;
    for (QNetworkReply *reply : manager.findChildren<QNetworkReply *>())
        n += reply->isRunning() ? 1 : 0;
    return n;
}

bool networkIdle()
{
    return runningReplies(Http::manager()) == 0 && runningReplies(Http::pictureManager()) == 0
           && ImageLoader::shared().downloadsInFlight() == 0 && ImageLoader::shared().downloadsQueued() == 0;
}

// Lets the app run until nothing is under way on the network and `quietMs` have
// passed since it last was; false when that takes more than `timeoutMs`.
bool settle(int quietMs = 200, int timeoutMs = 15000)
{
    QElapsedTimer total;
    total.start();
    QElapsedTimer quiet;
    quiet.start();
    while (total.elapsed() < timeoutMs) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!networkIdle())
            quiet.restart();
        else if (quiet.elapsed() >= quietMs)
            return true;
    }
    return false;
}

void startService()
{
    serviceThread = new QThread;
    serviceThread->start();
    auto *context = new QObject;
    context->moveToThread(serviceThread);
    QString baseUrl;
    QMetaObject::invokeMethod(
        context,
        [&baseUrl]() {
            auto *demo = new DemoService(QStringLiteral(PLOK_DEMO_DIR));
            demo->setStaticRoot(QStringLiteral(PLOK_DEMO_DIR "/www"));
            if (demo->listen() != 0)
                baseUrl = demo->baseUrl();
        },
        Qt::BlockingQueuedConnection);
    context->deleteLater();
    ServiceConfig::setBaseUrl(baseUrl);
}

TabBarController *tabs()
{
    return window ? qobject_cast<TabBarController *>(window->rootScreen()) : nullptr;
}

NavigationController *tabStack(int index)
{
    TabBarController *t = tabs();
    return t ? qobject_cast<NavigationController *>(t->tabs().value(index)) : nullptr;
}

template <typename T>
T *tabRoot(int index)
{
    NavigationController *nav = tabStack(index);
    return nav ? qobject_cast<T *>(nav->screens().first()) : nullptr;
}

template <typename T>
T *topOf(int index)
{
    NavigationController *nav = tabStack(index);
    return nav ? qobject_cast<T *>(nav->topScreen()) : nullptr;
}

QAbstractButton *visibleButton(QWidget *scope, const QString &name)
{
    if (!scope)
        return nullptr;
    for (QAbstractButton *b : scope->findChildren<QAbstractButton *>(name)) {
        if (b->isVisibleTo(b->window()))
            return b;
    }
    return nullptr;
}

bool tap(QWidget *scope, const QString &name)
{
    QAbstractButton *button = visibleButton(scope, name);
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Dismisses what is presented, answers an open alert and pops every tab to its root.
void closeAll()
{
    if (AlertView *alert = AlertView::current())
        alert->answer(0);
    for (int guard = 0; guard < 4 && window; ++guard) {
        Screen *top = window->topScreen();
        if (!top || !top->presentingScreen())
            break;
        top->presentingScreen()->dismissScreen(false);
        QCoreApplication::processEvents();
    }
    if (TabBarController *t = tabs()) {
        for (Screen *tab : t->tabs()) {
            if (auto *nav = qobject_cast<NavigationController *>(tab))
                nav->popToRootScreen(false);
        }
    }
    settle(100);
}

// The login screen, as a newcomer's start shows it.
bool showLogin()
{
    UIKongJian::removeDataForUesrdefaults(QString::fromLatin1(UIKongJian::userIdKey));
    window->setRootScreen(new ViewController);
    return settle(100) && window->findChild<CJLandViewController *>();
}

// The main screen for the demo student, on the tab of that index, every tab at its root.
bool showMain(int tab)
{
    if (!tabs()) {
        UIKongJian::saveDataForUesrdefaults(student, QString::fromLatin1(UIKongJian::userIdKey));
        CJTool::gotoMain();
        settle(300);
    }
    if (!tabs())
        return false;
    closeAll();
    tabs()->setSelectedIndex(tab);
    return settle(150);
}

// Pushes a screen on the tab's stack without a slide, as a step on the way to the
// screen measured.
template <typename T>
T *pushOn(int tab, T *screen)
{
    tabStack(tab)->pushScreen(screen, false);
    settle(150);
    return topOf<T>(tab);
}

// ---- One opening ----

// The figures of one opening on one clock.
struct Phases
{
    double beforeMs = 0;
    double afterMs = -1;  // none: the screen waits for no reply
    double slowestTurnMs = 0;
    double totalMs = 0;
};

struct Measure
{
    Phases cpu;   // main-thread processor time
    Phases wall;  // the same on the wall clock (includes time the thread waited for the processor or the disk)
    int replies = 0;
    bool settled = false;
};

// Splits the turns from the tap on into the phases, adding up one of the clocks.
Phases phases(const QList<Turn> &turns, qsizetype openTurn, double Turn::*clock)
{
    Phases p;
    auto firstFrom = [&](qsizetype from, auto pred) {
        for (qsizetype i = from; i < turns.size(); ++i) {
            if (pred(turns.at(i)))
                return i;
        }
        return qsizetype(-1);
    };
    auto sum = [&](qsizetype from, qsizetype to) {
        double ms = 0;
        for (qsizetype i = qMax<qsizetype>(0, from); i <= to && i < turns.size(); ++i)
            ms += turns.at(i).*clock;
        return ms;
    };
    const qsizetype firstPaint = firstFrom(openTurn, [](const Turn &t) { return t.painted; });
    const qsizetype firstReply = firstFrom(openTurn, [](const Turn &t) { return t.reply; });
    const qsizetype beforeEnd = firstReply >= 0 && (firstPaint < 0 || firstReply <= firstPaint) ? firstReply - 1
                                                                                                : firstPaint;
    p.beforeMs = sum(openTurn, beforeEnd);
    qsizetype lastPaint = firstPaint;
    for (qsizetype i = openTurn; i < turns.size(); ++i) {
        const Turn &t = turns.at(i);
        p.slowestTurnMs = std::max(p.slowestTurnMs, t.*clock);
        if (!t.reply)
            continue;
        const qsizetype painted =
            t.paintedAfterReply ? i : firstFrom(i + 1, [](const Turn &x) { return x.painted; });
        p.afterMs = std::max(p.afterMs, sum(i, painted < 0 ? turns.size() - 1 : painted));
        lastPaint = std::max(lastPaint, painted);
    }
    p.totalMs = sum(openTurn, lastPaint);
    return p;
}

// Posts the opening as an event (a tap is one), then runs the event loop until the
// screen has settled, recording each turn.
Measure measure(const std::function<void()> &open)
{
    recorder.turns.clear();
    recorder.slow.clear();
    recorder.active = true;
    int openTurn = -1;
    double opened = 0;
    double lastNetwork = 0;
    int lastReplyTurn = -1;
    Measure m;

    QEventLoop loop;
    QTimer watch;
    watch.setInterval(5);
    recorder.ignored = &watch;
    const auto turnConnection = QObject::connect(QAbstractEventDispatcher::instance(),
                                                 &QAbstractEventDispatcher::aboutToBlock, []() { recorder.nextTurn(); });
    const auto replyConnection = QObject::connect(&Http::manager(), &QNetworkAccessManager::finished, [&]() {
        recorder.current().reply = true;
        lastReplyTurn = int(recorder.turns.size()) - 1;
    });
    QObject::connect(&watch, &QTimer::timeout, [&]() {
        const double now = nowMs();
        if (!networkIdle())
            lastNetwork = now;
        const bool paintedSinceReply = [&]() {
            for (qsizetype i = qMax(openTurn, lastReplyTurn); i >= 0 && i < recorder.turns.size(); ++i) {
                const Turn &t = recorder.turns.at(i);
                if (i == lastReplyTurn ? t.paintedAfterReply : t.painted)
                    return true;
            }
            return false;
        }();
        if (openTurn >= 0 && paintedSinceReply && networkIdle() && now - lastNetwork >= 150 && now - opened >= 450) {
            m.settled = true;
            loop.quit();
        } else if (openTurn >= 0 && now - opened > 15000) {
            loop.quit();
        }
    });
    QMetaObject::invokeMethod(
        qApp,
        [&]() {
            openTurn = int(recorder.turns.size()) - 1;
            opened = lastNetwork = nowMs();
            open();
        },
        Qt::QueuedConnection);
    watch.start();
    loop.exec();
    watch.stop();
    QObject::disconnect(turnConnection);
    QObject::disconnect(replyConnection);
    recorder.active = false;
    recorder.ignored = nullptr;

    const QList<Turn> &turns = recorder.turns;
    if (openTurn < 0)
        return m;
    m.cpu = phases(turns, openTurn, &Turn::ms);
    m.wall = phases(turns, openTurn, &Turn::wallMs);
    for (qsizetype i = openTurn; i < turns.size(); ++i)
        m.replies += turns.at(i).reply ? 1 : 0;
    if (recorder.explain) {
        for (const Slow &e : std::as_const(recorder.slow)) {
            const Turn &t = turns.at(e.turn);
            std::printf("    turn %3d (%6.1f ms%s%s): %6.1f ms (wall %6.1f) %s\n", e.turn - int(openTurn), t.ms,
                        t.reply ? ", reply" : "", t.painted ? ", painted" : "", e.ms, e.wallMs, qPrintable(e.what));
        }
    }
    return m;
}

// ---- The openings ----

struct Opening
{
    QString name;
    // Brings the app to the screen the opening starts from; false when it cannot.
    std::function<bool()> prepare;
    // The tap or push (runs as an event of its own).
    std::function<void()> open;
    // Whether the screen measured is the one on show afterwards.
    std::function<bool()> opened;
};

template <typename T>
std::function<bool()> onTop(int tab)
{
    return [tab]() { return topOf<T>(tab) != nullptr; };
}

template <typename T>
std::function<bool()> shown()
{
    return []() {
        for (T *w : window->findChildren<T *>()) {
            if (w->isVisibleTo(window))
                return true;
        }
        return false;
    };
}

// Prepares the main screen on a tab, then pushes the screens on the way.
std::function<bool()> onTab(int tab, std::function<bool()> then = {})
{
    return [tab, then]() { return showMain(tab) && (!then || then()); };
}

// A screen the student reaches from one of the Me tab's screens, pushed on the way.
template <typename Parent>
std::function<bool()> viaMe(std::function<void(Parent *)> setup = {})
{
    return onTab(3, [setup]() {
        auto *parent = new Parent;
        if (setup)
            setup(parent);
        return pushOn(3, parent) != nullptr;
    });
}

void tapRow(TableView *table, int section, int row)
{
    TableViewCell *cell = table ? table->cellForRow({section, row}) : nullptr;
    if (cell)
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() / 2, cell->height() / 2));
}

// A plain screen with the standard top bar: the floor of every screen.
class PlainScreen final : public Screen
{
public:
    PlainScreen() { setObjectName(QStringLiteral("plainScreen")); }

protected:
    void viewDidLoad() override
    {
        setBackgroundColor(Qt::white);
        TopBar::add(this, QStringLiteral("标题"), {});
    }
};

QList<Opening> openings()
{
    QList<Opening> list;
    auto add = [&list](const QString &name, std::function<bool()> prepare, std::function<void()> open,
                       std::function<bool()> opened) { list.append({name, prepare, open, opened}); };

    add("floor/plain-screen", onTab(3), []() { tabStack(3)->pushScreen(new PlainScreen, true); },
        []() { return tabStack(3)->topScreen()->objectName() == QLatin1String("plainScreen"); });

    // Account: a newcomer's screens.
    add("account/login", []() {
            UIKongJian::removeDataForUesrdefaults(QString::fromLatin1(UIKongJian::userIdKey));
            window->setRootScreen(new Screen);
            return settle(100);
        },
        []() { window->setRootScreen(new ViewController); }, shown<CJLandViewController>());
    add("account/register", showLogin, []() { tap(window, "registerBtn"); }, shown<CJRegisterViewController>());
    add("account/agreement", []() { return showLogin() && tap(window, "registerBtn") && settle(100); },
        []() { tap(window->findChild<CJRegisterViewController *>(), "agreementLink"); }, shown<WebVC>());
    add("account/register-success", []() { return showLogin() && tap(window, "registerBtn") && settle(100); },
        []() {
            window->findChild<CJRegisterViewController *>()->presentScreen(new CJRegisterSuccessViewController, false);
        },
        shown<CJRegisterSuccessViewController>());
    add("account/password-reset", showLogin, []() { tap(window, "getPwdBtn"); }, shown<CJRetrieveViewController>());
    add("account/login-to-home",
        []() {
            if (!showLogin())
                return false;
            auto *name = window->findChild<QLineEdit *>("nameText");
            auto *password = window->findChild<QLineEdit *>("pwdText");
            if (!name || !password)
                return false;
            name->setText("13800138000");
            password->setText("plok2026");
            return true;
        },
        []() { tap(window, "loginBtn"); },
        []() { return tabRoot<CJHomeViewController>(0) && tabs()->selectedIndex() == 0; });

    // The four tabs, each tapped from the one before.
    const char *tabNames[] = {"home", "work", "messages", "me"};
    for (int i : {1, 2, 3, 0}) {
        add(QStringLiteral("tab/%1").arg(tabNames[i]), onTab((i + 3) % 4),
            [i]() { tap(tabs()->tabBar(), QStringLiteral("tab%1").arg(i)); },
            [i]() { return tabs()->selectedIndex() == i; });
    }

    // The home tab's screens.
    add("home/banner-detail", onTab(0), []() { tabRoot<CJHomeViewController>(0)->cycleScrollViewDidSelectItemAtIndex(0); },
        []() { return tabStack(0)->screens().size() == 2; });
    for (const char *tile : {"公益活动", "社会兼职", "在线兼职"}) {
        add(QStringLiteral("home/list-%1").arg(QString::fromUtf8(tile)), onTab(0),
            [tile]() { tabRoot<CJHomeViewController>(0)->cjViewDidClick(QString::fromUtf8(tile), false); },
            []() { return tabStack(0)->screens().size() == 2; });
    }
    add("home/search", onTab(0), []() { tabRoot<CJHomeViewController>(0)->clickSearch(); },
        []() { return tabStack(0)->screens().size() == 2; });
    add("home/city-list", onTab(0), []() { tabRoot<CJHomeViewController>(0)->addressClick(); },
        []() { return tabStack(0)->screens().size() == 2; });

    // A company's pages and the share sheet, as the job detail opens them.
    add("company/share-sheet", onTab(0),
        []() {
            auto *sheet = new ShareViewController;
            ShareJobFields job;
            job.jobname = QStringLiteral("展会引导员");
            job.jobcode = QStringLiteral("J2001");
            sheet->setShareType(1);
            sheet->setJobdetailModel(job);
            tabStack(0)->topScreen()->presentScreen(sheet, false);
        },
        shown<ShareViewController>());
    add("company/profile", onTab(0),
        []() {
            auto *page = new CompanyProfileVC;
            page->setCompanyName(QStringLiteral("申城会展服务有限公司"));
            page->setBusCode(QStringLiteral("B02"));
            tabStack(0)->pushScreen(page, true);
        },
        onTop<CompanyProfileVC>(0));
    add("company/evaluations", onTab(0),
        []() {
            auto *vc = new HistoricalEvaluationVC;
            vc->setTypeForm(1);
            vc->setCodeCompany(QStringLiteral("B02"));
            tabStack(0)->pushScreen(vc, true);
        },
        onTop<HistoricalEvaluationVC>(0));
    add("company/posted-jobs", onTab(0),
        []() {
            auto *vc = new CumulativeHiringJobsVC;
            vc->setBusCode(QStringLiteral("B04"));
            vc->setAllNumPeople(QStringLiteral("18"));
            tabStack(0)->pushScreen(vc, true);
        },
        onTop<CumulativeHiringJobsVC>(0));
    add("company/hired-students", onTab(0),
        []() {
            auto *vc = new CumulativePeopleNumVC;
            vc->setCompanyCode(QStringLiteral("B02"));
            tabStack(0)->pushScreen(vc, true);
        },
        onTop<CumulativePeopleNumVC>(0));

    // The Work tab's screens.
    for (int state : {1, 2, 4, 7}) {
        add(QStringLiteral("work/list-state%1").arg(state), onTab(1),
            [state]() {
                auto *work = tabRoot<CJWorkViewController>(1);
                work->didSelectRow(work->tableView(), {state - 1, 0});
            },
            onTop<MyWorkListVC>(1));
    }
    auto stateList = [](int state) {
        return onTab(1, [state]() {
            auto *work = tabRoot<CJWorkViewController>(1);
            work->didSelectRow(work->tableView(), {state - 1, 0});
            settle(300);
            auto *list = topOf<MyWorkListVC>(1);
            return list && !list->rows().isEmpty();
        });
    };
    add("work/scanner", stateList(2), []() { tap(topOf<MyWorkListVC>(1)->tableView(), "eventBtn0"); },
        shown<QrScanner>());
    add("work/detail", stateList(7),
        []() {
            auto *list = topOf<MyWorkListVC>(1);
            list->didSelectRow(list->tableView(), {0, 0});
        },
        []() { return tabStack(1)->screens().size() == 3; });
    add("work/rating", stateList(4), []() { tap(topOf<MyWorkListVC>(1)->tableView(), "eventBtn0"); },
        []() { return tabStack(1)->screens().size() == 3; });

    // The message centre's lists.
    for (auto [kind, section] : {std::pair{"wage", 2}, {"system", 4}}) {
        add(QStringLiteral("messages/list-%1").arg(kind), onTab(2),
            [section]() { tapRow(tabRoot<CJMessageViewController>(2)->tableView(), section, 0); },
            []() { return tabStack(2)->screens().size() == 2; });
    }

    // The Me tab's eight entries (the first five after the completeness check).
    const char *entries[] = {"preview", "wallet", "real-name", "job-custom", "recommend", "referral", "followed",
                             "settings"};
    for (int i = 0; i < 8; ++i) {
        add(QStringLiteral("me/%1").arg(entries[i]), onTab(3),
            [i]() {
                auto *me = tabRoot<CJMeViewController>(3);
                me->didSelectItem(me->collectionView(), i);
            },
            []() { return tabStack(3)->screens().size() == 2; });
    }
    add("me/editor-non-student", onTab(3), []() { tabRoot<CJMeViewController>(3)->alertView100(1); },
        onTop<FillMyInformationVC>(3));

    // The settings' screens.
    const char *settings[] = {"mobile-change", "password-change", "feedback", "cooperation", "about"};
    for (int section = 0; section < 5; ++section) {
        add(QStringLiteral("settings/%1").arg(settings[section]), viaMe<SetVC>(),
            [section]() { tapRow(topOf<SetVC>(3)->tableView(), section, 0); },
            []() { return tabStack(3)->screens().size() == 3; });
    }

    // The resume preview's editor and its school search.
    auto preview = [](SelfShowInformation *p) { p->setDetaSource(1); };
    add("resume/editor", viaMe<SelfShowInformation>(preview), []() { topOf<SelfShowInformation>(3)->editInfomation(); },
        onTop<FillMyInformationVC>(3));
    add("resume/school-search",
        onTab(3, [preview]() {
            auto *p = new SelfShowInformation;
            preview(p);
            if (!pushOn(3, p))
                return false;
            p->editInfomation();
            settle(300);
            auto *editor = topOf<FillMyInformationVC>(3);
            return editor && editor->cellForTag(22) && settle(100);
        }),
        []() {
            SelfFillCell *school = topOf<FillMyInformationVC>(3)->cellForTag(22);
            QTest::mouseClick(school, Qt::LeftButton, {}, QPoint(school->width() / 2, 4));
        },
        []() { return tabStack(3)->screens().size() == 4; });

    // Job customisation's screens.
    const char *custom[] = {"free-time", "health-certificate", "job-intention", "preferred-area"};
    for (int row = 0; row < 4; ++row) {
        add(QStringLiteral("custom/%1").arg(custom[row]), viaMe<JobCustomVC>(),
            [row]() { tapRow(topOf<JobCustomVC>(3)->tableView(), 0, row); },
            []() { return tabStack(3)->screens().size() == 3; });
    }

    // The wallet's screens.
    for (auto [name, item] : {std::pair{"bind-alipay", 0}, {"earnest-money", 2}, {"transactions", 3}}) {
        add(QStringLiteral("wallet/%1").arg(name), viaMe<MyWalletVC>(),
            [item]() {
                auto *wallet = topOf<MyWalletVC>(3);
                wallet->didSelectItem(wallet->collectionView(), item);
            },
            []() { return tabStack(3)->screens().size() == 3; });
    }
    add("wallet/withdrawal", viaMe<MyWalletVC>(), []() { tap(topOf<MyWalletVC>(3), "tiXian"); },
        onTop<WithdrawalVC>(3));
    add("wallet/payment", onTab(3, []() { return pushOn(3, new MyWalletVC) && pushOn(3, new SincerityGoldVC); }),
        []() { topOf<SincerityGoldVC>(3)->chongZhiBtn(); }, []() { return tabStack(3)->screens().size() == 4; });
    add("wallet/date-picker", onTab(3, []() {
            auto *t = pushOn(3, new TransactionDetails);
            if (!t)
                return false;
            t->souSuo();
            return settle(300);
        }),
        []() { topOf<TransactionDetails>(3)->selectSatrtDate(); },
        []() { return window->topScreen() && window->topScreen()->presentingScreen(); });
    add("wallet/one-column-picker", onTab(3, []() {
            auto *w = new WithdrawalVC;
            w->setYue(QStringLiteral("268.50"));
            return pushOn(3, w) != nullptr;
        }),
        []() { topOf<WithdrawalVC>(3)->selectBtn(); },
        []() { return window->topScreen() && window->topScreen()->presentingScreen(); });
    add("wallet/invitations", viaMe<ShareErWeiMaVC>(), []() { topOf<ShareErWeiMaVC>(3)->yaoqingjilu(); },
        []() { return tabStack(3)->screens().size() == 3; });
    add("wallet/points", onTab(3), []() { tabStack(3)->pushScreen(new IntegralSubsidiaryVC, true); },
        onTop<IntegralSubsidiaryVC>(3));
    add("wallet/withdrawal-detail", onTab(3), []() { tabStack(3)->pushScreen(new WithdeawalDetailVC, true); },
        onTop<WithdeawalDetailVC>(3));
    add("wallet/pay-way", onTab(3),
        []() {
            tabStack(3)->topScreen()->presentScreen(
                new SGPopView(1, "提现至", "余额", "方式", "--请选择--", {"--请选择--", "微信", "余额", "支付宝"}), true);
        },
        shown<SGPopView>());
    return list;
}

// ---- Runs and the table ----

int rounds = 5;

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The medians of one clock's figures over the rounds.
struct Figures
{
    QList<double> before, after, turn;
    double worstTurn = 0;

    void add(const Phases &p)
    {
        before.append(p.beforeMs);
        if (p.afterMs >= 0)
            after.append(p.afterMs);
        turn.append(p.slowestTurnMs);
        worstTurn = std::max(worstTurn, p.slowestTurnMs);
    }
    void report(benchmark::State &state, const std::string &prefix) const
    {
        state.counters[prefix + "before_ms"] = median(before);
        state.counters[prefix + "after_ms"] = after.isEmpty() ? -1 : median(after);
        state.counters[prefix + "turn_ms"] = median(turn);
        state.counters[prefix + "worst_turn_ms"] = worstTurn;
    }
};

void runOpening(benchmark::State &state, const Opening &opening)
{
    Figures cpu, wall;
    int replies = 0;
    for (auto _ : state) {
        if (!opening.prepare()) {
            state.SkipWithError("could not reach the screen it opens from");
            break;
        }
        if (recorder.explain)
            std::printf("%s\n", qPrintable(opening.name));
        const Measure m = measure(opening.open);
        if (!m.settled || !opening.opened()) {
            state.SkipWithError(m.settled ? "the screen did not open" : "the screen did not settle");
            break;
        }
        cpu.add(m.cpu);
        wall.add(m.wall);
        replies = std::max(replies, m.replies);
        state.SetIterationTime(m.cpu.totalMs / 1000.0);
        closeAll();
    }
    cpu.report(state, "");
    wall.report(state, "wall_");
    state.counters["replies"] = replies;
}

class TableReporter final : public benchmark::ConsoleReporter
{
public:
    struct Row
    {
        std::string name;
        std::map<std::string, double> values;
        bool failed;
    };
    std::vector<Row> rows;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            Row row{run.run_name.function_name, {}, run.error_occurred};
            for (const auto &[key, counter] : run.counters)
                row.values[key] = double(counter);
            rows.push_back(row);
        }
    }

    void printTable() const
    {
        std::printf("\nMain-thread time per screen in ms, medians of %d rounds: processor time of the main thread, then "
                    "the same on the wall clock. * over %.0f ms\n",
                    rounds, frameMs);
        std::printf("%-34s %9s %9s %9s %11s %7s | %9s %9s %9s\n", "screen", "before", "after", "turn", "worst turn",
                    "replies", "wall bef.", "wall aft.", "wall turn");
        int over = 0;
        for (const Row &r : rows) {
            if (r.failed) {
                std::printf("%-34s   (failed)\n", r.name.c_str());
                continue;
            }
            auto value = [&r](const char *key) {
                const auto it = r.values.find(key);
                return it == r.values.end() ? -1.0 : it->second;
            };
            auto cell = [](double v) {
                char buf[32];
                if (v < 0)
                    std::snprintf(buf, sizeof buf, "%9s", "-");
                else
                    std::snprintf(buf, sizeof buf, "%8.1f%s", v, v > frameMs ? "*" : " ");
                return std::string(buf);
            };
            const bool isOver = value("before_ms") > frameMs || value("after_ms") > frameMs || value("turn_ms") > frameMs;
            over += isOver ? 1 : 0;
            std::printf("%-34s %s %s %s   %s %7d | %s %s %s\n", r.name.c_str(), cell(value("before_ms")).c_str(),
                        cell(value("after_ms")).c_str(), cell(value("turn_ms")).c_str(),
                        cell(value("worst_turn_ms")).c_str(), int(value("replies")),
                        cell(value("wall_before_ms")).c_str(), cell(value("wall_after_ms")).c_str(),
                        cell(value("wall_turn_ms")).c_str());
        }
        std::printf("%d of %zu screens over %.0f ms of processor time (median before, after or turn).\n", over,
                    rows.size(), frameMs);
    }
};

void setUpApp()
{
    PlokApplication::configure();
    // The region database is built beside the executable `plok`.
    Paths::setResourceDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/resources"));
    UserDefaults::standard().resetForTests();
    SecretStore::setInstance(std::make_unique<MemorySecretStore>());
    auto geocoder = std::make_unique<TableGeocoder>();
    geocoder->loadJson(QStringLiteral(PLOK_DEMO_DIR "/places.json"));
    Geocoder::setInstance(std::move(geocoder));
    LocationService::setInstance(std::make_unique<DesktopLocationService>());
    // As the work tour: no camera probe, the scanner offers a picture file.
    DesktopQrScanner::setCameraEnabled(false);
    startService();
    window = new AppWindow;
    delegate = new AppDelegate;
    delegate->setWindow(window);
    window->setRootScreen(new Screen);
    delegate->didFinishLaunchingWithOptions();
    window->show();
    QApplication::setActiveWindow(window);
    settle(100);
}

}  // namespace

int main(int argc, char **argv)
{
    isMainThread = true;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (qstrncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, atoi(argv[i] + 9));
        else if (qstrcmp(argv[i], "--explain") == 0)
            recorder.explain = true;
        else
            args.push_back(argv[i]);
    }
    int count = int(args.size());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("PLOK_POSITION", "31.2304,121.4737");
    QDir(root).removeRecursively();
    QDir().mkpath(root + QStringLiteral("/home"));
    qputenv("HOME", (root + QStringLiteral("/home")).toUtf8());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/home/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/home/config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/home/cache")).toUtf8());
    TimedApplication app(count, args.data());
    setUpApp();

    const QList<Opening> all = openings();
    for (const Opening &opening : all) {
        benchmark::RegisterBenchmark(opening.name.toStdString().c_str(),
                                     [opening](benchmark::State &state) { runOpening(state, opening); })
            ->Iterations(rounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&count, args.data());
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable();
    benchmark::Shutdown();

    closeAll();
    delete delegate;
    delete window;
    serviceThread->quit();
    serviceThread->wait();
    return 0;
}
