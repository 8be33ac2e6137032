// The record of play after a year round the clock, and files no program should choke on: the
// time and the peak memory of `tavro --stats` (the real program, started as a player starts it)
// and of reading the Statistics window's snapshot and laying its page out, on
//   - a valid log of about 200 MB (2.9 million lines, a round every 11 s for a year),
//   - 200 MB of commas (one line without end),
//   - a sparse 64 GiB file (a hole, then the newest lines),
//   - a million AutoPlay stops in the last day.
// The files are made in a temporary folder (sparse where the file system allows) and removed.
// The reference in the same run is one plain pass over the bytes a bounded reader may look at
// (the last 256 MB at most), counting line ends: the least any reader of the span does.
//   stats_files_bench [folder]   (default: the system's temporary folder)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "record/play_record.h"
#include "zorvik/statistics_layout.h"
#include "zorvik/statistics_page.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

struct Measured {
    double seconds = 0;
    long peakKb = 0;
    int exitCode = -1;
};

// Runs `body` in a child process: its wall time and its peak resident memory.
Measured InChild(const std::function<int()>& body) {
    std::fflush(stdout);  // the child must not print what the parent has buffered
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Measured m;
    m.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    m.peakKb = usage.ru_maxrss;
    m.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return m;
}

// The reference: one pass over the last 256 MB (or all) of the file, counting line ends.
int CountLineEndsOfTail(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::uintmax_t size = fs::file_size(path);
    const std::uintmax_t tail = std::min<std::uintmax_t>(size, 256u << 20);
    in.seekg(static_cast<std::streamoff>(size - tail));
    std::vector<char> buffer(1 << 20);
    long long ends = 0;
    for (std::uintmax_t done = 0; done < tail;) {
        in.read(buffer.data(), static_cast<std::streamsize>(std::min<std::uintmax_t>(buffer.size(), tail - done)));
        const std::streamsize got = in.gcount();
        if (got <= 0) break;
        ends += std::count(buffer.data(), buffer.data() + got, '\n');
        done += static_cast<std::uintmax_t>(got);
    }
    return ends >= 0 ? 0 : 1;
}

void WriteYear(const std::string& path, WallTime now) {
    std::ofstream out(path, std::ios::binary);
    out << RecordHeaderLine();
    std::string block;
    PlayRecord r;
    r.playedBy = RoundPlayer::AutoPlay;
    r.seconds = 10;
    r.clicks = 9;
    r.version = "1.0";
    constexpr int64_t kYear = 365 * 86400, kEvery = 11;
    for (int64_t back = kYear; back > 0; back -= kEvery) {
        r.time = {now.utcSeconds - back, now.offsetMinutes};
        r.tokens = 30 + back % 41;
        r.score = 1000 + back % 9000;
        r.run = "r" + std::to_string(back / 86400);
        block += FormatRecordLine(r);
        if (block.size() > (1 << 20)) {
            out << block;
            block.clear();
        }
    }
    out << block;
}

void WriteCommas(const std::string& path, WallTime) {
    std::ofstream out(path, std::ios::binary);
    const std::string commas(1 << 20, ',');
    for (int i = 0; i < 200; ++i) out << commas;
}

void WriteSparse(const std::string& path, WallTime now) {
    { std::ofstream(path, std::ios::binary) << RecordHeaderLine(); }
    fs::resize_file(path, std::uintmax_t{64} << 30);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << "\n";
    PlayRecord r;
    for (int i = 100; i > 0; --i) {
        r.time = {now.utcSeconds - i * 60, now.offsetMinutes};
        r.tokens = 5;
        out << FormatRecordLine(r);
    }
}

void WriteStops(const std::string& path, WallTime now) {
    std::ofstream out(path, std::ios::binary);
    out << RecordHeaderLine();
    PlayRecord r;
    r.event = RecordEvent::AutoPlayOff;
    r.reason = AutoPlayReason::IdleClick;
    std::string block;
    for (int64_t i = 0; i < 1'000'000; ++i) {
        r.time = {now.utcSeconds - 80000 + i * 80000 / 1'000'000, now.offsetMinutes};
        block += FormatRecordLine(r);
        if (block.size() > (1 << 20)) {
            out << block;
            block.clear();
        }
    }
    out << block;
}

statistics_layout::Metrics BenchMetrics() {
    return {96, 16, [](std::string_view text) { return static_cast<int32_t>(text.size() * 7); }};
}

// What the Statistics window does with the file: the snapshot, then the page and its layout for
// both spans.
int ReadAndLayOut(const std::string& path, WallTime now) {
    const RoundLogSnapshot snapshot = ReadRoundLogSnapshot(path, now);
    size_t marks = 0;
    for (const StatsSpan span : {StatsSpan::Hours, StatsSpan::Days}) {
        const StatisticsPage page = ComposeStatisticsPage(snapshot, path, now, span, "x", 3);
        marks += statistics_layout::LayOut(page.stats, page.lines.size(), 640, 520, BenchMetrics()).marks.size();
    }
    return snapshot.problem.empty() && marks < 10000 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
#ifndef TAVRO_PROGRAM
    std::fprintf(stderr, "stats_files_bench: built without tavro\n");
    return 1;
#else
    const fs::path base = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
    const fs::path folder = base / ("stats_files_bench_" + std::to_string(getpid()));
    std::error_code error;
    if (fs::space(base, error).available < (std::uintmax_t{2} << 30)) {
        std::fprintf(stderr, "stats_files_bench: %s has less than 2 GB free\n", base.c_str());
        return 1;
    }
    fs::create_directories(folder / "flerin-tavro");
    const std::string path = (folder / "flerin-tavro" / "rounds.csv").string();
    struct Case {
        const char* name;
        std::function<void(const std::string&, WallTime)> write;
    } cases[] = {
        {"a year of rounds", WriteYear},
        {"200 MB of commas", WriteCommas},
        {"sparse 64 GiB", WriteSparse},
        {"a million stops", WriteStops},
    };
    std::printf("%-18s %6s | %-24s | %-24s | %-24s | %-24s | %9s\n", "file", "MB", "tavro --stats",
                "tavro --stats --days 30", "tavro --stats --days 3660", "window read + layout", "reference");
    int failures = 0;
    // The lines end now, by the clock tavro reads too.
    const WallTime now = SystemWallTime();
    for (const Case& c : cases) {
        c.write(path, now);
        const double megabytes = static_cast<double>(fs::file_size(path)) / (1 << 20);
        const auto tavro = [&](const char* days) {
            return InChild([&] {
                setenv("XDG_DATA_HOME", folder.c_str(), 1);
                if (!freopen("/dev/null", "w", stdout)) return 2;
                if (days)
                    execl(TAVRO_PROGRAM, TAVRO_PROGRAM, "--stats", "--days", days, static_cast<char*>(nullptr));
                else
                    execl(TAVRO_PROGRAM, TAVRO_PROGRAM, "--stats", static_cast<char*>(nullptr));
                return 3;
            });
        };
        const Measured hours = tavro(nullptr);
        const Measured days = tavro("30");
        const Measured decade = tavro("3660");
        const Measured window = InChild([&] { return ReadAndLayOut(path, now); });
        const Measured reference = InChild([&] { return CountLineEndsOfTail(path); });
        for (const Measured* m : {&hours, &days, &decade, &window})
            if (m->exitCode != 0) ++failures;
        const auto cell = [&](const Measured& m) {
            char text[64];
            std::snprintf(text, sizeof text, "%6.2f s %6.0f MB %5.1fx", m.seconds, static_cast<double>(m.peakKb) / 1024,
                          reference.seconds > 0 ? m.seconds / reference.seconds : 0.0);
            return std::string(text);
        };
        std::printf("%-18s %6.0f | %-24s | %-24s | %-24s | %-24s | %7.2f s\n", c.name, megabytes, cell(hours).c_str(),
                    cell(days).c_str(), cell(decade).c_str(), cell(window).c_str(), reference.seconds);
        std::fflush(stdout);
        fs::remove(path);
    }
    std::printf("(each cell: wall time, peak resident memory, and the time as a multiple of the reference)\n");
    fs::remove_all(folder);
    if (failures) std::fprintf(stderr, "stats_files_bench: %d runs failed\n", failures);
    return failures ? 1 : 0;
#endif
}
