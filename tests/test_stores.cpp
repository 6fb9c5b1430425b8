// Local stores: small files, the per-student message files and date comparison.
#include "support/TestSupport.h"

#include "platform/Paths.h"
#include "store/WriteAllMsg.h"
#include "util/CJTimeTool.h"
#include "util/CJTool.h"
#include "util/UIKongJian.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Joins with '/', so relative may hold subfolders, as in the message-folder paths.
QString documentsFile(const QString &relative)
{
    return Paths::documents() + QLatin1Char('/') + relative;
}

bool writeRaw(const QString &path, const QByteArray &bytes)
{
    // Parent folders are made first, so a test can plant a file in a folder the app has not
    // created yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // True only when the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readRaw(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, just like an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file and folder under the app's data folder.
QStringList dataTree()
{
    QStringList entries;
    // Hidden entries count too, and the list is sorted, so two snapshots compare equal whatever
    // order the iterator walks in.
    QDirIterator it(Paths::appData(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    entries.sort();
    return entries;
}

void logIn(const QString &userId)
{
    // A null string removes the id. Any other value, the empty string included, is saved as the
    // id.
    if (userId.isNull())
        UIKongJian::removeDataForUesrdefaults(QString::fromLatin1(UIKongJian::userIdKey));
    else
        UIKongJian::saveDataForUesrdefaults(userId, QString::fromLatin1(UIKongJian::userIdKey));
}

// Each object mixes a string, an int, a double and a null, so a round trip covers each JSON value
// type. Ids count from 1 and titles from 0, and the same arguments always give equal arrays, which
// tests use as the expected value.
QJsonArray messages(const QString &tag, int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"id", QString::number(i + 1)}, {"title", tag + QString::number(i)},
                                {"isread", 0}, {"money", 12.5}, {"note", QJsonValue::Null}});
    return list;
}

}  // namespace

class StoresTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppHarness> h;

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        h = std::make_unique<AppHarness>();
        // Runs after the harness is made and removes the documents folder, so no file from an
        // earlier test is read.
        QDir(Paths::documents()).removeRecursively();
    }
    void cleanup() { h.reset(); }

    // Small files

    void smallFileKeepsItsTypes()
    {
        const QDateTime when(QDate(2026, 5, 4), QTime(8, 9, 10), Qt::UTC);
        // Covers each plist kind: text needing XML escapes, an empty string, integers, and
        // 9007199254740993 (2^53 + 1), which a double cannot hold exactly. It also has 0.1, both
        // booleans, a date, bytes including 0x00 and 0xff, a mixed array, and a nested dict with
        // an empty array.
        const QVariantMap dict{
            {"city", "上海市"},
            {"longitude", "121.473700"},
            {"markup", "a < b & c > \"d\""},
            {"empty", ""},
            {"count", qlonglong(42)},
            {"big", qlonglong(9007199254740993LL)},
            {"ratio", 0.1},
            {"on", true},
            {"off", false},
            {"when", when},
            {"bytes", QByteArray("\x00\x01\xff", 3)},
            {"history", QVariantList{"兼职", "家教", QVariantMap{{"k", qlonglong(1)}}}},
            {"nested", QVariantMap{{"inner", QVariantList{}}}},
        };
        // The name becomes Documents/<name>.plist in XML plist form, as the next two checks show.
        CJTool::saveData("searchHistory", dict);
        QVERIFY(QFile::exists(documentsFile("searchHistory.plist")));
        QVERIFY(readRaw(documentsFile("searchHistory.plist")).contains("<plist version=\"1.0\">"));

        const std::optional<QVariantMap> back = CJTool::loadData("searchHistory");
        QVERIFY(back);
        // The keys and, for each key, both the value and its meta type must match. An integer has
        // to come back as qlonglong and not as a double, and a date as QDateTime.
        QCOMPARE(back->keys(), dict.keys());
        for (auto it = dict.cbegin(); it != dict.cend(); ++it) {
            QCOMPARE(back->value(it.key()).metaType(), it.value().metaType());
            QCOMPARE(back->value(it.key()), it.value());
        }
    }

    void smallFileIsReplacedAndDeleted()
    {
        CJTool::saveData("NowCity", {{"city", "北京市"}, {"extra", "x"}});
        // A second save replaces the whole file, so the "extra" key from the first one is gone.
        CJTool::saveData("NowCity", {{"city", "上海市"}});
        QCOMPARE(CJTool::loadData("NowCity"), std::optional<QVariantMap>(QVariantMap{{"city", "上海市"}}));
        CJTool::saveData("searchHistory", {{"a", "b"}});

        CJTool::deleteData("NowCity");
        // A deleted or missing file loads as an empty optional, not as an empty map.
        QVERIFY(!CJTool::loadData("NowCity"));
        QVERIFY(CJTool::loadData("searchHistory"));  // other files stay
        CJTool::deleteData("NowCity");               // a missing file: nothing happens
        QVERIFY(!QFile::exists(documentsFile("NowCity.plist")));
    }

    void unreadableSmallFileReadsAsNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Each row is unreadable in a different way: JSON text, no bytes, XML cut off mid-dict, a
        // top-level array instead of a dict, and an integer element holding no number. All of them
        // load as nothing.
        QTest::newRow("not xml") << QByteArray("{\"city\":\"上海市\"}");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("cut short") << QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>");
        QTest::newRow("an array") << QByteArray("<plist version=\"1.0\"><array><string>a</string></array></plist>");
        QTest::newRow("bad integer")
            << QByteArray("<plist version=\"1.0\"><dict><key>n</key><integer>x</integer></dict></plist>");
    }
    void unreadableSmallFileReadsAsNothing()
    {
        QFETCH(QByteArray, content);
        QVERIFY(!CJTool::loadData("NowCity"));  // missing
        QVERIFY(writeRaw(documentsFile("NowCity.plist"), content));
        QVERIFY(!CJTool::loadData("NowCity"));
        CJTool::saveData("NowCity", {{"city", "上海市"}});  // the next write repairs it
        QVERIFY(CJTool::loadData("NowCity"));
    }

    void smallFileNameStaysInDocuments()
    {
        // A snapshot of everything under app data, not just documents, so a write that escaped
        // elsewhere would also show.
        const QStringList before = dataTree();
        // Names that climb with ".." or hold a '/' write nothing anywhere, not even into a
        // subfolder of documents.
        CJTool::saveData("../escape", {{"a", "b"}});
        CJTool::saveData("sub/file", {{"a", "b"}});
        QCOMPARE(dataTree(), before);
        QVERIFY(!CJTool::loadData("../escape"));
    }

    // Message files

    void kindsAndFileNames_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        // Kinds 0 to 4 each map to one fixed file name inside "<userid>AllMsgFolder" under
        // documents.
        QTest::newRow("follow") << 0 << "focusmsg.plist";
        QTest::newRow("application") << 1 << "applymsg.plist";
        QTest::newRow("wage") << 2 << "wagemsg.plist";
        QTest::newRow("withdrawal") << 3 << "withdeawalmsg.plist";
        QTest::newRow("system") << 4 << "systemmsg.plist";
    }
    void kindsAndFileNames()
    {
        QFETCH(int, kind);
        QFETCH(QString, file);
        logIn("1001");
        const QJsonArray list = messages(file, 3);
        QVERIFY(WriteAllMsg::WriteMsg(list, kind));

        const QString path = documentsFile("1001AllMsgFolder/" + file);
        const QByteArray bytes = readRaw(path);
        // The content is JSON even though the name ends in .plist.
        QCOMPARE(QJsonDocument::fromJson(bytes).array(), list);
        QVERIFY(bytes.contains("\n    {\n"));  // pretty-printed, one member per line
        // Exactly one file, so writing one kind never touches the files of the others.
        QCOMPARE(QDir(documentsFile("1001AllMsgFolder")).entryList(QDir::Files), QStringList{file});

        QCOMPARE(WriteAllMsg::returnMsgArray(kind), list);
        // Every other kind still reads as empty.
        for (int other = 0; other < 5; ++other) {
            if (other != kind)
                QVERIFY(WriteAllMsg::returnMsgArray(other).isEmpty());
        }
    }

    void everyStudentHasTheirOwnFiles()
    {
        logIn("1001");
        QVERIFY(WriteAllMsg::WriteMsg(messages("first", 2), 2));
        // Letters, digits, '_' and '-' form an accepted id; it gets its own folder, which starts
        // empty.
        logIn("abc_D-7");
        QVERIFY(WriteAllMsg::returnMsgArray(2).isEmpty());
        QVERIFY(WriteAllMsg::WriteMsg(messages("second", 1), 2));
        logIn("1001");
        QCOMPARE(WriteAllMsg::returnMsgArray(2), messages("first", 2));
        logIn("abc_D-7");
        QCOMPARE(WriteAllMsg::returnMsgArray(2), messages("second", 1));

        // Nobody logged in: the folder "AllMsgFolder" alone.
        logIn(QString());
        QVERIFY(WriteAllMsg::returnMsgArray(2).isEmpty());
        QVERIFY(WriteAllMsg::WriteMsg(messages("nobody", 1), 2));
        QVERIFY(QFile::exists(documentsFile("AllMsgFolder/wagemsg.plist")));
        QCOMPARE(WriteAllMsg::returnMsgArray(2), messages("nobody", 1));
    }

    void emptyListAndReplacement()
    {
        logIn("1001");
        QVERIFY(WriteAllMsg::WriteMsg(messages("old", 4), 4));
        // An empty list still writes the file rather than deleting it, and it reads back as an
        // empty array.
        QVERIFY(WriteAllMsg::WriteMsg(QJsonArray(), 4));
        QVERIFY(QFile::exists(documentsFile("1001AllMsgFolder/systemmsg.plist")));
        QCOMPARE(WriteAllMsg::returnMsgArray(4), QJsonArray());
    }

    // A list the copy already holds is not written again; a different one of the
    // same length is.
    void sameListIsNotWrittenAgain()
    {
        logIn("1001");
        QVERIFY(WriteAllMsg::WriteMsg(messages("aaa", 2), 2));
        const QString path = documentsFile("1001AllMsgFolder/wagemsg.plist");
        // The modification time is set far into the past, so any rewrite is seen as a change of
        // this time.
        const QDateTime past(QDate(2001, 1, 1), QTime(12, 0));
        auto age = [&]() {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.fileTime(QFileDevice::FileModificationTime) : QDateTime();
        };
        {
            QFile file(path);
            // setFileTime needs an open file, and read-write access is used for it.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
        }
        // The same content is skipped, leaving the time unchanged, and WriteMsg still reports
        // success.
        QVERIFY(WriteAllMsg::WriteMsg(messages("aaa", 2), 2));
        QCOMPARE(age(), past);
        // Two different messages give a list of the same length that is still rewritten, so the
        // check compares content, not size.
        QVERIFY(WriteAllMsg::WriteMsg(messages("bbb", 2), 2));
        QVERIFY(age() != past);
        QCOMPARE(WriteAllMsg::returnMsgArray(2), messages("bbb", 2));
    }

    void readingCreatesNothing()
    {
        logIn("1001");
        // Called before the snapshot, so anything it makes itself is already counted, and only
        // what returnMsgArray does is measured.
        Paths::documents();
        const QStringList before = dataTree();
        QVERIFY(WriteAllMsg::returnMsgArray(0).isEmpty());
        QCOMPARE(dataTree(), before);
    }

    void kindOutOfRange_data()
    {
        QTest::addColumn<int>("kind");
        // Outside 0 to 4, both negative and large: WriteMsg returns false, reading gives an empty
        // array, and nothing is created.
        QTest::newRow("-1") << -1;
        QTest::newRow("5") << 5;
        QTest::newRow("large") << 1000;
    }
    void kindOutOfRange()
    {
        QFETCH(int, kind);
        logIn("1001");
        const QStringList before = dataTree();
        QVERIFY(!WriteAllMsg::WriteMsg(messages("x", 1), kind));
        QVERIFY(WriteAllMsg::returnMsgArray(kind).isEmpty());
        QCOMPARE(dataTree(), before);
    }

    void fileThatIsNotAList_data()
    {
        QTest::addColumn<QByteArray>("content");
        // XML, cut-off JSON, a JSON object and an empty file all read as an empty array, and the
        // next write replaces the file.
        QTest::newRow("not json") << QByteArray("<plist><array/></plist>");
        QTest::newRow("cut short") << QByteArray("[{\"id\":\"1\"},");
        QTest::newRow("an object") << QByteArray("{\"id\":\"1\"}");
        QTest::newRow("empty") << QByteArray();
    }
    void fileThatIsNotAList()
    {
        QFETCH(QByteArray, content);
        logIn("1001");
        QVERIFY(writeRaw(documentsFile("1001AllMsgFolder/applymsg.plist"), content));
        QCOMPARE(WriteAllMsg::returnMsgArray(1), QJsonArray());
        QVERIFY(WriteAllMsg::WriteMsg(messages("new", 2), 1));  // replaced at the next write
        QCOMPARE(WriteAllMsg::returnMsgArray(1), messages("new", 2));
    }

    // A user id that is not a plain token never becomes a folder name.
    void userIdThatIsNotAToken_data()
    {
        QTest::addColumn<QString>("userId");
        // Each id holds something other than ASCII letters, digits, '_' or '-': a dot, a slash, a
        // backslash, a space or a non-ASCII letter. Each one is refused.
        QTest::newRow("parent folder") << "..";
        QTest::newRow("climbing path") << "../escaped";
        QTest::newRow("climbing further") << "../../escaped";
        QTest::newRow("absolute path") << "/tmp/plok-escaped";
        QTest::newRow("separator") << "10/01";
        QTest::newRow("backslash") << "10\\01";
        QTest::newRow("blank") << "10 01";
        QTest::newRow("dot") << "1.0";
        QTest::newRow("non-ASCII") << "学生1";
    }
    void userIdThatIsNotAToken()
    {
        QFETCH(QString, userId);
        // A file at the place a climbing id would read from.
        logIn("");
        // With the empty id saved, a kind-0 file exists under another folder, which the refused
        // ids must not read.
        QVERIFY(WriteAllMsg::WriteMsg(messages("decoy", 1), 0));
        // The planted list is not empty, so an empty result below shows the climbing id was not
        // followed.
        QVERIFY(writeRaw(Paths::appData() + "/escapedAllMsgFolder/focusmsg.plist", "[{\"id\":\"9\"}]"));

        logIn(userId);
        const QStringList before = dataTree();
        // The write is refused, returns false, and leaves the tree as it was.
        QVERIFY(!WriteAllMsg::WriteMsg(messages("x", 1), 0));
        QCOMPARE(WriteAllMsg::returnMsgArray(0), QJsonArray());
        QCOMPARE(dataTree(), before);
        // The absolute-path id must not create a folder in /tmp either.
        QVERIFY(!QFile::exists("/tmp/plok-escapedAllMsgFolder"));
        // init clears only the documents folder, so the planted folder is removed here.
        QDir(Paths::appData() + "/escapedAllMsgFolder").removeRecursively();
    }

    // Date comparison with now (2026-12-12 10:30:00)

    void compareDate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("result");
        // A date alone counts as midnight. 2026-12-12 00:00 lies before 10:30 that day and gives
        // 1, and the next day's midnight gives -1.
        QTest::newRow("today alone") << "2026-12-12" << 1;
        QTest::newRow("tomorrow alone") << "2026-12-13" << -1;
        QTest::newRow("yesterday alone") << "2026-12-11" << 1;
        QTest::newRow("a second ago") << "2026-12-12 10:29:59" << 1;
        // 1 means the date is past and -1 means it is ahead. 0 means exactly now, but also
        // anything not read.
        QTest::newRow("now") << "2026-12-12 10:30:00" << 0;
        QTest::newRow("a second ahead") << "2026-12-12 10:30:01" << -1;
        QTest::newRow("next year") << "2027-01-01 00:00:00" << -1;
        // Without seconds the text is not read at all, so it gives 0 like the rows after it.
        QTest::newRow("minutes only") << "2026-12-13 10:30" << 0;
        QTest::newRow("not a date") << "tomorrow" << 0;
        QTest::newRow("empty") << "" << 0;
        // A day that does not exist is rejected, not rolled into March.
        QTest::newRow("no such day") << "2026-02-30" << 0;
    }
    void compareDate()
    {
        QFETCH(QString, date);
        QFETCH(int, result);
        QCOMPARE(CJTimeTool().compareDate(date), result);
    }
};

QTEST_MAIN(StoresTest)
#include "test_stores.moc"
