/*
 * Implements the recording share kit. Registration runs the import handler for each active
 * platform against a connector that appends "QQ:…" or "WeChat:…" lines to that registration's
 * list, and keeps each platform's configuration under its number. A share is recorded, its handler
 * kept as pending, and the scripted answers replayed at once.
 */
#include "support/RecordingKits.h"

namespace {
class RecordingConnector final : public ShareKit::Connector
{
public:
    explicit RecordingConnector(QStringList &out) : m_out(out) {}
    void connectQQ(const QString &interfaceClass, const QString &authorizationClass) override
    {
        m_out.append(QStringLiteral("QQ:%1,%2").arg(interfaceClass, authorizationClass));
    }
    void connectWeChat(const QString &interfaceClass) override
    {
        m_out.append(QStringLiteral("WeChat:%1").arg(interfaceClass));
    }

private:
    QStringList &m_out;
};
}  // namespace

void RecordingShareKit::registerApp(const QString &appKey, const QList<Platform> &activePlatforms,
                                    ImportHandler onImport, ConfigurationHandler onConfiguration)
{
    Registration r;
    r.appKey = appKey;
    r.platforms = activePlatforms;
    // The connector writes into r, so r is appended only after every platform's handlers have run.
    RecordingConnector connector(r.connected);
    for (Platform p : activePlatforms) {
        if (onImport)
            onImport(p, connector);
        if (onConfiguration)
            r.configurations.insert(int(p), onConfiguration(p));
    }
    registrations.append(r);
}

void RecordingShareKit::share(Platform platform, const QVariantMap &parameters, StateHandler onState)
{
    shares.append({platform, parameters});
    // Each share replaces the kept handler, so answerPending() reaches only the latest share.
    m_pending = onState;
    for (State state : answers) {
        if (onState)
            onState(state, state == State::Fail ? QStringLiteral("not installed") : QString());
    }
}

void RecordingShareKit::answerPending(State state, const QString &error)
{
    if (m_pending)
        m_pending(state, error);
}
