#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Reading values the way the service's texts are read everywhere in the app.
namespace TextValue {

// The plain text of a JSON value: a string itself; a whole number its integer
// text ("1230000", never "1.23e+06" nor "12.0"); another number the shortest text
// that reads back the same; true "1", false "0"; null "<null>"; a missing value
// "(null)"; arrays and objects their compact JSON.
QString describe(const QJsonValue &value);

// The value under the key as text, with nulls emptied (UIKongJian::replaceNull).
// A missing key, a null and "<null>"/"(null)" all give the empty text.
QString text(const QJsonObject &record, const QString &key);

// The number a text begins with: leading blanks, an optional sign, then digits;
// whatever follows is ignored; 0 when no digit follows. Out-of-range values
// saturate at the 64-bit limits.
qint64 integerValue(const QString &text);
// The same, limited to 32 bits.
int intValue(const QString &text);
// The decimal number a text begins with (blanks, sign, digits, point, exponent); 0 when none.
double doubleValue(const QString &text);
// True when, after leading blanks, an optional sign and leading zeros, the text
// begins with Y, y, T, t or a digit 1 to 9.
bool boolValue(const QString &text);

// The text of a number as describe() gives it.
QString numberText(double value);

}  // namespace TextValue
