// Application operations of the demo world (the Work tab).
#include "DemoService.h"

void installWorkOperations(DemoService &service)
{
    Q_UNUSED(service);
}
