#include "platform/desktop_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/sim_desktop.h"

namespace {

struct Press {
    Point at;
    int button;
    bool down;
};

class DesktopInputTest : public ::testing::Test {
protected:
    DesktopInputTest() {
        window = sim.AddWindow({"Game", "Chrome_WidgetWin_1", {100, 50, 900, 650}});
        sim.SetClickHandler(window, [this](Point p, int button, bool down) { presses.push_back({p, button, down}); });
        sim.SetForeground(window);
    }
    SimDesktop sim{1920, 1080};
    DesktopInput input{sim, 0x5EED};
    WindowHandle window;
    std::vector<Press> presses;
};

TEST_F(DesktopInputTest, ClickLandsInsideTheRectangleAndRestoresTheCursor) {
    sim.SetCursorPos({5, 7});
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 200; ++i) {
        presses.clear();
        ASSERT_TRUE(input.Click(window, {39, 19, 41, 21}, 0, true, 0, 0));
        ASSERT_EQ(presses.size(), 2u);
        EXPECT_TRUE(presses[0].down);
        EXPECT_FALSE(presses[1].down);
        EXPECT_EQ(presses[0].at, presses[1].at);
        seen.insert({presses[0].at.x, presses[0].at.y});
        EXPECT_EQ(sim.CursorPos(), (Point{5, 7}));
    }
    // The rectangle is exclusive on the right and bottom: exactly four points are possible.
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{39, 19}, {40, 19}, {39, 20}, {40, 20}}));
}

TEST_F(DesktopInputTest, MoveMappingIsExactOnEveryScreenPixel) {
    // The absolute mapping must bring the cursor exactly where it was aimed, or Click refuses.
    for (int32_t x : {0, 1, 2, 100, 959, 1918, 1919}) {
        input.MoveMouseTo(x, 1079 - x / 2);
        EXPECT_EQ(sim.CursorPos(), (Point{x, 1079 - x / 2}));
    }
}

TEST_F(DesktopInputTest, SecondMonitorLeftOfThePrimaryIsReached) {
    sim.SetVirtualScreen({-1280, -200, 1920, 1080});
    for (Point p : {Point{-1280, -200}, Point{-700, 300}, Point{0, 0}, Point{1919, 1079}}) {
        input.MoveMouseTo(p.x, p.y);
        EXPECT_EQ(sim.CursorPos(), p);
    }
    EXPECT_EQ(sim.MouseEvents().back().flags, 0xC001u);
}

TEST_F(DesktopInputTest, SwappedButtonsSendTheOtherPhysicalButton) {
    sim.SetButtonsSwapped(true);
    ASSERT_TRUE(input.Click(window, {10, 10, 20, 20}, 0, false, 0, 0));
    const auto& events = sim.MouseEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].flags, mouse_flags::kRightDown);
    EXPECT_EQ(events[2].flags, mouse_flags::kRightUp);
    EXPECT_EQ(presses[0].button, 0);  // the system turns it back into a primary click
}

TEST_F(DesktopInputTest, NoButtonInputWhenTheClickCannotLandWhereAimed) {
    sim.SetCursorPos({3, 3});
    EXPECT_FALSE(input.Click(window, {10, 10, 10, 20}, 0, true, 0, 0));  // empty rectangle
    sim.DestroyWindow(window);
    EXPECT_FALSE(input.Click(window, {10, 10, 20, 20}, 0, true, 0, 0));  // window gone
    EXPECT_TRUE(sim.MouseEvents().empty());

    const WindowHandle other = sim.AddWindow({"Other", "X", {0, 0, 500, 500}});
    sim.BlockInput(true);
    EXPECT_FALSE(input.Click(other, {10, 10, 20, 20}, 0, true, 0, 0));  // input blocked
    EXPECT_EQ(sim.CursorPos(), (Point{3, 3}));
}

TEST_F(DesktopInputTest, AWindowOverTheTargetGetsNoPress) {
    sim.SetCursorPos({3, 3});
    const WindowHandle cover = sim.AddWindow({"Notes", "Edit", {120, 60, 300, 200}});
    sim.SetClickHandler(cover, [this](Point p, int button, bool down) { presses.push_back({p, button, down}); });
    EXPECT_FALSE(input.Click(window, {30, 30, 40, 40}, 0, true, 0, 0));  // under the cover
    EXPECT_TRUE(presses.empty());
    EXPECT_EQ(sim.CursorPos(), (Point{3, 3}));
    EXPECT_TRUE(input.Click(window, {400, 400, 410, 410}, 0, true, 0, 0));  // beside it
    EXPECT_EQ(presses.size(), 2u);
}

TEST_F(DesktopInputTest, EveryRefusalSaysWhyAndSendsNoButton) {
    // An owned pop-up names the game window as its parent, but it is a window of its own.
    const WindowHandle popup = sim.AddWindow({"Menu", "Chrome_WidgetWin_2", {150, 100, 350, 300}, kNoWindow, true,
                                              false, window});
    ASSERT_EQ(sim.Parent(popup), window);
    EXPECT_EQ(input.TopLevelWindow(popup), popup);

    struct Case {
        const char* what;
        Rect target;  // window-relative
        std::function<void()> arrange;
        ClickRefusal why;
    };
    const Case cases[] = {
        {"owned pop-up over the target", {60, 60, 70, 70}, [] {}, ClickRefusal::Covered},
        {"beside the pop-up", {400, 400, 410, 410}, [] {}, ClickRefusal::None},
        {"another program's open menu holds the pointer", {400, 400, 410, 410}, [&] { sim.SetPointerTaken(true); },
         ClickRefusal::Covered},
        {"beyond the screen's right edge", {1850, 10, 1860, 20},
         [&] {
             sim.SetPointerTaken(false);
             sim.MoveWindow(window, {100, 50, 2100, 650});
         },
         ClickRefusal::OffScreen},
        {"another program in front", {400, 400, 410, 410},
         [&] {
             sim.MoveWindow(window, {100, 50, 900, 650});
             sim.SetForeground(sim.AddWindow({"Chat", "Chrome_WidgetWin_1", {1000, 0, 1800, 600}}));
         },
         ClickRefusal::NotInFront},
        {"the user holds the mouse elsewhere", {400, 400, 410, 410},
         [&] {
             sim.SetForeground(window);
             sim.BlockInput(true);
         },
         ClickRefusal::CursorMoved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        presses.clear();
        const std::size_t inputsBefore = sim.MouseEvents().size();
        EXPECT_EQ(input.Click(window, c.target, 0, true, 0, 0), c.why == ClickRefusal::None);
        EXPECT_EQ(input.LastRefusal(), c.why);
        if (c.why == ClickRefusal::None) continue;
        EXPECT_TRUE(presses.empty());
        for (std::size_t i = inputsBefore; i < sim.MouseEvents().size(); ++i)
            EXPECT_EQ(sim.MouseEvents()[i].flags & ~0xC001u, 0u) << "only moves";
    }
}

TEST(ClickSeedTest, FreshSeedsDifferBetweenStarts) {
    std::set<uint32_t> seeds;
    for (int i = 0; i < 8; ++i) seeds.insert(FreshClickSeed());
    EXPECT_GT(seeds.size(), 1u);
}

TEST_F(DesktopInputTest, HoldIsEightToFifteenMillisecondsPlusTheDelays) {
    for (int i = 0; i < 50; ++i) {
        const uint32_t before = sim.TickCount();
        ASSERT_TRUE(input.Click(window, {10, 10, 20, 20}, 2, true, 40, 30));
        const uint32_t spent = sim.TickCount() - before;
        EXPECT_GE(spent, 30u + 8u + 40u);
        EXPECT_LE(spent, 30u + 15u + 40u);
    }
}

TEST_F(DesktopInputTest, WaitPumpingPumpsUntilTheTimeHasPassedAndNotForZero) {
    input.WaitPumping(0);
    EXPECT_EQ(sim.PumpCount(), 0);
    int calls = 0;
    sim.AddPumpHandler([&] { ++calls; });
    const uint32_t before = sim.TickCount();
    input.WaitPumping(25);
    EXPECT_EQ(sim.TickCount() - before, 25u);
    EXPECT_EQ(calls, 25);
}

TEST_F(DesktopInputTest, WindowGeometry) {
    EXPECT_EQ(input.WindowPointToScreen(window, 10, 20), (Point{110, 70}));
    EXPECT_TRUE(input.IsPointInWindow(window, 800, 600));  // x may equal the width
    EXPECT_FALSE(input.IsPointInWindow(window, 801, 0));
    EXPECT_FALSE(input.IsPointInWindow(window, -1, 0));

    const WindowHandle child = sim.AddWindow({"c", "c", {120, 60, 200, 100}, window});
    const WindowHandle grandchild = sim.AddWindow({"g", "g", {130, 70, 150, 90}, child});
    EXPECT_EQ(input.TopLevelWindow(grandchild), window);
    EXPECT_EQ(input.TopLevelWindow(window), window);
    EXPECT_EQ(input.TopLevelWindow(kNoWindow), kNoWindow);

    input.ShowPointInTitle(window, 12, -3);
    EXPECT_EQ(sim.WindowTitle(window), "12 , -3");
}

TEST(Geometry, DistanceAndEquality) {
    EXPECT_FLOAT_EQ(PointDistance(0, 0, 3, 4), 5.0f);
    EXPECT_FLOAT_EQ(PointDistance(10, 10, 10, 25), 15.0f);
    EXPECT_TRUE(PointsEqual(1, 2, 1, 2));
    EXPECT_FALSE(PointsEqual(1, 2, 2, 1));
}

}  // namespace
