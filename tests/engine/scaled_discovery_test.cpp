// Which window gets the zoom keys at a display scale above 100 %: the demo game at 150 % on the
// simulated desktop, with other windows of the browser's class about. Keys go only where the game
// is seen, and a game seen behind another window is brought to the front as a located one is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/game_log.h"
#include "demo_test_support.h"
#include "engine_test_support.h"

namespace {

using engine_test::DemoRig;
using engine_test::CtrlZeroThenMinus;
using engine_test::DemoSetup;
using engine_test::ZoomChords;

int RoundsLogged(const DemoRig& rig) {
    int rounds = 0;
    for (const std::string& line : rig.game.Log()) {
        const auto event = vanta::ParseLogLine(line);
        rounds += event && event->name == "round";
    }
    return rounds;
}

// Locate steps half a second apart until `done` or the step count runs out.
template <class Done>
void LocateStepsUntil(DemoRig& rig, int steps, Done done) {
    for (int i = 0; i < steps && !done(); ++i) {
        rig.screen->LocateGame();
        rig.sim.AdvanceTime(500);
    }
}

// A blank window of the browser's class beside the game and in front: it gets no more than its
// one Ctrl+0, whether or not its turn as a candidate lasts the three seconds that takes. Scaled sight sees the game in the window behind; bringing that to the front (as
// AutoPlay does) lets it have its keys, and the game is found.
TEST(ScaledDiscovery, OnlyTheWindowTheGameIsSeenInGetsThePresses) {
    DemoRig rig(DemoSetup{.windowRect = {465, 0, 1600, 1100}, .dpi = 144});
    const WindowHandle blank = rig.sim.AddWindow({"New Tab - Chromium", "Chrome_WidgetWin_1", {0, 0, 460, 1100}});
    rig.sim.SetForeground(blank);

    LocateStepsUntil(rig, 80, [&] { return rig.screen->Sight() == GameSight::SeenScaled; });
    ASSERT_EQ(rig.screen->Sight(), GameSight::SeenScaled);
    EXPECT_EQ(rig.screen->SeenScalePercent(), 150);
    // Seen behind, the game's window is kept and gets no keys until it is in front.
    LocateStepsUntil(rig, 20, [] { return false; });
    EXPECT_EQ(rig.screen->Sight(), GameSight::SeenScaled);
    EXPECT_LE(ZoomChords(rig.sim, blank).size(), 1u);
    EXPECT_TRUE(ZoomChords(rig.sim, rig.window).empty());
    const std::vector<std::string> blankChords = ZoomChords(rig.sim, blank);

    ASSERT_TRUE(rig.screen->BringGameToForeground());
    EXPECT_EQ(rig.sim.ForegroundWindow(), rig.window);
    LocateStepsUntil(rig, 40, [&] { return rig.screen->IsPlayAreaLocated(); });
    EXPECT_TRUE(rig.screen->IsPlayAreaLocated());
    EXPECT_EQ(ZoomChords(rig.sim, blank), blankChords);
    for (const std::string& chord : blankChords) EXPECT_EQ(chord, "ctrl+0");
    EXPECT_EQ(ZoomChords(rig.sim, rig.window), CtrlZeroThenMinus(4));
}

// The player brings the game's window to the front while another window's search runs: the
// game's window is searched on the next step, and looked at for the game at other scales on that
// first step, not a whole cycle of phases later.
TEST(ScaledDiscovery, AWindowThePlayerBringsToTheFrontIsSearchedAndLookedAtAtOnce) {
    DemoRig rig(DemoSetup{.windowRect = {465, 0, 1600, 1100}, .dpi = 144});
    const WindowHandle blank = rig.sim.AddWindow({"New Tab - Chromium", "Chrome_WidgetWin_1", {0, 0, 460, 1100}});
    rig.sim.SetForeground(blank);
    LocateStepsUntil(rig, 2, [] { return false; });
    EXPECT_EQ(rig.screen->GameWindow(), blank);
    EXPECT_EQ(rig.screen->SeenScalePercent(), 0);

    rig.sim.SetForeground(rig.window);
    rig.screen->LocateGame();
    EXPECT_EQ(rig.screen->GameWindow(), rig.window);
    EXPECT_EQ(rig.screen->SeenScalePercent(), 150);
    LocateStepsUntil(rig, 20, [&] { return rig.screen->IsPlayAreaLocated(); });
    EXPECT_TRUE(rig.screen->IsPlayAreaLocated());
    EXPECT_EQ(ZoomChords(rig.sim, rig.window), CtrlZeroThenMinus(4));
    EXPECT_TRUE(ZoomChords(rig.sim, blank).empty());
}

// The game's window first shows another page (another tab in front): it gets the Ctrl+0 only.
// Once the game's page shows, drawn at 150 %, the presses follow, and a round is played.
TEST(ScaledDiscovery, APageThatTurnsIntoTheGameGetsItsZoomKeysThen) {
    DemoRig rig(DemoSetup{.windowRect = {40, 30, 40 + 1280, 30 + 1100}, .dpi = 144});
    bool gameShown = false;
    rig.sim.SetRenderer(rig.window, [&](ImageBuffer& pixels) {
        if (gameShown) rig.game.Render(pixels);
        else pixels.Fill(0xF0F0F0);
    });
    rig.sim.SetForeground(rig.window);
    LocateStepsUntil(rig, 40, [] { return false; });
    EXPECT_EQ(ZoomChords(rig.sim, rig.window), CtrlZeroThenMinus(0));
    EXPECT_FALSE(rig.screen->IsPlayAreaLocated());

    gameShown = true;
    LocateStepsUntil(rig, 40, [&] { return rig.screen->IsPlayAreaLocated(); });
    ASSERT_TRUE(rig.screen->IsPlayAreaLocated());
    EXPECT_EQ(ZoomChords(rig.sim, rig.window), CtrlZeroThenMinus(4));
    rig.controls.autoPlay = true;
    for (int step = 0; step < 3000 && RoundsLogged(rig) == 0; ++step) {
        const std::string text = rig.screen->ReadStateText();
        HintList hints = rig.engine->GetHintList(text);
        if (hints.empty() && rig.engine->IsThinking()) {
            rig.engine->JoinWorker();
            hints = rig.engine->GetHintList(rig.screen->ReadStateText());
        }
        rig.screen->PlayHintList(hints);
        rig.sim.AdvanceTime(600);
    }
    EXPECT_EQ(RoundsLogged(rig), 1);
}

}  // namespace
