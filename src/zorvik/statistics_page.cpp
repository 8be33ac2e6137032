#include "zorvik/statistics_page.h"

#include <new>

#include "record/round_log_reader.h"
#include "zorvik/statistics_text.h"

RoundLogStamp StampOfRoundLog(const std::string& path) {
    RoundLogStamp stamp;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) return stamp;
    stamp.exists = true;
    if (std::filesystem::is_regular_file(status)) stamp.size = std::filesystem::file_size(path, error);
    stamp.written = std::filesystem::last_write_time(path, error);
    return stamp;
}

RoundLogSnapshot ReadRoundLogSnapshot(const std::string& path, WallTime now) {
    RoundLogSnapshot snapshot;
    if (path.empty()) return snapshot;  // the system names no folder: nothing was ever written
    snapshot.stamp = StampOfRoundLog(path);
    // The days shown and the one before them, where a day's first hours may start.
    const int64_t since = now.utcSeconds - int64_t{StatisticsBinCount(StatsSpan::Days) + 1} * 86400;
    try {
        const RoundLogSpanRead read =
            ReadRoundLogSpan(path, since, SpanBounds{}, [&](const PlayRecord& r) { snapshot.records.push_back(r); });
        snapshot.skippedLines = read.skippedLines;
        snapshot.bounded = read.bounded;
        if (!read.error.empty()) {
            snapshot.problem = read.error;
            snapshot.records.clear();
        }
    } catch (const std::bad_alloc&) {
        snapshot.records = {};
        snapshot.problem = "not enough memory to read " + path;
    }
    return snapshot;
}

int32_t StatisticsBinCount(StatsSpan span) { return span == StatsSpan::Hours ? 24 : 30; }

StatisticsPage ComposeStatisticsPage(const RoundLogSnapshot& log, const std::string& path, WallTime now,
                                     StatsSpan span, const std::string& run, size_t stopLines) {
    StatisticsPage page;
    page.stats = BinPlayRecords(log.records, now, span, StatisticsBinCount(span), run);
    if (!log.problem.empty()) {
        page.message = "The record of play could not be read: " + log.problem;
    } else if (log.records.empty()) {
        page.message = "No rounds recorded yet.";
    } else {
        page.lines.push_back(statistics_text::TotalsLine(page.stats));
        page.lines.push_back(statistics_text::BestRoundLine(page.stats));
        for (std::string& line : statistics_text::StopLines(page.stats, stopLines)) page.lines.push_back(std::move(line));
    }
    for (const std::string& note : {statistics_text::BoundedLine(log.bounded),
                                    statistics_text::SkippedLine(log.skippedLines),
                                    statistics_text::FutureLine(page.stats.futureLines),
                                    statistics_text::UnbelievableLine(page.stats.unbelievableRounds)})
        if (!note.empty()) page.lines.push_back(note);
    page.lines.push_back("File: " + (path.empty() ? std::string("none (this system names no folder for it)") : path));
    return page;
}
