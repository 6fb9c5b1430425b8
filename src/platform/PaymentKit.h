#pragma once

#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class Screen;

// The payment aggregation kit. A payment starts from a charge record that the
// service prepared, the screen on which the kit may show its own views and the
// app's return scheme; the kit calls the completion once with a result text
// ("success" when paid; "cancel" or "fail" otherwise) and an error record. The
// result of a payment comes back to the app as an incoming URL, which the app
// hands to handleOpenUrl(); the kit answers whether the URL was one of its own.
class PaymentKit
{
public:
    using Completion = std::function<void(const QString &result, const QJsonObject &error)>;

    virtual ~PaymentKit() = default;
    virtual void createPayment(const QJsonObject &charge, Screen *presenting, const QString &scheme,
                               Completion completion) = 0;
    virtual bool handleOpenUrl(const QUrl &url) = 0;

    static PaymentKit &instance();
    static void setInstance(std::unique_ptr<PaymentKit> kit);
};

// The desktop kit. No payment application exists here: the kit shows a sheet
// over the presenting screen with the charge's channel and amount and the
// buttons "确认支付" and "取消". The sheet answers the way a payment application
// does, with a result URL "<scheme>.payment://result?charge=<id>&result=<text>"
// that goes through handleOpenUrl() like any incoming one. A result URL resolves
// only a payment that is still pending here, once; others are not the kit's.
//
// The sheet stands in for the payment provider, which is what tells a service
// that a charge was paid. A charge whose credential holds a "desktop" record
// ({"notify_url": an http(s) address, "token": text}) is reported there on
// "确认支付" (a form POST of "charge" and "token") and counts as paid only when
// the service accepts the report (a 2xx answer); otherwise it fails. A charge
// without one is answered at once.
class DesktopPaymentKit final : public PaymentKit
{
public:
    void createPayment(const QJsonObject &charge, Screen *presenting, const QString &scheme,
                       Completion completion) override;
    bool handleOpenUrl(const QUrl &url) override;

    // The result URL for a charge id and result text under a return scheme.
    static QUrl resultUrl(const QString &scheme, const QString &chargeId, const QString &result);
    // The channel's name and the amount (the charge's "amount" in fen) as the sheet shows them.
    static QString channelName(const QString &channel);
    static QString amountText(const QJsonValue &amountInFen);

    int pendingCount() const { return int(m_pending.size()); }

    // How long a report of a payment may take.
    static constexpr qint64 reportTimeoutMs = 60000;

private:
    static void reportPaid(const QJsonObject &provider, const QString &chargeId, std::function<void(bool told)> done);

    struct Pending
    {
        QString scheme;
        Completion completion;
        QPointer<Screen> sheet;
    };
    QHash<QString, Pending> m_pending;  // by charge id
};
