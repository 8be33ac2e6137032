#pragma once
// The words of the Statistics window: the span's name, the totals, the best round, AutoPlay's
// stops and the note about unreadable lines. Kept apart from the window so that they are the same
// on every system and tested without one.

#include <cstdint>
#include <string>
#include <vector>

#include "record/play_stats.h"

namespace statistics_text {

// "Last 24 hours" or "Last 30 days".
std::string SpanName(StatsSpan span);
// "Rounds per hour", "Tokens per day".
std::string RoundsTitle(StatsSpan span);
std::string TokensTitle(StatsSpan span);

// A count with its thousands grouped: "12,345".
std::string Grouped(int64_t n);
// "Dec 14" and "04:05" of a moment on the player's clock then.
std::string DayText(const WallTime& t);
std::string ClockText(const WallTime& t);

// "Last 24 hours: 57 rounds, 2,345 tokens (this run: 12 rounds, 456 tokens)"; the part in
// brackets only when the highlighted run played in the span.
std::string TotalsLine(const PlayStats& stats);
// "Best round: score 8,863 on Dec 14 at 04:05", or that the span has none.
std::string BestRoundLine(const PlayStats& stats);
// "Dec 14 04:05  play time over".
std::string StopLine(const StatsStop& stop);
// "AutoPlay stopped 7 times; the last 3:" and the lines of those stops, newest last; nothing
// when it never stopped in the span.
std::vector<std::string> StopLines(const PlayStats& stats, size_t most);
// "2 lines could not be read", or empty when none was skipped.
std::string SkippedLine(int32_t skipped);
// That only the newest part of a very large file was read, or empty when all the span was.
std::string BoundedLine(bool bounded);
// "2 lines are dated after now (the clock was set back?)", or empty when none is.
std::string FutureLine(int32_t lines);
// "1 round has tokens beyond belief: in the totals, not in the bars", or empty when none has.
std::string UnbelievableLine(int32_t rounds);
// What a mark on the time axis tells when the pointer rests on it.
std::string StopTip(const StatsStop& stop);
// The same for a mark that stands for several stops, first to last in time:
// "AutoPlay stopped 12 times from Dec 14 04:05 to 04:50; the last: player".
std::string StopsTip(const StatsStop& first, const StatsStop& last, size_t count);

}  // namespace statistics_text
