/*
 * Provides the share kit's process-wide instance, the parameter builder, and the desktop kit,
 * which has no SDK to connect. Registration runs the app's import callback with a connector that
 * does nothing and stores each platform's configuration. share copies the text and the link to the
 * clipboard.
 */
#include "platform/ShareKit.h"

#include "platform/Replaceable.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Takes the import callback's connect requests and ignores them.
class NoSdkConnector final : public ShareKit::Connector
{
public:
    void connectQQ(const QString &, const QString &) override {}
    void connectWeChat(const QString &) override {}
};

}  // namespace

using Slot = Replaceable<ShareKit, DesktopShareKit>;

ShareKit &ShareKit::instance()
{
    return Slot::instance();
}

void ShareKit::setInstance(std::unique_ptr<ShareKit> kit)
{
    Slot::set(std::move(kit));
}

void DesktopShareKit::registerApp(const QString &appKey, const QList<Platform> &activePlatforms,
                                  ImportHandler onImport, ConfigurationHandler onConfiguration)
{
    Q_UNUSED(appKey);
    m_platforms = activePlatforms;
    // One connector serves every platform, and it lives only for this call, so a callback must not
    // keep a reference to it.
    NoSdkConnector connector;
    for (Platform platform : activePlatforms) {
        if (onImport)
            onImport(platform, connector);
        if (onConfiguration)
            m_configurations.insert(int(platform), onConfiguration(platform));
    }
}

void ShareKit::setupShareParams(QVariantMap &parameters, const QString &text, const QStringList &images,
                                const QUrl &url, const QString &title, ContentType type)
{
    // Every key is written, empty values included, and each replaces any earlier value under that
    // key.
    parameters.insert(QString::fromLatin1(textKey), text);
    parameters.insert(QString::fromLatin1(imagesKey), images);
    parameters.insert(QString::fromLatin1(urlKey), url);
    parameters.insert(QString::fromLatin1(titleKey), title);
    parameters.insert(QString::fromLatin1(typeKey), int(type));
}

void DesktopShareKit::share(Platform platform, const QVariantMap &parameters, StateHandler onState)
{
    Q_UNUSED(platform);
    // Only the text and the link are used; images, title, type and platform are ignored. Example:
    // text "Hi" and a link give two lines joined by a newline; empty text gives the link alone.
    QStringList lines;
    const QString text = parameters.value(QString::fromLatin1(textKey)).toString();
    const QUrl url = parameters.value(QString::fromLatin1(urlKey)).toUrl();
    if (!text.isEmpty())
        lines << text;
    if (!url.isEmpty())
        lines << url.toString(QUrl::FullyEncoded);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(lines.join(QLatin1Char('\n')));
    // Success is reported at once and alone: no Begin state comes before it.
    if (onState)
        onState(State::Success, QString());
}
