#include "support/TestSupport.h"

#include "support/FakeLocation.h"
#include "support/LayoutCheck.h"

#include "account/CJLandViewController.h"
#include "account/StoredPassword.h"
#include "app/PlokApplication.h"
#include "app/ViewController.h"
#include "net/ServiceConfig.h"
#include "platform/AlertView.h"
#include "platform/Geocoder.h"
#include "platform/Http.h"
#include "platform/ProgressHud.h"
#include "platform/SecretStore.h"
#include "platform/TabBarController.h"
#include "platform/NavigationController.h"
#include "platform/TextField.h"
#include "platform/TextFit.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A painter warning fails the test under way: it means a widget was painted inside
// another paint (or a painter was used that could not begin), and part of a picture
// is lost.
QtMessageHandler g_nextMessageHandler = nullptr;
void failOnPainterWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_nextMessageHandler(type, context, message);
    if (type != QtWarningMsg || !message.startsWith(QLatin1String("QPainter::")) || !qApp)
        return;
    const QByteArray failure = "Painter warning: " + message.toLocal8Bit();
    // Failures are recorded on the main thread, while a test function (or its init or
    // cleanup) runs; one from another thread is recorded there on the next turn.
    const auto fail = [failure]() {
        if (QTest::currentTestFunction())
            QTest::qFail(failure.constData(), __FILE__, __LINE__);
    };
    if (QThread::currentThread() == qApp->thread())
        fail();
    else
        QMetaObject::invokeMethod(qApp, fail, Qt::QueuedConnection);
}

// As the app does before it builds its QApplication: QTEST_MAIN builds the test's
// one before any test code runs, and Qt reads the system locale while doing so.
void prepareSystemLocaleBeforeTheApplication()
{
    PlokApplication::prepareSystemLocale();
}
Q_CONSTRUCTOR_FUNCTION(prepareSystemLocaleBeforeTheApplication)

}  // namespace

void initTestProcess()
{
    if (!g_nextMessageHandler)
        g_nextMessageHandler = qInstallMessageHandler(failOnPainterWarnings);
    PlokApplication::configure();
    // Qt's own texts and formats as the student sees them, in every check and picture.
    QVERIFY2(PlokApplication::installLocale(), "Qt's texts and formats are not in the app's language");
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    Scheduler::setManual(true);
}

QDateTime testNow()
{
    return QDateTime(QDate(2026, 12, 12), QTime(10, 30, 0));
}

QString deadServiceUrl()
{
    // A loopback port bound but never listened on: every connection to it is refused.
    // The socket stays bound until the test program ends, and it is bound without
    // address or port reuse, so no other program can take the port and answer in
    // the meantime (as it can take a port that was merely freed).
    struct RefusingPort
    {
        int fd = -1;
        quint16 port = 0;
        RefusingPort()
        {
            fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof address;
            if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
                && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
                port = ntohs(address.sin_port);
        }
        ~RefusingPort()
        {
            if (fd >= 0)
                ::close(fd);
        }
    };
    static const RefusingPort refusing;
    if (refusing.port == 0)
        qFatal("no loopback port could be bound for the unreachable service");
    return QStringLiteral("http://127.0.0.1:%1").arg(refusing.port);
}

bool typeIn(QWidget *scope, const QString &name, const QString &text)
{
    auto *field = scope ? scope->findChild<QLineEdit *>(name) : nullptr;
    if (!field || !field->isVisibleTo(field->window()))
        return false;
    field->setText(text);
    return true;
}

bool clickIn(QWidget *scope, const QString &name)
{
    auto *button = scope ? scope->findChild<QAbstractButton *>(name) : nullptr;
    if (!button || !button->isVisibleTo(button->window()))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

std::optional<QString> secret(const QString &key)
{
    std::optional<QString> out;
    SecretStore::instance().read(key, nullptr, [&](std::optional<QString> v) { out = v; });
    return out;
}

bool startOnDemo(std::unique_ptr<AppHarness> &h)
{
    h = std::make_unique<AppHarness>();
    return h->useDemoService();
}

AppHarness::AppHarness()
{
    Scheduler::setManual(true);
    Scheduler::reset();
    Clock::setNow(testNow());
    UserDefaults::standard().resetForTests();
    StoredPassword::resetForTests();
    SecretStore::setInstance(std::make_unique<MemorySecretStore>());
    Geocoder::setInstance(std::make_unique<TableGeocoder>());
    // No system positioning in tests: locating is off unless a case scripts it.
    auto location = std::make_unique<FakeLocationService>();
    location->enabled = false;
    LocationService::setInstance(std::move(location));
    auto share = std::make_unique<RecordingShareKit>();
    m_shareKit = share.get();
    ShareKit::setInstance(std::move(share));
    auto pay = std::make_unique<RecordingPaymentKit>();
    m_paymentKit = pay.get();
    PaymentKit::setInstance(std::move(pay));
    AlertView::resetForTests();
    UrlOpener::setHandler([](const QUrl &) { return true; });

    m_service = std::make_unique<ScriptedService>();
    // The home tab asks for jobs as soon as the main screen shows: no jobs unless a test says otherwise.
    m_service->setReply(QStringLiteral("getJobByCondition"), ServiceReply::ok());
    ServiceConfig::setBaseUrl(m_service->baseUrl());

    m_window = std::make_unique<AppWindow>();
    // As the app does: the window fits the (configured offscreen) screen.
    m_window->fitToScreen();
    m_delegate = std::make_unique<AppDelegate>();
    m_delegate->setWindow(m_window.get());
    m_window->show();
    // Focus and editing need the window to be the active one, also headless.
    QApplication::setActiveWindow(m_window.get());
}

AppHarness::~AppHarness()
{
    // Exchanges still under way end with this case, without calling back into it.
    for (QNetworkReply *reply : Http::manager().findChildren<QNetworkReply *>()) {
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    }
    Scheduler::reset();
    m_delegate.reset();
    m_window.reset();
    // Let deleteLater() calls and replies of this case finish before the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_demo.reset();
    m_service.reset();
    ServiceConfig::setBaseUrl(QString());
}

bool AppHarness::useDemoService()
{
    m_demo = std::make_unique<DemoService>(QStringLiteral(PLOK_DEMO_DIR));
    if (m_demo->listen() == 0)
        return false;
    ServiceConfig::setBaseUrl(m_demo->baseUrl());
    return true;
}

void AppHarness::launch()
{
    m_window->setRootScreen(new ViewController);
    m_delegate->didFinishLaunchingWithOptions();
}

void AppHarness::advance(qint64 ms)
{
    QCoreApplication::processEvents();
    Scheduler::advance(ms);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool AppHarness::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

const StandInService &AppHarness::serving() const
{
    return m_demo ? static_cast<const StandInService &>(*m_demo) : *m_service;
}

int AppHarness::requestCount(const QString &operation) const
{
    int n = 0;
    for (const RecordedRequest &r : serving().requests())
        n += r.operation == operation ? 1 : 0;
    return n;
}

bool AppHarness::waitForRequests(const QString &operation, int count)
{
    if (!waitFor([&]() { return requestCount(operation) >= count; }))
        return false;
    waitForAnswers(operation);
    return true;
}

namespace {

// The app's exchanges on their way whose address's query ends with the marker (all
// of them for an empty marker).
int repliesOnTheirWay(const QString &marker)
{
    int running = 0;
    for (QNetworkReply *reply : Http::manager().findChildren<QNetworkReply *>()) {
        if (reply->isRunning() && reply->url().query().endsWith(marker))
            ++running;
    }
    return running;
}

}  // namespace

void AppHarness::advanceAfterAnswers(qint64 ms)
{
    waitFor([this]() { return repliesOnTheirWay(QString()) <= serving().heldCount(); });
    advance(ms);
}

bool AppHarness::waitForAnswers(const QString &operation)
{
    // Let the replies of that operation travel back and their callbacks run; the
    // ones the service holds back are not waited for.
    const QString marker = QStringLiteral("reqCode=") + operation;
    const bool done = waitFor([&]() { return repliesOnTheirWay(marker) <= serving().heldCount(operation); }, 5000);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return done;
}

Screen *AppHarness::visibleScreen() const
{
    Screen *top = m_window->topScreen();
    while (top) {
        Screen *next = nullptr;
        if (auto *tabs = qobject_cast<TabBarController *>(top))
            next = tabs->selectedScreen();
        else if (auto *nav = qobject_cast<NavigationController *>(top))
            next = nav->topScreen();
        else if (!top->childScreens().isEmpty())
            next = top->childScreens().last();
        if (!next)
            break;
        top = next;
    }
    return top;
}

QStringList AppHarness::toasts() const
{
    QStringList texts;
    for (QWidget *box : m_window->overlayLayer()->findChildren<QWidget *>(QStringLiteral("toast"),
                                                                           Qt::FindDirectChildrenOnly)) {
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("toastLabel")))
            texts.append(label->text());
    }
    return texts;
}

QList<ProgressHud *> AppHarness::huds() const
{
    return ProgressHud::allOn(m_window->overlayLayer());
}

QStringList AppHarness::hudTexts() const
{
    QStringList texts;
    for (ProgressHud *hud : huds())
        texts.append(hud->labelText());
    return texts;
}

bool AppHarness::click(const QString &objectName)
{
    auto *button = findVisible<QAbstractButton>(objectName);
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool AppHarness::type(const QString &objectName, const QString &text)
{
    auto *field = findVisible<QLineEdit>(objectName);
    if (!field)
        return false;
    field->setText(text);
    return true;
}

void AppHarness::checkLayout(const QString &screen) const
{
    const QStringList faults = layoutFaults(m_window.get());
    if (faults.isEmpty())
        return;
    Screen *shown = visibleScreen();
    const QString title = shown ? QStringLiteral("%1 (%2)").arg(screen, shown->metaObject()->className()) : screen;
    for (const QString &fault : faults)
        qWarning().noquote() << QStringLiteral("layout: %1: %2").arg(title, fault);
    QTest::qFail(qPrintable(QStringLiteral("%1: %2 texts or pictures not whole").arg(title).arg(faults.size())),
                 __FILE__, __LINE__);
}

QString AppHarness::screenshot(const QString &name) const
{
    // What the next frame shows: the text fitting of what just changed runs first.
    TextFit::flush();
    checkLayout(name);
    const QString dir = qEnvironmentVariable("PLOK_SCREENSHOT_DIR", QStringLiteral(PLOK_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    m_window->grab().save(path);
    return path;
}

void AppHarness::pushOnFreshStack(Screen *screen)
{
    auto *nav = new NavigationController(new Screen);
    m_window->setRootScreen(nav);
    nav->pushScreen(screen, false);
}

void AppHarness::shot(const QString &name)
{
    advance(0);
    const QString path = screenshot(name);
    QVERIFY(QFileInfo(path).size() > 0);
}

bool AppHarness::logIn(const QString &number, const QString &password)
{
    auto *login = findVisible<CJLandViewController>();
    return login && typeIn(login, QStringLiteral("nameText"), number)
        && typeIn(login, QStringLiteral("pwdText"), password) && clickIn(login, QStringLiteral("loginBtn"));
}

TabBarController *AppHarness::mainTabs() const
{
    return qobject_cast<TabBarController *>(m_window->rootScreen());
}

QStringList AppHarness::shownHudTexts() const
{
    QStringList texts;
    for (ProgressHud *hud : huds()) {
        if (!hud->isHiding())
            texts << hud->labelText();
    }
    return texts;
}

void AppHarness::advanceInSteps(qint64 ms)
{
    for (int i = 0; i < ms / 100; ++i) {
        advanceAfterAnswers(100);
        QCoreApplication::processEvents();
    }
}

void AppHarness::settle(int ms)
{
    waitFor([]() { return false; }, ms);
}

void AppHarness::finishDeletions()
{
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

bool AppHarness::useDemoPlaces()
{
    auto geocoder = std::make_unique<TableGeocoder>();
    if (!geocoder->loadJson(QStringLiteral(PLOK_DEMO_DIR "/places.json")))
        return false;
    Geocoder::setInstance(std::move(geocoder));
    return true;
}

void AppHarness::locateAt(const GeoPosition &position)
{
    auto location = std::make_unique<FakeLocationService>();
    location->status = LocationService::Authorization::WhenInUse;
    location->position = position;
    LocationService::setInstance(std::move(location));
}
