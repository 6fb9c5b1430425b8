#pragma once

#include "DemoService.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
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

// Passwords the world learns (registration, reset, change) are kept as a salted
// digest, "sha256$<salt>$<digest>"; the demo data's own may be plain text.
inline bool isPasswordDigest(const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    return parts.size() == 3 && parts.first() == QLatin1String("sha256");
}

}  // namespace DemoRecord
