// Message operations of the demo world.
#include "DemoService.h"

void installMessageOperations(DemoService &service)
{
    Q_UNUSED(service);
}
