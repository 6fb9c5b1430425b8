#include "store/pinyinFirstLetter.h"

#include <QByteArray>
#include <QFile>

namespace {

constexpr char16_t kFirst = 0x4E00;
constexpr char16_t kLast = 0x9FA5;
constexpr qsizetype kEntries = kLast - kFirst + 1;  // 20902

// One lower-case letter per character from U+4E00 on; empty when the table is
// missing or has the wrong size (then every unit reads as '#').
const QByteArray &initials()
{
    static const QByteArray table = [] {
        QFile file(QStringLiteral(":/pinyin/initials.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        QByteArray data = file.readAll();
        return data.size() == kEntries ? data : QByteArray();
    }();
    return table;
}

}  // namespace

QChar pinyinFirstLetter(QChar unit)
{
    const char16_t u = unit.unicode();
    if (u < kFirst || u > kLast)
        return QLatin1Char('#');
    const QByteArray &table = initials();
    if (table.isEmpty())
        return QLatin1Char('#');
    const char letter = table.at(u - kFirst);
    return letter >= 'a' && letter <= 'z' ? QChar(QLatin1Char(letter)) : QChar(QLatin1Char('#'));
}
