#pragma once
// What the Statistics window shows, from the round log: the figures of the chosen span, the lines
// under the chart, or in place of the chart why there is none. The window reads the file once and
// composes the page again for each span and each minute, without reading again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "record/play_stats.h"

// The round log as read: its records, the lines that could not be read, or why the file could not
// be read at all.
struct RoundLogSnapshot {
    std::vector<PlayRecord> records;
    int32_t skippedLines = 0;
    std::string problem;  // empty when the file was read (a missing file reads as empty)
};

RoundLogSnapshot ReadRoundLogSnapshot(const std::string& path);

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
