// Job customisation, job intention and recommendation operations of the demo world.
#include "DemoService.h"

void installCustomOperations(DemoService &service)
{
    Q_UNUSED(service);
}
