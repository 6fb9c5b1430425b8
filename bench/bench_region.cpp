// The city list's sorting and the region queries of the city list and the pickers,
// each next to a floor measured in the same run:
//   - sections of every city name (ChineseString) against a plain sort of the names;
//   - each RegionQuery question against a bare SQLite query of the same rows on an
//     open connection, and (for information) the same bare query with a connection
//     opened and closed around it, as RegionQuery does per query.
// Read the results as ratios to their floor.
#include "store/ChineseString.h"
#include "store/RegionQuery.h"

#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

namespace {

// The region database the build writes next to the app (build/bin/resources).
QString databasePath()
{
    if (const QByteArray dir = qgetenv("PLOK_RESOURCE_DIR"); !dir.isEmpty())
        return QString::fromLocal8Bit(dir) + QStringLiteral("/address.db");
    const auto exeDir = std::filesystem::canonical("/proc/self/exe").parent_path();
    return QString::fromStdString((exeDir / ".." / "bin" / "resources" / "address.db").lexically_normal().string());
}

const QStringList &cityNames()
{
    static const QStringList names = [] {
        QStringList out;
        for (const Citys &c : RegionQuery::queryCitys())
            out << c.cityName;
        return out;
    }();
    return names;
}

// Sorting and sectioning

void BM_SortFloor_PlainSort(benchmark::State &state)
{
    const QStringList names = cityNames();
    for (auto _ : state) {
        QStringList copy = names;
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.constData());
    }
    state.counters["names"] = double(names.size());
}

void BM_ChineseString_Keys(benchmark::State &state)
{
    const QStringList names = cityNames();
    for (auto _ : state)
        benchmark::DoNotOptimize(ChineseString::ReturnSortChineseArrar(names));
}

// What the city list does: the titles and the sections.
void BM_ChineseString_TitlesAndSections(benchmark::State &state)
{
    const QStringList names = cityNames();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChineseString::IndexArray(names));
        benchmark::DoNotOptimize(ChineseString::LetterSortArray(names));
    }
}

// Region queries

// A bare query: prepare, bind, step through the rows touching every column, finalize.
class BareDatabase
{
public:
    BareDatabase()
    {
        sqlite3_open_v2(QFile::encodeName(databasePath()).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~BareDatabase() { sqlite3_close(m_db); }

    int rows(const char *sql, const char *arg)
    {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        if (arg)
            sqlite3_bind_text(stmt, 1, arg, -1, SQLITE_STATIC);
        int n = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            ++n;
        }
        sqlite3_finalize(stmt);
        return n;
    }

private:
    sqlite3 *m_db = nullptr;
};

struct QueryCase
{
    const char *sql;
    const char *arg;
};

const QueryCase kCases[] = {
    {"SELECT * FROM provinces ", nullptr},                      // 0 province picker
    {"SELECT * FROM cities", nullptr},                          // 1 city list
    {"SELECT * FROM cities where provincecode=?", "440000"},    // 2 city picker (广东省)
    {"SELECT * FROM areas where citycode=?", "310100"},         // 3 district picker (上海市)
    {"SELECT * FROM cities where city=?", "长春市"},             // 4 code of a chosen city
};

void BM_QueryFloor_Bare(benchmark::State &state)
{
    BareDatabase db;
    const QueryCase &c = kCases[state.range(0)];
    int rows = 0;
    for (auto _ : state)
        rows = db.rows(c.sql, c.arg);
    state.counters["rows"] = rows;
}

// The same with a connection opened and closed around each query, as RegionQuery
// does: the part of the ratio that the connection's lifecycle costs.
void BM_QueryFloor_BareOpenClose(benchmark::State &state)
{
    const QueryCase &c = kCases[state.range(0)];
    int rows = 0;
    for (auto _ : state) {
        BareDatabase db;
        rows = db.rows(c.sql, c.arg);
    }
    state.counters["rows"] = rows;
}

void BM_RegionQuery(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            rows = int(RegionQuery::queryProvinces().size());
            break;
        case 1:
            rows = int(RegionQuery::queryCitys().size());
            break;
        case 2:
            rows = int(RegionQuery::queryCitysByprovinceID(QStringLiteral("440000")).size());
            break;
        case 3:
            rows = int(RegionQuery::queryAreasByCityCode(QStringLiteral("310100")).size());
            break;
        case 4:
            rows = RegionQuery::queryCityCodeBy(QStringLiteral("长春市")).isEmpty() ? 0 : 1;
            break;
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The located city's districts (home tab): every city, then one city's districts.
void BM_QueryFloor_BareCityThenAreas(benchmark::State &state)
{
    BareDatabase db;
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.rows("SELECT * FROM cities", nullptr));
        benchmark::DoNotOptimize(db.rows("SELECT * FROM areas where citycode=?", "310100"));
    }
}

void BM_RegionQuery_AreasByCityName(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RegionQuery::queryAreabyCityName(QStringLiteral("上海")));
}

}  // namespace

BENCHMARK(BM_SortFloor_PlainSort);
BENCHMARK(BM_ChineseString_Keys);
BENCHMARK(BM_ChineseString_TitlesAndSections);
BENCHMARK(BM_QueryFloor_Bare)->DenseRange(0, 4);
BENCHMARK(BM_QueryFloor_BareOpenClose)->DenseRange(0, 4);
BENCHMARK(BM_RegionQuery)->DenseRange(0, 4);
BENCHMARK(BM_QueryFloor_BareCityThenAreas);
BENCHMARK(BM_RegionQuery_AreasByCityName);

int main(int argc, char **argv)
{
    RegionQuery::setDatabasePath(databasePath());
    if (cityNames().isEmpty()) {
        fprintf(stderr, "bench_region: no region database at %s\n", qPrintable(databasePath()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
