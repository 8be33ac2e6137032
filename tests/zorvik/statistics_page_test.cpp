// The words of the Statistics window and what it shows for a file that is missing, unreadable,
// damaged or fine.

#include "zorvik/statistics_page.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "temp_folder.h"
#include "zorvik/statistics_fixture.h"
#include "zorvik/statistics_text.h"

namespace {

WallTime PageTime(const char* text) { return ParseWallTime(text).value_or(WallTime{}); }

PlayRecord PageRecord(const char* time, RecordEvent event, int64_t tokens, int64_t score, const char* run,
                      AutoPlayReason reason = AutoPlayReason::Player) {
    PlayRecord r;
    r.time = PageTime(time);
    r.event = event;
    r.tokens = tokens;
    r.score = score;
    r.run = run;
    r.reason = reason;
    return r;
}

TEST(StatisticsText, NumbersAreGroupedByThousands) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {12345, "12,345"}, {1234567, "1,234,567"},
        {-4500, "-4,500"}, {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(statistics_text::Grouped(n), text) << n;
}

TEST(StatisticsText, LinesUnderTheCharts) {
    RoundLogSnapshot log;
    log.records = {
        PageRecord("2026-12-14T08:10:00+05:30", RecordEvent::Round, 40, 5120, "old"),
        PageRecord("2026-12-14T08:15:00+05:30", RecordEvent::AutoPlayOff, 0, 0, "old", AutoPlayReason::PlayTimeOver),
        PageRecord("2026-12-14T09:05:00+05:30", RecordEvent::Round, 1250, 8863, "new"),
        PageRecord("2026-12-14T09:07:00+05:30", RecordEvent::Round, 35, 8863, "new"),
        PageRecord("2026-12-14T09:30:00+05:30", RecordEvent::AutoPlayOff, 0, 0, "new", AutoPlayReason::GameGone),
        PageRecord("2026-12-14T10:02:00+05:30", RecordEvent::AutoPlayOff, 0, 0, "new", AutoPlayReason::RoundsDone),
    };
    const WallTime now = PageTime("2026-12-14T10:20:00+05:30");
    const StatisticsPage page = ComposeStatisticsPage(log, "C:\\rounds.csv", now, StatsSpan::Hours, "new", 2);
    EXPECT_EQ(page.message, "");
    EXPECT_EQ(page.lines, (std::vector<std::string>{
                              "Last 24 hours: 3 rounds, 1,325 tokens (this run: 2 rounds, 1,285 tokens)",
                              "Best round: score 8,863 on Dec 14 at 09:05",  // the earlier of two equal scores
                              "AutoPlay stopped 3 times; the last 2:",
                              "    Dec 14 09:30  game gone",
                              "    Dec 14 10:02  rounds done",
                              "File: C:\\rounds.csv",
                          }));
    const StatisticsPage days = ComposeStatisticsPage(log, "C:\\rounds.csv", now, StatsSpan::Days, "", 5);
    EXPECT_EQ(days.lines[0], "Last 30 days: 3 rounds, 1,325 tokens") << "no run to highlight";
    EXPECT_EQ(days.lines[2], "AutoPlay stopped 3 times:");
    EXPECT_EQ(statistics_text::StopTip(days.stats.stops[0]), "AutoPlay stopped Dec 14 at 08:15: play time over");
    EXPECT_EQ(statistics_text::StopsTip(days.stats.stops[0], days.stats.stops[0], 1), statistics_text::StopTip(days.stats.stops[0]));
    EXPECT_EQ(statistics_text::StopsTip(days.stats.stops[0], days.stats.stops.back(), 1234),
              "AutoPlay stopped 1,234 times from Dec 14 08:15 to 10:02; the last: rounds done");

    const StatisticsPage later = ComposeStatisticsPage(log, "C:\\rounds.csv", PageTime("2026-12-16T10:20:00+05:30"),
                                                       StatsSpan::Hours, "new", 2);
    EXPECT_EQ(later.message, "") << "old rounds are a chart of nothing, not a missing file";
    EXPECT_EQ(later.lines[0], "Last 24 hours: 0 rounds, 0 tokens");
    EXPECT_EQ(later.lines[1], "Best round: none in this span");
}

TEST(StatisticsPage, MissingUnreadableAndDamagedFiles) {
    TempFolder folder;
    const std::string missing = folder.File("rounds.csv");
    const WallTime now = statistics_fixture::FixtureNow();
    const StatisticsPage none = ComposeStatisticsPage(ReadRoundLogSnapshot(missing, now), missing, now, StatsSpan::Hours, "", 3);
    EXPECT_EQ(none.message, "No rounds recorded yet.");
    EXPECT_EQ(none.lines, std::vector<std::string>{"File: " + missing});
    EXPECT_EQ(none.stats.bins.size(), 24u);

    const StatisticsPage nowhere = ComposeStatisticsPage(ReadRoundLogSnapshot("", now), "", now, StatsSpan::Days, "", 3);
    EXPECT_EQ(nowhere.message, "No rounds recorded yet.");
    EXPECT_EQ(nowhere.lines, std::vector<std::string>{"File: none (this system names no folder for it)"});

    RoundLogSnapshot unreadable;
    unreadable.problem = "cannot read C:\\x\\rounds.csv: Permission denied";
    EXPECT_EQ(ComposeStatisticsPage(unreadable, "C:\\x\\rounds.csv", now, StatsSpan::Hours, "", 3).message,
              "The record of play could not be read: cannot read C:\\x\\rounds.csv: Permission denied");

    const std::string damaged = folder.Write("damaged.csv", RecordHeaderLine() + "2026-12-14T15:0\n");
    const StatisticsPage onlyDamage = ComposeStatisticsPage(ReadRoundLogSnapshot(damaged, now), damaged, now, StatsSpan::Hours, "", 3);
    EXPECT_EQ(onlyDamage.message, "No rounds recorded yet.");
    EXPECT_EQ(onlyDamage.lines, (std::vector<std::string>{"1 line could not be read", "File: " + damaged}));

    const std::string fixture = folder.Write("fixture.csv", statistics_fixture::FixtureRoundLog());
    const RoundLogSnapshot read = ReadRoundLogSnapshot(fixture, now);
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.skippedLines, 2);
    const StatisticsPage page = ComposeStatisticsPage(read, fixture, now, StatsSpan::Hours, statistics_fixture::kThisRun, 3);
    EXPECT_EQ(page.message, "");
    ASSERT_GE(page.lines.size(), 2u);
    EXPECT_EQ(page.lines[page.lines.size() - 2], "2 lines could not be read");
    EXPECT_EQ(page.lines.back(), "File: " + fixture);
}

// The minute's look at the file reads it again only when its stamp changed: a line added, the
// file put in place of another of the same size, the file made or removed.
TEST(StatisticsPage, TheStampChangesWithTheFile) {
    TempFolder folder;
    const std::string path = folder.File("rounds.csv");
    const WallTime now = statistics_fixture::FixtureNow();
    const RoundLogSnapshot missing = ReadRoundLogSnapshot(path, now);
    EXPECT_FALSE(missing.stamp.exists);
    EXPECT_EQ(StampOfRoundLog(path), missing.stamp) << "still missing: nothing to read";

    folder.Write("rounds.csv", statistics_fixture::FixtureRoundLog());
    EXPECT_NE(StampOfRoundLog(path), missing.stamp);
    const RoundLogSnapshot read = ReadRoundLogSnapshot(path, now);
    EXPECT_TRUE(read.stamp.exists);
    EXPECT_EQ(StampOfRoundLog(path), read.stamp) << "unchanged: the records in hand stand";

    std::filesystem::last_write_time(path, read.stamp.written - std::chrono::seconds(5));
    EXPECT_NE(StampOfRoundLog(path), read.stamp) << "another file of the same size in its place";

    const RoundLogSnapshot again = ReadRoundLogSnapshot(path, now);
    TempFolder::Append(path, "\n");
    std::filesystem::last_write_time(path, again.stamp.written);
    EXPECT_NE(StampOfRoundLog(path), again.stamp) << "a line added within the same clock tick";

    std::filesystem::remove(path);
    EXPECT_EQ(StampOfRoundLog(path), missing.stamp);
}

}  // namespace
