#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

// The social-sharing kit. The app registers once at launch with its application key
// and the platforms it offers; the kit then asks, per platform, for the SDK that
// serves it and for its configuration.
class ShareKit
{
public:
    enum class Platform { WeChatMoments, WeChatChat, QQFriends, QZone };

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

    static ShareKit &instance();
    static void setInstance(std::unique_ptr<ShareKit> kit);
};

// The desktop kit: no messaging SDKs are present, so registration only records the
// platforms and their configuration.
class DesktopShareKit final : public ShareKit
{
public:
    void registerApp(const QString &appKey, const QList<Platform> &activePlatforms, ImportHandler onImport,
                     ConfigurationHandler onConfiguration) override;

private:
    QList<Platform> m_platforms;
    QHash<int, QVariantMap> m_configurations;
};
