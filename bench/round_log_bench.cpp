// The record of play after a long time of AutoPlay: 100,000 rounds in rounds.csv (about two
// months of nights), read and binned as the Statistics window and tavro --stats do at every look.
// The reference in the same run is one plain pass over the file's bytes counting its lines, the
// least any reader does; the ratios printed after the table compare with it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "bench_support.h"
#include "record/play_stats.h"
#include "record/round_log_reader.h"

namespace {

constexpr int kRounds = 100000;

// A round every 40 s back from now, an AutoPlay stop every 500 rounds.
std::string LongRoundLog(const WallTime& now) {
    std::string text = RecordHeaderLine();
    for (int i = kRounds; i > 0; --i) {
        PlayRecord r;
        r.time = {now.utcSeconds - int64_t{i} * 40, now.offsetMinutes};
        r.playedBy = RoundPlayer::AutoPlay;
        r.seconds = 38;
        r.tokens = 300 + i % 200;
        r.score = 1000 + (i * 37) % 9000;
        r.clicks = 9;
        r.ended = i % 3 ? RoundEnding::Screen : RoundEnding::Table;
        r.version = "1.0";
        r.run = "20261214-040506-" + std::to_string(i / 2000);
        text += FormatRecordLine(r);
        if (i % 500 == 0) {
            r.event = RecordEvent::AutoPlayOff;
            r.reason = AutoPlayReason::PlayTimeOver;
            text += FormatRecordLine(r);
        }
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const WallTime now{1797221106, 60};
    const std::string text = LongRoundLog(now);
    const RoundLogContents contents = ReadRoundLog(text);
    if (contents.skippedLines != 0 || contents.records.size() < kRounds) {
        std::fprintf(stderr, "round_log_bench: the generated file did not read back\n");
        return 1;
    }
    benchmark::RegisterBenchmark("reference/count_lines", [&](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '\n'));
    })->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
    benchmark::RegisterBenchmark("round_log/read", [&](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(ReadRoundLog(text));
    })->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
    benchmark::RegisterBenchmark("round_log/bin_hours", [&](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(BinPlayRecords(contents.records, now, StatsSpan::Hours, 24, "x"));
    })->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
    benchmark::RegisterBenchmark("round_log/read_and_bin_days", [&](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(BinPlayRecords(ReadRoundLog(text).records, now, StatsSpan::Days, 30, "x"));
    })->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

    RunTimes times;
    if (!RunBenchmarks(argc, argv, times)) return 1;
    const double reference = times.Of("reference/count_lines").cpu;
    std::printf("\nCPU time for %d rounds (%zu bytes), and as a multiple of counting the file's lines:\n", kRounds,
                text.size());
    for (const char* name : {"round_log/read", "round_log/bin_hours", "round_log/read_and_bin_days"}) {
        const double cpu = times.Of(name).cpu;
        std::printf("  %-28s %10.0f us  %6.1f x\n", name, cpu, reference > 0 ? cpu / reference : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
