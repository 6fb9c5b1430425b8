#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>

// The social-sharing kit. The app registers once at launch with its application key
// and the platforms it offers; the kit then asks, per platform, for the SDK that
// serves it and for its configuration. Content is shared to one platform at a time
// and the kit reports how sharing went.
class ShareKit
{
public:
    enum class Platform { WeChatMoments, WeChatChat, QQFriends, QZone };
    // What the shared content is; Auto lets the kit decide from the parameters.
    enum class ContentType { Auto, Text, Image, WebPage };
    // How sharing went.
    enum class State { Begin, Success, Fail, Cancel };
    using StateHandler = std::function<void(State state, const QString &error)>;

    // Handed to the import callback: connects the SDK that serves a platform.
    class Connector
    {
    public:
        virtual ~Connector() = default;
        virtual void connectQQ(const QString &interfaceClass, const QString &authorizationClass) = 0;
        virtual void connectWeChat(const QString &interfaceClass) = 0;
    };

    using ImportHandler = std::function<void(Platform, Connector &)>;
    using ConfigurationHandler = std::function<QVariantMap(Platform)>;

    virtual ~ShareKit() = default;
    virtual void registerApp(const QString &appKey, const QList<Platform> &activePlatforms,
                             ImportHandler onImport, ConfigurationHandler onConfiguration) = 0;

    // Shares the parameters (see setupShareParams) to one platform; the handler hears
    // every state the kit reports, on the main thread.
    virtual void share(Platform platform, const QVariantMap &parameters, StateHandler onState) = 0;

    // The parameter builder: fills `parameters` with the text, the picture addresses,
    // the link, the title and the content type, under the keys below.
    static void setupShareParams(QVariantMap &parameters, const QString &text, const QStringList &images,
                                 const QUrl &url, const QString &title, ContentType type);
    static constexpr const char *textKey = "text";
    static constexpr const char *imagesKey = "images";
    static constexpr const char *urlKey = "url";
    static constexpr const char *titleKey = "title";
    static constexpr const char *typeKey = "type";

    static ShareKit &instance();
    static void setInstance(std::unique_ptr<ShareKit> kit);
};

// The desktop kit: no messaging SDKs are present, so registration only records the
// platforms and their configuration, and sharing puts the text and the link on the
// clipboard (for pasting into any messenger) and reports success.
class DesktopShareKit final : public ShareKit
{
public:
    void registerApp(const QString &appKey, const QList<Platform> &activePlatforms, ImportHandler onImport,
                     ConfigurationHandler onConfiguration) override;
    void share(Platform platform, const QVariantMap &parameters, StateHandler onState) override;

private:
    QList<Platform> m_platforms;
    QHash<int, QVariantMap> m_configurations;
};
