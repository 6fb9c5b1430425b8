#pragma once

#include "platform/PaymentKit.h"
#include "platform/ShareKit.h"

#include <QStringList>
#include <QUrl>

// A share kit that records the registration.
class RecordingShareKit final : public ShareKit
{
public:
    struct Registration
    {
        QString appKey;
        QList<Platform> platforms;
        QStringList connected;                  // "QQ:<interface>,<auth>" / "WeChat:<interface>" per platform
        QHash<int, QVariantMap> configurations;  // by platform
    };

    void registerApp(const QString &appKey, const QList<Platform> &activePlatforms, ImportHandler onImport,
                     ConfigurationHandler onConfiguration) override;

    QList<Registration> registrations;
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
