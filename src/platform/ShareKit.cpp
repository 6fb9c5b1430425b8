#include "platform/ShareKit.h"

#include "platform/Replaceable.h"

namespace {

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
    NoSdkConnector connector;
    for (Platform platform : activePlatforms) {
        if (onImport)
            onImport(platform, connector);
        if (onConfiguration)
            m_configurations.insert(int(platform), onConfiguration(platform));
    }
}
