#include "BenchRatios.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        std::printf("\n%-48s %12s\n", "case", "x floor");
        for (const auto& [name, time] : m_times) {
            const std::size_t slash = name.find('/');
            const std::string base = name.substr(0, slash);
            if (base.ends_with("_Floor"))
                continue;
            const std::string args = slash == std::string::npos ? "" : name.substr(slash);
            const auto floor = m_times.find(base + "_Floor" + args);
            if (floor != m_times.end() && floor->second > 0)
                std::printf("%-48s %12.2f\n", name.c_str(), time / floor->second);
        }
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int RunBenchmarksWithRatios(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
