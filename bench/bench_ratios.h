// A console reporter that, after the usual table, prints named ratios of two benchmarks'
// real times. With --benchmark_repetitions it divides the medians of the repetitions.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zorv::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Ratio {
        std::string label;
        std::string numerator, denominator;  // benchmark names as printed, e.g. "BM_Step/1000"
    };
    // Colour only on a terminal, so that piped output stays plain text.
    explicit RatioReporter(std::vector<Ratio> ratios)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular), ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            std::string name = r.run_name.str();
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") medians_[name] = r.GetAdjustedRealTime();
            } else {
                singles_[name].push_back(r.GetAdjustedRealTime());
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        bool first = true;
        for (const Ratio& q : ratios_) {
            double a = time(q.numerator), b = time(q.denominator);
            if (a <= 0 || b <= 0) continue;
            std::printf("%s%s: %.2f\n", first ? "\n" : "", q.label.c_str(), a / b);
            first = false;
        }
        std::fflush(stdout);
    }

    // Real time of one benchmark: the median of its repetitions, 0 when it did not run.
    double time(const std::string& name) const {
        if (auto it = medians_.find(name); it != medians_.end()) return it->second;
        auto it = singles_.find(name);
        if (it == singles_.end() || it->second.empty()) return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

private:
    std::vector<Ratio> ratios_;
    std::map<std::string, double> medians_;
    std::map<std::string, std::vector<double>> singles_;
};

// BENCHMARK_MAIN with ratios printed at the end.
inline int runWithRatios(int argc, char** argv, std::vector<RatioReporter::Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace zorv::bench
