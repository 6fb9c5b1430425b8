// Job intention, preferred work area and recommendation operations of the demo world.
#include "DemoService.h"

void installIntentionOperations(DemoService &service)
{
    Q_UNUSED(service);
}
