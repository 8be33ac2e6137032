#include "tavro/stats_report.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <new>
#include <span>

#include "record/round_log_reader.h"

namespace {

constexpr int32_t kBarWidth = 40;
constexpr int32_t kHoursShown = 24;
constexpr int64_t kStopsNamed = 3;

// "█", then "▉" (seven eighths) down to "▏" (one eighth).
const char* const kEighths[] = {"", "\u258F", "\u258E", "\u258D", "\u258C", "\u258B", "\u258A", "\u2589", "\u2588"};

// Eighths of a cell, rounded up so that a bar of one round among thousands still shows.
int64_t BarEighths(int64_t value, int64_t most, int32_t width) {
    if (value <= 0 || most <= 0 || width <= 0) return 0;
    return std::min<int64_t>((value * width * 8 + most - 1) / most, int64_t{width} * 8);
}

std::string Clock(const WallTime& t, bool withDate, bool withTime) {
    const CivilTime c = CivilFromLocalSeconds(t.LocalSeconds());
    char text[32];
    if (withDate && withTime)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day, c.hour, c.minute);
    else if (withDate)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year, c.month, c.day);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", c.hour, c.minute);
    return text;
}

std::string SpanText(const PlayStats& stats) {
    if (stats.span == StatsSpan::Hours) return "Last 24 hours";
    return stats.bins.size() == 1 ? "Today" : "Last " + std::to_string(stats.bins.size()) + " days";
}

std::string SummaryLine(const PlayStats& stats) {
    std::string line = SpanText(stats) + ": " + std::to_string(stats.rounds) + (stats.rounds == 1 ? " round, " : " rounds, ") +
                       std::to_string(stats.tokens) + " tokens.";
    if (stats.bestRound)
        line += " Best round: score " + std::to_string(stats.bestRound->score) + " at " +
                Clock(stats.bestRound->time, true, true) + ".";
    return line + "\n";
}

// The stops of one bin: stats.stops is in time order, so each bin's are side by side.
using StopRange = std::span<const StatsStop>;

std::string BinLine(const PlayStats& stats, size_t k, int32_t rounds, int64_t most, StopRange stops) {
    const StatsBin& bin = stats.bins[k];
    const bool hours = stats.span == StatsSpan::Hours;
    std::string label = hours ? Clock(bin.start, false, true) : Clock(bin.start, true, false);
    // An hour line names its day where a day begins, and on the first line.
    if (hours) {
        const bool dayBegins = k == 0 || label == "00:00";
        label = (dayBegins ? Clock(bin.start, true, false) : std::string(10, ' ')) + " " + label;
    }
    const int64_t cells = (BarEighths(rounds, most, kBarWidth) + 7) / 8;
    const std::string bar = StatsBar(rounds, most, kBarWidth) + std::string(static_cast<size_t>(kBarWidth - cells), ' ');
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, " %6d %8lld", rounds, static_cast<long long>(bin.tokens));
    std::string line = label + "  " + bar + numbers;
    // The first few stops of the bin by name; a bin with thousands keeps a line of readable length.
    const int64_t count = static_cast<int64_t>(stops.size());
    for (const StatsStop& stop : stops.first(static_cast<size_t>(std::min(count, kStopsNamed))))
        line += "  stopped " + Clock(stop.time, false, true) + " (" + std::string(ReasonName(stop.reason)) + ")";
    if (count > kStopsNamed) line += "  and " + std::to_string(count - kStopsNamed) + " more stops";
    return line + "\n";
}

}  // namespace

std::string StatsBar(int64_t value, int64_t most, int32_t width) {
    const int64_t eighths = BarEighths(value, most, width);
    std::string bar;
    for (int64_t i = 0; i < eighths / 8; ++i) bar += kEighths[8];
    return bar + kEighths[eighths % 8];
}

std::string StatsReportText(const PlayStats& stats, int32_t skippedLines) {
    std::string text = SummaryLine(stats) + "\n";
    const bool hours = stats.span == StatsSpan::Hours;
    text += std::string(hours ? "                 " : "          ") + "  " + std::string(kBarWidth, ' ') + " rounds   tokens\n";
    const int64_t most = stats.MostRounds();
    size_t stop = 0;
    for (size_t k = 0; k < stats.bins.size(); ++k) {
        const size_t first = stop;
        while (stop < stats.stops.size() && stats.stops[stop].bin == k) ++stop;
        text += BinLine(stats, k, stats.bins[k].rounds, most, StopRange(stats.stops).subspan(first, stop - first));
    }
    if (skippedLines > 0)
        text += std::to_string(skippedLines) + (skippedLines == 1 ? " line" : " lines") + " could not be read.\n";
    if (stats.futureLines > 0)
        text += std::to_string(stats.futureLines) + (stats.futureLines == 1 ? " line is" : " lines are") +
                " dated after now (the clock was set back?).\n";
    if (stats.unbelievableRounds > 0)
        text += std::to_string(stats.unbelievableRounds) + (stats.unbelievableRounds == 1 ? " round has" : " rounds have") +
                " tokens beyond belief: in the totals, not in the bars.\n";
    return text;
}

int PrintPlayStats(const StatsRequest& request, std::ostream& out, std::ostream& err) {
    if (request.path.empty()) {
        err << "tavro: no folder for the record of play: set HOME or XDG_DATA_HOME\n";
        return 1;
    }
    const StatsSpan span = request.days > 0 ? StatsSpan::Days : StatsSpan::Hours;
    const int32_t count = request.days > 0 ? request.days : kHoursShown;
    // The records are binned as they are read, none kept: a year of play costs the figures only.
    PlayStatsBinner binner(request.now, span, count);
    bool any = false;
    const int64_t since = request.now.utcSeconds - (span == StatsSpan::Days ? int64_t{count} + 1 : 2) * 86400;
    RoundLogSpanRead read;
    PlayStats stats;
    try {
        read = ReadRoundLogSpan(request.path, since, SpanBounds{.lines = INT32_MAX}, [&](const PlayRecord& r) {
            any = true;
            binner.Add(r);
        });
        stats = std::move(binner).Finish();
    } catch (const std::bad_alloc&) {
        read.error = "not enough memory to read " + request.path;
    }
    if (!read.error.empty()) {
        err << "tavro: " << read.error << "\n";
        return 1;
    }
    out << "Record of play: " << request.path << "\n";
    std::error_code ignored;
    const std::uintmax_t size = std::filesystem::file_size(request.path, ignored);
    if (!any && read.skippedLines == 0 && (ignored || size == 0)) {
        out << "No rounds recorded yet.\n";
        return 0;
    }
    out << StatsReportText(stats, read.skippedLines);
    if (read.bounded) out << "The file is very large: only its newest part was read (the oldest days may be missing).\n";
    return 0;
}
