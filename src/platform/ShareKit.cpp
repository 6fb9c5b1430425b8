#include "platform/ShareKit.h"

namespace {

std::unique_ptr<ShareKit> &holder()
{
    static std::unique_ptr<ShareKit> kit;
    return kit;
}

class NoSdkConnector final : public ShareKit::Connector
{
public:
    void connectQQ(const QString &, const QString &) override {}
    void connectWeChat(const QString &) override {}
};

}  // namespace

ShareKit &ShareKit::instance()
{
    auto &kit = holder();
    if (!kit)
        kit = std::make_unique<DesktopShareKit>();
    return *kit;
}

void ShareKit::setInstance(std::unique_ptr<ShareKit> kit)
{
    holder() = std::move(kit);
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
