#include "app/PlokApplication.h"

#include "app/AppDelegate.h"
#include "app/MainScreen.h"
#include "app/ViewController.h"
#include "platform/AppWindow.h"
#include "platform/Geocoder.h"
#include "platform/Geometry.h"
#include "platform/IncomingUrls.h"
#include "platform/SecretStore.h"

#include <QApplication>
#include <QStandardPaths>

namespace PlokApplication {

void configure()
{
    QCoreApplication::setApplicationName(QStringLiteral("Plok"));
    QApplication::setFont(Geometry::systemFont(15));
    MainScreen::install();
}

int run(int argc, char **argv)
{
    QApplication app(argc, argv);
    configure();

    // The socket lives in the user's private runtime folder.
    IncomingUrls incoming(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                          + QStringLiteral("/plok-incoming-urls"));
    const QString launchUrl = IncomingUrls::urlFromArguments(QCoreApplication::arguments());
    if (!incoming.claimFirstInstance()) {
        // Another instance runs: it takes the link, and this start ends.
        if (launchUrl.isEmpty()) {
            qInfo("Plok is already running.");
            return 0;
        }
        if (incoming.sendToRunningInstance(launchUrl))
            return 0;
        qWarning("Plok is already running but did not take the link.");
        return 1;
    }
    if (!incoming.listen())
        qWarning("Links opened later cannot reach this instance.");

    SecretStore::setInstance(std::make_unique<KeychainSecretStore>());
    if (const QString table = qEnvironmentVariable("PLOK_GEOCODER_TABLE"); !table.isEmpty()) {
        auto geocoder = std::make_unique<TableGeocoder>();
        geocoder->loadJson(table);
        Geocoder::setInstance(std::move(geocoder));
    }

    AppWindow window;
    AppDelegate delegate;
    delegate.setWindow(&window);
    window.setRootScreen(new ViewController);
    delegate.didFinishLaunchingWithOptions();
    window.show();

    QObject::connect(&incoming, &IncomingUrls::urlReceived, &delegate, [&delegate, &window](const QString &url) {
        window.raise();
        window.activateWindow();
        delegate.openURL(url);
    });
    if (!launchUrl.isEmpty())
        delegate.openURL(launchUrl);

    return app.exec();
}

}  // namespace PlokApplication
