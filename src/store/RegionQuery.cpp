/*
 * Answers region questions from a read-only SQLite file through one process-wide connection. Each
 * query goes through run(): shareDatabase creates the connection if needed and opens it. A Rows
 * object then prepares or reuses the statement, binds the optional text argument and reads columns
 * by name. Finally the connection is closed, which finalizes every cached statement. A prepared
 * statement therefore lives for one query only, and setDatabasePath drops the connection so that
 * the next query reopens it on the new path.
 */
#include "store/RegionQuery.h"

#include "platform/Paths.h"

#include <QFile>

#include <sqlite3.h>

#include <memory>

namespace {

// Empty means the bundled resource is used; see databasePath.
QString g_databasePath;

std::unique_ptr<RegionQuery::Connection> &sharedConnection()
{
    // Created lazily by shareDatabase and destroyed, closing the file, by setDatabasePath.
    static std::unique_ptr<RegionQuery::Connection> connection;
    return connection;
}

// One run of a prepared statement: binds its parameter, walks its rows and reads
// columns by name, and resets the statement when done.
class Rows final
{
public:
    Rows(RegionQuery::Connection *db, const char *sql) : m_stmt(db->statement(sql))
    {
        if (!m_stmt)
            return;
        // Column names are copied once so column() can look them up. A statement that failed to
        // prepare leaves the list empty, and every lookup then gives -1.
        const int count = sqlite3_column_count(m_stmt);
        for (int i = 0; i < count; ++i)
            m_names.append(QByteArray(sqlite3_column_name(m_stmt, i)));
    }
    ~Rows()
    {
        if (m_stmt) {
            // Resetting here leaves the cached statement ready for another Rows on the same SQL
            // while the connection stays open.
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
        }
    }
    Rows(const Rows &) = delete;
    Rows &operator=(const Rows &) = delete;

    // Binds the statement's "?" to the text.
    bool bind(const QString &value)
    {
        if (!m_stmt)
            return false;
        const QByteArray utf8 = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is destroyed when bind returns.
        // A failed bind blocks next(), so no rows are read.
        if (sqlite3_bind_text(m_stmt, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            m_failed = true;
        return !m_failed;
    }

    bool next()
    {
        if (!m_stmt || m_failed)
            return false;
        return sqlite3_step(m_stmt) == SQLITE_ROW;
    }

    // The index of a column by name (case-insensitive), or -1.
    int column(const char *name) const
    {
        for (int i = 0; i < m_names.size(); ++i) {
            if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    // A column's value as text; the empty text for NULL or an unknown column.
    QString text(int index) const
    {
        // A NULL value gives a null pointer and so the empty text. The byte count is read after
        // sqlite3_column_text, so it describes the UTF-8 text just returned.
        const auto *data = index < 0 ? nullptr : reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, index));
        if (!data)
            return QStringLiteral("");
        return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, index));
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
    bool m_failed = false;
    QList<QByteArray> m_names;
};

// Runs one statement on the shared connection, handing its rows to `onRows`, then
// closes the connection. `arg`, when given, is bound to the statement's "?".
template <typename OnRows>
void run(const char *sql, const QString *arg, OnRows onRow)
{
    RegionQuery::Connection *db = RegionQuery::shareDatabase();
    // shareDatabase has already tried to open the file; if that failed, the callback never runs
    // and callers return their empty defaults.
    if (!db->isOpen())
        return;
    {
        // The braces end Rows, which resets the statement, before close() finalizes it.
        Rows rows(db, sql);
        if (!arg || rows.bind(*arg))
            onRow(rows);
    }
    db->close();
}

}  // namespace

// Connection

RegionQuery::Connection::Connection(const QString &path) : m_path(path) {}

RegionQuery::Connection::~Connection()
{
    close();
}

bool RegionQuery::Connection::open()
{
    if (m_db)
        return true;
    if (m_path.isEmpty())
        return false;
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(m_path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even on failure; closing it here means none is
        // kept.
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    return true;
}

void RegionQuery::Connection::close()
{
    for (sqlite3_stmt *stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
    m_statements.clear();
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

bool RegionQuery::Connection::isReadOnly() const
{
    // sqlite3_db_readonly answers -1 when there is no "main" database, so only 1 counts as
    // read-only.
    return m_db && sqlite3_db_readonly(m_db, "main") == 1;
}

sqlite3_stmt *RegionQuery::Connection::statement(const char *sql)
{
    if (!m_db)
        return nullptr;
    // The key is the SQL text itself, so each distinct text maps to one prepared statement while
    // the connection is open.
    const QByteArray key(sql);
    if (sqlite3_stmt *cached = m_statements.value(key)) {
        sqlite3_reset(cached);
        sqlite3_clear_bindings(cached);
        return cached;
    }
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    m_statements.insert(key, stmt);
    return stmt;
}

// Shared connection

QString RegionQuery::databasePath()
{
    return g_databasePath.isEmpty() ? Paths::resource(QStringLiteral("address"), QStringLiteral("db"))
                                    : g_databasePath;
}

void RegionQuery::setDatabasePath(const QString &path)
{
    g_databasePath = path;
    sharedConnection().reset();
}

RegionQuery::Connection *RegionQuery::shareDatabase()
{
    auto &connection = sharedConnection();
    if (!connection)
        connection = std::make_unique<Connection>(databasePath());
    // This is RegionQuery::open on the shared connection; the pointer is returned even when
    // opening failed.
    open();
    return connection.get();
}

bool RegionQuery::open()
{
    auto &connection = sharedConnection();
    return connection && connection->open();
}

// Queries

namespace {

QList<Citys> cityRows(const char *sql, const QString *arg)
{
    QList<Citys> result;
    run(sql, arg, [&](Rows &rows) {
        // Columns are looked up by name once, before the rows; a missing column gives the empty
        // text in every row.
        const int province = rows.column("provincecode"), code = rows.column("citycode"), name = rows.column("city");
        while (rows.next())
            result.append(Citys(rows.text(province), rows.text(code), rows.text(name)));
    });
    return result;
}

// The value of a column in the last row, or the empty text when there is none.
QString lastValue(const char *sql, const QString &arg, const char *column)
{
    QString value = QStringLiteral("");
    run(sql, &arg, [&](Rows &rows) {
        const int index = rows.column(column);
        // Every row is read and only the last is kept, so among duplicate matches the last row
        // wins.
        while (rows.next())
            value = rows.text(index);
    });
    return value;
}

}  // namespace

QList<Provinces> RegionQuery::queryProvinces()
{
    QList<Provinces> result;
    run("SELECT * FROM provinces ", nullptr, [&](Rows &rows) {
        const int code = rows.column("provincecode"), name = rows.column("province");
        while (rows.next())
            result.append(Provinces(rows.text(code), rows.text(name)));
    });
    return result;
}

QList<Citys> RegionQuery::queryCitys()
{
    return cityRows("SELECT * FROM cities", nullptr);
}

QList<Citys> RegionQuery::queryCitysByprovinceID(const QString &provinceID)
{
    return cityRows("SELECT * FROM cities where provincecode=?", &provinceID);
}

QList<Areas> RegionQuery::queryAreasByCityCode(const QString &cityCode)
{
    QList<Areas> result;
    run("SELECT * FROM areas where citycode=?", &cityCode, [&](Rows &rows) {
        const int city = rows.column("citycode"), code = rows.column("areacode"), name = rows.column("area");
        while (rows.next())
            result.append(Areas(rows.text(city), rows.text(code), rows.text(name)));
    });
    return result;
}

QString RegionQuery::queryCityCodeBy(const QString &cityName)
{
    return lastValue("SELECT * FROM cities where city=?", cityName, "citycode");
}

QString RegionQuery::queryCityByAreasCode(const QString &areaCode)
{
    // A district with no row yields the empty city code, and that empty code is still bound to the
    // second query.
    const QString cityCode = lastValue("SELECT * FROM areas where areacode=?", areaCode, "citycode");
    return lastValue("SELECT * FROM cities where citycode=?", cityCode, "city");
}

QList<Areas> RegionQuery::queryAreabyCityName(const QString &cityName)
{
    // The empty text is part of no name.
    if (cityName.isEmpty())
        return {};
    const QList<Citys> cities = queryCitys();
    for (const Citys &city : cities) {
        // A substring match: "长春" selects the first city whose name contains it, such as "长春市".
        if (city.cityName.contains(cityName))
            return queryAreasByCityCode(city.cityCode);
    }
    return {};
}
