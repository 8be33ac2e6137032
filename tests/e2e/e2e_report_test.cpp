// The end-to-end run's verdict from the demo game's log and the assistant's counters: what counts
// as a round, a missed click, an item taken out of priority order, and a replay that should not
// have happened.

#include "tests/e2e/e2e_report.h"

#include "record/play_record.h"

#include <gtest/gtest.h>

namespace {

// Two rounds, one of them ending at the left (a bonus round the assistant does not count).
const std::string kLog =
    "start seed=7 game=100,110\n"
    "screen round=1 kind=4 anchor=700,300 emblem=181 button=182\n"
    "key chord=ctrl+0\n"
    "click x=386 y=411 button=0 hit=button\n"
    "screen round=1 kind=7 anchor=250,160 emblem=157 button=187 board=H items=28,27\n"
    "click x=682 y=429 button=0 hit=item:28\n"
    "click x=356 y=265 button=0 hit=item:27\n"
    "round n=1 tokens=295 score=1029 end=screen placement=centre\n"
    "screen round=2 kind=7 anchor=250,160 emblem=157 button=187 board=D items=18,17,20\n"
    "click x=1 y=1 button=0 hit=item:18\n"
    "click x=1 y=1 button=0 hit=busy:18\n"
    "click x=1 y=1 button=0 hit=item:17\n"
    "click x=1 y=1 button=0 hit=item:20\n"
    "round n=2 tokens=100 score=800 end=table placement=left\n";

TEST(EndToEndReport, ReadsTheGameLog) {
    const GameLogSummary game = SummariseGameLog(kLog);
    EXPECT_EQ(game.rounds, 2);
    EXPECT_EQ(game.bonusRounds, 1);
    EXPECT_EQ(game.clicks, 7);
    EXPECT_EQ(game.missedClicks, 0);
    EXPECT_EQ(game.itemsTaken, 5);
    EXPECT_EQ(game.itemsOutOfOrder, 0);
    EXPECT_EQ(game.tokens, 395);
    EXPECT_EQ(game.highScore, 1029);
    EXPECT_EQ(game.zoomResets, 1);
    EXPECT_TRUE(game.problems.empty());
    EXPECT_TRUE(CheckRun(game, {1, 395, 1029, false}, {1, true}).empty());
}

TEST(EndToEndReport, EachFaultFailsTheRun) {
    const struct {
        const char* what;
        std::string log;
        AssistantCounts assistant;
        RunExpectations expected;
    } cases[] = {
        {"an item of higher priority taken later",
         "screen round=1 kind=7 items=20,18\nclick hit=item:20\nclick hit=item:18\n"
         "round n=1 tokens=1 score=1 placement=centre\nkey chord=ctrl+0\n",
         {1, 1, 1, false}, {1, true}},
        {"a click beside every target",
         "click hit=none\nround n=1 tokens=1 score=1 placement=centre\nkey chord=ctrl+0\n", {1, 1, 1, false}, {1, true}},
        {"a round counted twice", "round n=1 tokens=1 score=1 placement=centre\nkey chord=ctrl+0\n", {2, 1, 1, false},
         {1, true}},
        {"tokens misread", "round n=1 tokens=7 score=1 placement=centre\nkey chord=ctrl+0\n", {1, 1, 1, false},
         {1, true}},
        {"Ctrl+0 twice", "round n=1 tokens=1 score=1 placement=centre\nkey chord=ctrl+0\nkey chord=ctrl+0\n",
         {1, 1, 1, false}, {1, true}},
        {"no zoom keys on a scaled display", "start scale=150\nround n=1 tokens=1 score=1 placement=centre\n",
         {1, 1, 1, false}, {1, true, true, {}}},
        {"too few zoom keys", "start scale=150\nkey chord=ctrl+0\nkey chord=ctrl+minus\nzoom percent=90 exact=0\n"
         "round n=1 tokens=1 score=1 placement=centre\n", {1, 1, 1, false}, {1, true, true, {"ctrl+0", "ctrl+minus"}}},
        {"a second round without Always play again",
         "round n=1 tokens=1 score=1 placement=centre\nround n=2 tokens=0 score=1 placement=centre\nkey chord=ctrl+0\n",
         {2, 1, 1, false}, {1, false}},
        {"AutoPlay still on at the end without Always play again",
         "round n=1 tokens=1 score=1 placement=centre\nkey chord=ctrl+0\n", {1, 1, 1, true}, {1, false}},
        {"a click beside every target in a game that does not fit", "click hit=none\nkey chord=ctrl+0\n",
         {0, 0, 0, true}, {1, true, false}},
    };
    for (const auto& c : cases) {
        const GameLogSummary game = SummariseGameLog(c.log);
        EXPECT_FALSE(CheckRun(game, c.assistant, c.expected).empty()) << c.what;
    }
    // A game that does not fit completes a round the assistant cannot read: its counts are not
    // compared.
    const GameLogSummary unfit =
        SummariseGameLog("click hit=item:20\nround n=1 tokens=190 score=7419 placement=centre\nkey chord=ctrl+0\n");
    EXPECT_TRUE(CheckRun(unfit, {0, 0, 0, true}, {1, true, false}).empty());
    // A scaled display: the zoom keys arrive in order and leave the page exact.
    const GameLogSummary scaled = SummariseGameLog(
        "start seed=7 game=100,110 scale=125\nkey chord=ctrl+0\nkey chord=ctrl+minus\nzoom percent=90 scale=125 exact=0\n"
        "key chord=ctrl+minus\nzoom percent=80 scale=125 exact=1\nround n=1 tokens=1 score=1 placement=centre\n");
    EXPECT_EQ(scaled.scalePercent, 125);
    EXPECT_EQ(scaled.zoomPercent, 80);
    EXPECT_TRUE(scaled.pageExact);
    EXPECT_EQ(ZoomKeyNames(120), (std::vector<std::string>{"ctrl+0", "ctrl+minus", "ctrl+minus"}));
    EXPECT_TRUE(CheckRun(scaled, {1, 1, 1, false}, {1, true, true, ZoomKeyNames(120)}).empty());
    EXPECT_EQ(ZoomKeyNames(96), RunExpectations{}.keys);

    // Items taken in order on one table may start over on the next.
    const GameLogSummary twoTables = SummariseGameLog(
        "screen kind=7\nclick hit=item:26\nscreen kind=7\nclick hit=item:10\nclick hit=item:26\n");
    EXPECT_EQ(twoTables.itemsOutOfOrder, 0);
}

// The record of play against the game's log of kLog: two rounds, the second a bonus round that
// ended on the table.
TEST(EndToEndReport, TheRoundLogMustHoldTheGamesRoundsOneForOne) {
    const GameLogSummary game = SummariseGameLog(kLog);
    const std::string on = "2026-12-14T04:00:00+01:00,autoplay on,autoplay,,,,,,player,1.0,r\n";
    const std::string first = "2026-12-14T04:01:00+01:00,round,autoplay,60,295,1029,9,screen,,1.0,r\n";
    const std::string second = "2026-12-14T04:02:00+01:00,round,autoplay,50,100,800,4,bonus,,1.0,r\n";
    const std::string header = RecordHeaderLine();
    EXPECT_TRUE(CheckRoundLog(game, header + on + first + second).empty());
    const struct {
        const char* what;
        std::string log;
    } faults[] = {
        {"a round missing", header + on + first},
        {"a round twice", header + on + first + first + second},
        {"tokens misread", header + on + first + "2026-12-14T04:02:00+01:00,round,autoplay,50,10,800,4,bonus,,1.0,r\n"},
        {"the bonus round taken for a round", header + on + first +
                                                  "2026-12-14T04:02:00+01:00,round,autoplay,50,100,800,4,table,,1.0,r\n"},
        {"played by the player", header + on + first + "2026-12-14T04:02:00+01:00,round,player,50,100,800,4,bonus,,1.0,r\n"},
        {"no start of AutoPlay", header + first + second},
        {"a torn line", header + on + first + second + "2026-12-14T04:03"},
    };
    for (const auto& f : faults) EXPECT_FALSE(CheckRoundLog(game, f.log).empty()) << f.what;
}

}  // namespace
