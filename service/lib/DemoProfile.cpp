// Student record and resume operations of the demo world.
#include "DemoService.h"

void installProfileOperations(DemoService &service)
{
    Q_UNUSED(service);
}
