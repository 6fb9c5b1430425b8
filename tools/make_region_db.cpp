// make_region_db: builds the region SQLite database from the committed CSVs.
//
//   make_region_db <provinces.csv> <cities.csv> <areas.csv> <out.db>
//
// The database is written to a temporary file next to out.db and renamed over
// it only when complete, so an interrupted build never leaves a half-written
// database behind. Any error (unreadable file, wrong header, wrong column
// count, SQLite failure) is reported on stderr and gives a non-zero exit.

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every failure this tool detects is raised as Error. main catches std::exception, so filesystem
// and allocation errors are reported the same way.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Row = std::vector<std::string>;

struct Record {
    std::size_t line; // line the record starts on, for messages
    Row fields;
};

// The column names are both the required CSV header, in order, and the SQL columns created for the
// table.
struct Table {
    const char *name;
    std::vector<const char *> columns;
};

// build pairs entry t with the t-th CSV argument, so the command line must list provinces, cities,
// areas in this order.
const Table kTables[] = {
    {"provinces", {"provincecode", "province"}},
    {"cities", {"provincecode", "citycode", "city"}},
    {"areas", {"citycode", "areacode", "area"}},
};

// Binary mode keeps the \r bytes, so parseCsv sees CRLF itself. Only badbit counts as a read
// error, because reaching end of file is expected.
std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error("cannot open " + path.string());
    std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw Error("cannot read " + path.string());
    return data;
}

// Parses RFC 4180 CSV: fields separated by commas, records by LF or CRLF,
// fields optionally enclosed in double quotes with "" standing for a quote.
// A UTF-8 byte order mark at the start is skipped; blank lines are ignored.
std::vector<Record> parseCsv(std::string_view text, const std::string &fileName)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);

    std::vector<Record> rows;
    Row row;
    std::string field;
    bool quoted = false;       // inside a quoted field
    bool fieldStarted = false; // current record has content
    // Counts physical lines, including newlines inside quoted fields, so messages point at the
    // real line.
    std::size_t line = 1;
    std::size_t recordLine = 1;

    // The field is cleared after the move so the next field always starts empty.
    auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
    };
    // A line with no content and no comma adds nothing, which is how blank lines vanish. A line
    // holding just "," gives two empty fields. recordLine is set to line + 1 because the caller
    // increments line only after this call.
    auto endRecord = [&] {
        if (fieldStarted || !row.empty()) {
            endField();
            rows.push_back({recordLine, std::move(row)});
        }
        row.clear();
        fieldStarted = false;
        recordLine = line + 1;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                    // The end of the text counts as a newline, so a closing quote at end of file
                    // is accepted.
                    const char next = i + 1 < text.size() ? text[i + 1] : '\n';
                    if (next != ',' && next != '\n' && next != '\r')
                        throw Error(fileName + ":" + std::to_string(line)
                                    + ": unexpected character after closing quote");
                }
            } else {
                // A newline inside quotes stays in the field, and the record keeps the line it
                // started on.
                if (c == '\n')
                    ++line;
                field += c;
            }
            continue;
        }
        switch (c) {
        case '"':
            // A quote may only open a field. For example, a"b fails here.
            if (!field.empty())
                throw Error(fileName + ":" + std::to_string(line) + ": quote inside unquoted field");
            quoted = true;
            fieldStarted = true;
            break;
        case ',':
            endField();
            fieldStarted = true;
            break;
        // A CR followed by LF is skipped so the LF ends the record once. A lone CR ends a record
        // by itself.
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == '\n')
                break;
            [[fallthrough]];
        case '\n':
            endRecord();
            ++line;
            break;
        default:
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted)
        throw Error(fileName + ": unterminated quoted field at end of file");
    // Flushes a final record that has no trailing newline.
    endRecord();
    return rows;
}

// Loads a CSV, checks its header against the table's columns and every
// record's field count, and returns the data records (header removed).
std::vector<Row> loadTable(const fs::path &path, const Table &table)
{
    const std::string name = path.string();
    std::vector<Record> records = parseCsv(readFile(path), name);
    // A file holding only blank lines or a BOM parses to no records and is refused here.
    if (records.empty())
        throw Error(name + ": empty file, expected a header line");

    const Row &header = records.front().fields;
    // The header must match exactly: same count, same order, same case.
    bool headerOk = header.size() == table.columns.size();
    for (std::size_t i = 0; headerOk && i < header.size(); ++i)
        headerOk = header[i] == table.columns[i];
    if (!headerOk) {
        std::string expected;
        for (const char *col : table.columns) {
            if (!expected.empty())
                expected += ',';
            expected += col;
        }
        throw Error(name + ": header should be \"" + expected + "\"");
    }

    std::vector<Row> rows;
    // records is non-empty here, so size() - 1 cannot wrap.
    rows.reserve(records.size() - 1);
    for (std::size_t r = 1; r < records.size(); ++r) {
        // The message uses the record's starting line, which differs from the current line when a
        // quoted field spans lines.
        if (records[r].fields.size() != table.columns.size())
            throw Error(name + ":" + std::to_string(records[r].line) + ": "
                        + std::to_string(records[r].fields.size()) + " columns, expected "
                        + std::to_string(table.columns.size()));
        rows.push_back(std::move(records[r].fields));
    }
    return rows;
}

// Owns one SQLite handle, closed by the destructor. Copying is deleted so the handle is never
// closed twice.
class Database {
public:
    explicit Database(const fs::path &path)
    {
        const int rc = sqlite3_open_v2(path.string().c_str(), &m_db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            // sqlite3_open_v2 can leave a handle even on failure. Its message is taken before
            // sqlite3_close, and m_db is reset so the destructor does nothing.
            const std::string msg = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
            sqlite3_close(m_db);
            m_db = nullptr;
            throw Error("cannot create " + path.string() + ": " + msg);
        }
    }
    ~Database() { sqlite3_close(m_db); }
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // SQLite allocates the error text, so it is released with sqlite3_free before the throw.
    void exec(const std::string &sql)
    {
        char *err = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string msg = err ? err : sqlite3_errmsg(m_db);
            sqlite3_free(err);
            throw Error("SQL failed (" + sql + "): " + msg);
        }
    }

    void insertAll(const Table &table, const std::vector<Row> &rows)
    {
        // Builds one placeholder per column. For cities this gives "INSERT INTO cities VALUES (?,
        // ?, ?)", which is positional, so CSV order must match the CREATE order, and both come
        // from the same Table.
        std::string sql = std::string("INSERT INTO ") + table.name + " VALUES (";
        for (std::size_t i = 0; i < table.columns.size(); ++i)
            sql += i ? ", ?" : "?";
        sql += ")";

        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw Error("cannot prepare " + sql + ": " + sqlite3_errmsg(m_db));
        try {
            for (const Row &row : rows) {
                for (std::size_t i = 0; i < row.size(); ++i) {
                    // Parameter indices start at 1. SQLITE_TRANSIENT makes SQLite copy the text,
                    // and binding as text keeps codes exactly as written, leading zeros included.
                    if (sqlite3_bind_text(stmt, int(i + 1), row[i].data(), int(row[i].size()),
                                          SQLITE_TRANSIENT) != SQLITE_OK)
                        throw Error(std::string("bind failed: ") + sqlite3_errmsg(m_db));
                }
                if (sqlite3_step(stmt) != SQLITE_DONE)
                    throw Error(std::string("insert into ") + table.name + " failed: " + sqlite3_errmsg(m_db));
                // Resetting and clearing lets the one prepared statement be reused for every row.
                sqlite3_reset(stmt);
                sqlite3_clear_bindings(stmt);
            }
        } catch (...) {
            // The statement is finalized on any failure before rethrowing, so close() does not
            // meet an unfinalized statement.
            sqlite3_finalize(stmt);
            throw;
        }
        sqlite3_finalize(stmt);
    }

    // Closing explicitly surfaces close errors, which the destructor would have to ignore. m_db is
    // cleared only on success.
    void close()
    {
        if (sqlite3_close(m_db) != SQLITE_OK)
            throw Error(std::string("cannot close database: ") + sqlite3_errmsg(m_db));
        m_db = nullptr;
    }

private:
    sqlite3 *m_db = nullptr;
};

// All three CSVs are loaded and checked before the database file is created, so input errors never
// touch disk. All three tables go in one transaction. If anything throws before COMMIT, the
// destructor closes the handle without committing, and main deletes the temporary file.
void build(const fs::path (&csv)[3], const fs::path &tmpPath)
{
    std::vector<Row> data[3];
    for (int t = 0; t < 3; ++t)
        data[t] = loadTable(csv[t], kTables[t]);

    Database db(tmpPath);
    db.exec("BEGIN");
    for (int t = 0; t < 3; ++t) {
        std::string create = std::string("CREATE TABLE ") + kTables[t].name + " (";
        for (std::size_t i = 0; i < kTables[t].columns.size(); ++i)
            create += std::string(i ? ", " : "") + kTables[t].columns[i] + " TEXT";
        create += ")";
        db.exec(create);
        db.insertAll(kTables[t], data[t]);
    }
    db.exec("COMMIT");
    // Closed before returning so a failed close aborts the build before main renames the file.
    db.close();
}

} // namespace

int main(int argc, char **argv)
{
    // Exit status 2 means wrong usage, 1 means the build failed.
    if (argc != 5) {
        std::cerr << "usage: make_region_db <provinces.csv> <cities.csv> <areas.csv> <out.db>\n";
        return 2;
    }
    const fs::path csv[3] = {argv[1], argv[2], argv[3]};
    const fs::path out = argv[4];
    // The temporary file sits beside the output, so regions.db is built as regions.db.tmp and
    // renamed within one directory.
    fs::path tmp = out;
    tmp += ".tmp";

    // The error_code overloads of remove do not throw, so a missing temporary file is not an
    // error.
    std::error_code ec;
    try {
        fs::remove(tmp, ec); // leftover from an interrupted run
        build(csv, tmp);
        // A failed rename throws filesystem_error, which the handler below reports before removing
        // the temporary file.
        fs::rename(tmp, out);
    } catch (const std::exception &e) {
        std::cerr << "make_region_db: " << e.what() << '\n';
        fs::remove(tmp, ec);
        return 1;
    }
    return 0;
}
