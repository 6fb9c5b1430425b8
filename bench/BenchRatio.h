#pragma once

// Runs the registered benchmarks and prints, after the usual table, each measured
// benchmark as a ratio of its floor: benchmarks named "<case>/floor" and
// "<case>/<other>" pair up by <case>.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace bench_ratio {

class Reporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }

    void printRatios() const
    {
        std::printf("\nRatios against the floor of the same run:\n");
        for (const auto &[name, time] : times) {
            const auto slash = name.find('/');
            if (slash == std::string::npos)
                continue;
            const std::string group = name.substr(0, slash);
            const std::string rest = name.substr(slash + 1);
            if (rest.rfind("floor", 0) == 0)
                continue;
            // The floor of the same group with the same arguments after the label.
            const auto labelEnd = rest.find('/');
            const std::string args = labelEnd == std::string::npos ? std::string() : rest.substr(labelEnd);
            const auto floor = times.find(group + "/floor" + args);
            if (floor == times.end() || floor->second <= 0)
                continue;
            std::printf("  %-40s %6.2fx\n", name.c_str(), time / floor->second);
        }
    }

    std::map<std::string, double> times;
};

inline int run(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_ratio
