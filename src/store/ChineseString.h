#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Pinyin sort keys of names and their sections A to Z (the city list).
//
// A name is cleaned first: blanks and line breaks at both ends are trimmed and
// every special character (brackets, punctuation, currency signs, blanks, ...) is
// removed. Its key is then, when it begins with a Latin letter, the name with each
// word capitalised ("beijing" gives "Beijing"); otherwise the upper-case pinyin
// initial of each UTF-16 unit ("上海市" gives "SHS"), '#' for a unit outside
// U+4E00 to U+9FA5. Keys sort by character code, so "#" comes before "A"; names
// with equal keys keep their input order.
//
// A name that is empty after cleaning has an empty key; it is sorted (first) but
// belongs to no section and gives no title.
class ChineseString final
{
public:
    QString string;  // the cleaned name
    QString pinYin;  // its sort key

    // The records of the names, sorted by key.
    static QList<ChineseString> ReturnSortChineseArrar(const QStringList &stringArr);
    // The text without any special character.
    static QString RemoveSpecialCharacter(const QString &str);
    // The section titles: the first letter of each key, once per run of equal letters.
    static QStringList IndexArray(const QStringList &stringArr);
    // The cleaned names of each section, in the order of the titles. The C section
    // always ends with "长春市" when another section follows it, and "长春市" is
    // left out of a Z section it does not open (its key ZCS would put it there;
    // it is listed under C, by its reading chángchūn).
    static QList<QStringList> LetterSortArray(const QStringList &stringArr);
};
