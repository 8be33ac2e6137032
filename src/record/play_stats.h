#pragma once
// The round log's figures for a span of time ending now: rounds and tokens per hour (the hours of
// the local clock) or per calendar day, the totals and the best round over the span, and the
// times AutoPlay stopped, with their reasons.
//
// Hours are counted on the instants, so the hour a clock change repeats in autumn is two hours
// here and the hour it skips in spring is none; days are the calendar days the player's clock
// showed when each line was written. A round counts where it ended (a round played across
// midnight belongs to the day it ended on). Lines that lie after now (written before the clock
// was set back, or by a clock that was wrong) are counted apart as in the future and in no hour or
// day; lines are never assumed to be in order. Sums stop at the largest value instead of wrapping,
// and a round's tokens beyond belief (saturating.h) are in the totals but not in the bars.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "record/play_record.h"

enum class StatsSpan { Hours, Days };

struct StatsBin {
    WallTime start;  // the first moment of the hour or day, with the offset in force then
    int32_t rounds = 0;
    int64_t tokens = 0;
    // What of it the highlighted run played.
    int32_t runRounds = 0;
    int64_t runTokens = 0;
};

struct StatsStop {
    WallTime time;
    AutoPlayReason reason = AutoPlayReason::Player;
    size_t bin = 0;
};

struct PlayStats {
    StatsSpan span = StatsSpan::Hours;
    std::vector<StatsBin> bins;  // oldest first; the last is the current hour or day
    int32_t rounds = 0;
    int64_t tokens = 0;
    std::optional<PlayRecord> bestRound;  // the highest score over the span (the earliest of equals)
    std::vector<StatsStop> stops;         // AutoPlay's stops over the span, in time order
    int32_t futureLines = 0;              // lines dated after now, in no bin
    int32_t unbelievableRounds = 0;       // rounds whose tokens are kept out of the bars

    // The largest per-bin figures, for scaling bars (at least 1).
    int32_t MostRounds() const;
    int64_t MostTokens() const;
};

// The figures of the last `count` hours or days ending with the current one, taking the records
// one at a time (a reader hands them on as it reads, so none need be kept); lines of the run named
// `highlightRun` (none when empty) are also counted apart.
class PlayStatsBinner {
public:
    PlayStatsBinner(WallTime now, StatsSpan span, int32_t count, std::string highlightRun = {});
    void Add(const PlayRecord& record);
    PlayStats Finish() &&;

private:
    PlayStats stats_;
    WallTime now_;
    int32_t count_;
    std::string highlightRun_;
    // Each bin's earliest line gives the offset its start is told in.
    std::vector<std::optional<int32_t>> offsets_;
    std::vector<int64_t> earliest_;
};

// The same for records in hand.
PlayStats BinPlayRecords(const std::vector<PlayRecord>& records, WallTime now, StatsSpan span, int32_t count,
                         const std::string& highlightRun = {});
