#pragma once
// Every benchmark BM_X has a floor BM_XFloor: the same pixel work as a bare
// loop. This reporter prints the usual table, then each benchmark's time
// over its floor's: the median where repetitions give one, otherwise the
// fastest run (other work on the machine only ever adds time).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.function_name;
            const double time = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") medians_[name] = time;
                continue;
            }
            const auto known = fastest_.find(name);
            if (known == fastest_.end() || time < known->second) fastest_[name] = time;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, time] : Times()) {
            const auto floor = Times().find(name + "Floor");
            if (floor == Times().end() || floor->second <= 0) continue;
            std::printf("%-22s %6.2f x its floor\n", name.c_str() + 3, time / floor->second);
        }
    }

private:
    const std::map<std::string, double>& Times() {
        if (times_.empty()) {
            times_ = fastest_;
            for (const auto& [name, time] : medians_) times_[name] = time;
        }
        return times_;
    }

    std::map<std::string, double> medians_;
    std::map<std::string, double> fastest_;
    std::map<std::string, double> times_;
};

// Runs the benchmarks the command line selects with the ratio reporter;
// the body of every suite's main.
inline int RunWithRatios(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_support
