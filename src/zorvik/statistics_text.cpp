#include "zorvik/statistics_text.h"

#include <array>

#include "record/saturating.h"

namespace statistics_text {

namespace {

constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string Counted(int64_t n, const char* one, const char* many) {
    return Grouped(n) + " " + (n == 1 ? one : many);
}

std::string RoundsAndTokens(int64_t rounds, int64_t tokens) {
    return Counted(rounds, "round", "rounds") + ", " + Counted(tokens, "token", "tokens");
}

}  // namespace

std::string SpanName(StatsSpan span) { return span == StatsSpan::Hours ? "Last 24 hours" : "Last 30 days"; }
std::string RoundsTitle(StatsSpan span) { return span == StatsSpan::Hours ? "Rounds per hour" : "Rounds per day"; }
std::string TokensTitle(StatsSpan span) { return span == StatsSpan::Hours ? "Tokens per hour" : "Tokens per day"; }

std::string Grouped(int64_t n) {
    const bool negative = n < 0;
    // The magnitude as unsigned, so that the most negative value has one too.
    uint64_t m = negative ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    std::string digits;
    int count = 0;
    do {
        if (count > 0 && count % 3 == 0) digits.insert(digits.begin(), ',');
        digits.insert(digits.begin(), static_cast<char>('0' + m % 10));
        m /= 10;
        ++count;
    } while (m != 0);
    return negative ? "-" + digits : digits;
}

std::string DayText(const WallTime& t) {
    const CivilTime c = CivilFromLocalSeconds(t.LocalSeconds());
    return std::string(kMonths[static_cast<size_t>(c.month - 1)]) + " " + std::to_string(c.day);
}

std::string ClockText(const WallTime& t) {
    const CivilTime c = CivilFromLocalSeconds(t.LocalSeconds());
    return TwoDigits(c.hour) + ":" + TwoDigits(c.minute);
}

std::string TotalsLine(const PlayStats& stats) {
    int64_t runRounds = 0, runTokens = 0;
    for (const StatsBin& b : stats.bins) {
        runRounds = SaturatingAdd(runRounds, int64_t{b.runRounds});
        runTokens = SaturatingAdd(runTokens, b.runTokens);
    }
    std::string line = SpanName(stats.span) + ": " + RoundsAndTokens(stats.rounds, stats.tokens);
    if (runRounds > 0 || runTokens > 0) line += " (this run: " + RoundsAndTokens(runRounds, runTokens) + ")";
    return line;
}

std::string BestRoundLine(const PlayStats& stats) {
    if (!stats.bestRound) return "Best round: none in this span";
    const PlayRecord& best = *stats.bestRound;
    return "Best round: score " + Grouped(best.score) + " on " + DayText(best.time) + " at " + ClockText(best.time);
}

std::string StopLine(const StatsStop& stop) {
    return DayText(stop.time) + " " + ClockText(stop.time) + "  " + std::string(ReasonName(stop.reason));
}

std::vector<std::string> StopLines(const PlayStats& stats, size_t most) {
    const size_t count = stats.stops.size();
    if (count == 0 || most == 0) return {};
    const size_t shown = count < most ? count : most;
    std::string heading = "AutoPlay stopped " + Counted(static_cast<int64_t>(count), "time", "times");
    heading += shown < count ? "; the last " + std::to_string(shown) + ":" : ":";
    std::vector<std::string> lines{heading};
    for (size_t i = count - shown; i < count; ++i) lines.push_back("    " + StopLine(stats.stops[i]));
    return lines;
}

std::string SkippedLine(int32_t skipped) {
    if (skipped <= 0) return {};
    return skipped == 1 ? "1 line could not be read" : Grouped(skipped) + " lines could not be read";
}

std::string BoundedLine(bool bounded) {
    return bounded ? "The file is very large: only its newest part was read (the oldest days may be missing)" : "";
}

std::string FutureLine(int32_t lines) {
    if (lines <= 0) return {};
    return Counted(lines, "line is", "lines are") + " dated after now (the clock was set back?)";
}

std::string UnbelievableLine(int32_t rounds) {
    if (rounds <= 0) return {};
    return Counted(rounds, "round has", "rounds have") + " tokens beyond belief: in the totals, not in the bars";
}

std::string StopTip(const StatsStop& stop) {
    return "AutoPlay stopped " + DayText(stop.time) + " at " + ClockText(stop.time) + ": " +
           std::string(ReasonName(stop.reason));
}

}  // namespace statistics_text

namespace statistics_text {

std::string StopsTip(const StatsStop& first, const StatsStop& last, size_t count) {
    if (count <= 1) return StopTip(first);
    const bool sameDay = DayText(first.time) == DayText(last.time);
    return "AutoPlay stopped " + Grouped(static_cast<int64_t>(count)) + " times from " + DayText(first.time) + " " +
           ClockText(first.time) + " to " + (sameDay ? "" : DayText(last.time) + " ") + ClockText(last.time) +
           "; the last: " + std::string(ReasonName(last.reason));
}

}  // namespace statistics_text
