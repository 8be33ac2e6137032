// The demo game's state machine and log: screens in order, clicks that count and clicks that do
// not, items that go at once or after two seconds, round ends with their counters, determinism for
// a seed, and key chords.

#include <gtest/gtest.h>

#include <set>

#include "demo/demo_game.h"
#include "demo/game_log.h"

namespace {

using namespace vanta;

constexpr Point kOffset{100, 110};

struct Clocked {
    explicit Clocked(uint64_t seed = 7, uint32_t start = 5000)
        : now(start), game({seed, kOffset}, [this] { return now; }) {}

    Point Window(Point game) const { return {game.x + kOffset.x, game.y + kOffset.y}; }
    // Presses the middle of the current screen's button.
    void PressButton() {
        const Scene& s = game.CurrentScene();
        Rect r = s.kind == kPlayScene        ? kPlayEndButton
                 : s.kind == kRoundEndScreen ? kAgainBar
                                             : ScreenLayout(s.kind).button;
        r = At(s.anchor, r);
        game.OnClick(Window({(r.left + r.right) / 2, (r.top + r.bottom) / 2}), 0, true);
    }
    void ClickItem(int id, Point nudge = {}) {
        const Point p = At(game.CurrentScene().anchor, FindItem(id)->clickPoint);
        game.OnClick(Window({p.x + nudge.x, p.y + nudge.y}), 0, true);
    }
    // Takes every item on the table, waiting out the slow ones.
    void ClearTable() {
        for (const int id : kItemPriority)
            if (game.CurrentScene().Item(id) == ItemState::Present) ClickItem(id);
        now += kSlowItemMs;
        game.Tick();
    }
    void WalkToTable() {
        for (int guard = 0; guard < 10 && game.CurrentScene().kind != kPlayScene; ++guard) PressButton();
    }
    LogEvent Last(const std::string& name) const {
        for (auto it = game.Log().rbegin(); it != game.Log().rend(); ++it) {
            const auto e = ParseLogLine(*it);
            if (e && e->name == name) return *e;
        }
        return {};
    }
    std::vector<LogEvent> All(const std::string& name) const {
        std::vector<LogEvent> events;
        for (const std::string& line : game.Log())
            if (auto e = ParseLogLine(line); e && e->name == name) events.push_back(*e);
        return events;
    }

    uint32_t now;
    DemoGame game;
};

TEST(DemoGame, FirstRoundShowsEveryButtonScreenThenTheTable) {
    Clocked c;
    ASSERT_GE(c.game.Log().size(), 2u);
    const auto start = ParseLogLine(c.game.Log()[0]);
    EXPECT_EQ(start->name, "start");
    EXPECT_EQ(start->Number("seed"), 7);
    EXPECT_EQ(start->PointValue("game"), kOffset);

    std::vector<int> kinds;
    for (int step = 0; step < 8; ++step) {
        kinds.push_back(c.game.CurrentScene().kind);
        const LogEvent screen = c.Last("screen");
        EXPECT_EQ(screen.Number("kind"), c.game.CurrentScene().kind);
        EXPECT_EQ(screen.PointValue("anchor"), c.game.CurrentScene().anchor);
        if (c.game.CurrentScene().kind == kPlayScene) break;
        c.PressButton();
        EXPECT_EQ(c.Last("click").Text("hit"), "button");
    }
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 4, 5, 6, 9, 10, 7}));
    const LogEvent table = c.Last("screen");
    EXPECT_EQ(table.Text("board"), BoardInfo(c.game.Plan().board).name);
}

TEST(DemoGame, ClicksOffTheButtonOrWithOtherButtonsAreLoggedAndIgnored) {
    Clocked c;
    const Scene before = c.game.CurrentScene();
    const uint64_t version = c.game.Version();
    const Rect button = At(before.anchor, ScreenLayout(before.kind).button);
    const std::size_t lines = c.game.Log().size();

    c.game.OnClick(c.Window({button.right + 1, button.top}), 0, true);     // just outside
    c.game.OnClick(c.Window({button.left, button.top}), 1, true);          // right button
    c.game.OnClick(c.Window({button.left, button.top}), 0, false);         // a release alone
    c.game.OnClick({5, 3}, 0, true);                                       // on the browser frame

    EXPECT_EQ(c.game.Log().size(), lines + 3);
    for (const LogEvent& e : c.All("click")) EXPECT_EQ(e.Text("hit"), "none");
    EXPECT_EQ(c.All("click")[1].Number("button"), 1);
    EXPECT_EQ(c.All("click")[2].Number("x"), -95);
    EXPECT_EQ(c.All("click")[2].Number("y"), -107);
    EXPECT_EQ(c.game.CurrentScene().kind, before.kind);
    EXPECT_EQ(c.game.Version(), version);
}

TEST(DemoGame, AMovedGameAreaIsDrawnAndPlayedAtItsNewPlace) {
    Clocked c;
    ImageBuffer before(1200, 900), after(1200, 900);
    c.game.Render(before);
    const uint64_t version = c.game.Version();
    const Point moved{kOffset.x + 40, kOffset.y};
    c.game.MoveGameArea(moved);
    EXPECT_NE(c.game.Version(), version);
    EXPECT_EQ(c.Last("page").PointValue("game"), moved);
    c.game.Render(after);
    const Point anchor = c.game.CurrentScene().anchor;
    for (Point p : {Point{0, 0}, anchor, Point{anchor.x + 30, anchor.y + 12}, Point{500, 400}})
        EXPECT_EQ(after.PixelAt(moved.x + p.x, moved.y + p.y), before.PixelAt(kOffset.x + p.x, kOffset.y + p.y));

    // A press in the middle of the button at its new place moves the game on.
    const int kind = c.game.CurrentScene().kind;
    const Rect r = At(anchor, ScreenLayout(kind).button);
    c.game.OnClick({moved.x + (r.left + r.right) / 2, moved.y + (r.top + r.bottom) / 2}, 0, true);
    EXPECT_EQ(c.Last("click").Text("hit"), "button");
    EXPECT_NE(c.game.CurrentScene().kind, kind);

    const std::size_t lines = c.game.Log().size();
    c.game.MoveGameArea(moved);  // where it already is: nothing happens
    EXPECT_EQ(c.game.Log().size(), lines);
}

TEST(DemoGame, AnItemIsTakenWithinTwoPixelsOfItsClickPointAndNotFurther) {
    const struct {
        Point nudge;
        bool takes;
    } cases[] = {{{0, 0}, true},  {{2, -2}, true},  {{-2, 2}, true},  {{3, 0}, false},
                 {{0, -3}, false}, {{-3, 3}, false}, {{1, 1}, true}};
    for (const auto& k : cases) {
        Clocked c;
        c.game.ShowScene(PlayScene(Board::A));
        c.ClickItem(10, k.nudge);
        EXPECT_EQ(c.Last("click").Text("hit"), k.takes ? "item:10" : "none") << k.nudge.x << "," << k.nudge.y;
        EXPECT_EQ(c.game.CurrentScene().Item(10), k.takes ? ItemState::Absent : ItemState::Present);
        if (k.takes) {
            EXPECT_EQ(c.Last("gone").Number("item"), 10);
        }
    }
}

TEST(DemoGame, SlowItemsGoAfterTwoSecondsAndASharedPointTakesOneItemPerClick) {
    Clocked c(7, 0xFFFFF000u);  // the tick count wraps while the items go
    c.game.ShowScene(PlayScene(Board::D));
    c.ClickItem(18);
    EXPECT_EQ(c.Last("click").Text("hit"), "item:18");
    EXPECT_EQ(c.game.CurrentScene().Item(18), ItemState::Going);
    EXPECT_EQ(c.game.CurrentScene().Item(17), ItemState::Present);

    c.now += 500;
    c.ClickItem(17);  // the same point: the next item there
    EXPECT_EQ(c.Last("click").Text("hit"), "item:17");
    c.ClickItem(17);
    EXPECT_EQ(c.Last("click").Text("hit"), "busy:18");

    c.now += kSlowItemMs - 500 - 1;
    c.game.Tick();
    EXPECT_EQ(c.game.CurrentScene().Item(18), ItemState::Going);
    EXPECT_TRUE(c.All("gone").empty());
    c.now += 1;
    c.game.Tick();
    EXPECT_EQ(c.game.CurrentScene().Item(18), ItemState::Absent);
    EXPECT_EQ(c.game.CurrentScene().Item(17), ItemState::Going);
    ASSERT_EQ(c.All("gone").size(), 1u);
    EXPECT_EQ(c.All("gone")[0].Number("item"), 18);

    c.ClickItem(15);  // a quick item goes at once
    EXPECT_EQ(c.game.CurrentScene().Item(15), ItemState::Absent);
}

TEST(DemoGame, EmptyTableEndsTheRoundWithItsCountersAndPlayAgainStartsTheNext) {
    for (const uint64_t seed : {1u, 2u, 3u, 4u}) {
        Clocked c(seed);
        c.WalkToTable();
        ASSERT_EQ(c.game.CurrentScene().kind, kPlayScene);
        const RoundPlan plan = c.game.Plan();
        c.ClearTable();
        const LogEvent round = c.Last("round");
        EXPECT_EQ(round.Number("n"), 1);
        EXPECT_EQ(round.Number("tokens"), plan.tokens);
        EXPECT_EQ(round.Number("score"), plan.score);
        EXPECT_EQ(round.Text("end"), plan.endOnScreen ? "screen" : "table");
        EXPECT_EQ(round.Text("placement"), plan.bonusRound ? "left" : "centre");

        const Scene& end = c.game.CurrentScene();
        EXPECT_TRUE(end.ShowsCounters());
        EXPECT_EQ(end.kind, plan.endOnScreen ? kRoundEndScreen : kPlayScene);
        EXPECT_EQ(end.tokens, plan.tokens);
        EXPECT_EQ(end.score, plan.score);
        EXPECT_EQ(c.Last("screen").Number("kind"), end.kind);

        c.PressButton();
        EXPECT_EQ(c.game.Plan().round, 2);
        EXPECT_NE(c.game.CurrentScene().kind, kPlayScene) << "the next round opens with a button screen";
        EXPECT_EQ(c.Last("screen").Number("round"), 2);
        c.WalkToTable();
        EXPECT_EQ(c.game.CurrentScene().kind, kPlayScene);
        EXPECT_LE(c.All("screen").size(), 8u + 1u + 3u + 1u);
    }
}

TEST(DemoGame, SameSeedGivesTheSameGameAndOtherSeedsAnother) {
    auto play = [](uint64_t seed) {
        Clocked c(seed);
        for (int round = 0; round < 4; ++round) {
            c.WalkToTable();
            c.ClearTable();
            c.PressButton();
        }
        return c.game.Log();
    };
    EXPECT_EQ(play(11), play(11));
    EXPECT_NE(play(11), play(12));
}

TEST(DemoGame, VariantsAndBoardsAllAppearWithinAFewRounds) {
    for (const uint64_t seed : {1u, 99u, 123456789u}) {
        std::set<int> caps, tableEnds, go, ready, level, boards;
        std::set<AgainBar> bars;
        bool bonus = false;
        for (int round = 1; round <= 12; ++round) {
            const RoundPlan p = PlanRound(seed, round);
            if (round <= kBoardCount) boards.insert(static_cast<int>(p.board));
            if (p.endOnScreen) {
                caps.insert(p.capPicture);
                bars.insert(p.bar);
            } else {
                tableEnds.insert(p.tableEndPicture);
            }
            go.insert(p.goPicture);
            ready.insert(p.readyPicture);
            level.insert(p.levelPicture);
            EXPECT_GE(p.intro.size(), 1u);
            EXPECT_LE(p.intro.size(), round == 1 ? 7u : 3u);
        }
        for (int round = 1; round <= 60 && !bonus; ++round) bonus = PlanRound(seed, round).bonusRound;
        EXPECT_EQ(boards.size(), static_cast<std::size_t>(kBoardCount));
        EXPECT_EQ(caps, (std::set<int>{996, 997, 998}));
        EXPECT_EQ(tableEnds, (std::set<int>{186, 187}));
        EXPECT_EQ(go, (std::set<int>{173, 174, 183, 184}));
        EXPECT_EQ(ready, (std::set<int>{177, 178}));
        EXPECT_EQ(level, (std::set<int>{172, 175}));
        EXPECT_EQ(bars.size(), 2u);
        EXPECT_TRUE(bonus);
        EXPECT_EQ(PlanRound(seed, 5).score, PlanRound(seed, 5).score);
    }
}

TEST(DemoGame, KeyChordsAreLoggedOncePerKeyPress) {
    Clocked c;
    c.game.OnKey(0x11, false);
    c.game.OnKey('0', false);
    c.game.OnKey('0', true);
    c.game.OnKey(0x11, true);
    c.game.OnKey('A', false);
    c.game.OnKey(0xA0, false);  // left shift
    c.game.OnKey(0x74, false);  // F5
    const auto keys = c.All("key");
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].Text("chord"), "ctrl+0");
    EXPECT_EQ(keys[1].Text("chord"), "a");
    EXPECT_EQ(keys[2].Text("chord"), "shift+f5");
}

TEST(DemoGameLog, ParsesFieldsAndRefusesMalformedLines) {
    const auto e = ParseLogLine("click x=-14 y=229 button=0 hit=item:10\r\n");
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->name, "click");
    EXPECT_EQ(e->Number("x"), -14);
    EXPECT_EQ(e->Number("y"), 229);
    EXPECT_EQ(e->Text("hit"), "item:10");
    EXPECT_FALSE(e->Has("board"));
    EXPECT_EQ(ParseLogLine("screen anchor=250,160")->PointValue("anchor"), (Point{250, 160}));
    EXPECT_EQ(ParseLogLine("screen anchor=250")->PointValue("anchor"), (Point{}));
    EXPECT_FALSE(ParseLogLine("").has_value());
    EXPECT_FALSE(ParseLogLine("click x").has_value());
}

}  // namespace
