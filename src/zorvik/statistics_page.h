#pragma once
// What the Statistics window shows, from the round log: the figures of the chosen span, the lines
// under the chart, or in place of the chart why there is none. The window reads the file when it
// opens and on Refresh, and each minute only when the file's stamp says it changed (a year of
// rounds is megabytes); it composes the page again for each span and each minute.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "record/play_stats.h"

// What tells that the round log changed since it was read: whether it is there, its size (it
// only grows as rounds are added) and its last write (a file put in its place).
struct RoundLogStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool operator==(const RoundLogStamp&) const = default;
};

RoundLogStamp StampOfRoundLog(const std::string& path);

// The round log as read: the records of the last days, the lines that could not be read, or why
// the file could not be read at all; and its stamp, taken before the reading, so lines added meanwhile show as a
// change.
struct RoundLogSnapshot {
    std::vector<PlayRecord> records;
    int32_t skippedLines = 0;
    bool bounded = false;  // the file is too large to be read back the whole span
    std::string problem;  // empty when the file was read (a missing file reads as empty)
    RoundLogStamp stamp;
};

// The records of the longest span the window shows, ending `now` (the file is read back from its
// end only as far as that, in bounded pieces).
RoundLogSnapshot ReadRoundLogSnapshot(const std::string& path, WallTime now);

struct StatisticsPage {
    std::string message;             // shown instead of the chart; empty when there is a chart
    PlayStats stats;                 // the span's figures (bins even when there is a message)
    std::vector<std::string> lines;  // under the chart, top to bottom
};

// Hours for the last 24 hours, days for the last 30 days.
int32_t StatisticsBinCount(StatsSpan span);

// The page for the span ending now; the run named `run` is highlighted; at most `stopLines` of
// AutoPlay's stops are listed (the newest).
StatisticsPage ComposeStatisticsPage(const RoundLogSnapshot& log, const std::string& path, WallTime now,
                                     StatsSpan span, const std::string& run, size_t stopLines);
