// The stored message lists, from a file of arbitrary contents.
#include "store/WriteAllMsg.h"

#include <QJsonObject>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray contents(reinterpret_cast<const char *>(data), qsizetype(size));
    const QJsonArray list = WriteAllMsg::msgArrayFromContents(contents);
    for (const QJsonValue &item : list)
        (void)item.toObject().value(QStringLiteral("msgType")).toString();
    return 0;
}
