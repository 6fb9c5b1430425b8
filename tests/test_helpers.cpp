// Shared helpers: text rules, date comparison with now, patterns, user defaults, tag layout.
#include "support/TestSupport.h"

#include "platform/PlistCodec.h"
#include "platform/UserDefaults.h"
#include "util/CJCheckSomeString.h"
#include "util/UIKongJian.h"

#include <QFile>

class HelpersTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;

private slots:
    void initTestCase() { initTestProcess(); }
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup() { h.reset(); }

    void textRules()
    {
        QCOMPARE(UIKongJian::replaceNull(QString()), QString(""));
        // QCOMPARE alone would pass for a null result too, since a null QString compares equal to
        // an empty one, so isNull is checked separately.
        QVERIFY(!UIKongJian::replaceNull(QString()).isNull());
        QCOMPARE(UIKongJian::replaceNull("<null>"), QString(""));
        QCOMPARE(UIKongJian::replaceNull("(null)"), QString(""));
        // Only the exact markers "<null>" and "(null)" are replaced: plain "null", and " (null)"
        // with a leading blank, pass through unchanged.
        QCOMPARE(UIKongJian::replaceNull("null"), QString("null"));
        QCOMPARE(UIKongJian::replaceNull(" (null)"), QString(" (null)"));
        // changeWu turns an empty string into "无" but leaves a null QString null, so it tells
        // apart the two cases that replaceNull merges.
        QCOMPARE(UIKongJian::changeWu(""), QString("无"));
        QCOMPARE(UIKongJian::changeWu("北京"), QString("北京"));
        QVERIFY(UIKongJian::changeWu(QString()).isNull());
        // judgeSelectionExpression anchors the pattern to the whole text: "[0-9]+" accepts "123"
        // but refuses "123a", and a pattern that fails to compile gives false rather than an
        // error.
        QVERIFY(UIKongJian::judgeSelectionExpression("[0-9]+", "123"));
        QVERIFY(!UIKongJian::judgeSelectionExpression("[0-9]+", "123a"));  // the whole text must match
        QVERIFY(!UIKongJian::judgeSelectionExpression("([", "x"));         // a broken pattern matches nothing
    }

    // Each row pins the clock and gives a date text with the expected sign: 1 when the text lies
    // before now, -1 when after, 0 when equal at the text's own precision.
    void compareWithNow_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("result");
        const QDateTime noon(QDate(2026, 12, 12), QTime(12, 0, 0));
        QTest::newRow("past moment") << noon << "2026-12-12 11:59:59" << 1;
        QTest::newRow("future moment") << noon << "2026-12-12 12:00:01" << -1;
        QTest::newRow("same second") << noon << "2026-12-12 12:00:00" << 0;
        // A date-only text is compared by day, so "2026-12-12" equals noon on that day instead of
        // lying twelve hours before it.
        QTest::newRow("today") << noon << "2026-12-12" << 0;
        QTest::newRow("tomorrow") << noon << "2026-12-13" << -1;
        QTest::newRow("yesterday") << noon << "2026-12-11" << 1;
        // "2026-12-12 12:00" carries minutes only and compares equal to 12:00:00.
        QTest::newRow("minutes") << noon << "2026-12-12 12:00" << 0;
        // "2026-12-12 12" has 13 characters, none of the other forms, and is expected to give -1,
        // the same sign as a future moment.
        QTest::newRow("13 characters") << noon << "2026-12-12 12" << -1;
        // An empty text gives 0, not an error.
        QTest::newRow("empty") << noon << "" << 0;
        // Around New Year the calendar year counts, never the week-based one.
        QTest::newRow("29 December") << QDateTime(QDate(2025, 12, 29), QTime(9, 0)) << "2025-12-29" << 0;
        QTest::newRow("30 December") << QDateTime(QDate(2025, 12, 30), QTime(9, 0)) << "2025-12-30" << 0;
        QTest::newRow("31 December") << QDateTime(QDate(2024, 12, 31), QTime(9, 0)) << "2024-12-31" << 0;
        QTest::newRow("1 January") << QDateTime(QDate(2027, 1, 1), QTime(9, 0)) << "2027-01-01" << 0;
    }
    // Clock::setNow pins the time the helper treats as now, so the expected result follows from
    // the row and not from the machine's clock.
    void compareWithNow()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        QFETCH(int, result);
        Clock::setNow(now);
        QCOMPARE(UIKongJian::compearNowTime(text), result);
    }

    // A valid number is 11 digits with one of the prefixes 13, 14, 15, 17 or 18; each generated
    // row appends the 9 digits "812345678" to a 2-digit prefix to reach 11.
    void phoneNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        for (const char *prefix : {"13", "14", "15", "17", "18"})
            QTest::newRow(prefix) << QString(prefix) + "812345678" << true;
        // Prefixes 12, 16 and 19 are refused even at the right length.
        QTest::newRow("12") << "12812345678" << false;
        QTest::newRow("16") << "16812345678" << false;
        QTest::newRow("19") << "19812345678" << false;
        // Both 10 and 12 digits fail, so the whole text is checked, not just its start.
        QTest::newRow("10 digits") << "1381234567" << false;
        QTest::newRow("12 digits") << "138123456789" << false;
        QTest::newRow("letter") << "1381234567a" << false;
        // The eleventh character here is a full-width digit, which must make the number invalid:
        // only ASCII digits count.
        QTest::newRow("full-width digit") << QString("1381234567") + QChar(0xFF18) << false;
        QTest::newRow("blank") << "138 1234567" << false;
    }
    void phoneNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(CJCheckSomeString::checkPhoneNum(text), valid);
    }

    // The local part may hold dots and "+", the domain needs a dot, a last label of one or of five
    // letters is refused while "cn" is accepted, and a blank anywhere fails.
    void emails()
    {
        QVERIFY(CJCheckSomeString::checkEmailNum("li.ming+job@school.edu.cn"));
        QVERIFY(!CJCheckSomeString::checkEmailNum("li@school"));
        QVERIFY(!CJCheckSomeString::checkEmailNum("li@school.c"));
        QVERIFY(!CJCheckSomeString::checkEmailNum("li@school.comcn"));
        QVERIFY(!CJCheckSomeString::checkEmailNum("x li@school.com"));
    }

    void userDefaultsAndUserId()
    {
        // With nothing stored under "NSUSERID", huoquUserid gives an empty string rather than a
        // null one.
        QCOMPARE(UIKongJian::huoquUserid(), QString(""));
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        QCOMPARE(UIKongJian::huoquUserid(), QString("10001"));
        // The write reached the disk at once.
        const auto onDisk = PlistCodec::readFile(UserDefaults::standard().filePath());
        QVERIFY(onDisk);
        QCOMPARE(onDisk->toMap().value("NSUSERID").toString(), QString("10001"));
        UIKongJian::removeDataForUesrdefaults("NSUSERID");
        QCOMPARE(UIKongJian::huoquUserid(), QString(""));
        // After removal the raw lookup gives an invalid QVariant, not an empty string.
        QVERIFY(!UIKongJian::takeDataForUesrdefaults("NSUSERID").isValid());
        // Values that are not property-list values are refused.
        QVERIFY(!UserDefaults::standard().setObject(QVariant::fromValue(QSize(1, 2)), "bad"));
        QVERIFY(!UIKongJian::takeDataForUesrdefaults("bad").isValid());
    }

    // Several values stored together are written once, and only when one of them
    // changed (removing an absent key changes nothing).
    void userDefaultsWrittenOnlyOnChange()
    {
        UserDefaults &defaults = UserDefaults::standard();
        const QString file = defaults.filePath();
        // A null QVariant in a batch removes that key, so "c" is absent from the written map.
        QVERIFY(defaults.setObjects({{"a", "1"}, {"b", "2"}, {"c", QVariant()}}));
        QCOMPARE(PlistCodec::readFile(file)->toMap(), (QVariantMap{{"a", "1"}, {"b", "2"}}));
        // With the file deleted, any later write makes it reappear, which shows whether a write
        // happened.
        QVERIFY(QFile::remove(file));
        // Repeating the same batch changes nothing, and saving "1" under "a" matches the stored
        // value, so the file stays absent.
        QVERIFY(defaults.setObjects({{"a", "1"}, {"b", "2"}, {"c", QVariant()}}));
        UIKongJian::saveDataForUesrdefaults("1", "a");
        QVERIFY(!QFile::exists(file));
        // Removing "b" is a change, so the file is written again, now holding only "a".
        QVERIFY(defaults.setObjects({{"a", "1"}, {"b", QVariant()}}));
        QCOMPARE(PlistCodec::readFile(file)->toMap(), (QVariantMap{{"a", "1"}}));
        // The QSize value makes the batch return false, yet the file shows "a" updated to "3": the
        // valid entries of a refused batch are still stored.
        QVERIFY(!defaults.setObjects({{"a", "3"}, {"bad", QVariant::fromValue(QSize(1, 2))}}));
        QCOMPARE(PlistCodec::readFile(file)->toMap(), (QVariantMap{{"a", "3"}}));
    }

    void plistRoundTrip()
    {
        // Each supported type appears once: text, 64-bit integer, real, boolean, list, UTC date,
        // binary data and an empty dictionary, all of which must come back equal.
        const QVariantMap value{{"text", "上海市"},
                                {"number", qlonglong(42)},
                                {"real", 121.4737},
                                {"flag", true},
                                {"list", QVariantList{"a", qlonglong(1)}},
                                {"date", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC)},
                                {"data", QByteArray("\x00\x01", 2)},
                                {"empty", QVariantMap()}};
        const auto bytes = PlistCodec::encode(value);
        QVERIFY(bytes);
        const auto back = PlistCodec::decode(*bytes);
        QVERIFY(back);
        QCOMPARE(back->toMap(), value);
        // A dict whose key has no value, and text that is not XML, both make decode return an
        // empty result instead of a partial map.
        QVERIFY(!PlistCodec::decode("<plist><dict><key>a</key></dict></plist>"));
        QVERIFY(!PlistCodec::decode("not xml"));
    }

    // Tags wrap at the width; an over-long tag is cut to width - 12 on a row of its own.
    void tagLayout()
    {
        QWidget box;
        const float bottom = UIKongJian::ShowLabView({"日结", QString(30, QChar(0x957F))}, &box, 100);
        const auto labels = box.findChildren<QLabel *>("tagLabel");
        // One label named "tagLabel" per tag; the first tag fits in the width of 100 and starts at
        // (1, 0).
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels[0]->pos(), QPoint(1, 0));
        QCOMPARE(labels[1]->width(), 88);
        QCOMPARE(labels[1]->x(), 1);
        // The second row starts 2 pixels below the bottom of the first label.
        QCOMPARE(labels[1]->y(), labels[0]->height() + 2);
        // The result is the bottom of the last row, taken as its y plus 20.
        QCOMPARE(bottom, float(labels[1]->y() + 20));
        QWidget empty;
        // With no tags the result is still 20, the height of one empty row.
        QCOMPARE(UIKongJian::ShowLabView({}, &empty, 100), 20.0f);
    }
};

QTEST_MAIN(HelpersTest)
#include "test_helpers.moc"
