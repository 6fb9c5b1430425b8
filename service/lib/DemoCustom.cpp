// Verification, job customisation, free time and health certificate operations of the demo world.
#include "DemoService.h"

void installCustomOperations(DemoService &service)
{
    Q_UNUSED(service);
}
