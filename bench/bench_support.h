#pragma once
// What the benchmark programs share: the fastest-repetition statistic, a console reporter that
// also keeps every benchmark's time for the ratios printed after the table, and the run with the
// defaults for a shared machine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// The machine is shared: other work only ever adds time, so the fastest repetition is the
// truest one.
inline double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// The console table as usual, plus the time per iteration of every run. With repetitions, the
// fastest one stands for the benchmark. Every benchmark here reports microseconds, so the times
// compare directly.
class RunTimes : public benchmark::ConsoleReporter {
public:
    struct Times {
        double wall = 0;
        double cpu = 0;  // on a busy shared machine the steadier of the two
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            if (run.run_type == Run::RT_Aggregate && !fastest) continue;
            const std::string name = run.run_name.str();
            if (!fastest && fastest_.count(name)) continue;
            times_[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            if (fastest) fastest_[name] = true;
        }
    }

    // Zero for a benchmark that did not run.
    Times Of(const std::string& name) const {
        const auto it = times_.find(name);
        return it == times_.end() ? Times{} : it->second;
    }

private:
    std::map<std::string, Times> times_;
    std::map<std::string, bool> fastest_;
};

// Runs the registered benchmarks into `times`, with five repetitions reported as aggregates
// unless the command line says otherwise (its flags come later and win). False on an unknown flag.
inline bool RunBenchmarks(int argc, char** argv, RunTimes& times) {
    std::vector<char*> args{argv[0]};
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregatesOnly = "--benchmark_report_aggregates_only=true";
    args.push_back(repetitions.data());
    args.push_back(aggregatesOnly.data());
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return false;
    benchmark::RunSpecifiedBenchmarks(&times);
    return true;
}
