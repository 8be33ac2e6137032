// Whole rounds of the demo game played by the engine alone, as the AutoPlay step does it: scan,
// decide (waiting for the worker when it thinks), play, and wait for the next step. The game's
// log must agree with what the engine sent, click for click, and every click must hit.

#include <gtest/gtest.h>

#include <algorithm>

#include "demo/game_log.h"
#include "demo_test_support.h"

namespace {

using engine_test::DemoRig;
using engine_test::DemoSetup;

struct RoundRead {
    int32_t tokens;
    int32_t score;
};

// One AutoPlay step: the hint for the current screen, played.
void AutoPlayStep(DemoRig& rig) {
    std::string text = rig.screen->ReadStateText();
    HintList hints = rig.engine->GetHintList(text);
    if (hints.empty() && rig.engine->IsThinking()) {
        // The control loop polls the thinking flag; here the worker is simply awaited.
        rig.engine->JoinWorker();
        text = rig.screen->ReadStateText();
        hints = rig.engine->GetHintList(text);
    }
    rig.screen->PlayHintList(hints);
    rig.sim.AdvanceTime(static_cast<uint32_t>(rig.controls.playSpeed) * 301);
}

std::vector<vanta::LogEvent> RigEvents(const DemoRig& rig, const std::string& name) {
    std::vector<vanta::LogEvent> events;
    for (const std::string& line : rig.game.Log()) {
        std::optional<vanta::LogEvent> event = vanta::ParseLogLine(line);
        if (event && event->name == name) events.push_back(*event);
    }
    return events;
}

TEST(DemoRoundsTest, EnginePlaysWholeRoundsAndTheGameLogAgrees) {
    // Seed 1's first six rounds show every button screen, the tables DX, C, H, B, J and D (slow
    // items, then item 14 after its wait), and round ends on the table and on the round-end
    // screen, once at its left placement.
    constexpr int kRounds = 6;
    DemoRig rig(DemoSetup{{60, 40, 60 + 1120, 40 + 850}, {110, 120}, 1});
    rig.controls.autoPlay = true;
    rig.controls.alwaysPlayAgain = true;
    rig.sim.SetForeground(rig.window);

    std::vector<RoundRead> counters;
    bool roundEndShown = false;
    // Until the last round's end has been clicked away and the next round shows.
    for (int step = 0; step < 2000 && RigEvents(rig, "screen").back().Number("round") <= kRounds; ++step) {
        AutoPlayStep(rig);
        // Read the counters once per round end, as the round counting does.
        const std::string& text = rig.state.scan.lastStateText;
        const bool roundEnd = text[3] == kPresent || text[8] == kPresent;
        if (roundEnd && !roundEndShown) counters.push_back({rig.screen->ReadUpperNumber(), rig.screen->ReadLowerNumber()});
        roundEndShown = roundEnd;
    }
    const auto rounds = RigEvents(rig, "round");
    ASSERT_EQ(rounds.size(), static_cast<std::size_t>(kRounds));
    EXPECT_EQ(RigEvents(rig, "screen").back().Number("round"), kRounds + 1);

    // Click for click: what the engine pressed is what the game logged, and every press hit.
    std::vector<Point> sent;
    for (const SimMouseEvent& e : rig.sim.MouseEvents()) {
        if (!(e.flags & mouse_flags::kLeftDown)) continue;
        EXPECT_EQ(e.target, rig.window);
        const Rect& w = rig.state.window.currentRect;
        sent.push_back({e.cursor.x - w.left - rig.gameOffset.x, e.cursor.y - w.top - rig.gameOffset.y});
    }
    const auto clicks = RigEvents(rig, "click");
    ASSERT_EQ(clicks.size(), sent.size());
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        EXPECT_EQ((Point{static_cast<int32_t>(clicks[i].Number("x")), static_cast<int32_t>(clicks[i].Number("y"))}), sent[i]) << i;
        const std::string hit = clicks[i].Text("hit");
        EXPECT_TRUE(hit == "button" || hit.rfind("item:", 0) == 0) << i << " " << hit;
    }

    const auto taken = [&](const std::string& hit) {
        return std::any_of(clicks.begin(), clicks.end(), [&](const vanta::LogEvent& c) { return c.Text("hit") == hit; });
    };
    EXPECT_TRUE(taken("item:14"));
    EXPECT_TRUE(taken("item:18"));
    EXPECT_TRUE(std::any_of(rounds.begin(), rounds.end(), [](const vanta::LogEvent& r) { return r.Text("placement") == "left"; }));

    // The counters read at each round end are the ones the game showed.
    ASSERT_EQ(counters.size(), static_cast<std::size_t>(kRounds));
    for (int r = 0; r < kRounds; ++r) {
        EXPECT_EQ(counters[static_cast<std::size_t>(r)].tokens, rounds[static_cast<std::size_t>(r)].Number("tokens")) << r;
        EXPECT_EQ(counters[static_cast<std::size_t>(r)].score, rounds[static_cast<std::size_t>(r)].Number("score")) << r;
    }
    // The browser got its one zoom reset.
    EXPECT_EQ(RigEvents(rig, "key").size(), 1u);
    EXPECT_EQ(RigEvents(rig, "key").front().Text("chord"), "ctrl+0");
    // The cursor is back where the user left it.
    EXPECT_EQ(rig.sim.CursorPos(), (Point{0, 0}));
}

// A window at the screen's edges, as a maximised one is, or partly beyond them: the part on the
// screen is searched and played, though a screen copy reaching beyond the edge comes back black.
TEST(DemoRoundsTest, AGameWindowAtTheScreenEdgesIsFoundAndPlayed) {
    struct Case {
        const char* what;
        DemoSetup setup;  // on a 1600 x 1200 screen
    };
    const Case cases[] = {
        {"touching the right and bottom edges", {{480, 350, 1600, 1200}, {110, 120}, 2}},
        {"a third beyond the right edge", {{590, 40, 590 + 1515, 40 + 850}, {10, 120}, 3}},
        {"beyond the bottom edge", {{100, 400, 100 + 1120, 400 + 1000}, {60, 20}, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoRig rig(c.setup);
        rig.sim.SetEdgeCopiesBlack(true);
        rig.controls.autoPlay = true;
        rig.controls.alwaysPlayAgain = true;
        rig.sim.SetForeground(rig.window);
        for (int step = 0; step < 1000 && RigEvents(rig, "round").empty(); ++step) AutoPlayStep(rig);
        ASSERT_EQ(RigEvents(rig, "round").size(), 1u);
        const auto clicks = RigEvents(rig, "click");
        ASSERT_FALSE(clicks.empty());
        for (const auto& click : clicks) EXPECT_NE(click.Text("hit"), "none");
        for (const SimMouseEvent& e : rig.sim.MouseEvents())
            EXPECT_TRUE(ContainsExclusive(Rect{0, 0, 1600, 1200}, e.cursor.x, e.cursor.y));
        EXPECT_EQ(rig.screen->Clicks().refused, 0);
    }
}

TEST(DemoRoundsTest, ScaledDisplayGetsItsZoomKeysThenARoundIsPlayed) {
    const struct {
        int32_t dpi;
        int presses;  // Ctrl+minus after Ctrl+0
    } cases[] = {{120, 2}, {144, 4}, {192, 5}};
    for (const auto& c : cases) {
        DemoRig rig(DemoSetup{.windowRect = {40, 30, 40 + 1280, 30 + 1100}, .dpi = c.dpi});
        rig.controls.autoPlay = true;
        rig.controls.alwaysPlayAgain = true;
        rig.sim.SetForeground(rig.window);
        // Drawn at the scale, the game is not found until the zoom keys have gone.
        for (int step = 0; step < 6; ++step) {
            ASSERT_FALSE(rig.screen->LocateGame()) << c.dpi;
            rig.sim.AdvanceTime(500);
        }
        for (int step = 0; step < 4000 && RigEvents(rig, "round").empty(); ++step) AutoPlayStep(rig);
        ASSERT_EQ(RigEvents(rig, "round").size(), 1u) << c.dpi;

        std::vector<std::string> chords;
        for (const auto& key : RigEvents(rig, "key")) chords.push_back(key.Text("chord"));
        std::vector<std::string> wanted{"ctrl+0"};
        wanted.insert(wanted.end(), static_cast<std::size_t>(c.presses), "ctrl+minus");
        EXPECT_EQ(chords, wanted) << c.dpi;
        EXPECT_EQ(RigEvents(rig, "zoom").back().Text("exact"), "1") << c.dpi;
        const auto clicks = RigEvents(rig, "click");
        EXPECT_FALSE(clicks.empty());
        for (const auto& click : clicks) EXPECT_NE(click.Text("hit"), "none") << c.dpi;
    }
}

}  // namespace
