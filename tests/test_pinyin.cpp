// Pinyin initials and the A-Z sections of names, on the bundled initials table.
#include "support/TestSupport.h"

#include "store/ChineseString.h"
#include "store/RegionQuery.h"
#include "store/pinyinFirstLetter.h"

#include <QSet>

// Pure functions plus the bundled region database; no harness is needed.
class PinyinTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestProcess(); }

    void firstLetter_data()
    {
        // An int column lets rows give values that are not characters, such as a lone surrogate,
        // which the test turns into one UTF-16 unit.
        QTest::addColumn<int>("unit");
        QTest::addColumn<QChar>("letter");
        // The table covers 0x4E00 to 0x9FA5; characters with more than one reading each get one
        // fixed initial, as the rows for 长, 重, 厦, 朝, 行 and 乐 pin down.
        QTest::newRow("一 first entry") << 0x4E00 << QChar('y');
        QTest::newRow("上") << int(u'上') << QChar('s');
        QTest::newRow("长") << int(u'长') << QChar('z');
        QTest::newRow("重") << int(u'重') << QChar('z');
        QTest::newRow("厦") << int(u'厦') << QChar('s');
        QTest::newRow("朝") << int(u'朝') << QChar('c');
        QTest::newRow("行") << int(u'行') << QChar('x');
        QTest::newRow("乐") << int(u'乐') << QChar('l');
        QTest::newRow("北") << int(u'北') << QChar('b');
        QTest::newRow("龥 last entry") << 0x9FA5 << QChar('y');
        // One unit past either end of the table gives '#', as do Latin letters, digits, full-width
        // letters and a lone high surrogate.
        QTest::newRow("just past the table") << 0x9FA6 << QChar('#');
        QTest::newRow("just before the table") << 0x4DFF << QChar('#');
        QTest::newRow("Latin letter") << int('A') << QChar('#');
        QTest::newRow("digit") << int('3') << QChar('#');
        QTest::newRow("full-width letter") << 0xFF21 << QChar('#');
        QTest::newRow("high surrogate") << 0xD840 << QChar('#');
    }
    void firstLetter()
    {
        QFETCH(int, unit);
        QFETCH(QChar, letter);
        QCOMPARE(pinyinFirstLetter(QChar(char16_t(unit))), letter);
    }

    // Every entry of the table is a pinyin initial.
    void everyEntryIsAnInitial()
    {
        QSet<QChar> seen;
        // Checks all 20902 units from 0x4E00 to 0x9FA5 (0x9FA5 - 0x4E00 + 1).
        for (int u = 0x4E00; u <= 0x9FA5; ++u) {
            const QChar c = pinyinFirstLetter(QChar(char16_t(u)));
            // The failure message names the failing unit in hex.
            QVERIFY2(c >= u'a' && c <= u'z' && c != u'i' && c != u'u' && c != u'v',
                     qPrintable(QString::number(u, 16)));
            seen.insert(c);
        }
        // 23 is 26 less i, u and v, so each other letter is the initial of at least one table
        // entry.
        QCOMPARE(seen.size(), 23);
    }

    void removeSpecialCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");
        // Brackets and blanks are removed wherever they are, including inside the name.
        QTest::newRow("brackets") << "(上海)" << "上海";
        QTest::newRow("inner blank") << "上 海市" << "上海市";
        // Both ASCII and full-width forms are in the removal set; a text made only of them becomes
        // empty.
        QTest::newRow("every special")
            << QString(",.？、 ~￥#&<>《》()[]{}【】^@/￡¤|§¨「」『』￠￢￣~@#&*（）——+|《》$_€") << "";
        QTest::newRow("mixed") << "【北京】市&#" << "北京市";
        // Characters not in the set, such as a hyphen, '!', a middle dot or a full-width colon,
        // are kept.
        QTest::newRow("others stay") << "a-b!c·d：e" << "a-b!c·d：e";
        QTest::newRow("empty") << "" << "";
    }
    void removeSpecialCharacter()
    {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        QCOMPARE(ChineseString::RemoveSpecialCharacter(text), cleaned);
    }

    void keys_data()
    {
        // Each row: the name passed in, the cleaned string kept on the record and its sort key.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("string");
        QTest::addColumn<QString>("key");
        // A Chinese name gives the upper-case initials of its characters: 上海市 gives SHS.
        QTest::newRow("上海市") << "上海市" << "上海市" << "SHS";
        QTest::newRow("长春市") << "长春市" << "长春市" << "ZCS";
        QTest::newRow("Latin") << "beijing" << "beijing" << "Beijing";
        // A Latin name keeps its letters with the first of each word upper case and the rest
        // lower, the tab staying as it is.
        QTest::newRow("Latin mixed case") << "hONG\tkONG" << "hONG\tkONG" << "Hong\tKong";
        // The blank is removed before the key is made, so "new york" is one word, "Newyork".
        QTest::newRow("Latin with blank") << "new york" << "newyork" << "Newyork";
        // In a name that starts with a digit the Latin D also gives '#', only the Chinese
        // character giving a letter.
        QTest::newRow("digit first") << "3D城" << "3D城" << "##C";
        QTest::newRow("other script") << "Москва" << "Москва" << "######";
        // Surrounding whitespace is trimmed and the brackets removed before the key is taken.
        QTest::newRow("trimmed and cleaned") << " \n(上海)\t" << "上海" << "SH";
        // A name with nothing left still gives one record, with empty string and key.
        QTest::newRow("only specials") << "()" << "" << "";
    }
    void keys()
    {
        QFETCH(QString, name);
        QFETCH(QString, string);
        QFETCH(QString, key);
        const QList<ChineseString> records = ChineseString::ReturnSortChineseArrar({name});
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().string, string);
        QCOMPARE(records.first().pinYin, key);
    }

    void sortedByKey()
    {
        const QList<ChineseString> records = ChineseString::ReturnSortChineseArrar(
            {"郑州市", "北京市", "上海市", "3号城", "长春市", "成都市", "淄博市", "beijing"});
        QStringList keys;
        for (const ChineseString &r : records)
            keys << r.pinYin;
        // '#' keys come first, and "BJS" sorts before "Beijing" because 'J' (0x4A) comes before
        // 'e' (0x65), upper case before lower.
        QCOMPARE(keys, QStringList({"#HC", "BJS", "Beijing", "CDS", "SHS", "ZBS", "ZCS", "ZZS"}));
    }

    void sections_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<QStringList>>("sections");
        // 长春市 has the key ZCS but is listed in C, after 成都市, and not in Z.
        QTest::newRow("长春市 moves to C")
            << QStringList({"北京市", "上海市", "长春市", "成都市", "淄博市", "郑州市"})
            << QStringList({"B", "C", "S", "Z"})
            << QList<QStringList>({{"北京市"}, {"成都市", "长春市"}, {"上海市"}, {"淄博市", "郑州市"}});
        // Here 长春市 is listed in Z as well as in C, ahead of 郑州市 since ZCS sorts before ZZS.
        QTest::newRow("长春市 opening Z stays there too")
            << QStringList({"北京市", "上海市", "长春市", "成都市", "郑州市"})
            << QStringList({"B", "C", "S", "Z"})
            << QList<QStringList>({{"北京市"}, {"成都市", "长春市"}, {"上海市"}, {"长春市", "郑州市"}});
        QTest::newRow("C before another section gets 长春市")
            << QStringList({"上海市", "成都市"}) << QStringList({"C", "S"})
            << QList<QStringList>({{"成都市", "长春市"}, {"上海市"}});
        QTest::newRow("C last gets nothing")
            << QStringList({"成都市", "北京市", "常州市"}) << QStringList({"B", "C"})
            << QList<QStringList>({{"北京市"}, {"成都市", "常州市"}});
        // beijing joins B after 北京市, as BJS sorts before Beijing.
        QTest::newRow("Latin joins its letter")
            << QStringList({"beijing", "北京市", "上海市"}) << QStringList({"B", "S"})
            << QList<QStringList>({{"北京市", "beijing"}, {"上海市"}});
        // '#' comes before A; Москва precedes 3号城 because ###### sorts before #HC.
        QTest::newRow("# before A")
            << QStringList({"安庆市", "3号城", "Москва"}) << QStringList({"#", "A"})
            << QList<QStringList>({{"Москва", "3号城"}, {"安庆市"}});  // keys ######, #HC, AQS
        // Sections hold the cleaned names, not the names as passed.
        QTest::newRow("names come back cleaned")
            << QStringList({"(上海)", " 北京 "}) << QStringList({"B", "S"})
            << QList<QStringList>({{"北京"}, {"上海"}});
        // The full-width brackets clean down to nothing, so that name gets no section and no
        // title.
        QTest::newRow("empty after cleaning has no section")
            << QStringList({"（）", "上海市"}) << QStringList({"S"}) << QList<QStringList>({{"上海市"}});
        QTest::newRow("nothing") << QStringList() << QStringList() << QList<QStringList>();
    }
    void sections()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, titles);
        QFETCH(QList<QStringList>, sections);
        // The sections come in the same order as the titles, one list per title.
        QCOMPARE(ChineseString::IndexArray(names), titles);
        QCOMPARE(ChineseString::LetterSortArray(names), sections);
    }

    // Every city of the bundled region database.
    void everyCity()
    {
        // An empty path makes the query read the bundled database.
        RegionQuery::setDatabasePath(QString());
        QStringList names;
        for (const Citys &c : RegionQuery::queryCitys())
            names << c.cityName;
        // 369 pins the size of the bundled city list.
        QCOMPARE(names.size(), 369);

        const QStringList titles = ChineseString::IndexArray(names);
        const QList<QStringList> sections = ChineseString::LetterSortArray(names);
        QCOMPARE(sections.size(), titles.size());
        for (int i = 0; i < titles.size(); ++i) {
            QVERIFY(titles.at(i).at(0) >= u'A' && titles.at(i).at(0) <= u'Z');
            // Strictly ascending titles also means no letter appears twice.
            if (i > 0)
                QVERIFY(titles.at(i - 1) < titles.at(i));
            for (const QString &name : sections.at(i)) {
                // 长春市 is skipped because it sits in C while its key starts with Z.
                if (name != "长春市")
                    QCOMPARE(ChineseString::ReturnSortChineseArrar({name}).first().pinYin.left(1), titles.at(i));
            }
        }
        // Agrees with the table check above: no initial is I, U or V, so no such section exists.
        QVERIFY(!titles.contains("I") && !titles.contains("U") && !titles.contains("V"));

        // Each city once; 长春市 at the end of C, not in Z.
        QStringList all;
        for (const QStringList &s : sections)
            all += s;
        QCOMPARE(all.size(), names.size());
        // With equal sizes and equal sets, no city is missing and, the city names being distinct,
        // none is listed twice.
        QCOMPARE(QSet<QString>(all.begin(), all.end()), QSet<QString>(names.begin(), names.end()));
        // indexOf gives a qsizetype, hence the int cast.
        const int c = int(titles.indexOf("C"));
        QCOMPARE(sections.at(c).last(), QString("长春市"));
        QVERIFY(sections.at(titles.indexOf("S")).contains("上海市"));
        QVERIFY(sections.at(titles.indexOf("Z")).contains("重庆市"));
        QVERIFY(sections.at(titles.indexOf("B")).contains("北京市"));
    }
};

QTEST_MAIN(PinyinTest)
#include "test_pinyin.moc"
