// The text readings: numbers and truth from texts, texts from JSON values.
#include "util/TextValue.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The bytes are read as UTF-8, so invalid sequences reach the text readers as replacement
    // characters instead of being rejected.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    (void)TextValue::integerValue(text);
    (void)TextValue::intValue(text);
    (void)TextValue::doubleValue(text);
    (void)TextValue::boolValue(text);

    if (size >= sizeof(double)) {
        double value;
        // Copying the bytes out avoids reading the unaligned input buffer as a double; any bit
        // pattern, NaN and infinities included, can result.
        std::memcpy(&value, data, sizeof value);
        const QString shown = TextValue::numberText(value);
        // A finite number's text reads back as the same number.
        if (std::isfinite(value) && shown.toDouble() != value)
            std::abort();
    }

    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    // Any non-object, even unparsable input, is wrapped under the key "v", so describe and text
    // still run once.
    const QJsonObject object = doc.isObject() ? doc.object() : QJsonObject{{QStringLiteral("v"), doc.array()}};
    for (auto it = object.begin(); it != object.end(); ++it) {
        (void)TextValue::describe(it.value());
        (void)TextValue::text(object, it.key());
    }
    return 0;
}
