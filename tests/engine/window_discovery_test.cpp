#include <gtest/gtest.h>

#include "engine/window_filter.h"
#include "engine_test_support.h"

namespace {

using engine_test::EngineRig;

TEST(WindowFilterTest, CandidateTable) {
    struct Case {
        const char* what;
        WindowFacts window;
        bool candidate;
    };
    const Case cases[] = {
        {"800 x 600 browser", {"Game", "Chrome_WidgetWin_1", {0, 0, 800, 600}}, true},
        {"451 x 401 is just large enough", {"Game", "MozillaWindowClass", {10, 10, 461, 411}}, true},
        {"450 wide is too narrow", {"Game", "Chrome_WidgetWin_1", {0, 0, 450, 600}}, false},
        {"400 high is too low", {"Game", "Chrome_WidgetWin_1", {0, 0, 600, 400}}, false},
        {"empty title", {"", "Chrome_WidgetWin_1", {0, 0, 800, 600}}, false},
        {"class containing Button", {"Game", "MyButtonHost", {0, 0, 800, 600}}, false},
        {"lower-case button is not the Button entry", {"Game", "mybuttonhost", {0, 0, 800, 600}}, true},
        {"standard dialog class", {"Save As", "#32770", {0, 0, 800, 600}}, false},
        {"bug report dialog class", {"Send Bug Report", "libBRDlg", {0, 0, 800, 600}}, false},
        {"last table entry", {"Some Tool", "Qt5QWindowIcon", {0, 0, 800, 600}}, false},
        {"store title", {"Microsoft Store", "ApplicationFrameWindow", {0, 0, 800, 600}}, false},
        {"hidden", {"Game", "Chrome_WidgetWin_1", {0, 0, 800, 600}, false, false}, false},
        {"minimised", {"Game", "Chrome_WidgetWin_1", {0, 0, 800, 600}, true, true}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsCandidateWindow(c.window), c.candidate) << c.what;
}

TEST(WindowFilterTest, BrowserClassesAndCaseInsensitiveTitles) {
    EXPECT_EQ(ClassifyBrowser("Chrome_WidgetWin_1"), BrowserClass::Browser);
    EXPECT_EQ(ClassifyBrowser("IEFrame"), BrowserClass::Browser);
    EXPECT_EQ(ClassifyBrowser("MozillaWindowClass"), BrowserClass::Browser);
    EXPECT_EQ(ClassifyBrowser("ApplicationFrameWindow"), BrowserClass::EdgeFrame);
    EXPECT_EQ(ClassifyBrowser("chrome_widgetwin_1"), BrowserClass::None);
    EXPECT_EQ(ClassifyBrowser("Notepad"), BrowserClass::None);
    EXPECT_TRUE(ContainsText("Game - MICROSOFT edge", "Microsoft Edge", false));
    EXPECT_FALSE(ContainsText("Game - MICROSOFT edge", "Microsoft Edge", true));
}

class DiscoveryTest : public ::testing::Test {
protected:
    EngineRig rig;
    SimDesktop& sim = rig.sim;
    GameScreen& screen = *rig.screen;
    EngineState& state = rig.state;

    // Puts the anchor picture of the play scene into the page, so a locate step finds the game.
    void ShowGame(Point anchor = {300, 200}) { engine_test::DrawCentredAt(rig.page, rig.Template(157), anchor); }
    // Locates until the game is found (at most one whole phase cycle).
    bool LocateWithin(int steps = 6) {
        for (int i = 0; i < steps; ++i)
            if (screen.LocateGame()) return true;
        return false;
    }
};

TEST_F(DiscoveryTest, CandidatesKeepZOrderAndSkipOthers) {
    const WindowHandle small = sim.AddWindow({"Popup", "Chrome_WidgetWin_1", {0, 0, 300, 300}});
    const WindowHandle tray = sim.AddWindow({"Taskbar", "Shell_TrayWnd", {0, 0, 1600, 1200}});
    const WindowHandle editor = sim.AddWindow({"Notes", "Notepad", {50, 50, 850, 650}});
    std::vector<WindowHandle> list;
    EXPECT_EQ(screen.ListCandidateWindows(list), 2);
    EXPECT_EQ(list, (std::vector<WindowHandle>{editor, rig.game}));
    (void)small;
    (void)tray;
}

TEST_F(DiscoveryTest, TopmostCandidateIsChosenButNeverTheOwnWindow) {
    const WindowHandle own = sim.AddWindow({"Flerin Tavro", "Chrome_WidgetWin_1", {0, 0, 800, 600}});
    screen.SetOwnWindow(own);
    ASSERT_TRUE(screen.FindGameWindow());
    EXPECT_EQ(screen.GameWindow(), rig.game);
    EXPECT_TRUE(screen.IsGameWindowFound());
    EXPECT_FALSE(screen.IsPlayAreaLocated());
}

TEST_F(DiscoveryTest, NoCandidateFindsNothing) {
    sim.SetMinimized(rig.game, true);
    EXPECT_FALSE(screen.FindGameWindow());
    EXPECT_FALSE(screen.IsGameWindowFound());
    EXPECT_FALSE(screen.LocateGame());
}

TEST_F(DiscoveryTest, FoundWindowIsPinnedWhenItShowsAtTheAnchor) {
    ShowGame();
    ASSERT_TRUE(LocateWithin());
    EXPECT_EQ(state.window.pinnedWindow, kNoWindow);  // pinned by the next search
    ASSERT_TRUE(screen.FindGameWindow());
    EXPECT_EQ(state.window.pinnedWindow, rig.game);

    // Pinned: a new window on top does not take over.
    sim.AddWindow({"Other", "Notepad", {0, 0, 1000, 900}});
    ASSERT_TRUE(screen.FindGameWindow());
    EXPECT_EQ(screen.GameWindow(), rig.game);
}

TEST_F(DiscoveryTest, CandidateCoveredAtTheAnchorIsDropped) {
    ShowGame();
    ASSERT_TRUE(LocateWithin());
    // A small window (not a candidate itself) covers the game at the anchor before it was pinned.
    const Point anchorOnScreen{100 + 300, 80 + 200};
    sim.AddWindow({"Tooltip", "tooltips_class32",
                   {anchorOnScreen.x - 5, anchorOnScreen.y - 5, anchorOnScreen.x + 5, anchorOnScreen.y + 5}});
    EXPECT_FALSE(screen.FindGameWindow());
    EXPECT_EQ(state.window.pinnedWindow, kNoWindow);
    EXPECT_FALSE(screen.IsGameWindowFound());
    // The locate step then starts over with the anchor reset.
    EXPECT_FALSE(screen.LocateGame());
    EXPECT_EQ(screen.Anchor(), (Point{0, 0}));
}

TEST_F(DiscoveryTest, MinimisedOrClosedPinnedWindowIsSearchedAgain) {
    ShowGame();
    ASSERT_TRUE(LocateWithin());
    ASSERT_TRUE(screen.FindGameWindow());
    ASSERT_EQ(state.window.pinnedWindow, rig.game);
    const WindowHandle other = sim.AddWindow({"Other", "Notepad", {0, 0, 800, 600}});
    sim.BringToTop(rig.game);

    sim.SetMinimized(rig.game, true);
    // The anchor is still known, so the next window is tried and dropped, and the pin is cleared.
    EXPECT_FALSE(screen.FindGameWindow());
    EXPECT_EQ(state.window.pinnedWindow, kNoWindow);
    EXPECT_FALSE(screen.LocateGame());  // resets the anchor
    ASSERT_TRUE(screen.FindGameWindow());
    EXPECT_EQ(screen.GameWindow(), other);

    sim.DestroyWindow(other);
    sim.SetMinimized(rig.game, false);
    ASSERT_TRUE(LocateWithin());
    EXPECT_EQ(screen.GameWindow(), rig.game);
}

TEST_F(DiscoveryTest, ResizeClearsTheAnchorFlagAndAMoveDoesNot) {
    ShowGame();
    ASSERT_TRUE(LocateWithin());
    ASSERT_TRUE(screen.LocateGame());
    EXPECT_EQ(state.locate.searchPhase, 7);

    sim.MoveWindow(rig.game, {300, 200, 1100, 800});  // same size, moved
    ASSERT_TRUE(screen.FindGameWindow());
    screen.TrackGameWindow();
    EXPECT_TRUE(state.game.anchorKnown);
    EXPECT_EQ(state.window.currentRect, (Rect{300, 200, 1100, 800}));

    sim.MoveWindow(rig.game, {300, 200, 1101, 800});  // one pixel wider
    ASSERT_TRUE(screen.FindGameWindow());
    screen.TrackGameWindow();
    EXPECT_FALSE(state.game.anchorKnown);
}

TEST_F(DiscoveryTest, ZoomResetOncePerNewWindowAfterThreeSecondsInFront) {
    auto keys = [&] {
        std::vector<std::pair<int, bool>> out;
        for (const SimKeyEvent& e : sim.KeyEvents()) out.emplace_back(e.virtualKey, e.keyUp);
        return out;
    };
    auto step = [&] {
        ASSERT_TRUE(screen.FindGameWindow());
        screen.TrackGameWindow();
    };

    step();
    EXPECT_TRUE(state.window.settling);
    sim.AdvanceTime(5000);
    step();  // not in front: nothing yet
    EXPECT_TRUE(sim.KeyEvents().empty());
    EXPECT_TRUE(state.window.settling);

    sim.SetForeground(rig.game);
    step();
    ASSERT_EQ(sim.KeyEvents().size(), 4u);
    EXPECT_EQ(keys(), (std::vector<std::pair<int, bool>>{{0x11, false}, {0x30, false}, {0x30, true}, {0x11, true}}));
    EXPECT_EQ(sim.KeyEvents()[0].target, rig.game);
    EXPECT_FALSE(state.window.settling);
    sim.AdvanceTime(10000);
    step();
    EXPECT_EQ(sim.KeyEvents().size(), 4u);  // once per window

    // Switching to another browser window schedules one more, 3 s after the switch.
    const WindowHandle second = sim.AddWindow({"Another", "MozillaWindowClass", {0, 0, 900, 700}});
    sim.SetForeground(second);
    step();
    EXPECT_EQ(screen.GameWindow(), second);
    EXPECT_EQ(sim.KeyEvents().size(), 4u);
    sim.AdvanceTime(2999);
    step();
    EXPECT_EQ(sim.KeyEvents().size(), 4u);
    sim.AdvanceTime(1);
    step();
    ASSERT_EQ(sim.KeyEvents().size(), 8u);
    EXPECT_EQ(sim.KeyEvents()[4].target, second);
}

TEST_F(DiscoveryTest, ZoomResetOnlyForBrowsers) {
    const WindowHandle frame = sim.AddWindow({"Game", "ApplicationFrameWindow", {0, 0, 900, 700}});
    sim.SetForeground(frame);
    ASSERT_TRUE(screen.FindGameWindow());
    screen.TrackGameWindow();
    sim.AdvanceTime(3000);
    screen.TrackGameWindow();
    EXPECT_TRUE(sim.KeyEvents().empty());  // an app frame without an Edge child
    EXPECT_FALSE(state.window.settling);   // the one chance is spent

    const WindowHandle edge = sim.AddWindow({"Game", "ApplicationFrameWindow", {0, 0, 900, 700}});
    sim.AddWindow({"Game \xE2\x80\x94 microsoft EDGE", "Windows.UI.Core.CoreWindow", {0, 0, 900, 700}, edge});
    sim.SetForeground(edge);
    ASSERT_TRUE(screen.FindGameWindow());
    ASSERT_EQ(screen.GameWindow(), edge);
    screen.TrackGameWindow();
    sim.AdvanceTime(3000);
    screen.TrackGameWindow();
    EXPECT_EQ(sim.KeyEvents().size(), 4u);
}

TEST_F(DiscoveryTest, FindChildByTitleRequiredAndForbidden) {
    const WindowHandle a = sim.AddWindow({"", "Child", {}, rig.game});
    const WindowHandle b = sim.AddWindow({"Game page - Private", "Child", {}, rig.game});
    const WindowHandle c = sim.AddWindow({"Game page", "Child", {}, rig.game});
    (void)a;
    EXPECT_EQ(screen.FindChildByTitle(rig.game, {"Game"}, {}, true), b);
    EXPECT_EQ(screen.FindChildByTitle(rig.game, {"Game"}, {"Private"}, true), c);
    EXPECT_EQ(screen.FindChildByTitle(rig.game, {"game PAGE"}, {"private"}, false), c);
    EXPECT_EQ(screen.FindChildByTitle(rig.game, {"game PAGE"}, {}, true), kNoWindow);
}

TEST_F(DiscoveryTest, ForegroundQueries) {
    ShowGame();
    ASSERT_TRUE(LocateWithin());
    EXPECT_TRUE(screen.IsPlayAreaLocated());
    EXPECT_FALSE(screen.IsGameForeground());
    EXPECT_TRUE(screen.BringGameToForeground());
    EXPECT_TRUE(screen.IsGameForeground());
    sim.DestroyWindow(rig.game);
    EXPECT_FALSE(screen.IsGameForeground());
    EXPECT_FALSE(screen.BringGameToForeground());
}

}  // namespace
