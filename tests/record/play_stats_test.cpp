// The round log's figures per hour and per day: each round counted once, in the right hour and
// day, whatever the clock did.
#include "record/play_stats.h"

#include <gtest/gtest.h>
#include <cstdint>

namespace {

WallTime StatsAt(const char* text) {
    const auto t = ParseWallTime(text);
    EXPECT_TRUE(t.has_value()) << text;
    return t.value_or(WallTime{});
}

PlayRecord StatsRound(const char* time, int64_t tokens = 1, int64_t score = 0, const char* run = "") {
    PlayRecord r;
    r.time = StatsAt(time);
    r.tokens = tokens;
    r.score = score;
    r.run = run;
    return r;
}

// The bin each round fell in (-1: before the span), read back from the bins' counts.
std::vector<int> BinsOfRounds(const std::vector<PlayRecord>& rounds, WallTime now, StatsSpan span, int count) {
    std::vector<int> bins;
    for (const PlayRecord& r : rounds) {
        const PlayStats s = BinPlayRecords({r}, now, span, count);
        int at = -1;
        for (size_t k = 0; k < s.bins.size(); ++k)
            if (s.bins[k].rounds) at = static_cast<int>(k);
        bins.push_back(at);
    }
    return bins;
}

std::string BinStart(const PlayStats& s, size_t k) { return FormatWallTime(s.bins[k].start); }

TEST(PlayStats, EachRoundFallsInTheHourAndDayItEndedIn) {
    const WallTime now = StatsAt("2026-12-14T10:20:00+01:00");
    struct Case {
        const char* time;
        int hourBin;  // of 24
        int dayBin;   // of 30
    } cases[] = {
        {"2026-12-14T10:05:00+01:00", 23, 29},
        {"2026-12-14T09:59:59+01:00", 22, 29},
        {"2026-12-14T00:00:20+01:00", 13, 29},  // just after midnight: today
        {"2026-12-13T23:59:59+01:00", 12, 28},  // just before: yesterday
        {"2026-12-13T11:00:00+01:00", 0, 28},
        {"2026-12-13T10:59:59+01:00", -1, 28},  // 24 hours back and more: out of the hours
        {"2026-11-15T12:00:00+01:00", -1, 0},
        {"2026-11-14T23:00:00+01:00", -1, -1},
        {"2026-12-14T04:20:00-05:00", 23, 29},  // the same instant told in another offset
    };
    std::vector<PlayRecord> rounds;
    for (const Case& c : cases) rounds.push_back(StatsRound(c.time));
    const auto hours = BinsOfRounds(rounds, now, StatsSpan::Hours, 24);
    const auto days = BinsOfRounds(rounds, now, StatsSpan::Days, 30);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].time);
        EXPECT_EQ(hours[i], cases[i].hourBin);
        EXPECT_EQ(days[i], cases[i].dayBin);
    }
    const PlayStats s = BinPlayRecords(rounds, now, StatsSpan::Days, 30);
    EXPECT_EQ(BinStart(s, 29), "2026-12-14T00:00:00+01:00");
    EXPECT_EQ(BinStart(s, 0), "2026-11-15T00:00:00+01:00");
    EXPECT_EQ(s.rounds, 8);
}

// Autumn: the clock goes from 03:00 summer time back to 02:00; the hour from 02:00 comes twice.
TEST(PlayStats, TheHourTheClockRepeatsIsTwoHoursAndTheDayKeepsBoth) {
    const WallTime now = StatsAt("2026-10-25T04:10:00+01:00");
    const std::vector<PlayRecord> rounds{StatsRound("2026-10-25T02:30:00+02:00", 3),
                                         StatsRound("2026-10-25T02:30:00+01:00", 4)};
    const PlayStats hours = BinPlayRecords(rounds, now, StatsSpan::Hours, 24);
    EXPECT_EQ(hours.bins[20].tokens, 3);
    EXPECT_EQ(hours.bins[21].tokens, 4);
    EXPECT_EQ(BinStart(hours, 20), "2026-10-25T02:00:00+02:00");
    EXPECT_EQ(BinStart(hours, 21), "2026-10-25T02:00:00+01:00");
    EXPECT_EQ(BinStart(hours, 23), "2026-10-25T04:00:00+01:00");
    const PlayStats days = BinPlayRecords(rounds, now, StatsSpan::Days, 30);
    EXPECT_EQ(days.bins[29].rounds, 2);
    EXPECT_EQ(days.bins[29].tokens, 7);
    EXPECT_EQ(BinStart(days, 29), "2026-10-25T00:00:00+02:00");  // that midnight was in summer time
}

// Spring: from 02:00 the clock jumps to 03:00; a minute apart on the clock's two sides.
TEST(PlayStats, TheHourTheClockSkipsIsNoHourAtAll) {
    const WallTime now = StatsAt("2026-03-29T03:30:00+02:00");
    const std::vector<PlayRecord> rounds{StatsRound("2026-03-29T01:59:00+01:00", 3),
                                         StatsRound("2026-03-29T03:00:30+02:00", 4)};
    const PlayStats hours = BinPlayRecords(rounds, now, StatsSpan::Hours, 24);
    EXPECT_EQ(hours.bins[22].tokens, 3);
    EXPECT_EQ(hours.bins[23].tokens, 4);
    EXPECT_EQ(BinStart(hours, 22), "2026-03-29T01:00:00+01:00");
    EXPECT_EQ(BinStart(hours, 23), "2026-03-29T03:00:00+02:00");
}

// The clock was set back an hour and a half: lines written before lie after now, and the lines
// are out of order in the file. They are counted as in the future, in no hour or day; the rest
// fall where they belong.
TEST(PlayStats, LinesFromBeforeTheClockWasSetBackAreInTheFuture) {
    const WallTime now = StatsAt("2026-12-14T10:00:00+01:00");
    std::vector<PlayRecord> records{StatsRound("2026-12-14T11:15:00+01:00", 2),
                                    StatsRound("2026-12-14T09:50:00+01:00", 3),
                                    StatsRound("2026-12-14T11:30:00+01:00", 4),
                                    StatsRound("2026-12-14T10:00:00+01:00", 5)};
    PlayRecord stop;
    stop.event = RecordEvent::AutoPlayOff;
    stop.time = StatsAt("2026-12-14T10:40:00+01:00");
    records.push_back(stop);
    const PlayStats hours = BinPlayRecords(records, now, StatsSpan::Hours, 24);
    EXPECT_EQ(hours.bins[23].tokens, 5);
    EXPECT_EQ(hours.bins[22].tokens, 3);
    EXPECT_EQ(hours.tokens, 8);
    EXPECT_EQ(hours.futureLines, 3);
    EXPECT_TRUE(hours.stops.empty());
    const PlayStats days = BinPlayRecords(records, now, StatsSpan::Days, 30);
    EXPECT_EQ(days.bins[29].rounds, 2);
    EXPECT_EQ(days.futureLines, 3);
}

// Sums that would wrap round stop at the largest value; tokens beyond belief (or below zero) are
// in the totals but kept out of the bars, so the bars of the other rounds still mean something.
TEST(PlayStats, SumsSaturateAndFiguresBeyondBeliefStayOutOfTheBars) {
    const WallTime now = StatsAt("2026-12-14T10:20:00+01:00");
    struct Case {
        const char* name;
        std::vector<int64_t> tokens;  // all in the same hour
        int64_t total;
        int64_t binTokens;
        int32_t unbelievable;
    } cases[] = {
        {"two of the largest", {INT64_MAX, INT64_MAX}, INT64_MAX, 0, 2},
        {"just over a quintillion", {1'000'000'000'000'000'001, 7}, 1'000'000'000'000'000'008, 7, 1},
        {"a trillion is still believable", {1'000'000'000'000, 1'000'000'000'000}, 2'000'000'000'000,
         2'000'000'000'000, 0},
        {"below zero", {-5, 9}, 4, 9, 1},
        {"the most negative", {INT64_MIN, INT64_MIN}, INT64_MIN, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PlayRecord> rounds;
        for (const int64_t t : c.tokens) rounds.push_back(StatsRound("2026-12-14T10:05:00+01:00", t, 0, "this"));
        const PlayStats s = BinPlayRecords(rounds, now, StatsSpan::Hours, 24, "this");
        EXPECT_EQ(s.tokens, c.total);
        EXPECT_EQ(s.bins[23].tokens, c.binTokens);
        EXPECT_EQ(s.bins[23].runTokens, c.binTokens);
        EXPECT_EQ(s.MostTokens(), std::max<int64_t>(c.binTokens, 1));
        EXPECT_EQ(s.unbelievableRounds, c.unbelievable);
        EXPECT_EQ(s.rounds, static_cast<int32_t>(c.tokens.size()));
    }
}

TEST(PlayStats, TotalsBestRoundStopsAndTheHighlightedRun) {
    const WallTime now = StatsAt("2026-12-14T10:20:00+01:00");
    std::vector<PlayRecord> records{StatsRound("2026-12-14T08:10:00+01:00", 5, 700, "old"),
                                    StatsRound("2026-12-14T09:10:00+01:00", 6, 900, "this"),
                                    StatsRound("2026-12-14T09:40:00+01:00", 7, 900, "this"),
                                    StatsRound("2026-12-14T10:10:00+01:00", 8, 99999, "this"),
                                    StatsRound("2026-12-10T10:10:00+01:00", 1, 5000, "old")};
    records[3].ended = RoundEnding::Bonus;  // its tokens count; the round and its score do not
    PlayRecord stop;
    stop.event = RecordEvent::AutoPlayOff;
    stop.reason = AutoPlayReason::PlayTimeOver;
    stop.time = StatsAt("2026-12-14T09:45:00+01:00");
    records.push_back(stop);
    PlayRecord earlierStop = stop;
    earlierStop.reason = AutoPlayReason::IdleClick;
    earlierStop.time = StatsAt("2026-12-14T08:45:00+01:00");
    records.push_back(earlierStop);

    const PlayStats s = BinPlayRecords(records, now, StatsSpan::Hours, 24, "this");
    EXPECT_EQ(s.rounds, 3);
    EXPECT_EQ(s.tokens, 5 + 6 + 7 + 8);
    ASSERT_TRUE(s.bestRound.has_value());
    EXPECT_EQ(s.bestRound->score, 900);
    EXPECT_EQ(FormatWallTime(s.bestRound->time), "2026-12-14T09:10:00+01:00");  // the earlier of two equals
    EXPECT_EQ(s.bins[22].rounds, 2);
    EXPECT_EQ(s.bins[22].runRounds, 2);
    EXPECT_EQ(s.bins[21].runRounds, 0);
    EXPECT_EQ(s.bins[23].runTokens, 8);
    EXPECT_EQ(s.MostRounds(), 2);
    ASSERT_EQ(s.stops.size(), 2u);
    EXPECT_EQ(s.stops[0].reason, AutoPlayReason::IdleClick);
    EXPECT_EQ(s.stops[0].bin, 21u);
    EXPECT_EQ(s.stops[1].reason, AutoPlayReason::PlayTimeOver);
    EXPECT_EQ(s.stops[1].bin, 22u);

    const PlayStats week = BinPlayRecords(records, now, StatsSpan::Days, 7);
    EXPECT_EQ(week.rounds, 4);
    EXPECT_EQ(week.bestRound->score, 5000);
    EXPECT_EQ(week.bins[2].rounds, 1);
}

}  // namespace
