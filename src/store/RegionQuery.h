#pragma once

#include "store/Areas.h"
#include "store/Citys.h"
#include "store/Provinces.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// Questions about the region database (provinces, cities and districts): the lists
// of the region pickers and the city list, and the codes of a city or district.
//
// The database is the bundled resource "address.db", opened read-only. One shared
// connection lives for the whole process; it is opened at the start of every query
// and closed at its end. Every argument is bound to its statement as a text
// parameter. When the database is missing or unreadable, list questions answer an
// empty list and single-value questions the empty text.
//
// Main thread only.
class RegionQuery final
{
public:
    // The shared connection on the database file.
    class Connection final
    {
    public:
        explicit Connection(const QString &path);
        ~Connection();
        Connection(const Connection &) = delete;
        Connection &operator=(const Connection &) = delete;

        // Opens the file read-only (never creating it); on failure the connection
        // stays closed. True when open.
        bool open();
        // Closes the connection and drops its prepared statements.
        void close();
        bool isOpen() const { return m_db != nullptr; }
        // Whether the open connection refuses writes.
        bool isReadOnly() const;
        QString path() const { return m_path; }

        // The prepared statement for the SQL text, reused while the connection stays
        // open (reset, with its bindings cleared); nullptr when it cannot be prepared.
        sqlite3_stmt *statement(const char *sql);

    private:
        QString m_path;
        sqlite3 *m_db = nullptr;
        QHash<QByteArray, sqlite3_stmt *> m_statements;
    };

    // Every province, in table order.
    static QList<Provinces> queryProvinces();
    // Every city, in table order.
    static QList<Citys> queryCitys();
    // The cities of a province (by province code), in table order.
    static QList<Citys> queryCitysByprovinceID(const QString &provinceID);
    // The districts of a city (by city code), in table order.
    static QList<Areas> queryAreasByCityCode(const QString &cityCode);
    // The code of the city with exactly this name (the last such row), or the empty text.
    static QString queryCityCodeBy(const QString &cityName);
    // The name of the city a district (by district code) belongs to, or the empty text.
    static QString queryCityByAreasCode(const QString &areaCode);
    // The districts of the first city (in table order) whose name contains the text;
    // empty when none does or the text is empty.
    static QList<Areas> queryAreabyCityName(const QString &cityName);

    // The shared connection, created on first use and opened by this call (it may
    // have failed to open: see Connection::isOpen()).
    static Connection *shareDatabase();
    // Opens the shared connection; true when it could be opened.
    static bool open();

    // The database file in use: the one set below, or the bundled resource.
    static QString databasePath();
    // Points the queries at another database file (tests); the empty text goes back
    // to the bundled resource. The shared connection is remade on its next use.
    static void setDatabasePath(const QString &path);
};
