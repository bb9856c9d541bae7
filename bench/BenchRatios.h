// A benchmark main that runs every registered benchmark and then prints, for each case
// "Name/args", its time as a ratio to the case "Name_Floor/args" of the same run: absolute
// times drift on shared machines, ratios measured together do not.
#pragma once

int RunBenchmarksWithRatios(int argc, char** argv);

#define VORLAN_BENCHMARK_MAIN()                                                                    \
    int main(int argc, char** argv) {                                                              \
        return RunBenchmarksWithRatios(argc, argv);                                                \
    }
