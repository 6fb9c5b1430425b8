/*
 * Converts service values to text, and text to numbers with its own forgiving scanners. describe
 * feeds text, which then empties the null markers through UIKongJian::replaceNull. integerValue,
 * doubleValue and boolValue each skip leading blanks (including U+00A0), accept a sign and stop at
 * the first character that does not fit, so they never fail. intValue clamps integerValue to the
 * int range.
 */
#include "util/TextValue.h"

#include "util/UIKongJian.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cmath>
#include <limits>

namespace TextValue {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
        || c == QLatin1Char('\f') || c == QLatin1Char('\v') || c == QChar(0x00A0);
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

QString numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    if (value == std::trunc(value)) {
        // The 9.2e18 bound keeps the qint64 conversion below its limit of about 9.22e18. 1.23e6
        // gives "1230000", while 1e19 goes through the fixed format.
        if (std::fabs(value) < 9.2e18)
            return QString::number(qint64(value));
        return QString::number(value, 'f', 0);
    }
    // Shortest round-trip form: 0.1 gives "0.1", not "0.10000000000000001".
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString describe(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
        return QStringLiteral("(null)");
    case QJsonValue::Null:
        return QStringLiteral("<null>");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QJsonValue::Double:
        return numberText(value.toDouble());
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return {};
}

QString text(const QJsonObject &record, const QString &key)
{
    return UIKongJian::replaceNull(describe(record.value(key)));
}

qint64 integerValue(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 result = 0;
    bool overflow = false;
    // Scanning stops at the first non-digit: " 42px" gives 42, and "px" gives 0.
    for (; i < n && isAsciiDigit(text[i]); ++i) {
        const int digit = text[i].unicode() - '0';
        if (!overflow) {
            // The check runs before multiplying, so result * 10 + digit never leaves the qint64
            // range. "-9223372036854775808" overflows on its last digit and saturates to the
            // minimum, which is its exact value.
            if (result > (std::numeric_limits<qint64>::max() - digit) / 10)
                overflow = true;
            else
                result = result * 10 + digit;
        }
    }
    if (overflow)
        return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return negative ? -result : result;
}

int intValue(const QString &text)
{
    const qint64 v = integerValue(text);
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(v);
}

double doubleValue(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && isBlank(text[i]))
        ++i;
    const int start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < n && isAsciiDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isAsciiDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // Digits are counted on both sides of the point, so ".5" gives 0.5, while "." or "-" alone
    // gives 0.
    if (digits == 0)
        return 0.0;
    int end = i;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        // An exponent is taken only when a digit follows: "2e" and "2e+" read as 2, and "2e3"
        // reads as 2000.
        if (j < n && isAsciiDigit(text[j])) {
            while (j < n && isAsciiDigit(text[j]))
                ++j;
            end = j;
        }
    }
    bool ok = false;
    // The C locale keeps "." as the decimal point whatever the device language.
    const double v = QLocale::c().toDouble(QStringView(text).mid(start, end - start), &ok);
    return ok ? v : 0.0;
}

bool boolValue(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && isBlank(text[i]))
        ++i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    // Leading zeros are skipped, so "007" gives true while "0" and "-0" give false.
    while (i < n && text[i] == QLatin1Char('0'))
        ++i;
    // The empty text, and a text of only blanks, a sign or zeros, give false.
    if (i >= n)
        return false;
    const QChar c = text[i];
    return c == QLatin1Char('Y') || c == QLatin1Char('y') || c == QLatin1Char('T') || c == QLatin1Char('t')
        || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
}

}  // namespace TextValue
