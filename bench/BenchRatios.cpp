/*
 * Runs the registered benchmarks with a console reporter that also keeps one time per case name,
 * then prints a table of ratios. The times gather in a map while the library reports its runs, so
 * the table can only be worked out once they have finished. Floors and rivals are found in that
 * map by name, and a case without a measured floor gets no row.
 */
#include "BenchRatios.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With --benchmark_repetitions a case's median stands for it: on a busy machine one
        // slow run would otherwise decide the ratio.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !m_medians.contains(run.run_name.str()))
                m_times[run.run_name.str()] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // The adjusted time is in the case's own time unit, so a case, its floor and its
                // rival must share one unit for their ratios to hold.
                m_times[run.run_name.str()] = run.GetAdjustedRealTime();
                m_medians.insert(run.run_name.str());
            }
        ConsoleReporter::ReportRuns(runs);
    }

    // Each case's time over its floor's and, where the case has a rival ("Name_Rival/args"),
    // how many times faster than the rival it is.
    void PrintRatios() const {
        std::printf("\n%-48s %12s %12s\n", "case", "x floor", "rival / it");
        for (const auto& [name, time] : m_times) {
            const std::size_t slash = name.find('/');
            const std::string base = name.substr(0, slash);
            if (base.ends_with("_Floor") || base.ends_with("_Rival"))
                continue;
            const std::string args = slash == std::string::npos ? "" : name.substr(slash);
            // "Sampling/1000" looks up "Sampling_Floor/1000"; times of 20, 10 and 50 for case,
            // floor and rival print 2.00 and 2.5.
            const double floor = Time(base + "_Floor" + args);
            const double rival = Time(base + "_Rival" + args);
            if (floor > 0 && rival > 0 && time > 0)
                std::printf("%-48s %12.2f %12.1f\n", name.c_str(), time / floor, rival / time);
            else if (floor > 0)
                std::printf("%-48s %12.2f\n", name.c_str(), time / floor);
        }
    }

    double Time(const std::string& name) const {
        const auto found = m_times.find(name);
        // Zero stands for a name with no recorded time, which PrintRatios tests for before it
        // divides.
        return found == m_times.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> m_times;
    std::set<std::string> m_medians;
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
