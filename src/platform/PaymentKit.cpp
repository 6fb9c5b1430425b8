#include "platform/PaymentKit.h"

namespace {
std::unique_ptr<PaymentKit> &holder()
{
    static std::unique_ptr<PaymentKit> kit;
    return kit;
}
}  // namespace

PaymentKit &PaymentKit::instance()
{
    auto &kit = holder();
    if (!kit)
        kit = std::make_unique<DesktopPaymentKit>();
    return *kit;
}

void PaymentKit::setInstance(std::unique_ptr<PaymentKit> kit)
{
    holder() = std::move(kit);
}

bool DesktopPaymentKit::handleOpenUrl(const QUrl &url)
{
    Q_UNUSED(url);
    return false;
}
