// How many locate steps (500 ms each) the search takes to find the game when it is in the
// candidate window searched last, with 1, 4 and 16 large titled browser windows open; the demo
// game on the simulated desktop, the other windows blank. A measurement of steps, not of time:
// it prints one line per desktop.
//
//   game_search_bench
//
// Each step searches its region in the candidate it follows and looks at the same region of every
// other candidate on the screen; a window seen to show the game is searched at the next step, so
// the steps stay within one cycle of search regions (6 steps, about 3 s) whatever the windows.

#include <cstdio>

#include "engine/demo_test_support.h"

// The pictures come from the source tree, as in the tests.
std::string test_paths::SourceDir() { return TAVRO_SOURCE_DIR; }

namespace {

// Steps until the game is located, or -1 when it is not within the limit.
int StepsToLocate(int windows) {
    engine_test::DemoRig rig{engine_test::DemoSetup{{0, 0, 1280, 1024}, {100, 110}, 1}};
    // The others stand beside each other beyond the game's window, above it in the stacking
    // order: searched first, each covering nothing of the game.
    for (int i = 1; i < windows; ++i) {
        const int32_t x = 1300 + (i - 1) % 4 * 1300, y = (i - 1) / 4 * 1100;
        const WindowHandle other = rig.sim.AddWindow({"Notes - Browser", "Chrome_WidgetWin_1", {x, y, x + 1280, y + 1024}});
        rig.sim.SetRenderer(other, [](ImageBuffer& pixels) { pixels.Fill(kWhite); });
    }
    for (int step = 1; step <= 400; ++step) {
        rig.sim.AdvanceTime(500);
        if (rig.screen->LocateGame()) return step;
    }
    return -1;
}

}  // namespace

int main() {
    std::printf("%-22s %8s %12s\n", "candidate windows", "steps", "seconds");
    for (int windows : {1, 4, 16}) {
        const int steps = StepsToLocate(windows);
        std::printf("%-22d %8d %12.1f\n", windows, steps, steps * 0.5);
    }
    return 0;
}
