#pragma once
// Every benchmark BM_X has a floor BM_XFloor: the same pixel work as a bare
// loop. The suites report through the library's own reporters, chosen by
// its flags (--benchmark_format, --benchmark_color, --benchmark_out,
// --benchmark_out_format), and add each benchmark's time over its floor's:
// the median where repetitions give one, otherwise the fastest run (other
// work on the machine only ever adds time). A console report shows the
// ratios as lines after its table; JSON carries them as the counter
// `floor_ratio` of the benchmark's runs, which is why those reports are
// written once every floor is known.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bench_support {

class RatioReporter : public benchmark::BenchmarkReporter {
public:
    explicit RatioReporter(benchmark::BenchmarkReporter& inner)
        : inner_(inner), console_(dynamic_cast<benchmark::ConsoleReporter*>(&inner) != nullptr) {}

    bool ReportContext(const Context& context) override {
        // The library gives its streams to this reporter, not to the one it wraps.
        inner_.SetOutputStream(&GetOutputStream());
        inner_.SetErrorStream(&GetErrorStream());
        return inner_.ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) Record(run);
        if (console_)
            inner_.ReportRuns(runs);
        else
            held_.push_back(runs);
    }

    void Finalize() override {
        const std::map<std::string, double> ratios = Ratios();
        for (std::vector<Run>& runs : held_) {
            for (Run& run : runs)
                if (const auto ratio = ratios.find(run.run_name.function_name); ratio != ratios.end())
                    run.counters["floor_ratio"] = benchmark::Counter(ratio->second);
            inner_.ReportRuns(runs);
        }
        inner_.Finalize();
        if (!console_) return;
        for (const auto& [name, ratio] : ratios) {
            char line[128];
            std::snprintf(line, sizeof line, "%-22s %6.2f x its floor\n", name.c_str() + 3, ratio);
            GetOutputStream() << line;
        }
        GetOutputStream().flush();
    }

private:
    void Record(const Run& run) {
        if (run.error_occurred) return;
        const std::string& name = run.run_name.function_name;
        const double time = run.GetAdjustedRealTime();
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name == "median") medians_[name] = time;
            return;
        }
        const auto known = fastest_.find(name);
        if (known == fastest_.end() || time < known->second) fastest_[name] = time;
    }

    std::map<std::string, double> Ratios() const {
        std::map<std::string, double> times = fastest_;
        for (const auto& [name, time] : medians_) times[name] = time;
        std::map<std::string, double> ratios;
        for (const auto& [name, time] : times) {
            const auto floor = times.find(name + "Floor");
            if (floor != times.end() && floor->second > 0) ratios[name] = time / floor->second;
        }
        return ratios;
    }

    benchmark::BenchmarkReporter& inner_;
    const bool console_;
    std::vector<std::vector<Run>> held_;
    std::map<std::string, double> medians_;
    std::map<std::string, double> fastest_;
};

// The value of the last `--name=value` on the command line, or `otherwise`.
inline std::string FlagValue(int argc, char** argv, std::string_view name, std::string otherwise) {
    const std::string prefix = "--" + std::string(name) + "=";
    for (int i = 1; i < argc; ++i)
        if (std::string_view arg = argv[i]; arg.substr(0, prefix.size()) == prefix)
            otherwise = arg.substr(prefix.size());
    return otherwise;
}

// The reporter of --benchmark_out_format for the formats that carry the
// ratios; nullptr for the others (the library's deprecated CSV), which the
// library then writes itself.
inline std::unique_ptr<benchmark::BenchmarkReporter> FileReporter(const std::string& format) {
    if (format == "json") return std::make_unique<benchmark::JSONReporter>();
    if (format == "console") return std::make_unique<benchmark::ConsoleReporter>(benchmark::ConsoleReporter::OO_None);
    return nullptr;
}

// Runs the benchmarks the command line selects, reporting as its flags ask,
// with the ratios; the body of every suite's main.
inline int RunWithRatios(int argc, char** argv) {
    // The library takes its flags out of argv; the file's are needed here.
    const std::string out = FlagValue(argc, argv, "benchmark_out", "");
    const std::string out_format = FlagValue(argc, argv, "benchmark_out_format", "json");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The library keeps the display reporter it makes for the whole run.
    RatioReporter display(*benchmark::CreateDefaultDisplayReporter());
    const std::unique_ptr<benchmark::BenchmarkReporter> written = out.empty() ? nullptr : FileReporter(out_format);
    if (written) {
        RatioReporter file(*written);
        benchmark::RunSpecifiedBenchmarks(&display, &file);
    } else {
        benchmark::RunSpecifiedBenchmarks(&display);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_support
