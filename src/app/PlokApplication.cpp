#include "app/PlokApplication.h"

#include "app/AppDelegate.h"
#include "app/MainScreen.h"
#include "app/ViewController.h"
#include "platform/AppWindow.h"
#include "platform/FirstFrame.h"
#include "platform/Geocoder.h"
#include "platform/Geometry.h"
#include "platform/IncomingUrls.h"
#include "platform/Paths.h"
#include "platform/SecretStore.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QStyle>
#include <QTranslator>

#include <iterator>
#include <optional>

#include <sys/stat.h>

namespace PlokApplication {

void configure()
{
    QCoreApplication::setApplicationName(QStringLiteral("Plok"));
    QApplication::setFont(Geometry::systemFont(15));
    // The phone's colours, whatever the desktop's: a dark desktop palette would
    // give every text and ground the app leaves uncoloured its own colour.
    QApplication::setPalette(QApplication::style()->standardPalette());
    MainScreen::install();
}

void prepareSystemLocale()
{
    // Qt on Unix reads the system locale (the formats of its file sizes and dates)
    // from LC_ALL, LC_* and LANG, and the languages of its texts from LANGUAGE, once:
    // the first time it is asked for, which building the QApplication does. The app
    // has it read Chinese (China) and puts the environment back at once, so the C
    // library, which QCoreApplication sets up from the environment, and the programs
    // the app starts (the browser, the desktop's handlers) keep the user's settings.
    static const char *const names[] = {"LC_ALL", "LANGUAGE"};
    std::optional<QByteArray> saved[std::size(names)];
    for (size_t i = 0; i < std::size(names); ++i) {
        if (qEnvironmentVariableIsSet(names[i]))
            saved[i] = qgetenv(names[i]);
    }
    qputenv("LC_ALL", "zh_CN.UTF-8");
    qputenv("LANGUAGE", "zh_CN");
    // The languages are read on their first use; this reads them now too.
    QLocale::system().uiLanguages();
    for (size_t i = 0; i < std::size(names); ++i) {
        if (saved[i])
            qputenv(names[i], *saved[i]);
        else
            qunsetenv(names[i]);
    }
}

bool installLocale()
{
    // The default locale: the locale of Qt's widgets (their number and date formats)
    // and the language of file type names.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    const bool systemChinese = QLocale::system().name() == chinese.name();
    if (!systemChinese)
        qWarning("The system locale was read before the app's; Qt's file sizes and dates keep it.");

    // Qt's own texts (network errors, dialogs, field menus) in the app's language.
    static QTranslator *translator = nullptr;
    if (!translator) {
        auto *t = new QTranslator(QCoreApplication::instance());
        if (t->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(t);
            translator = t;
        } else {
            delete t;
        }
    }
    return systemChinese && translator;
}

int run(int argc, char **argv)
{
    // Everything the app creates is for its user only.
    ::umask(077);
    prepareSystemLocale();
    QApplication app(argc, argv);
    configure();
    installLocale();

    // The socket lives in the user's private runtime folder.
    IncomingUrls incoming(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                          + QStringLiteral("/plok-incoming-urls"));
    const QString launchUrl = IncomingUrls::urlFromArguments(QCoreApplication::arguments());
    if (!incoming.claimFirstInstance()) {
        // Another instance runs: it takes the link or shows its window, and this
        // start ends.
        if (launchUrl.isEmpty()) {
            qInfo("Plok is already running.");
            if (incoming.askRunningInstanceToShow())
                return 0;
            qWarning("Plok is already running but did not answer.");
            return 1;
        }
        if (incoming.sendToRunningInstance(launchUrl))
            return 0;
        qWarning("Plok is already running but did not take the link.");
        return 1;
    }

    // The keychain answers the login screen's read after the first frame.
    auto keychain = std::make_unique<KeychainSecretStore>();
    KeychainSecretStore *secrets = keychain.get();
    secrets->hold();
    SecretStore::setInstance(std::move(keychain));

    AppWindow window;
    window.fitToScreen();
    // A window frame taller than allowed for shortens the window once it is shown:
    // the first screen is built again for the new height (the launch gate decides
    // anew, as at start).
    QObject::connect(&window, &AppWindow::heightFitted, &window, [&window]() {
        window.setRootScreen(new ViewController);
    });
    // What the first screen does not show waits until it has been painted.
    FirstFrame firstFrame(&window, []() {
        if (FirstFrame::startupReportRequested()) {
            FirstFrame::reportStartup();
            QCoreApplication::quit();
        }
    });
    AppDelegate delegate;
    delegate.setWindow(&window);
    window.setRootScreen(new ViewController);
    delegate.didFinishLaunchingWithOptions();

    FirstFrame::afterwards(&delegate, [&]() {
        secrets->release();
        if (!incoming.listen())
            qWarning("Links opened later cannot reach this instance.");
        if (const QString table = qEnvironmentVariable("PLOK_GEOCODER_TABLE"); !table.isEmpty()) {
            auto geocoder = std::make_unique<TableGeocoder>();
            geocoder->loadJson(table);
            Geocoder::setInstance(std::move(geocoder));
        }
        Paths::securePrivateFolders();
        if (!launchUrl.isEmpty())
            delegate.openURL(launchUrl);
    });
    window.show();

    serveLaterStarts(incoming, window, delegate);

    return app.exec();
}

void serveLaterStarts(IncomingUrls &incoming, AppWindow &window, AppDelegate &delegate)
{
    QObject::connect(&incoming, &IncomingUrls::urlReceived, &delegate, [&delegate, &window](const QString &url) {
        window.bringForward();
        delegate.openURL(url);
    });
    QObject::connect(&incoming, &IncomingUrls::showRequested, &window, &AppWindow::bringForward);
}

}  // namespace PlokApplication
