// The property-list codec of the small files and the user defaults.
#include "platform/PlistCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray xml(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QVariant> value = PlistCodec::decode(xml);
    if (!value)
        return 0;
    // What was read can be written, and writing what that reads back gives the same bytes.
    const std::optional<QByteArray> written = PlistCodec::encode(*value);
    if (!written)
        std::abort();
    const std::optional<QVariant> again = PlistCodec::decode(*written);
    if (!again || PlistCodec::encode(*again) != written)
        std::abort();
    return 0;
}
