/*
 * Turns names into cleaned text and pinyin sort keys, sorts them stably, and groups them by the
 * first letter of each key into section titles and section lists. ReturnSortChineseArrar does the
 * cleaning and sorting. IndexArray and LetterSortArray each call it again on their input and walk
 * the sorted records, so for the same input both see the same order and skip the same empty keys.
 */
#include "store/ChineseString.h"

#include "store/pinyinFirstLetter.h"

#include <algorithm>

namespace {

// Characters removed from names before their keys are made (the blank included).
constexpr QStringView kSpecialCharacters =
    u",.？、 ~￥#&<>《》()[]{}【】^@/￡¤|§¨「」『』￠￢￣~@#&*（）——+|《》$_€";

const QString &changchun()
{
    static const QString name = QStringLiteral("长春市");
    return name;
}

bool isLatinLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Each word (a run between blanks, tabs or line breaks) with its first letter in
// upper case and the others in lower case.
QString capitalized(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        if (c.isSpace()) {
            out.append(c);
            wordStart = true;
            continue;
        }
        // The remaining letters of a word are lowered as well: "HONG kong" gives "Hong Kong".
        out.append(wordStart ? c.toUpper() : c.toLower());
        wordStart = false;
    }
    return out;
}

QString keyOf(const QString &cleaned)
{
    if (cleaned.isEmpty())
        return QString();
    // Only the first character decides: "a上海" is capitalised as Latin text, while in "上a" every
    // unit goes through pinyinFirstLetter.
    if (isLatinLetter(cleaned.front()))
        return capitalized(cleaned);
    QString key;
    key.reserve(cleaned.size());
    for (const QChar c : cleaned)
        key.append(pinyinFirstLetter(c).toUpper());
    return key;
}

}  // namespace

QString ChineseString::RemoveSpecialCharacter(const QString &str)
{
    const auto special = [](QChar c) { return kSpecialCharacters.contains(c); };
    // Text with no special character is returned as it is, without building a new string.
    if (std::none_of(str.cbegin(), str.cend(), special))
        return str;
    QString out;
    out.reserve(str.size());
    for (const QChar c : str) {
        if (!special(c))
            out.append(c);
    }
    return out;
}

QList<ChineseString> ChineseString::ReturnSortChineseArrar(const QStringList &stringArr)
{
    QList<ChineseString> records;
    records.reserve(stringArr.size());
    for (const QString &text : stringArr) {
        ChineseString record;
        record.string = RemoveSpecialCharacter(text.trimmed());
        record.pinYin = keyOf(record.string);
        records.append(std::move(record));
    }
    // stable_sort keeps names with equal keys in input order; keys compare by UTF-16 code.
    std::stable_sort(records.begin(), records.end(),
                     [](const ChineseString &a, const ChineseString &b) { return a.pinYin < b.pinYin; });
    return records;
}

QStringList ChineseString::IndexArray(const QStringList &stringArr)
{
    QStringList titles;
    for (const ChineseString &record : ReturnSortChineseArrar(stringArr)) {
        if (record.pinYin.isEmpty())
            continue;
        const QString letter = record.pinYin.left(1);
        // The records are sorted by key, so equal first letters sit next to each other and
        // comparing with the last title is enough.
        if (titles.isEmpty() || titles.last() != letter)
            titles.append(letter);
    }
    return titles;
}

QList<QStringList> ChineseString::LetterSortArray(const QStringList &stringArr)
{
    QList<QStringList> sections;
    QString current;  // the letter of the last section opened
    for (const ChineseString &record : ReturnSortChineseArrar(stringArr)) {
        if (record.pinYin.isEmpty())
            continue;
        const QString letter = record.pinYin.left(1);
        if (!sections.isEmpty() && letter == current) {
            // Inside an open Z section 长春市 is dropped, because it is placed at the end of C
            // instead.
            if (!(record.string == changchun() && current == u"Z"))
                sections.last().append(record.string);
            continue;
        }
        // Opening any section after C first ends C with 长春市. current is "C" only once a section
        // has been appended, so last() is the C list. When C is the final section, nothing is
        // appended.
        if (current == u"C")
            sections.last().append(changchun());
        sections.append(QStringList{record.string});
        current = letter;
    }
    return sections;
}
