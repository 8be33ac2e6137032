#pragma once
// Reading the round log back. The columns are found by the names of the header line above them,
// so a file that an older or a newer version wrote reads as well: a column this version does not
// know is passed over, one it knows but the file lacks reads as empty (0). A version that writes
// other columns starts its lines with a header line of its own, so one file may hold several.
// Every header names "time" first, so a line's time is its first field whatever header is above it.
//
// Nothing in the file stops the reading: a line cut by a power loss (the last one, without its
// line end, which is never taken for a header either), a damaged line, a line too long to be one
// of ours, a time no clock shows, or an event this version does not know is skipped and counted.
// The file is read a bounded piece at a time; what is kept is only the records.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/play_record.h"

struct RoundLogContents {
    std::vector<PlayRecord> records;  // in file order
    int32_t skippedLines = 0;
};

RoundLogContents ReadRoundLog(std::string_view text);

// The column names of the last whole header line of the text; nothing when it has none.
std::optional<std::vector<std::string>> LastHeaderColumns(std::string_view text);

// How far back a reader of the newest records looks at most: a damaged file of gigabytes, or
// decades of play, cost no more than this to look at.
struct SpanBounds {
    std::uintmax_t bytes = 256u << 20;  // looked at for the span
    int32_t lines = 1'000'000;          // dated lines of the span, newest first (a reader that keeps
                                        // its records holds about 170 MB at this many)
    std::uintmax_t headerBytes = 16u << 20;  // looked at above the span for the header in force
};

struct RoundLogSpanRead {
    int32_t skippedLines = 0;
    // A bound stopped the look back before it reached the span's start: the oldest part of the
    // span is not in what was read.
    bool bounded = false;
    std::string error;  // why the file could not be read; empty when it was (a missing file is empty)
};

// The records of the file from about `sinceUtc` on (lines are not assumed to be in order: the look
// back goes on a day past the first line dated before it), handed to `take` in file order.
RoundLogSpanRead ReadRoundLogSpan(const std::string& path, int64_t sinceUtc, const SpanBounds& bounds,
                                  const std::function<void(const PlayRecord&)>& take);
