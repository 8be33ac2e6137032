// Where the Statistics window puts its parts: nothing overlaps or leaves the client area at any
// scale from 100 % to 200 %, bars follow the figures, marks sit where AutoPlay stopped, and the
// time axis is labelled in words a player reads.

#include "zorvik/statistics_layout.h"

#include <gtest/gtest.h>

#include "record/round_log_reader.h"
#include "zorvik/statistics_fixture.h"

namespace {

using namespace statistics_layout;

// A font of 16 pixels' height and 7 pixels a character at 96 dpi, scaled.
Metrics LayoutTestMetrics(int32_t dpi) {
    return {dpi, Scaled(16, dpi), [dpi](std::string_view text) {
                return static_cast<int32_t>((static_cast<int64_t>(text.size()) * 7 * dpi + 48) / 96);
            }};
}

PlayStats FixtureStats(StatsSpan span) {
    const RoundLogContents log = ReadRoundLog(statistics_fixture::FixtureRoundLog());
    return BinPlayRecords(log.records, statistics_fixture::FixtureNow(), span, span == StatsSpan::Hours ? 24 : 30,
                          statistics_fixture::kThisRun);
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
bool Inside(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}
std::string Describe(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

TEST(StatisticsLayout, AxisTopIsTheNextRoundValue) {
    const std::pair<int64_t, int64_t> cases[] = {{0, 1},     {1, 1},     {2, 2},     {3, 5},      {6, 10},
                                                 {11, 20},   {20, 20},   {21, 25},   {26, 50},    {51, 100},
                                                 {101, 200}, {201, 250}, {565, 1000}, {1001, 2000}, {2600, 5000},
                                                 // where power times ten no longer fits
                                                 {500'000'000'000'000'001, 1'000'000'000'000'000'000},
                                                 {1'000'000'000'000'000'001, 2'000'000'000'000'000'000},
                                                 {5'000'000'000'000'000'000, 5'000'000'000'000'000'000},
                                                 {5'000'000'000'000'000'001, INT64_MAX},
                                                 {INT64_MAX, INT64_MAX}};
    for (const auto& [most, top] : cases) EXPECT_EQ(AxisTop(most), top) << most;
}

// The largest figures a file can spell: the layout ends, and every bar stays in its plot.
TEST(StatisticsLayout, FiguresAtTheEndOfTheRangeStayInThePlot) {
    const WallTime now = ParseWallTime("2026-12-14T10:20:00+01:00").value();
    for (const int64_t tokens : {int64_t{1'000'000'000'000'000'001}, INT64_MAX, INT64_MAX / 3}) {
        SCOPED_TRACE(tokens);
        PlayStats stats = BinPlayRecords({}, now, StatsSpan::Hours, 24);
        stats.bins[3].tokens = tokens;
        stats.bins[5].tokens = tokens / 2;
        stats.bins[5].runTokens = tokens / 4;
        const Layout l = LayOut(stats, 3, 640, 520, LayoutTestMetrics(96));
        EXPECT_GE(l.tokens.top, tokens);
        for (const Bar& bar : l.tokens.bars) {
            EXPECT_TRUE(Inside(l.tokens.plot, bar.whole)) << Describe(bar.whole);
            EXPECT_TRUE(Inside(l.tokens.plot, bar.run)) << Describe(bar.run);
        }
        EXPECT_GT(l.tokens.bars[3].whole.bottom - l.tokens.bars[3].whole.top,
                  l.tokens.bars[5].whole.bottom - l.tokens.bars[5].whole.top);
    }
}

TEST(StatisticsLayout, AxisLabelsNameTheHourOrTheDay) {
    struct Case {
        const char* start;
        StatsSpan span;
        const char* text;
    } cases[] = {
        {"2026-12-14T14:00:00+05:30", StatsSpan::Hours, "14:00"},
        {"2026-12-14T09:00:00+05:30", StatsSpan::Hours, "09:00"},
        {"2026-12-14T00:00:00+05:30", StatsSpan::Hours, "Dec 14"},  // the hour that starts a day
        {"2026-12-13T18:30:00Z", StatsSpan::Hours, "Dec 14"},        // the same moment told in UTC
        {"2026-12-14T00:00:00+05:30", StatsSpan::Days, "Dec 14"},
        {"2027-01-01T00:00:00-08:00", StatsSpan::Days, "Jan 1"},
    };
    for (const Case& c : cases) {
        StatsBin bin;
        bin.start = ParseWallTime(c.start).value_or(WallTime{});
        if (std::string(c.start).ends_with("Z")) bin.start.offsetMinutes = 330;
        EXPECT_EQ(AxisLabelText(bin, c.span), c.text) << c.start;
    }
}

// Every part inside the client area and clear of the others, at every scale and size.
TEST(StatisticsLayout, NothingOverlapsOrLeavesTheWindow) {
    for (int32_t dpi : {96, 120, 144, 192}) {
        const Metrics m = LayoutTestMetrics(dpi);
        const ClientSize least = MinimumClient(8, m);
        const ClientSize normal = DefaultClient(m);
        for (const ClientSize size : {least, normal, ClientSize{normal.width * 2, normal.height * 3 / 2}}) {
            for (StatsSpan span : {StatsSpan::Hours, StatsSpan::Days}) {
                const PlayStats stats = FixtureStats(span);
                const Layout l = LayOut(stats, 8, size.width, size.height, m);
                const std::string where = "dpi " + std::to_string(dpi) + ", " + std::to_string(size.width) + " x " +
                                          std::to_string(size.height) + (span == StatsSpan::Hours ? ", hours" : ", days");
                const Rect client{0, 0, size.width, size.height};
                const std::vector<Rect> parts{l.hours,          l.days,           l.refresh,          l.rounds.title,
                                              l.rounds.plot,    l.tokens.title,   l.tokens.plot,      l.thisRun.swatch,
                                              l.thisRun.text,   l.otherRuns.swatch, l.otherRuns.text, l.lines};
                for (size_t i = 0; i < parts.size(); ++i) {
                    EXPECT_TRUE(Inside(client, parts[i])) << where << ": part " << i << " " << Describe(parts[i]);
                    for (size_t j = i + 1; j < parts.size(); ++j)
                        EXPECT_FALSE(Overlap(parts[i], parts[j])) << where << ": parts " << i << " and " << j;
                }
                for (const Panel* p : {&l.rounds, &l.tokens}) {
                    EXPECT_GE(p->topLabel.left, 0) << where;
                    EXPECT_LE(p->topLabel.right, p->plot.left) << where;
                    EXPECT_LE(p->topLabel.bottom, p->zeroLabel.top) << where << ": the top value and 0 apart";
                }
                ASSERT_FALSE(l.axisLabels.empty()) << where;
                const int32_t axisBottom = l.tokens.plot.bottom;
                for (size_t i = 0; i < l.axisLabels.size(); ++i) {
                    const Rect& r = l.axisLabels[i].place;
                    EXPECT_TRUE(Inside(client, r)) << where << ": " << l.axisLabels[i].text;
                    EXPECT_LE(r.bottom, l.lines.top) << where;
                    const Rect& plot = l.tokens.plot;
                    const double pitch = static_cast<double>(plot.right - plot.left) / static_cast<double>(stats.bins.size());
                    const double centre = (r.left + r.right) / 2.0;
                    const size_t bin = l.axisLabels[i].bin;
                    EXPECT_EQ(l.axisLabels[i].text, AxisLabelText(stats.bins[bin], span)) << where;
                    const bool underItsBin = centre >= plot.left + pitch * static_cast<double>(bin) - 1 &&
                                             centre <= plot.left + pitch * static_cast<double>(bin + 1) + 1;
                    const bool atTheEdge = r.right == size.width - Scaled(10, dpi);
                    EXPECT_TRUE(underItsBin || atTheEdge) << where << ": " << l.axisLabels[i].text;
                    if (i > 0) {
                        EXPECT_LT(l.axisLabels[i - 1].place.right, r.left) << where << ": " << l.axisLabels[i].text;
                    }
                }
                EXPECT_EQ(l.axisLabels.size() >= 4, true) << where << ": the axis says when";
                for (const StopMark& mark : l.marks) {
                    EXPECT_GE(mark.top, axisBottom) << where;
                    EXPECT_LE(mark.top + mark.height, l.axisLabels.front().place.top) << where << ": marks above the labels";
                }
            }
        }
    }
}

TEST(StatisticsLayout, BarsFollowTheFigures) {
    PlayStats stats;
    stats.bins.resize(4);
    stats.bins[0] = {{}, 10, 400, 10, 400};  // the most: the whole height, all of it this run's
    stats.bins[1] = {{}, 5, 100, 2, 0};      // half the rounds, some of them this run's
    stats.bins[2] = {{}, 1, 1, 0, 0};
    stats.bins[3] = {{}, 0, 0, 0, 0};
    stats.rounds = 16;
    const Layout l = LayOut(stats, 2, 640, 520, LayoutTestMetrics(96));
    const Panel& rounds = l.rounds;
    const int32_t height = rounds.plot.bottom - rounds.plot.top;
    ASSERT_EQ(rounds.top, 10);
    ASSERT_EQ(rounds.bars.size(), 4u);
    EXPECT_EQ(rounds.bars[0].whole.top, rounds.plot.top);
    EXPECT_EQ(rounds.bars[0].run, rounds.bars[0].whole);
    EXPECT_NEAR(rounds.bars[1].whole.bottom - rounds.bars[1].whole.top, height / 2, 1);
    EXPECT_NEAR(rounds.bars[1].run.bottom - rounds.bars[1].run.top, height / 5, 1);
    EXPECT_EQ(rounds.bars[1].run.bottom, rounds.plot.bottom) << "this run's share stands at the bottom";
    EXPECT_NEAR(rounds.bars[2].whole.bottom - rounds.bars[2].whole.top, height / 10, 1);
    EXPECT_EQ(rounds.bars[3].whole.top, rounds.bars[3].whole.bottom);
    EXPECT_EQ(l.tokens.top, 500);
    EXPECT_EQ(l.tokens.bars[1].run.top, l.tokens.bars[1].run.bottom) << "this run won no tokens there";
    EXPECT_EQ(l.tokens.bars[2].whole.bottom - l.tokens.bars[2].whole.top, 1) << "1 token of 500 stays visible";
    for (size_t i = 1; i < rounds.bars.size(); ++i)
        EXPECT_LT(rounds.bars[i - 1].whole.right, rounds.bars[i].whole.left) << "a gap between bars";
}

TEST(StatisticsLayout, MarksSitWhereAutoPlayStopped) {
    PlayStats stats;
    stats.bins.resize(24);
    const WallTime first = ParseWallTime("2026-12-13T16:00:00+05:30").value_or(WallTime{});
    for (int32_t k = 0; k < 24; ++k) stats.bins[static_cast<size_t>(k)].start = {first.utcSeconds + k * 3600, 330};
    const struct {
        size_t bin;
        int64_t secondsIn;
        double place;  // in bins from the plot's left
    } cases[] = {{5, 1800, 5.5}, {0, 0, 0.0}, {23, 2700, 23.75}, {12, 3599, 13.0}};
    for (const auto& c : cases) {
        stats.stops.push_back({{stats.bins[c.bin].start.utcSeconds + c.secondsIn, 330}, AutoPlayReason::Player, c.bin});
    }
    const Layout l = LayOut(stats, 2, 744, 520, LayoutTestMetrics(96));
    ASSERT_EQ(l.marks.size(), std::size(cases));
    const double pitch = (l.tokens.plot.right - l.tokens.plot.left) / 24.0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(l.marks[i].stop, i);
        EXPECT_NEAR(l.marks[i].x, l.tokens.plot.left + cases[i].place * pitch, 1.0) << i;
        EXPECT_TRUE(ContainsExclusive(l.marks[i].hit, l.marks[i].x, l.marks[i].top + 1)) << i;
    }
}

// A million stops over the last day: at most one mark per pixel of the axis, and together they
// stand for every stop.
TEST(StatisticsLayout, StopsOnOnePixelShareAMark) {
    const WallTime now = ParseWallTime("2026-12-14T10:20:00+01:00").value();
    std::vector<PlayRecord> records(1'000'000);
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].event = RecordEvent::AutoPlayOff;
        records[i].time = {now.utcSeconds - 80000 + static_cast<int64_t>(i * 80000 / records.size()), now.offsetMinutes};
    }
    const PlayStats stats = BinPlayRecords(records, now, StatsSpan::Hours, 24);
    const Layout l = LayOut(stats, 3, 640, 520, LayoutTestMetrics(96));
    ASSERT_FALSE(l.marks.empty());
    EXPECT_LE(l.marks.size(), static_cast<size_t>(l.tokens.plot.right - l.tokens.plot.left));
    size_t stops = 0;
    for (size_t i = 0; i < l.marks.size(); ++i) {
        EXPECT_EQ(l.marks[i].stop, stops) << "marks follow each other in time";
        stops += l.marks[i].count;
        if (i > 0) {
            EXPECT_LT(l.marks[i - 1].x, l.marks[i].x);
        }
    }
    EXPECT_EQ(stops, records.size());
}

TEST(StatisticsLayout, HoursAreLabelledOnRoundHoursAndTodayAlways) {
    const Metrics m = LayoutTestMetrics(96);
    const Layout hours = LayOut(FixtureStats(StatsSpan::Hours), 8, 640, 520, m);
    for (const Label& label : hours.axisLabels) {
        if (label.text.starts_with("Dec")) continue;
        const int hour = std::stoi(label.text.substr(0, 2));
        EXPECT_EQ(hour % 3, 0) << label.text << ": hours at a steady step";
    }
    const Layout days = LayOut(FixtureStats(StatsSpan::Days), 8, 640, 520, m);
    ASSERT_FALSE(days.axisLabels.empty());
    EXPECT_EQ(days.axisLabels.back().text, "Dec 14");
}

TEST(StatisticsLayout, TheWindowGrowsWithTheScale) {
    const ClientSize small = MinimumClient(8, LayoutTestMetrics(96));
    const ClientSize large = MinimumClient(8, LayoutTestMetrics(192));
    EXPECT_NEAR(large.width, 2 * small.width, 4);
    EXPECT_NEAR(large.height, 2 * small.height, 4);
    for (int32_t dpi : {96, 144, 192}) {
        const ClientSize least = MinimumClient(8, LayoutTestMetrics(dpi));
        const ClientSize normal = DefaultClient(LayoutTestMetrics(dpi));
        EXPECT_GE(normal.width, least.width) << dpi;
        EXPECT_GE(normal.height, least.height) << dpi;
    }
}

}  // namespace
