#pragma once

#include "DemoService.h"

#include <QJsonObject>
#include <QString>
#include <QVariant>

namespace DemoRecord {

// The value under the key as plain text (numbers as their decimal text, a missing
// key or a null as the empty text).
inline QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

// Paths of pictures on the demo host become full addresses.
inline QString onHost(const DemoService &s, const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1String("http")))
        return path;
    return s.baseUrl() + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
}

}  // namespace DemoRecord
