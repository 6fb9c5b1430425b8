#pragma once

#include "platform/PaymentKit.h"
#include "platform/ShareKit.h"

#include <QStringList>
#include <QUrl>

// A share kit that records the registration and every share, and answers each share
// with the scripted states (none: the share stays pending until answerPending()).
class RecordingShareKit final : public ShareKit
{
public:
    struct Share
    {
        Platform platform;
        QVariantMap parameters;
    };

    struct Registration
    {
        QString appKey;
        QList<Platform> platforms;
        QStringList connected;                  // "QQ:<interface>,<auth>" / "WeChat:<interface>" per platform
        QHash<int, QVariantMap> configurations;  // by platform
    };

    void registerApp(const QString &appKey, const QList<Platform> &activePlatforms, ImportHandler onImport,
                     ConfigurationHandler onConfiguration) override;

    void share(Platform platform, const QVariantMap &parameters, StateHandler onState) override;
    // Reports a state to the last share's handler (a kit may report several).
    void answerPending(State state, const QString &error = QString());

    QList<Registration> registrations;
    QList<Share> shares;
    QList<State> answers{State::Success};

private:
    StateHandler m_pending;
};

// A payment kit that records the URLs handed to it and answers a set value.
class RecordingPaymentKit final : public PaymentKit
{
public:
    bool handleOpenUrl(const QUrl &url) override
    {
        urls.append(url);
        return answer;
    }

    QList<QUrl> urls;
    bool answer = true;
};
