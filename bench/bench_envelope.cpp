// Decoding the reply envelope of a 20-record job page, against plain QJsonDocument::fromJson.
#include "BenchRatio.h"

#include "net/DataModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Builds a compact JSON body: an object with bflag, success, msg, prompt and a defaultAList array
// of 20 job records, each holding 22 fields of strings, numbers, booleans and one null. The index
// varies the codes, names and salary (record 3 gets J20260003 and salary 153), and isCheng is true
// for records 0, 3, 6 and so on.
QByteArray jobPage()
{
    QJsonArray records;
    for (int i = 0; i < 20; ++i) {
        records.append(QJsonObject{
            {"jobcode", QStringLiteral("J2026%1").arg(i, 4, 10, QLatin1Char('0'))},
            {"jobname", QStringLiteral("商场促销员（周末）%1").arg(i)},
            {"buscode", QStringLiteral("B%1").arg(100 + i)},
            {"busname", QStringLiteral("上海乐购商贸有限公司")},
            {"buslogo", QStringLiteral("/upload/logo/%1.png").arg(i)},
            {"salary", 150 + i},
            {"salarytype", 2},
            {"settlementtime", 1},
            {"areaname", QStringLiteral("浦东新区")},
            {"address", QStringLiteral("世纪大道100号")},
            {"labelnames", QStringLiteral("日结,包午餐,长期")},
            {"jobstartdate", QStringLiteral("2026-12-20")},
            {"jobenddate", QStringLiteral("2026-12-31")},
            {"applystartdate", QStringLiteral("2026-12-01")},
            {"applyenddate", QStringLiteral("2026-12-19")},
            {"starNum", 4.5},
            {"isApply", false},
            {"isCheng", i % 3 == 0},
            {"recruitnum", 20},
            {"registernum", 7},
            {"worktime", QStringLiteral("09:00-18:00")},
            {"contact", QJsonValue()},
        });
    }
    return QJsonDocument(QJsonObject{{"bflag", 1},
                                     {"success", true},
                                     {"msg", QString()},
                                     {"prompt", QString()},
                                     {"defaultAList", records}})
        .toJson(QJsonDocument::Compact);
}

// Built once during static initialisation, before main runs, so neither benchmark pays for
// building the body and both parse exactly the same bytes.
const QByteArray page = jobPage();

void floorFromJson(benchmark::State &state)
{
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(page);
        // Keeps the parsed document observable so the parse cannot be optimised away.
        benchmark::DoNotOptimize(doc);
    }
}
// The "envelope/floor" name pairs this with "envelope/DataModel" in BenchRatio's reporter, which
// prints the DataModel time divided by this one.
BENCHMARK(floorFromJson)->Name("envelope/floor");

void decodeEnvelope(benchmark::State &state)
{
    for (auto _ : state) {
        DataModel model = DataModel::fromBody(page);
        benchmark::DoNotOptimize(model);
    }
}
BENCHMARK(decodeEnvelope)->Name("envelope/DataModel");

}  // namespace

int main(int argc, char **argv)
{
    // Runs the registered benchmarks through BenchRatio's reporter, which prints the ratio table
    // after the usual one.
    return bench_ratio::run(argc, argv);
}
