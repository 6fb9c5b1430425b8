// The app's files at rest: private permissions, and damaged, missing or
// unwritable files met at start.
#include "support/TestSupport.h"

#include "platform/ImageLoader.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"
#include "store/RegionQuery.h"
#include "store/WriteAllMsg.h"
#include "util/CJTool.h"
#include "util/UIKongJian.h"
#include "widgets/CitySelectView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include <unistd.h>

namespace {

// Owner-only permissions. For files belonging to the running user, Qt reports both the Owner and
// the User bits, so every expected mode sets both.
constexpr auto folderMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
constexpr auto fileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// Content the readers must reject. The literal begins with a NUL byte, so the QByteArray is built
// with an explicit length; a constructor taking only a char pointer would stop at that byte.
const char garbageBytes[] = "\x00\x01<plist><dict><key>NSUSERID";
const QByteArray garbage(garbageBytes, sizeof garbageBytes - 1);

void writeRaw(const QString &path, const QByteArray &data)
{
    // Parent folders are created first, so a file can be placed where the app has not yet made its
    // folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

QByteArray readRaw(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList keptAside(const QString &path)
{
    const QFileInfo info(path);
    // Matches both files and folders named after the path plus .unreadable-, since a settings path
    // taken by a folder is set aside the same way.
    return QDir(info.absolutePath()).entryList({info.fileName() + ".unreadable-*"}, QDir::Files | QDir::Dirs);
}

}  // namespace

class FaultsAtRestTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;

    UserDefaults &defaults() { return UserDefaults::standard(); }

private slots:
    void initTestCase() { initTestProcess(); }
    void init()
    {
        // Removing the data folder before building the harness means each test starts with nothing
        // written.
        QDir(Paths::appData()).removeRecursively();
        h = std::make_unique<AppHarness>();
    }
    void cleanup()
    {
        h.reset();
        RegionQuery::setDatabasePath(QString());
        // Permissions are restored before removal so that a folder left read-only can be emptied.
        // QFile::remove clears a plain file standing at the folder's path, which removeRecursively
        // does not remove.
        QFile::setPermissions(Paths::appData(), folderMode);
        QFile::remove(Paths::appData());  // a file put in the folder's place
        QDir(Paths::appData()).removeRecursively();
    }

    void filesAreReadableByTheirUserOnly()
    {
        // An earlier version left a world-readable file in a world-readable folder.
        writeRaw(defaults().filePath(), "<plist version=\"1.0\"><dict/></plist>");
        // Starts from loose permissions on an existing file and folder. Each store below then
        // writes once, so every checked path exists and was made or tightened by the app.
        QFile::setPermissions(defaults().filePath(), fileMode | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        QFile::setPermissions(Paths::appData(), folderMode | QFileDevice::ReadOther | QFileDevice::ExeOther);
        Paths::securePrivateFolders();
        defaults().reloadForTests();
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        QVERIFY(WriteAllMsg::WriteMsg(QJsonArray{QJsonObject{{"content", "x"}}}, 1));
        CJTool::saveData("NowCity", {{"city", "上海市"}});
        ImageLoader::shared().clearDiskCache();

        const QString messages = WriteAllMsg::folderPath();
        const QList<QPair<QString, QFileDevice::Permissions>> expected{
            {Paths::appData(), folderMode},
            {QFileInfo(defaults().filePath()).absolutePath(), folderMode},
            {defaults().filePath(), fileMode},
            {Paths::documents(), folderMode},
            {messages, folderMode},
            {messages + "/applymsg.plist", fileMode},
            {Paths::documents() + "/NowCity.plist", fileMode},
            {Paths::caches(), folderMode},
            {Paths::caches() + "/images", folderMode},
        };
        for (const auto &[path, mode] : expected) {
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
            QVERIFY2(QFileInfo(path).permissions() == mode, qPrintable(path));
        }
    }

    // The app starts and works with what it can read, and never writes over a
    // file it could not read with less.
    void damagedFilesAtStart_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("settings not a property list") << "settings";
        QTest::newRow("settings a list, not a dictionary") << "settings list";
        QTest::newRow("settings a folder") << "settings folder";
        QTest::newRow("message file") << "messages";
        QTest::newRow("small file") << "small";
        QTest::newRow("region database missing") << "region missing";
        QTest::newRow("region database damaged") << "region damaged";
        QTest::newRow("data folder cannot be made") << "no data folder";
    }
    void damagedFilesAtStart()
    {
        QFETCH(QString, damage);
        const QString settings = defaults().filePath();
        // Holds the bytes the kept-aside copy must still have; the folder row leaves it empty,
        // since a folder has no bytes to compare.
        QByteArray before;
        if (damage == "settings") {
            writeRaw(settings, garbage);
            before = garbage;
        } else if (damage == "settings list") {
            before = "<plist version=\"1.0\"><array><string>10001</string></array></plist>";
            writeRaw(settings, before);
        } else if (damage == "settings folder") {
            QDir().mkpath(settings);
        } else if (damage == "messages") {
            UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
            writeRaw(WriteAllMsg::folderPath() + "/wagemsg.plist", garbage);
        } else if (damage == "small") {
            writeRaw(Paths::documents() + "/NowCity.plist", garbage);
        } else if (damage == "region missing") {
            RegionQuery::setDatabasePath(Paths::appData() + "/nowhere/address.db");
        } else if (damage == "region damaged") {
            writeRaw(Paths::appData() + "/address.db", garbage.repeated(200));
            RegionQuery::setDatabasePath(Paths::appData() + "/address.db");
        } else if (damage == "no data folder") {
            QDir(Paths::appData()).removeRecursively();
            writeRaw(Paths::appData(), "not a folder");
        }

        // A new start: the login screen (or, logged in, the main screen) shows.
        defaults().reloadForTests();
        h->launch();
        h->advance(100);
        QVERIFY(h->window()->rootScreen());
        // Only the messages row saves a user id before launch, which starts past the login screen,
        // so that row skips the login button check.
        if (damage != "messages")
            QVERIFY(h->findVisible<QWidget>("loginBtn"));

        if (damage.startsWith("settings")) {
            QVERIFY(!defaults().contains("NSUSERID"));
            // The unreadable file was kept aside, untouched, and new settings are saved.
            const QStringList aside = keptAside(settings);
            // Exactly one copy is set aside, and the settings file written next must then read
            // back the new id.
            QCOMPARE(aside.size(), 1);
            if (!before.isEmpty())
                QCOMPARE(readRaw(QFileInfo(settings).absolutePath() + "/" + aside.first()), before);
            UIKongJian::saveDataForUesrdefaults("10002", "NSUSERID");
            defaults().reloadForTests();
            QCOMPARE(UIKongJian::huoquUserid(), QString("10002"));
        } else if (damage == "messages") {
            // Reading type 2 from the damaged file gives nothing, and a new write of that type
            // then reads back one entry.
            QVERIFY(WriteAllMsg::returnMsgArray(2).isEmpty());
            QVERIFY(WriteAllMsg::WriteMsg(QJsonArray{QJsonObject{{"content", "新"}}}, 2));
            QCOMPARE(WriteAllMsg::returnMsgArray(2).size(), 1);
        } else if (damage == "small") {
            QVERIFY(!CJTool::loadData("NowCity"));
        } else if (damage.startsWith("region")) {
            CitySelectView::showCityView(h->window()->contentLayer(), 1, {});
            QCOMPARE(h->toasts(), QStringList{"地区数据无法读取"});
        } else if (damage == "no data folder") {
            // Nothing can be saved; the app goes on in memory.
            UIKongJian::saveDataForUesrdefaults("10003", "NSUSERID");
            QCOMPARE(UIKongJian::huoquUserid(), QString("10003"));
            // The id lives in memory only: synchronize and WriteMsg report false, and the plain
            // file at the folder's path keeps its bytes.
            QVERIFY(!defaults().synchronize());
            QVERIFY(!WriteAllMsg::WriteMsg(QJsonArray{}, 0));
            QCOMPARE(readRaw(Paths::appData()), QByteArray("not a folder"));
        }
    }

    // As a user other than root: a settings file that can be neither read nor
    // moved aside stays as it is, and nothing is written over it.
    void anUnreadableSettingsFileThatCannotBeMovedStays()
    {
        if (::geteuid() == 0)
            QSKIP("permissions do not bind the superuser");
        const QString settings = defaults().filePath();
        writeRaw(settings, garbage);
        const QString folder = QFileInfo(settings).absolutePath();
        // Read and execute only on the folder: the file inside can be neither renamed aside nor
        // replaced, yet the app must still start.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        defaults().reloadForTests();
        h->launch();
        UIKongJian::saveDataForUesrdefaults("10001", "NSUSERID");
        QVERIFY(!defaults().synchronize());
        QFile::setPermissions(folder, folderMode);
        QCOMPARE(readRaw(settings), garbage);
    }
};

QTEST_MAIN(FaultsAtRestTest)
#include "test_faults_at_rest.moc"
