// Wallet and payment operations of the demo world.
#include "DemoService.h"

void installWalletOperations(DemoService &service)
{
    Q_UNUSED(service);
}
