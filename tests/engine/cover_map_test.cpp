#include "engine/cover_map.h"

#include <gtest/gtest.h>

#include "platform/sim_desktop.h"

namespace {

// The game window at (100, 100) 400x300 with windows above, beside and below it.
struct Desk {
    SimDesktop sim{1600, 1200};
    WindowHandle below = sim.AddWindow({"Editor", "EditorFrame", {0, 0, 1600, 1200}});
    WindowHandle game = sim.AddWindow({"Game - Browser", "Chrome_WidgetWin_1", {100, 100, 500, 400}});
    WindowHandle over = sim.AddWindow({"Flerin Tavro", "#32770", {50, 150, 150, 200}});
    WindowHandle beside = sim.AddWindow({"Statistics", "#32770", {600, 100, 800, 300}});
    WindowHandle hidden = sim.AddWindow({"Hidden", "#32770", {100, 100, 500, 400}, kNoWindow, false});
};

TEST(CoverMap, HoldsOnlyShownWindowsAboveTheGameThatOverlapIt) {
    Desk d;
    const CoverMap map = CoverMap::Of(d.sim, d.game);
    ASSERT_EQ(map.Windows().size(), 1u);
    EXPECT_EQ(map.Windows()[0].window, d.over);
    EXPECT_EQ(map.Windows()[0].area, (Rect{0, 50, 49, 99}));  // window-relative, clipped, inclusive
    struct Case {
        Rect r;
        bool covered;
    } cases[] = {{{0, 50, 0, 50}, true}, {{49, 99, 60, 120}, true}, {{50, 50, 80, 80}, false},
                 {{0, 100, 10, 110}, false}, {{0, 0, 399, 49}, false}};
    for (const Case& c : cases) EXPECT_EQ(map.Covers(c.r), c.covered) << c.r.left << "," << c.r.top;
    EXPECT_EQ(CoveringWindowsText(d.sim, map.CoveringAt({0, 0, 399, 299})), "\"Flerin Tavro\"");
    d.sim.MoveWindow(d.beside, {120, 120, 200, 200});
    EXPECT_EQ(CoveringWindowsText(d.sim, CoverMap::Of(d.sim, d.game).CoveringAt({0, 0, 399, 299})),
              "\"Statistics\" and 1 other window");
}

// A picture under a window keeps what it showed before there, and takes the rest fresh.
TEST(CoverMap, CopyUncoveredKeepsTheOldPixelsUnderTheWindow) {
    Desk d;
    const CoverMap map = CoverMap::Of(d.sim, d.game);
    const Rect r{0, 40, 59, 109};  // 60x70, its top-left 50x50 under the window... partly
    ImageBuffer kept(60, 70), fresh(60, 70);
    kept.Fill(kWhite);
    fresh.Fill(kBlack);
    map.CopyUncovered(fresh, r, kept);
    for (const auto& [x, y, expected] : std::initializer_list<std::tuple<int, int, Color>>{
             {0, 0, kBlack}, {0, 9, kBlack}, {0, 10, kWhite}, {49, 59, kWhite}, {50, 10, kBlack}, {0, 60, kBlack}})
        EXPECT_EQ(kept.PixelAt(x, y), expected) << x << "," << y;
    ImageBuffer first;  // nothing kept yet: black under the window
    fresh.Fill(kWhite);
    map.CopyUncovered(fresh, r, first);
    EXPECT_EQ(first.PixelAt(0, 10), kBlack);
    EXPECT_EQ(first.PixelAt(55, 10), kWhite);
}

}  // namespace
