/*
 * Routes each recorded request to a handler registered for its module and operation, falling back
 * to one registered for the whole module, and holds the demo world's tables that those handlers
 * read and change. A table comes from the world file's object when that object holds an array
 * under its name, otherwise from a JSON file in the data directory, and stays cached in memory
 * after first use. After every handled request the cached tables are merged over the last saved
 * world and written back only when the result differs. Tables cached before setWorldFile stay in
 * use unless the new file parses, which clears the cache.
 */
#include "DemoService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QJsonDocument>
#include <QJsonObject>

// The handler sends every request it receives to answer; the install calls that follow then
// register each area's operations on this same object, so the tables they touch are shared.
DemoService::DemoService(const QString &dataDir, QObject *parent) : StandInService(parent), m_dataDir(dataDir)
{
    setStaticRoot(dataDir + QStringLiteral("/www"));
    setHandler([this](const RecordedRequest &request) { return answer(request); });
    installAccountOperations(*this);
    installJobOperations(*this);
    installJobDetailOperations(*this);
    installWorkOperations(*this);
    installMessageOperations(*this);
    installProfileOperations(*this);
    installWalletOperations(*this);
    installCompanyOperations(*this);
    installDiscoveryOperations(*this);
    installSettingsOperations(*this);
    installCustomOperations(*this);
    installIntentionOperations(*this);
    installAttentionOperations(*this);
    installShareOperations(*this);
}

void DemoService::addOperation(const QString &module, const QString &operation, Operation handler)
{
    // Keys join module and operation with a colon, e.g. "studentUser:getShareWay"; registering the
    // same pair again replaces the earlier handler.
    m_operations.insert(module + QLatin1Char(':') + operation, std::move(handler));
}

void DemoService::addModule(const QString &module, Operation handler)
{
    m_modules.insert(module, std::move(handler));
}

void DemoService::addPage(const QString &path, Operation handler)
{
    // The handler is moved into the closure, which passes this service in, so pages take the same
    // signature as operations.
    setPage(path, [this, handler = std::move(handler)](const RecordedRequest &request) { return handler(*this, request); });
}

bool DemoService::hasOperation(const QString &module, const QString &operation) const
{
    return m_operations.contains(module + QLatin1Char(':') + operation);
}

QJsonArray &DemoService::table(const QString &name)
{
    // The returned reference points into m_tables, so appending or replacing rows changes the
    // world in place; in Qt 6 a later insertion into the hash, such as the first load of another
    // table, may invalidate it.
    auto it = m_tables.find(name);
    if (it == m_tables.end()) {
        QJsonArray rows;
        // The world file's copy wins over the data directory's. A missing or unparsable file, or a
        // document that is not an array, gives an empty table; that empty table is cached too, so
        // the file is not read again.
        if (m_world.value(name).isArray()) {
            rows = m_world.value(name).toArray();
        } else {
            QFile file(m_dataDir + QLatin1Char('/') + name + QStringLiteral(".json"));
            if (file.open(QIODevice::ReadOnly))
                rows = QJsonDocument::fromJson(file.readAll()).array();
        }
        it = m_tables.insert(name, rows);
    }
    return *it;
}

int DemoService::find(const QString &tableName, const QString &field, const QString &value)
{
    const QJsonArray &rows = table(tableName);
    for (int i = 0; i < rows.size(); ++i) {
        // Compares as text through QVariant, so a numeric 10001 matches "10001". A missing field
        // compares as the empty text, so an empty value matches the first record that lacks the
        // field.
        if (rows.at(i).toObject().value(field).toVariant().toString() == value)
            return i;
    }
    return -1;
}

QString DemoService::nextId(const QString &tableName, const QString &field)
{
    // Starts at 10000, so an empty table, or one with no numeric ids, yields "10001"; ids 10007
    // and 10012 give "10013". Texts that are not numbers convert to 0 and never win the maximum.
    qlonglong top = 10000;
    for (const QJsonValue &row : table(tableName))
        top = qMax(top, row.toObject().value(field).toVariant().toString().toLongLong());
    return QString::number(top + 1);
}

ServiceReply DemoService::answer(const RecordedRequest &request)
{
    const Operation *handler = nullptr;
    // An exact module:operation handler takes precedence over the module's fallback.
    if (auto it = m_operations.constFind(request.module + QLatin1Char(':') + request.operation);
        it != m_operations.constEnd())
        handler = &*it;
    else if (auto mit = m_modules.constFind(request.module); mit != m_modules.constEnd())
        handler = &*mit;
    if (!handler)
        return ServiceReply::refused(QStringLiteral("演示服务不支持此操作"));
    ServiceReply reply = (*handler)(*this, request);
    // Runs after every handled request, refused ones included; saveWorld itself skips the write
    // when nothing changed.
    saveWorld();
    return reply;
}

void DemoService::setWorldFile(const QString &path)
{
    m_worldFile = path;
    m_world = {};
    m_worldReadable = true;
    QFile file(path);
    // With no file yet, the world starts empty and the first change creates the file; tables
    // already cached are kept.
    if (!file.exists())
        return;
    QJsonParseError error;
    const QJsonDocument doc =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error) : QJsonDocument();
    // A file that exists but cannot be opened or parsed, or that holds something other than an
    // object, turns saving off until another world file is set.
    if (!doc.isObject()) {
        m_worldReadable = false;  // never written over
        qWarning("plok-service: %s cannot be read; the demo data is used and nothing is kept.", qPrintable(path));
        return;
    }
    m_world = doc.object();
    // Clearing makes tables already loaded from the data directory reread from the new world;
    // m_saved starts equal to the file, so an unchanged world is not rewritten.
    m_tables.clear();
    m_saved = m_world;
}

void DemoService::saveWorld()
{
    if (m_worldFile.isEmpty() || !m_worldReadable)
        return;
    // m_tables holds only tables used in this run, so starting from m_saved keeps the file's
    // untouched tables. A table first loaded from the data directory differs from m_saved and is
    // therefore written even if only read.
    QJsonObject world = m_saved;
    for (auto it = m_tables.cbegin(); it != m_tables.cend(); ++it)
        world.insert(it.key(), it.value());
    if (world == m_saved)
        return;
    QDir().mkpath(QFileInfo(m_worldFile).absolutePath());
    // QSaveFile replaces the file only on commit, so a failed write leaves the old world in place;
    // m_saved advances only after a successful commit, so the next request tries again.
    QSaveFile file(m_worldFile);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // The world holds students' data, so only the owner may read or write the file.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(world).toJson(QJsonDocument::Indented));
    if (file.commit())
        m_saved = world;
}

void DemoService::sendTextMessage(const QString &telephone, const QString &text)
{
    // Delivery is left to whatever is connected to the signal.
    emit textMessageSent(telephone, text);
}
