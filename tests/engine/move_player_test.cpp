// The move player on virtual time: the simulated desktop's clock moves only through the player's
// own sleeps and pumping waits, so pauses are measured exactly.

#include <gtest/gtest.h>

#include <functional>

#include "engine_test_support.h"

namespace {

using engine_test::EngineRig;

struct ReceivedClick {
    Point at;  // window-relative
    bool down;
    uint32_t time;
};

class MovePlayerTest : public ::testing::Test {
protected:
    MovePlayerTest() : rig({50, 50, 1050, 850}) {
        engine_test::DrawCentredAt(rig.page, rig.Template(157), kAnchor);
        for (int i = 0; i < 6 && !screen.LocateGame(); ++i) {
        }
        sim.SetForeground(rig.game);
        sim.SetClickHandler(rig.game, [this](Point p, int button, bool down) {
            if (button == 0) clicks.push_back({p, down, sim.TickCount()});
        });
        sim.SetCursorPos({5, 5});
        rig.controls.autoPlay = true;
        rig.controls.playSpeed = 2;
    }

    std::vector<ReceivedClick> Downs() const {
        std::vector<ReceivedClick> downs;
        for (const ReceivedClick& c : clicks)
            if (c.down) downs.push_back(c);
        return downs;
    }
    ReceivedClick Up(std::size_t index) const {
        std::size_t seen = 0;
        for (const ReceivedClick& c : clicks)
            if (!c.down && seen++ == index) return c;
        return {};
    }

    static constexpr Point kAnchor{400, 250};
    EngineRig rig;
    SimDesktop& sim = rig.sim;
    GameScreen& screen = *rig.screen;
    EngineState& state = rig.state;
    std::vector<ReceivedClick> clicks;
};

TEST_F(MovePlayerTest, SpotsAreClickedInsideTheirRectanglesWithThePausesBetween) {
    ASSERT_TRUE(screen.IsGameForeground());
    const Rect spot0 = screen.Spots()[0];
    const Rect spot5 = screen.Spots()[5];
    const uint32_t start = sim.TickCount();
    EXPECT_TRUE(screen.PlayHintList({0, 5}));
    const auto downs = Downs();
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_TRUE(ContainsExclusive(spot0, downs[0].at.x, downs[0].at.y));
    EXPECT_TRUE(ContainsExclusive(spot5, downs[1].at.x, downs[1].at.y));
    // 0 ms before the press, 20 ms after the release, then 2 x 301 ms.
    EXPECT_EQ(downs[0].time, start);
    EXPECT_EQ(downs[1].time - Up(0).time, 20u + 602u);
    const uint32_t hold = Up(0).time - downs[0].time;
    EXPECT_GE(hold, 8u);
    EXPECT_LE(hold, 15u);
    // The cursor goes back after each click; no pause after the last action.
    EXPECT_EQ(sim.CursorPos(), (Point{5, 5}));
    EXPECT_EQ(sim.TickCount() - Up(1).time, 20u);
}

TEST_F(MovePlayerTest, TargetClickWaitsBeforeAndLongerWithTheLongWaitFlag) {
    struct Case {
        Point target;
        bool longWait;
        bool clicked;
        uint32_t afterRelease;  // ms from the release (or the start) to the end
    };
    const Case cases[] = {
        {{300, 400}, false, true, 50},
        {{300, 400}, true, true, 50 + 2000},
        {{0, 0}, true, false, 2000},  // no click, the long wait still happens
        {{-1, -1}, false, false, 0},
        {{2, 400}, false, false, 0},    // 2 pixels from the left edge: x - 3 is outside
        {{997, 400}, false, true, 50},  // x + 3 = 1000, the width: still inside
        {{998, 400}, false, false, 0},
    };
    for (const Case& c : cases) {
        clicks.clear();
        state.targetPoint.Store(c.target);
        state.scan.longWait = c.longWait;
        const uint32_t start = sim.TickCount();
        screen.PlayHintList({kTargetSpot});
        const auto downs = Downs();
        ASSERT_EQ(downs.size(), c.clicked ? 1u : 0u) << c.target.x;
        if (c.clicked) {
            EXPECT_EQ(downs[0].time - start, 500u);
            EXPECT_GE(downs[0].at.x, c.target.x - 1);
            EXPECT_LE(downs[0].at.x, c.target.x);
            EXPECT_GE(downs[0].at.y, c.target.y - 1);
            EXPECT_LE(downs[0].at.y, c.target.y);
            EXPECT_EQ(sim.TickCount() - Up(0).time, c.afterRelease);
        } else {
            EXPECT_EQ(sim.TickCount() - start, c.afterRelease);
        }
    }
}

TEST_F(MovePlayerTest, RoundEndButtonsOnlyWhenAllowed) {
    struct Case {
        bool alwaysPlayAgain;
        bool playHint;
        bool clicked;
    };
    const Case cases[] = {{false, false, false}, {false, true, true}, {true, false, true}};
    for (const Case& c : cases) {
        for (int spot : {3, 8}) {
            clicks.clear();
            rig.controls.alwaysPlayAgain = c.alwaysPlayAgain;
            rig.controls.playHint = c.playHint;
            screen.PlayHintList({spot});
            EXPECT_EQ(Downs().size(), c.clicked ? 1u : 0u) << spot << c.alwaysPlayAgain << c.playHint;
        }
    }
}

TEST_F(MovePlayerTest, StopsWhenAutoPlayGoesOffOrTheGameLosesTheFront) {
    // A timer of the main window runs during the pause between the two actions.
    const int id = sim.AddPumpHandler([this] { rig.controls.autoPlay = false; });
    screen.PlayHintList({0, 5, 6});
    EXPECT_EQ(Downs().size(), 1u);
    sim.RemovePumpHandler(id);

    clicks.clear();
    rig.controls.autoPlay = true;
    const WindowHandle other = sim.AddWindow({"Mail", "Notepad", {1100, 0, 1500, 400}});
    const int focus = sim.AddPumpHandler([&] { sim.SetForeground(other); });
    screen.PlayHintList({0, 5});
    EXPECT_EQ(Downs().size(), 1u);
    sim.RemovePumpHandler(focus);

    clicks.clear();
    screen.PlayHintList({0});  // not in front from the start
    EXPECT_TRUE(Downs().empty());
}

TEST_F(MovePlayerTest, NothingIsPlayedWhileTheButtonIsHeldOrTheGameIsNotLocated) {
    sim.SetKeyDown(virtual_keys::kLeftButton, true);
    EXPECT_TRUE(screen.PlayHintList({0}));
    EXPECT_TRUE(sim.MouseEvents().empty());
    sim.SetKeyDown(virtual_keys::kLeftButton, false);

    rig.controls.autoPlay = false;
    EXPECT_TRUE(screen.PlayHintList({0}));
    EXPECT_TRUE(sim.MouseEvents().empty());
    rig.controls.autoPlay = true;

    EXPECT_TRUE(screen.PlayHintList({}));
    rig.ClearPage();
    for (int i = 0; i < 2; ++i) screen.LocateGame();
    EXPECT_FALSE(screen.IsPlayAreaLocated());
    EXPECT_TRUE(screen.PlayHintList({0}));
    EXPECT_TRUE(sim.MouseEvents().empty());
}

TEST_F(MovePlayerTest, SpotsOutsideOrCoveredAreSkippedAndTheRestStillPlays) {
    // The window narrowed to 600 pixels: spot 0 (up to x = 676) now reaches outside it.
    sim.MoveWindow(rig.game, {50, 50, 650, 850});
    screen.PlayHintList({0, 4});
    ASSERT_EQ(Downs().size(), 1u);
    EXPECT_TRUE(ContainsExclusive(screen.Spots()[4], Downs()[0].at.x, Downs()[0].at.y));
    sim.MoveWindow(rig.game, {50, 50, 1050, 850});

    // A window kept on top over part of spot 5: the click is not sent at all.
    clicks.clear();
    sim.ClearEvents();
    const Rect spot5 = OffsetRect(screen.Spots()[5], 50, 50);
    const WindowHandle onTop =
        sim.AddWindow({"Flerin Tavro", "#32770", {spot5.right - 10, spot5.bottom - 10, spot5.right + 200, spot5.bottom + 200}});
    sim.SetForeground(rig.game);
    sim.BringToTop(onTop);  // the game is in front, the other window stays on top of it
    screen.PlayHintList({5});
    EXPECT_TRUE(Downs().empty());
    EXPECT_TRUE(sim.MouseEvents().empty());
}

// Every click not made is counted and its reason kept until a click lands again: the player is
// told what blocks play instead of seeing "Playing..." while nothing happens.
TEST_F(MovePlayerTest, EverySkippedOrRefusedClickSaysWhy) {
    const Rect spot5 = OffsetRect(screen.Spots()[5], 50, 50);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        HintList hints;
        PlayObstacle why;
    };
    WindowHandle popup = kNoWindow;
    const Case cases[] = {
        {"window too narrow for spot 0", [&] { sim.MoveWindow(rig.game, {50, 50, 650, 850}); }, {0}, PlayObstacle::OutsideWindow},
        {"spot 0 beyond the screen's right edge", [&] { sim.MoveWindow(rig.game, {1000, 50, 2000, 850}); }, {0},
         PlayObstacle::OutsideScreen},
        {"a pop-up owned by the game window over spot 5",
         [&] {
             sim.MoveWindow(rig.game, {50, 50, 1050, 850});
             popup = sim.AddWindow({"Allow notifications?", "Chrome_WidgetWin_2",
                                    {spot5.right - 20, spot5.bottom - 20, spot5.right + 40, spot5.bottom + 20},
                                    kNoWindow, true, false, rig.game});
         },
         {5}, PlayObstacle::Covered},
        {"the pop-up closed: play goes on", [&] { sim.DestroyWindow(popup); }, {5}, PlayObstacle::None},
        {"input blocked: the cursor never arrives", [&] { sim.BlockInput(true); }, {5}, PlayObstacle::CursorMoved},
    };
    int refused = 0, made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        clicks.clear();
        screen.PlayHintList(c.hints);
        EXPECT_EQ(screen.LastObstacle(), c.why);
        if (c.why == PlayObstacle::None) {
            EXPECT_EQ(Downs().size(), 1u);
            ++made;
        } else {
            EXPECT_TRUE(Downs().empty());
            ++refused;
        }
        EXPECT_EQ(screen.Clicks().refused, refused);
        EXPECT_EQ(screen.Clicks().made, made);
    }
    sim.BlockInput(false);

    // Another program takes the front: the list stops and says so.
    sim.SetForeground(sim.AddWindow({"Mail", "Notepad", {1100, 0, 1500, 500}}));
    screen.PlayHintList({5});
    EXPECT_EQ(screen.LastObstacle(), PlayObstacle::NotInFront);
}

TEST_F(MovePlayerTest, VanishedWindowClicksNothing) {
    sim.DestroyWindow(rig.game);
    EXPECT_TRUE(screen.PlayHintList({0, kTargetSpot}));
    EXPECT_TRUE(sim.MouseEvents().empty());
}

TEST_F(MovePlayerTest, SwappedButtonsStillGiveAPrimaryClick) {
    sim.SetButtonsSwapped(true);
    screen.PlayHintList({0});
    ASSERT_EQ(Downs().size(), 1u);  // the handler sees the logical primary button
    bool sentRight = false;
    for (const SimMouseEvent& e : sim.MouseEvents()) sentRight = sentRight || (e.flags & mouse_flags::kRightDown);
    EXPECT_TRUE(sentRight);
}

TEST(PlaySpeed, PauseIsStepsOf301Milliseconds) {
    EXPECT_EQ(PlayPauseMilliseconds(1), 301);
    EXPECT_EQ(PlayPauseMilliseconds(10), 3010);
}

}  // namespace
