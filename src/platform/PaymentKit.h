#pragma once

#include <QString>
#include <QUrl>

#include <memory>

// The payment aggregation kit. It receives every URL that comes back from a
// payment application and answers whether it handled it.
class PaymentKit
{
public:
    virtual ~PaymentKit() = default;
    virtual bool handleOpenUrl(const QUrl &url) = 0;

    static PaymentKit &instance();
    static void setInstance(std::unique_ptr<PaymentKit> kit);
};

// The desktop kit: no payment application returns here, so no URL is its own.
class DesktopPaymentKit final : public PaymentKit
{
public:
    bool handleOpenUrl(const QUrl &url) override;
};
