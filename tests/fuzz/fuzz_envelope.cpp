// The reply envelope of every service call, from an arbitrary body.
#include "net/DataModel.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const DataModel model = DataModel::fromBody(body);
    for (int i = -1; i <= model.recordCount(); ++i)
        (void)model.record(i);
    (void)model.isHandled();
    return 0;
}
