#pragma once
// tavro --stats: the record of play in a terminal. The totals and the best round over the span,
// then one line per hour (the last 24) or per day (the last N) with the rounds as a bar of block
// characters, the rounds and tokens as numbers, and the times AutoPlay stopped in that hour or
// day with their reasons.

#include <cstdint>
#include <ostream>
#include <string>

#include "record/play_stats.h"

struct StatsRequest {
    std::string path;  // the round log
    WallTime now;
    int32_t days = 0;  // 0: per hour of the last 24 hours
};

// Prints the report for the request; the exit code: 0, or 1 when the file cannot be read (the
// reason on err). A missing file is no error: nothing has been recorded yet.
int PrintPlayStats(const StatsRequest& request, std::ostream& out, std::ostream& err);

// The report of figures already binned; skippedLines are the file's unreadable lines.
std::string StatsReportText(const PlayStats& stats, int32_t skippedLines);

// A bar of `width` cells for value out of most, in eighths of a cell (UTF-8 block characters).
std::string StatsBar(int64_t value, int64_t most, int32_t width);
