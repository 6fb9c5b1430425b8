// Job-list operations of the demo world.
#include "DemoService.h"

void installJobOperations(DemoService &service)
{
    Q_UNUSED(service);
}
