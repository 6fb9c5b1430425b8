// Followed jobs and followed companies of the demo world.
#include "DemoService.h"

void installAttentionOperations(DemoService &service)
{
    Q_UNUSED(service);
}
