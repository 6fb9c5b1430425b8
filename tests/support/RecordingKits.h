#pragma once

#include "platform/PaymentKit.h"
#include "platform/Screen.h"
#include "platform/ShareKit.h"

#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <utility>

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

// A payment kit that records the URLs and the payments handed to it and answers a
// set value. A test finishes a payment with complete().
class RecordingPaymentKit final : public PaymentKit
{
public:
    struct Payment
    {
        QJsonObject charge;
        QPointer<Screen> presenting;
        QString scheme;
        Completion completion;
    };

    bool handleOpenUrl(const QUrl &url) override
    {
        urls.append(url);
        return answer;
    }
    void createPayment(const QJsonObject &charge, Screen *presenting, const QString &scheme,
                       Completion completion) override
    {
        payments.append(Payment{charge, presenting, scheme, std::move(completion)});
    }
    // Calls the completion of payment `index` (the last one by default) with a result text.
    bool complete(const QString &result, int index = -1)
    {
        if (index < 0)
            index = int(payments.size()) - 1;
        if (index < 0 || index >= payments.size() || !payments[index].completion)
            return false;
        const Completion completion = std::exchange(payments[index].completion, Completion());
        completion(result, QJsonObject());
        return true;
    }

    QList<QUrl> urls;
    QList<Payment> payments;
    bool answer = true;
};
