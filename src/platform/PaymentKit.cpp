#include "platform/PaymentKit.h"

#include "platform/Replaceable.h"

using Slot = Replaceable<PaymentKit, DesktopPaymentKit>;

PaymentKit &PaymentKit::instance()
{
    return Slot::instance();
}

void PaymentKit::setInstance(std::unique_ptr<PaymentKit> kit)
{
    Slot::set(std::move(kit));
}

bool DesktopPaymentKit::handleOpenUrl(const QUrl &url)
{
    Q_UNUSED(url);
    return false;
}
