#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// XML property lists: dictionaries (QVariantMap), arrays (QVariantList), strings,
// integers (qlonglong), reals (double), booleans, dates (QDateTime) and data
// (QByteArray). Other values cannot be written.
namespace PlistCodec {

std::optional<QByteArray> encode(const QVariant &value);
std::optional<QVariant> decode(const QByteArray &xml);

// Writes atomically (a temporary file renamed over the target), readable by the
// user only, its folder too when made; false on failure or when the value is not
// a property-list value.
bool writeFile(const QString &path, const QVariant &value);
std::optional<QVariant> readFile(const QString &path);

// Whether the value can be stored in a property list.
bool isPlistValue(const QVariant &value);

}  // namespace PlistCodec
