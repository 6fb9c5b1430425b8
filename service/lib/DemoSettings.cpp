// Feedback and cooperation requests of the demo world.
#include "DemoService.h"

void installSettingsOperations(DemoService &service)
{
    Q_UNUSED(service);
}
