// Job-detail, following and applying operations of the demo world.
#include "DemoService.h"

void installJobDetailOperations(DemoService &service)
{
    Q_UNUSED(service);
}
