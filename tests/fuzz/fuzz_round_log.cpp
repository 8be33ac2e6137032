// Any bytes as rounds.csv: reading it (from memory and back from a file's end), binning what it
// holds, laying the Statistics page out, and adding a record to it must neither crash nor hang,
// and the record added must read back as written, whatever the file held before.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "record/play_stats.h"
#include "record/round_log.h"
#include "record/round_log_reader.h"
#include "zorvik/statistics_layout.h"

namespace {

// Says which invariant broke before the run ends.
void CheckAt(bool condition, int line) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_round_log: the check on line %d failed\n", line);
    std::abort();
}
#define Check(condition) CheckAt((condition), __LINE__)

const WallTime kNow{1797221106, 60};

statistics_layout::Metrics FuzzMetrics() {
    return {96, 16, [](std::string_view text) { return static_cast<int32_t>(text.size() * 7); }};
}

bool Inside(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

void CheckLayout(const PlayStats& stats) {
    const statistics_layout::Layout l = statistics_layout::LayOut(stats, 6, 640, 520, FuzzMetrics());
    for (const statistics_layout::Panel* panel : {&l.rounds, &l.tokens}) {
        for (const statistics_layout::Bar& bar : panel->bars) {
            Check(Inside(panel->plot, bar.whole));
            Check(Inside(panel->plot, bar.run));
        }
    }
    size_t stops = 0;
    for (const statistics_layout::StopMark& mark : l.marks) stops += mark.count;
    Check(stops <= stats.stops.size());
}

std::string TempFile() {
    // In memory where the system has such a folder: the writer flushes every record to disk.
    static const std::string path = [] {
        char name[] = "/dev/shm/fuzz_round_log_XXXXXX";
        if (access("/dev/shm", W_OK) != 0) std::snprintf(name, sizeof name, "/tmp/fuzz_round_logXXXXXX");
        const int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        return std::string(name);
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RoundLogContents contents = ReadRoundLog(text);
    Check(contents.skippedLines >= 0);
    LastHeaderColumns(text);
    for (const StatsSpan span : {StatsSpan::Hours, StatsSpan::Days}) {
        const PlayStats stats = BinPlayRecords(contents.records, kNow, span, span == StatsSpan::Hours ? 24 : 30, "r");
        Check(stats.MostRounds() >= 1 && stats.MostTokens() >= 1);
        CheckLayout(stats);
    }

    const std::string path = TempFile();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // Read back from the file's end over all of it, the two readers agree.
    size_t handed = 0;
    const RoundLogSpanRead span = ReadRoundLogSpan(path, -1'000'000'000'000, SpanBounds{}, [&](const PlayRecord&) { ++handed; });
    Check(span.error.empty());
    Check(handed == contents.records.size());
    Check(span.skippedLines == contents.skippedLines);

    PlayRecord added;
    added.time = kNow;
    added.tokens = 4242;
    added.score = 77;
    added.version = "fuzz";
    added.run = "r";
    RoundLog log(path);
    Check(static_cast<bool>(log.Append(added)));
    Check(static_cast<bool>(log.Append(added)));
    std::ifstream in(path, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const RoundLogContents again = ReadRoundLog(after);
    Check(again.records.size() >= 2);
    for (size_t k = again.records.size() - 2; k < again.records.size(); ++k) {
        const PlayRecord& r = again.records[k];
        Check(r.tokens == 4242 && r.score == 77 && r.run == "r" && r.time == kNow);
    }
    return 0;
}
