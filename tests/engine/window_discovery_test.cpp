#include <gtest/gtest.h>

#include <set>

#include "engine/window_filter.h"
#include "engine/zoom_rule.h"
#include "engine_test_support.h"

namespace {

using engine_test::CtrlZeroThenMinus;
using engine_test::EngineRig;
using engine_test::ZoomChords;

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

// No window of the program is a candidate: not the main window, nor the large titled windows it
// owns (Statistics, Game pictures), nor what those own in turn.
TEST_F(DiscoveryTest, NoWindowOfTheProgramIsACandidate) {
    const WindowHandle own = sim.AddWindow({"Flerin Tavro", "#32771", {0, 0, 500, 450}});
    const WindowHandle statistics =
        sim.AddWindow({"Flerin Tavro - Statistics", "FlerinTavroStatistics", {0, 0, 640, 520}, kNoWindow, true, false, own});
    const WindowHandle nested =
        sim.AddWindow({"Flerin Tavro - Picture", "Chrome_WidgetWin_1", {0, 0, 800, 600}, kNoWindow, true, false, statistics});
    const WindowHandle other = sim.AddWindow({"Editor", "Chrome_WidgetWin_1", {0, 0, 800, 600}});
    screen.SetOwnWindow(own);
    std::vector<WindowHandle> list;
    screen.ListCandidateWindows(list);
    EXPECT_EQ(list, (std::vector<WindowHandle>{other, rig.game}));
    (void)nested;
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
    sim.SetMinimized(rig.game, true);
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

    sim.DestroyWindow(frame);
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

// Other windows that pass the candidate filter stand above the game: each step looks at its
// region in every candidate, so the game is found within one cycle of phases whatever the number
// of windows above it (and the step after the one that saw it), and played. The key chord goes only to a browser window in front, never to one behind.
TEST_F(DiscoveryTest, EveryCandidateIsSearchedInTurnUntilTheGameIsFound) {
    struct Case {
        const char* what;
        std::vector<SimWindowSpec> above;  // added bottom to top, so the last is topmost
    };
    const Case cases[] = {
        {"blank browser window overlapping the game", {{"New Tab - Browser", "Chrome_WidgetWin_1", {500, 300, 1300, 900}}}},
        {"blank browser window beside the game", {{"New Tab - Browser", "Chrome_WidgetWin_1", {950, 80, 1550, 680}}}},
        {"chat program of the browser class", {{"Team chat", "Chrome_WidgetWin_1", {900, 0, 1600, 1000}}}},
        {"three candidates", {{"Notes", "Notepad", {950, 600, 1550, 1150}}, {"New Tab", "MozillaWindowClass", {950, 0, 1550, 560}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineRig fresh;
        engine_test::DrawCentredAt(fresh.page, fresh.Template(157), {300, 200});
        std::vector<WindowHandle> others;
        for (const SimWindowSpec& window : c.above) others.push_back(fresh.sim.AddWindow(window));
        fresh.sim.SetForeground(others.back());
        GameScreen& s = *fresh.screen;

        const int candidates = static_cast<int>(others.size()) + 1;
        int steps = 0;
        std::set<WindowHandle> tried;
        while (!s.IsPlayAreaLocated() && steps < 6 * candidates) {
            s.LocateGame();
            tried.insert(s.GameWindow());
            fresh.sim.AdvanceTime(500);
            ++steps;
        }
        ASSERT_TRUE(s.IsPlayAreaLocated()) << "not found in " << steps << " steps";
        EXPECT_EQ(s.GameWindow(), fresh.game);
        EXPECT_LE(steps, 6 + 1);
        EXPECT_TRUE(tried.contains(others.back()));  // the window in front is searched first
        for (const SimKeyEvent& key : fresh.sim.KeyEvents()) EXPECT_NE(key.target, fresh.game);

        // Pinned once confirmed, and played when it comes to the front.
        ASSERT_TRUE(s.LocateGame());
        EXPECT_EQ(fresh.state.window.pinnedWindow, fresh.game);
        EXPECT_EQ(s.Sight(), GameSight::Located);
        ASSERT_TRUE(s.BringGameToForeground());
        fresh.controls.autoPlay = true;
        fresh.sim.ClearEvents();
        ASSERT_TRUE(s.LocateGame());
        s.PlayHintList({7});
        EXPECT_EQ(s.Clicks().made, 1);
        EXPECT_EQ(s.LastObstacle(), PlayObstacle::None);
    }
}

TEST_F(DiscoveryTest, ZoomResetGoesOnlyToTheBrowserWindowInFront) {
    // The game's window is behind a blank browser window that has the focus: the one in front
    // gets its reset while it is searched; the game's window gets none until it comes to the front.
    ShowGame();
    const WindowHandle blank = sim.AddWindow({"New Tab - Browser", "Chrome_WidgetWin_1", {950, 80, 1550, 680}});
    sim.SetForeground(blank);
    for (int i = 0; i < 40; ++i) {
        screen.LocateGame();
        sim.AdvanceTime(500);
    }
    ASSERT_TRUE(screen.IsPlayAreaLocated());
    for (const SimKeyEvent& key : sim.KeyEvents()) EXPECT_EQ(key.target, blank);
    EXPECT_LE(sim.KeyEvents().size(), 4u);  // at most once for the window in front

    sim.SetForeground(rig.game);
    sim.ClearEvents();
    for (int i = 0; i < 10; ++i) {
        screen.LocateGame();
        sim.AdvanceTime(500);
    }
    ASSERT_EQ(sim.KeyEvents().size(), 4u);
    EXPECT_EQ(sim.KeyEvents()[0].target, rig.game);
}

// The window the player brings to the front is searched next, from its first phase, rather than
// after the rest of the cycle in the window searched before.
TEST_F(DiscoveryTest, TheWindowThePlayerBringsToTheFrontIsSearchedNext) {
    const WindowHandle blank = sim.AddWindow({"New Tab - Browser", "Chrome_WidgetWin_1", {1000, 80, 1500, 680}});
    sim.SetForeground(blank);
    EXPECT_FALSE(screen.LocateGame());
    EXPECT_FALSE(screen.LocateGame());
    EXPECT_EQ(screen.GameWindow(), blank);
    ShowGame();
    sim.SetForeground(rig.game);
    EXPECT_TRUE(screen.LocateGame());  // the very next step, on its first phase
    EXPECT_EQ(screen.GameWindow(), rig.game);
    EXPECT_EQ(state.locate.searchPhase, 1);
}

TEST_F(DiscoveryTest, SightSaysWhereTheGameWentOrThatNoWindowShowsIt) {
    const WindowHandle blank = sim.AddWindow({"New Tab - Browser", "Chrome_WidgetWin_1", {1340, 80, 1900, 680}});
    screen.LocateGame();
    EXPECT_EQ(screen.Sight(), GameSight::Searching);
    for (int i = 0; i < 12; ++i) screen.LocateGame();  // a whole cycle in each of the two windows
    EXPECT_EQ(screen.Sight(), GameSight::NotInAnyWindow);
    // A window over two fifths of the game's window: the game's window may hold the game unseen.
    const WindowHandle mail = sim.AddWindow({"Mail - Browser", "Chrome_WidgetWin_1", {400, 300, 900, 700}});
    for (int i = 0; i < 18; ++i) screen.LocateGame();
    EXPECT_EQ(screen.Sight(), GameSight::BrowserCovered);
    sim.DestroyWindow(mail);
    EXPECT_EQ(screen.Sight(), GameSight::NotInAnyWindow);
    sim.AddWindow({"Notes", "Notepad", {400, 300, 600, 500}});  // a twelfth: too little to hide a game
    EXPECT_EQ(screen.Sight(), GameSight::NotInAnyWindow);

    ShowGame();
    ASSERT_TRUE(LocateWithin(12));
    ASSERT_TRUE(screen.LocateGame());  // pinned
    sim.SetForeground(rig.game);
    EXPECT_EQ(screen.Sight(), GameSight::Located);

    sim.SetMinimized(rig.game, true);
    EXPECT_FALSE(screen.LocateGame());
    EXPECT_EQ(screen.Sight(), GameSight::Minimised);
    EXPECT_FALSE(screen.BringGameToForeground());  // never the blank window instead
    EXPECT_NE(sim.ForegroundWindow(), blank);

    sim.SetMinimized(rig.game, false);
    sim.SetForeground(blank);
    const WindowHandle cover = sim.AddWindow({"Notes", "Notepad", {0, 0, 1000, 900}});
    sim.SetRenderer(cover, [](ImageBuffer& window) { window.Fill(0xFFFFFF); });  // an editor paints its page
    sim.SetForeground(cover);
    screen.LocateGame();
    EXPECT_EQ(screen.Sight(), GameSight::Behind);
    sim.SetVisible(rig.game, false);
    EXPECT_EQ(screen.Sight(), GameSight::Hidden);
    sim.DestroyWindow(rig.game);
    EXPECT_NE(screen.Sight(), GameSight::Hidden);
}

// A new window of the browser's class gets its one Ctrl+0 three seconds after it is first seen in
// front, whatever it shows; the presses that undo the display scale go only once scaled sight has
// seen the game in it, and then only those the scale needs.
TEST_F(DiscoveryTest, ZoomPressesWaitUntilTheGameIsSeenAndUndoTheDisplayScale) {
    const struct {
        int32_t dpi;
        std::vector<std::string> chords;  // once the game is seen at the display scale
        int32_t unsupported;
    } cases[] = {{96, {}, 0},   {120, CtrlZeroThenMinus(2), 0}, {144, CtrlZeroThenMinus(4), 0},
                 {192, CtrlZeroThenMinus(5), 0},  {288, CtrlZeroThenMinus(6), 0}, {168, {}, 175},
                 {216, {}, 225}, {240, {}, 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        EngineRig fresh;
        fresh.sim.SetSystemDpi(c.dpi);
        fresh.sim.SetForeground(fresh.game);
        ASSERT_TRUE(fresh.screen->FindGameWindow());
        fresh.screen->TrackGameWindow();
        EXPECT_EQ(fresh.screen->UnsupportedScale(), c.unsupported);  // known before the keys go
        fresh.sim.AdvanceTime(3000);
        fresh.screen->TrackGameWindow();
        fresh.screen->TrackGameWindow();
        EXPECT_EQ(ZoomChords(fresh.sim), CtrlZeroThenMinus(0));
        // Seen at the display scale with the page at 100 %: the presses alone, once.
        fresh.sim.ClearEvents();
        fresh.state.window.scaledSeen = {fresh.game, c.dpi / 96.0};
        fresh.screen->TrackGameWindow();
        fresh.state.window.scaledSeen = {fresh.game, c.dpi / 96.0};
        fresh.screen->TrackGameWindow();
        std::vector<std::string> presses = c.chords;
        if (!presses.empty()) presses.erase(presses.begin());
        EXPECT_EQ(ZoomChords(fresh.sim), presses);
        for (const SimKeyEvent& e : fresh.sim.KeyEvents()) EXPECT_EQ(e.target, fresh.game);
    }
}

// A Firefox window moves through Firefox's steps, or its profile's own: the presses differ, and
// at a scale none of them undoes no press goes at all and the scale is told instead.
TEST_F(DiscoveryTest, FirefoxWindowsZoomThroughFirefoxsSteps) {
    const struct {
        int32_t dpi;
        const char* zoomValues;  // the profile's, or nullptr
        std::vector<std::string> chords;
        int32_t unsupported;
    } cases[] = {{120, nullptr, CtrlZeroThenMinus(2), 0},
                 {144, nullptr, {}, 150},
                 {192, nullptr, CtrlZeroThenMinus(5), 0},
                 {240, nullptr, CtrlZeroThenMinus(6), 0},
                 {192, ".3,.5,.67,.8,.9,1,1.5,2", CtrlZeroThenMinus(4), 0},
                 {240, ".3,.5,.67,.8,.9,1,1.5,2", {}, 250},
                 {192, "not a list", CtrlZeroThenMinus(5), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + " " + (c.zoomValues ? c.zoomValues : "(defaults)"));
        EngineRig fresh;
        fresh.sim.SetClassName(fresh.game, "MozillaWindowClass");
        if (c.zoomValues) fresh.sim.SetBrowserPreference(fresh.game, "toolkit.zoomManager.zoomValues", c.zoomValues);
        fresh.sim.SetSystemDpi(c.dpi);
        fresh.sim.SetForeground(fresh.game);
        ASSERT_TRUE(fresh.screen->FindGameWindow());
        fresh.screen->TrackGameWindow();
        EXPECT_EQ(fresh.screen->UnsupportedScale(), c.unsupported);
        EXPECT_EQ(fresh.screen->GameBrowserZoom().browser, BrowserKind::Firefox);
        fresh.sim.AdvanceTime(3000);
        fresh.screen->TrackGameWindow();
        fresh.sim.ClearEvents();
        fresh.state.window.scaledSeen = {fresh.game, c.dpi / 96.0};
        fresh.screen->TrackGameWindow();
        std::vector<std::string> presses = c.chords;
        if (!presses.empty()) presses.erase(presses.begin());
        EXPECT_EQ(ZoomChords(fresh.sim), presses);
    }
}

// Presses after which the exact search does not find the game within eight seconds: Ctrl+0 puts
// the page back, once, the scale is told, and no more presses go to the window at that scale.
// Found in time, nothing more goes.
TEST_F(DiscoveryTest, ZoomPressesThatDoNotShowTheGameExactArePutBack) {
    for (const bool foundInTime : {false, true}) {
        SCOPED_TRACE(foundInTime ? "found in time" : "never found");
        EngineRig fresh;
        fresh.sim.SetSystemDpi(144);
        fresh.sim.SetForeground(fresh.game);
        const auto step = [&] {
            ASSERT_TRUE(fresh.screen->FindGameWindow());
            fresh.screen->TrackGameWindow();
        };
        step();
        fresh.sim.AdvanceTime(3000);
        step();
        fresh.state.window.scaledSeen = {fresh.game, 1.5};
        step();
        ASSERT_EQ(ZoomChords(fresh.sim), CtrlZeroThenMinus(4));
        fresh.sim.ClearEvents();
        if (foundInTime) {
            engine_test::DrawCentredAt(fresh.page, fresh.Template(157), {300, 200});
            bool located = false;
            for (int i = 0; i < 6 && !located; ++i) located = fresh.screen->LocateGame();
            ASSERT_TRUE(located);
        }
        fresh.sim.AdvanceTime(7999);
        step();
        EXPECT_TRUE(fresh.sim.KeyEvents().empty());
        fresh.sim.AdvanceTime(1);
        step();
        EXPECT_EQ(ZoomChords(fresh.sim), foundInTime ? std::vector<std::string>{} : CtrlZeroThenMinus(0));
        EXPECT_EQ(fresh.screen->ZoomPutBackScale(), foundInTime ? 0 : 150);
        if (foundInTime) continue;
        // Seen at the scale again: the presses do not go a second time.
        fresh.sim.ClearEvents();
        fresh.state.window.scaledSeen = {fresh.game, 1.5};
        fresh.sim.AdvanceTime(10000);
        step();
        EXPECT_TRUE(fresh.sim.KeyEvents().empty());
    }
}

// The zoom keys go three seconds after the window is first seen, when a whole cycle of searches
// may already have missed the page drawn at the old zoom: the search starts over at full pace.
TEST_F(DiscoveryTest, AfterTheZoomKeysTheSearchStartsOver) {
    sim.SetSystemDpi(120);
    sim.SetForeground(rig.game);
    for (int step = 0; step < 20 && sim.KeyEvents().empty(); ++step) {
        EXPECT_FALSE(screen.LocateGame());
        if (sim.KeyEvents().empty()) sim.AdvanceTime(500);
    }
    ASSERT_EQ(ZoomChords(sim), CtrlZeroThenMinus(0));
    EXPECT_EQ(screen.Sight(), GameSight::Searching);  // not resting as if every window were searched
}

TEST_F(DiscoveryTest, MoveToAMonitorOfAnotherScaleSendsTheKeysAgain) {
    sim.AddMonitor({0, 0, 1600, 1200}, 96);
    sim.AddMonitor({1600, 0, 3520, 1080}, 144);
    sim.AddMonitor({-1920, 0, 0, 1080}, 168);
    sim.SetForeground(rig.game);
    auto step = [&] {
        ASSERT_TRUE(screen.FindGameWindow());
        screen.TrackGameWindow();
    };
    step();
    sim.AdvanceTime(3000);
    step();
    EXPECT_EQ(ZoomChords(sim), CtrlZeroThenMinus(0));
    ShowGame();
    ASSERT_TRUE(LocateWithin());
    ASSERT_TRUE(state.game.anchorKnown);

    // Within the same monitor nothing happens.
    sim.ClearEvents();
    sim.MoveWindow(rig.game, {200, 100, 1000, 700});
    sim.AdvanceTime(5000);
    step();
    EXPECT_TRUE(sim.KeyEvents().empty());
    EXPECT_FALSE(state.window.settling);

    // Mostly on the 150 % monitor: search afresh, and three seconds later Ctrl+0 (the presses
    // wait for scaled sight to see the game drawn at 150 %).
    sim.MoveWindow(rig.game, {1300, 100, 2100, 700});
    step();
    EXPECT_TRUE(state.window.settling);
    EXPECT_FALSE(state.game.anchorKnown);
    sim.AdvanceTime(2999);
    step();
    EXPECT_TRUE(sim.KeyEvents().empty());
    sim.AdvanceTime(1);
    step();
    EXPECT_EQ(ZoomChords(sim), CtrlZeroThenMinus(0));
    EXPECT_EQ(screen.UnsupportedScale(), 0);

    // On the 175 % monitor: Ctrl+0 only, and the scale is reported as unsupported.
    sim.ClearEvents();
    sim.MoveWindow(rig.game, {-1500, 100, -700, 700});
    step();
    EXPECT_EQ(screen.UnsupportedScale(), 175);
    sim.AdvanceTime(3000);
    step();
    EXPECT_EQ(ZoomChords(sim), CtrlZeroThenMinus(0));

    // Back to 100 %.
    sim.ClearEvents();
    sim.MoveWindow(rig.game, {100, 80, 900, 680});
    step();
    EXPECT_EQ(screen.UnsupportedScale(), 0);
    sim.AdvanceTime(3000);
    step();
    EXPECT_EQ(ZoomChords(sim), CtrlZeroThenMinus(0));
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
