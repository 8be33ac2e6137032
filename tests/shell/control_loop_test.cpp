#include "shell/control_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "engine/state_text_support.h"
#include "engine/zoom_rule.h"
#include "platform/sim_desktop.h"
#include "platform/sim_timers.h"

namespace {

const std::string kBlankState = BlankStateText();

std::string WithSpot(int spot) { return StateWith({spot}); }

// A scripted game: the test sets what the screen shows and how the engine answers.
class FakeGame : public LoopGame {
public:
    explicit FakeGame(SimDesktop& sim) : sim_(sim) {}
    bool windowFound = true, located = true, foreground = true, settling = false;
    bool locateSucceeds = true, thinking = false, leftThird = false;
    int32_t unsupportedScale = 0;
    int32_t seenScalePercent = 0;
    std::string state = WithSpot(1);
    HintList hints{1};
    Point target{-1, -1};
    int32_t upper = 7, lower = 120;
    uint32_t playDuration = 100;  // virtual ms a move takes
    int plays = 0, locates = 0, broughtToFront = 0, reads = 0, upperReads = 0;
    std::vector<HintList> played;

    bool IsGameWindowFound() override { return windowFound; }
    bool IsPlayAreaLocated() override { return located; }
    bool LocateGame() override {
        ++locates;
        located = windowFound && locateSucceeds;
        return located;
    }
    bool IsGameForeground() override { return located && foreground; }
    void BringGameToForeground() override {
        ++broughtToFront;
        foreground = true;
    }
    bool IsSettling() override { return settling; }
    int32_t UnsupportedScale() override { return unsupportedScale; }
    BrowserZoom browserZoom = DefaultBrowserZoom(BrowserKind::Chromium);
    BrowserZoom GameBrowserZoom() override { return browserZoom; }
    int32_t zoomPutBackScale = 0;
    int32_t ZoomPutBackScale() override { return zoomPutBackScale; }
    int32_t SeenScalePercent() override { return seenScalePercent; }
    int32_t seenOnLook = 0;  // what a look at other scales finds
    int looks = 0;
    int32_t LookForScaledGameNow() override {
        ++looks;
        if (seenOnLook != 0) seenScalePercent = seenOnLook;
        return seenScalePercent;
    }
    std::string ReadStateText() override {
        ++reads;
        return state;
    }
    HintList GetHintList(const std::string&) override { return hints; }
    bool IsThinking() override { return thinking; }
    Point TargetPoint() override { return target; }
    bool PlayHintList(const HintList& list) override {
        ++plays;
        played.push_back(list);
        sim_.AdvanceTime(playDuration);
        return true;
    }
    int32_t ReadUpperNumber() override {
        ++upperReads;
        return upper;
    }
    int32_t ReadLowerNumber() override { return lower; }
    bool IsRoundEndInLeftThird() override { return leftThird; }
    bool unseen = false, countersCovered = false;  // another window over the game
    std::string covering = "\"Flerin Tavro\"";
    bool LastScanUnseen() override { return unseen || (countersCovered && ShowsRoundEnd(state)); }
    bool CountersCovered() override { return countersCovered; }
    std::string CoveringText() override { return LastScanUnseen() ? covering : std::string(); }
    bool coveredByOwn = false;
    bool CoveredByOwnWindow() override { return coveredByOwn; }
    GameSight sight = GameSight::Searching;  // while not located
    PlayObstacle obstacle = PlayObstacle::None;
    GameSight Sight() override { return located ? GameSight::Located : sight; }
    PlayObstacle LastObstacle() override { return obstacle; }
    PlayObstacle unfit = PlayObstacle::None;
    PlayObstacle ViewObstacle() override { return unfit; }
    ChordRefusal waitingKeys = ChordRefusal::None;
    ChordRefusal WaitingKeys() override { return waitingKeys; }

private:
    SimDesktop& sim_;
};

class FakeView : public LoopView {
public:
    std::map<int, std::string> panes;
    std::map<int, std::string> tips;
    std::string totals;
    std::vector<HintList> shown;
    std::string lastState;
    bool autoPlayLook = false;
    void SetStatusText(int pane, const std::string& text) override { panes[pane] = text; }
    void SetStatusTip(int pane, const std::string& tip) override { tips[pane] = tip; }
    void ShowTotals(const std::string& text) override { totals = text; }
    void SetStateText(const std::string& s) override { lastState = s; }
    void ShowHint(const HintList& hints) override { shown.push_back(hints); }
    void ShowAutoPlayState(bool on) override { autoPlayLook = on; }
    void ShowRecordTrouble(const std::string& text) override { recordTrouble.push_back(text); }
    std::vector<std::string> recordTrouble;
};

// What the loop told the record of play, one text per line it would write.
class FakeJournal : public PlayJournal {
public:
    std::vector<std::string> lines;
    std::vector<RoundReport> rounds;
    void RoundEnded(const RoundReport& r) override {
        rounds.push_back(r);
        lines.push_back("round " + std::string(EndingName(r.ended)) + " " + std::string(PlayerName(r.playedBy)) +
                        " tokens=" + std::to_string(r.tokens) + " score=" + std::to_string(r.score));
    }
    void AutoPlaySwitched(bool on, AutoPlayReason why) override {
        lines.push_back(std::string(on ? "on " : "off ") + std::string(ReasonName(why)));
    }
};

class ControlLoopTest : public ::testing::Test {
protected:
    ControlLoopTest() {
        settings.AlwaysHint = false;  // hints appear only when asked for, unless a test says so
        sim.SetCursorPos({400, 300});
        loop.SetAutoPlayButton(button);
        loop.Start();
    }
    SimDesktop sim{1920, 1080};
    DesktopInput input{sim, 0x5EED};
    FakeGame game{sim};
    FakeView view;
    FakeJournal journal;
    SettingsRecord settings;
    PlayFlags flags;
    ControlLoop* loopPtr = nullptr;
    SimTimers timers{sim, [this](int id) { loopPtr->OnTimer(id); }};
    ControlLoop loop = [this] {
        return ControlLoop(input, timers, game, view, settings, flags, &journal);
    }();
    WindowHandle button = sim.AddWindow({"AutoPlay", "Button", {1500, 100, 1600, 130}});

    void SetUp() override { loopPtr = &loop; }
};

TEST_F(ControlLoopTest, AutoPlayWithoutAGameChangesNothing) {
    game.windowFound = false;
    game.located = false;
    loop.ToggleAutoPlay();
    EXPECT_FALSE(flags.autoPlay);
    EXPECT_EQ(sim.CursorPos(), (Point{400, 300}));
    EXPECT_FALSE(timers.IsArmed(loop_timers::kAutoPlayStep));
    timers.Run(600);
    EXPECT_EQ(view.panes[0], "Game Not Found");
}

TEST_F(ControlLoopTest, SwitchingOnNudgesTheCursorAndArmsTheTimers) {
    settings.PlayTime = 6;
    loop.ToggleAutoPlay();
    EXPECT_TRUE(flags.autoPlay);
    EXPECT_TRUE(view.autoPlayLook);
    EXPECT_EQ(sim.CursorPos(), (Point{400, 275}));
    EXPECT_EQ(timers.PeriodOf(loop_timers::kAutoPlayStep), 500u);
    EXPECT_FALSE(timers.IsArmed(loop_timers::kPlayTimeEnd));
    EXPECT_TRUE(timers.IsArmed(loop_timers::kAutoPlayClock));
    EXPECT_TRUE(timers.IsArmed(loop_timers::kForegroundKeeper));
    loop.ToggleAutoPlay();
    for (int id : {105, 106, 107, 109}) EXPECT_FALSE(timers.IsArmed(id)) << id;
    EXPECT_FALSE(view.autoPlayLook);
}

TEST_F(ControlLoopTest, StepsArePacedByPlaySpeed) {
    settings.PlaySpeed = 3;
    loop.ToggleAutoPlay();
    timers.Run(500);
    EXPECT_EQ(game.plays, 1);
    EXPECT_EQ(timers.PeriodOf(loop_timers::kAutoPlayStep), 903u);
}

TEST_F(ControlLoopTest, PlayHintDoesNotMoveTheCursorAndEndsAfterItsMove) {
    loop.PlayHint();
    EXPECT_TRUE(flags.autoPlay);
    EXPECT_TRUE(flags.playHint);
    EXPECT_EQ(sim.CursorPos(), (Point{400, 300}));
    timers.Run(600);
    EXPECT_EQ(game.plays, 1);
    EXPECT_FALSE(flags.autoPlay);
    EXPECT_FALSE(flags.playHint);
}

TEST_F(ControlLoopTest, PlayHintGivesUpAfterThreeSecondsWithoutAMove) {
    game.hints = {};
    loop.PlayHint();
    timers.Run(2900);
    EXPECT_TRUE(flags.autoPlay);
    timers.Run(1000);
    EXPECT_FALSE(flags.autoPlay);
}

TEST_F(ControlLoopTest, FailedPlayHintLeavesNoFlagBehind) {
    game.locateSucceeds = false;
    loop.PlayHint();
    EXPECT_FALSE(flags.autoPlay);
    EXPECT_FALSE(flags.playHint);
}

TEST_F(ControlLoopTest, RoundEndStopsAutoPlayWithoutAlwaysPlayAgain) {
    settings.PlayTime = 6;
    settings.AlwaysPlayAgain = false;
    loop.ToggleAutoPlay();
    timers.Run(1000);
    EXPECT_TRUE(flags.autoPlay);
    game.state = WithSpot(8);
    timers.Run(1000);
    EXPECT_FALSE(flags.autoPlay);
    EXPECT_EQ(loop.Counters().Rounds(), 1);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"on player", "round screen autoplay tokens=7 score=120", "off round end"}));
    ASSERT_EQ(journal.rounds.size(), 1u);
    EXPECT_GT(journal.rounds[0].milliseconds, 0u);  // from the first look at the round
}

// The record of play hears why AutoPlay stopped, each way it can stop; the program ending with
// AutoPlay on is a stop too, and Play Hint's one move is no start or stop of AutoPlay.
TEST_F(ControlLoopTest, TheJournalHearsWhyAutoPlayStopped) {
    settings.PlayTime = 0;
    settings.AlwaysPlayAgain = true;
    loop.ToggleAutoPlay();
    sim.AdvanceTime(3600000);
    sim.PumpMessages();
    game.state = WithSpot(3);
    timers.Run(1000);
    EXPECT_FALSE(flags.autoPlay);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"on player", "round table autoplay tokens=7 score=120", "off play time over"}));

    journal.lines.clear();
    game.state = kBlankState;
    loop.StopAfterRounds(1);
    loop.ToggleAutoPlay();
    timers.Run(1000);
    game.state = WithSpot(8);
    timers.Run(1000);
    EXPECT_EQ(journal.lines.back(), "off rounds done");

    journal.lines.clear();
    game.state = kBlankState;
    loop.StopAfterRounds(0);
    loop.PlayHint();
    timers.Run(5000);
    EXPECT_FALSE(flags.playHint);
    EXPECT_TRUE(journal.lines.empty());

    loop.ToggleAutoPlay();
    loop.RecordProgramEnd();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"on player", "off program closed"}));
    loop.ToggleAutoPlay();
    journal.lines.clear();
    loop.RecordProgramEnd();  // AutoPlay off: nothing to say
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(ControlLoopTest, PlayTimeEndsReplayAfterAnHourAndSwitchingOnRestoresIt) {
    settings.PlayTime = 0;
    settings.AlwaysPlayAgain = false;
    loop.ToggleAutoPlay();
    EXPECT_TRUE(settings.AlwaysPlayAgain);
    EXPECT_EQ(timers.PeriodOf(loop_timers::kPlayTimeEnd), 3600000u);
    sim.AdvanceTime(3600000);
    sim.PumpMessages();
    EXPECT_FALSE(settings.AlwaysPlayAgain);
    loop.ToggleAutoPlay();
    loop.ToggleAutoPlay();
    EXPECT_TRUE(settings.AlwaysPlayAgain);
}

TEST_F(ControlLoopTest, IdleClickStopsAfterThreeSecondsButNotOverTheButtonOrWhileMoving) {
    loop.ToggleAutoPlay();
    timers.Run(700);
    sim.SetKeyDown(virtual_keys::kLeftButton, true);
    // Moving 20 pixels every second keeps AutoPlay running (paused by the held button).
    for (int i = 0; i < 5; ++i) {
        sim.MoveCursorByUser({400 + 20 * (i + 1), 275});
        timers.Run(1000);
    }
    EXPECT_TRUE(flags.autoPlay);
    timers.Run(3700);
    EXPECT_FALSE(flags.autoPlay);
    EXPECT_EQ(journal.lines.back(), "off idle click");

    sim.SetKeyDown(virtual_keys::kLeftButton, false);
    loop.ToggleAutoPlay();
    timers.Run(700);
    sim.MoveCursorByUser({1550, 115});  // over the AutoPlay button
    sim.SetKeyDown(virtual_keys::kLeftButton, true);
    timers.Run(5000);
    EXPECT_TRUE(flags.autoPlay);
}

TEST_F(ControlLoopTest, AutoPlayRidesOutAShortAbsenceAndStopsAfterAMinute) {
    game.playDuration = 0;
    loop.ToggleAutoPlay();
    timers.Run(1000);

    // Minimised for 20 s: AutoPlay waits, says why, and goes on by itself when the game is back.
    game.windowFound = false;
    game.located = false;
    game.locateSucceeds = false;
    game.sight = GameSight::Minimised;
    timers.Run(20000);
    EXPECT_TRUE(flags.autoPlay);
    EXPECT_EQ(view.panes[0], "Game Not Found");
    EXPECT_NE(view.tips[0].find("minimised"), std::string::npos);
    EXPECT_NE(view.tips[0].find("goes on by itself"), std::string::npos);
    const int playsBefore = game.plays;

    game.windowFound = true;
    game.locateSucceeds = true;
    game.LocateGame();
    timers.Run(2000);
    EXPECT_TRUE(flags.autoPlay);
    EXPECT_GT(game.plays, playsBefore);
    EXPECT_EQ(view.panes[0], "Playing...");
    EXPECT_EQ(view.tips[0], "");

    // Behind another window for longer than a minute: AutoPlay stops as it always did.
    game.located = false;
    game.locateSucceeds = false;
    game.sight = GameSight::Behind;
    timers.Run(59000);
    EXPECT_TRUE(flags.autoPlay);
    EXPECT_EQ(view.panes[0], "Searching for game area");
    EXPECT_NE(view.tips[0].find("in front of the game"), std::string::npos);
    timers.Run(2000);
    EXPECT_FALSE(flags.autoPlay);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"on player", "off game gone"}));
}

TEST_F(ControlLoopTest, ABlockedClickShowsWhatBlocksItUntilPlayGoesOn) {
    game.playDuration = 0;
    loop.ToggleAutoPlay();
    struct Case {
        PlayObstacle why;
        const char* text;
        const char* tipPart;
    };
    const Case cases[] = {
        {PlayObstacle::Covered, "Game covered: waiting", "covers the game"},
        {PlayObstacle::OutsideWindow, "Game does not fit", "Game does not fit in the window: make it larger"},
        {PlayObstacle::OutsideScreen, "Game off the screen", "beyond the screen"},
        {PlayObstacle::CursorMoved, "Mouse busy: waiting", "did not reach"},
        {PlayObstacle::NotInFront, "Game not in front", "not in front"},
        {PlayObstacle::None, "Playing...", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        game.obstacle = c.why;
        timers.Run(500);
        EXPECT_EQ(view.panes[0], c.text);
        EXPECT_NE(view.tips[0].find(c.tipPart), std::string::npos);
        EXPECT_TRUE(flags.autoPlay);
    }

    // A game partly beyond the window stalls play at its unreachable button: said while nothing
    // else blocks a click.
    game.unfit = PlayObstacle::OutsideWindow;
    timers.Run(500);
    EXPECT_EQ(view.panes[0], "Game does not fit");
    game.obstacle = PlayObstacle::Covered;
    timers.Run(500);
    EXPECT_EQ(view.panes[0], "Game covered: waiting");
}

// Where the program has another way to play at any scale, the unsupported scale's tip names it
// after the scales that work.
TEST_F(ControlLoopTest, UnsupportedScaleNamesTheProgramsScaleFreeWay) {
    game.located = false;
    game.locateSucceeds = false;
    game.unsupportedScale = 175;
    timers.Run(500);
    EXPECT_EQ(view.tips[0], UnsupportedScaleMessage(175));
    loop.SetScaleFreeWay("play elsewhere");
    timers.Run(2000);
    EXPECT_EQ(view.tips[0], UnsupportedScaleMessage(175) + "; or play elsewhere");
}

// A program without the Game pictures window names its own way of teaching the pictures.
TEST_F(ControlLoopTest, TeachingTheGamesPicturesIsWhereTheProgramSays) {
    game.located = false;
    game.locateSucceeds = false;
    game.sight = GameSight::NotInAnyWindow;
    loop.SetTeachWhere("by putting pictures in /p");
    timers.Run(500);
    EXPECT_NE(view.tips[0].find("teach it them by putting pictures in /p"), std::string::npos) << view.tips[0];
    EXPECT_EQ(view.tips[0].find("Game pictures"), std::string::npos) << view.tips[0];
}

TEST_F(ControlLoopTest, NoGameInAnyWindowIsSaidInPlainWordsAndPointsToGamePictures) {
    game.located = false;
    game.locateSucceeds = false;
    game.sight = GameSight::NotInAnyWindow;
    timers.Run(500);
    EXPECT_EQ(view.panes[0], "Searching for game area");
    EXPECT_NE(view.tips[0].find("none shows the game"), std::string::npos);
    EXPECT_NE(view.tips[0].find("Options > Game pictures..."), std::string::npos);
    // A browser window partly covered: bringing it forward comes first.
    game.sight = GameSight::BrowserCovered;
    timers.Run(2000);
    EXPECT_EQ(view.panes[0], "Searching for game area");
    EXPECT_LT(view.tips[0].find("bring that window to the front"), view.tips[0].find("Game pictures"));
    game.sight = GameSight::Searching;
    timers.Run(500);
    EXPECT_EQ(view.panes[0], "Searching for game area");
    EXPECT_EQ(view.tips[0], "");
}

TEST_F(ControlLoopTest, ClockShowsOnlyAfterTheFirstMinute) {
    sim.SetLocalTime({2026, 12, 12, 23, 59, 0});
    loop.ToggleAutoPlay();
    timers.Run(1000);
    EXPECT_EQ(view.panes.count(1), 0u);
    sim.SetLocalTime({2026, 12, 13, 0, 0, 5});
    timers.Run(59000);
    EXPECT_EQ(view.panes[1], "00:01:05");
    EXPECT_EQ(ControlLoop::ClockText(25 * 3600), "01:00:00");
}

TEST_F(ControlLoopTest, ForegroundKeeperBringsTheGameBackAfterTheGrace) {
    game.playDuration = 0;
    loop.ToggleAutoPlay();
    game.foreground = false;
    timers.Run(600);  // keeper sees the game behind: starts the grace
    EXPECT_EQ(game.broughtToFront, 0);
    timers.Run(2800);
    EXPECT_EQ(game.broughtToFront, 0);
    timers.Run(300);
    EXPECT_EQ(game.broughtToFront, 1);
    EXPECT_TRUE(game.foreground);
}

TEST_F(ControlLoopTest, EveryDepartureOfTheGameGetsTheWholeGrace) {
    game.playDuration = 0;
    loop.ToggleAutoPlay();
    game.foreground = false;
    timers.Run(600);  // the keeper starts a grace...
    game.foreground = true;
    timers.Run(3500);  // ...but the game comes back by itself
    EXPECT_EQ(game.broughtToFront, 0);
    game.foreground = false;  // leaves again: three seconds more before it is brought back
    timers.Run(2500);
    EXPECT_EQ(game.broughtToFront, 0);
    timers.Run(1600);
    EXPECT_EQ(game.broughtToFront, 1);
}

TEST_F(ControlLoopTest, MonitorPausesWhileTheBugReportWindowIsOpen) {
    timers.Run(500);
    EXPECT_EQ(view.panes[0], "Monitoring game...");
    const int reads = game.reads;
    view.panes.clear();
    const WindowHandle report = sim.AddWindow({"Send Bug Report", "libBRDlg", {0, 0, 300, 200}});
    timers.Run(2000);
    EXPECT_EQ(game.reads, reads);
    EXPECT_TRUE(view.panes.empty());
    sim.DestroyWindow(report);
    timers.Run(500);
    EXPECT_EQ(view.panes[0], "Monitoring game...");
}

// Searches the monitor makes in each span of virtual time while no window shows the game: every
// 500 ms for a whole cycle of search regions, then every 2 s until something changes.
TEST_F(ControlLoopTest, MonitorSlowsDownWhileNothingShowsTheGame) {
    game.located = false;
    game.locateSucceeds = false;
    game.sight = GameSight::NotInAnyWindow;  // one candidate: its whole cycle searched every candidate
    timers.Run(3000);
    EXPECT_EQ(game.locates, 6);  // one whole cycle at full pace
    timers.Run(8000);
    EXPECT_EQ(game.locates, 10);  // then one search per 2 s

    // Another window in front: the very next tick searches, and a whole cycle runs at full pace.
    const WindowHandle other = sim.AddWindow({"Editor", "Notepad", {0, 0, 900, 700}});
    sim.SetForeground(other);
    timers.Run(500);
    EXPECT_EQ(game.locates, 11);
    timers.Run(2500);
    EXPECT_EQ(game.locates, 16);
    timers.Run(4000);
    EXPECT_EQ(game.locates, 18);

    // Found on a slow search: the monitor is back at 500 ms.
    game.locateSucceeds = true;
    timers.Run(2000);
    EXPECT_EQ(game.locates, 19);
    EXPECT_EQ(view.panes[0], "Monitoring game...");
    const int reads = game.reads;
    timers.Run(1000);
    EXPECT_EQ(game.reads, reads + 2);

    // Lost again: a whole cycle at full pace before the monitor slows down.
    game.located = false;
    game.locateSucceeds = false;
    timers.Run(3000);
    EXPECT_EQ(game.locates, 25);
    timers.Run(2000);
    EXPECT_EQ(game.locates, 26);
}

TEST_F(ControlLoopTest, MonitorSlowsDownWithNoCandidateWindowEither) {
    game.windowFound = false;
    game.located = false;
    game.sight = GameSight::NoWindow;
    timers.Run(3000 + 8000);
    EXPECT_EQ(game.locates, 10);
    EXPECT_EQ(view.panes[0], "Game Not Found");
}

TEST_F(ControlLoopTest, MonitorTexts) {
    game.located = false;
    game.locateSucceeds = false;
    game.settling = true;
    timers.Run(500);
    EXPECT_EQ(view.panes[0], "searching for game area");
    game.settling = false;
    timers.Run(500);
    EXPECT_EQ(view.panes[0], "Searching for game area");
}

// A display scale no page zoom undoes: the search goes on in pane 0's own words, and its
// tooltip says which scales work.
TEST_F(ControlLoopTest, UnsupportedScaleIsExplainedInTheTip) {
    game.located = false;
    game.locateSucceeds = false;
    game.unsupportedScale = 175;
    std::vector<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        timers.Run(500);
        if (seen.empty() || seen.back() != view.panes[0]) seen.push_back(view.panes[0]);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Searching for game area"}));
    EXPECT_EQ(view.tips[0], UnsupportedScaleMessage(175));
    // Once the game is found anyway, the usual texts hold; without a window there is no scale.
    game.locateSucceeds = true;
    timers.Run(2000);  // the monitor searches every 2 s once it has missed for a while
    EXPECT_EQ(view.panes[0], "Monitoring game...");
    game.windowFound = false;
    game.located = false;
    timers.Run(500);
    EXPECT_EQ(view.panes[0], "Game Not Found");
}

// Zoom keys that did not show the game exact: pane 0's tooltip says the page was put back, naming
// the scale.
TEST_F(ControlLoopTest, ZoomPutBackIsTold) {
    game.located = false;
    game.locateSucceeds = false;
    game.zoomPutBackScale = 150;
    game.browserZoom = DefaultBrowserZoom(BrowserKind::Firefox);
    timers.Run(500);
    EXPECT_EQ(view.panes[0], "Searching for game area");
    EXPECT_EQ(view.tips[0], "The page zoom keys for display scale 150 % did not show the game pixel-exact in Firefox: "
                            "its page zoom is back at 100 %. Set the display scale to 100 % to play there.");
}

// In Firefox the scales that work are Firefox's, and the tip names them.
TEST_F(ControlLoopTest, UnsupportedScaleInFirefoxNamesFirefoxsScales) {
    game.located = false;
    game.locateSucceeds = false;
    game.unsupportedScale = 150;
    game.browserZoom = DefaultBrowserZoom(BrowserKind::Firefox);
    std::set<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        timers.Run(500);
        seen.insert(view.panes[0]);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Searching for game area"}));
    EXPECT_EQ(view.tips[0], UnsupportedScaleMessage(150, game.browserZoom));
}

// The game seen at another scale in a window behind others: pane 0's tooltip says so and what to
// do; AutoPlay starts on it, and then says that AutoPlay does it.
TEST_F(ControlLoopTest, AGameSeenAtAnotherScaleSaysSoAndWhatToDo) {
    game.located = false;
    game.locateSucceeds = false;
    game.sight = GameSight::SeenScaled;
    game.seenScalePercent = 150;
    timers.Run(500);
    EXPECT_EQ(view.panes[0], "Searching for game area");
    EXPECT_NE(view.tips[0].find("bring that window to the front"), std::string::npos) << view.tips[0];
    // AutoPlay starts on a game seen only so, and brings its window to the front.
    loop.ToggleAutoPlay();
    EXPECT_TRUE(flags.autoPlay);
    EXPECT_GE(game.broughtToFront, 1);
    timers.Run(500);
    EXPECT_EQ(view.panes[0], "Searching for game area");
    EXPECT_NE(view.tips[0].find("AutoPlay brings it to the front"), std::string::npos) << view.tips[0];
}

// Zoom keys that wait for the player: pane 0's tooltip says why, and is empty again once they
// have gone.
TEST_F(ControlLoopTest, ZoomKeysThatWaitSayWhy) {
    game.located = false;
    game.locateSucceeds = false;
    const struct {
        ChordRefusal why;
        const char* text;
    } cases[] = {{ChordRefusal::ModifierHeld, "Zoom keys wait: key held"},
                 {ChordRefusal::ButtonHeld, "Zoom keys wait: button"},
                 {ChordRefusal::MenuOpen, "Zoom keys wait: menu open"},
                 {ChordRefusal::NotInFront, "Zoom keys: game behind"},
                 {ChordRefusal::NotSent, "Zoom keys blocked"}};
    for (const auto& c : cases) {
        game.waitingKeys = c.why;
        timers.Run(500);
        EXPECT_EQ(view.panes[0], "Searching for game area");
        EXPECT_EQ(view.tips[0], WaitingKeysStatus(c.why).tip) << c.text;
        EXPECT_FALSE(view.tips[0].empty()) << c.text;
    }
    game.waitingKeys = ChordRefusal::None;
    timers.Run(500);
    EXPECT_EQ(view.panes[0], "Searching for game area");
    EXPECT_EQ(view.tips[0], "");
}

// AutoPlay pressed before the search has looked at other scales: it looks at once, and starts on
// a game seen so; where nothing is seen, AutoPlay stays off.
TEST_F(ControlLoopTest, AutoPlayPressedEarlyLooksForTheGameAtOtherScales) {
    game.located = false;
    game.locateSucceeds = false;
    loop.ToggleAutoPlay();
    EXPECT_FALSE(flags.autoPlay);
    EXPECT_EQ(game.looks, 1);
    EXPECT_EQ(game.broughtToFront, 0);
    game.seenOnLook = 150;
    loop.ToggleAutoPlay();
    EXPECT_TRUE(flags.autoPlay);
    EXPECT_EQ(game.looks, 2);
    EXPECT_GE(game.broughtToFront, 1);
}

TEST_F(ControlLoopTest, ShowHintWaitsForTheWorkerAndShowsOnlyAValidTarget) {
    game.thinking = true;
    loop.ShowHint();
    EXPECT_TRUE(view.shown.empty());
    timers.Run(100);
    EXPECT_TRUE(view.shown.empty());
    game.thinking = false;
    game.target = {120, 340};
    timers.Run(20);
    ASSERT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(view.shown[0], HintList{kTargetSpot});
    EXPECT_FALSE(timers.IsArmed(loop_timers::kDeferredShowHint));
}

TEST_F(ControlLoopTest, DeferredStepPlaysTheTargetOnceTheWorkerIsDone) {
    loop.ToggleAutoPlay();
    game.thinking = true;
    timers.Run(500);
    EXPECT_FALSE(loop.IsReady());
    EXPECT_EQ(game.plays, 0);
    game.thinking = false;
    game.target = {10, 10};
    timers.Run(20);
    ASSERT_EQ(game.plays, 1);
    EXPECT_EQ(game.played[0], HintList{kTargetSpot});
    EXPECT_TRUE(loop.IsReady());
    EXPECT_TRUE(timers.IsArmed(loop_timers::kAutoPlayStep));
}

TEST_F(ControlLoopTest, RoundEndCountedOnceUntilANonRoundEndIsSeenInFront) {
    game.state = WithSpot(3);
    for (int i = 0; i < 10; ++i) timers.Run(500);
    EXPECT_EQ(loop.Counters().Rounds(), 1);
    EXPECT_EQ(game.upperReads, 1);
    EXPECT_EQ(view.panes[2], "Rounds: 1");
    EXPECT_EQ(view.panes[3], "HiScore: 120");
    EXPECT_EQ(view.totals, "Flerin Tavro - Rounds 1, Tokens 7, HiScore 120");
    game.foreground = false;
    game.state = kBlankState;
    timers.Run(500);
    game.state = WithSpot(8);
    timers.Run(500);
    EXPECT_EQ(loop.Counters().Rounds(), 1);  // not re-armed: the game was not in front
    game.foreground = true;
    game.state = kBlankState;
    timers.Run(500);
    game.state = WithSpot(8);
    timers.Run(500);
    EXPECT_EQ(loop.Counters().Rounds(), 2);
    // The player played the second: it is in the record, where it ended. The first had ended
    // before the program looked: counted, but nobody was seen playing it.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"round screen player tokens=7 score=120"}));
    EXPECT_EQ(journal.rounds[0].milliseconds, 500u);  // from the blank look, one tick before its end
    EXPECT_EQ(journal.rounds[0].clicks, 0u);
}

// Started again and again on a game that shows an ended round: pane 2 counts it each time, the
// record of play never does.
TEST_F(ControlLoopTest, StartingOnAnEndedRoundRecordsNothing) {
    game.state = WithSpot(8);
    for (int start = 0; start < 3; ++start) {
        FakeView freshView;
        ControlLoop again(input, timers, game, freshView, settings, flags, &journal);
        loopPtr = &again;
        again.Start();
        timers.Run(2000);
        EXPECT_EQ(again.Counters().Rounds(), 1);
        EXPECT_EQ(freshView.panes[2], "Rounds: 1");
        timers.KillTimer(loop_timers::kGameMonitor);
        timers.KillTimer(loop_timers::kClockEnable);
    }
    loopPtr = &loop;
    EXPECT_TRUE(journal.lines.empty());
}

// Who played a round is who played a part of it: a round with Play Hint moves and no AutoPlay is
// Play Hint's though each press is over long before the round ends; AutoPlay in a round makes it
// AutoPlay's.
TEST_F(ControlLoopTest, TheRecordNamesWhoPlayedAPartOfTheRound) {
    struct Case {
        const char* name;
        bool playHint, autoPlay;
        const char* line;
    };
    const Case cases[] = {
        {"the player alone", false, false, "round table player tokens=7 score=120"},
        {"Play Hint presses", true, false, "round table play hint tokens=7 score=120"},
        {"Play Hint, then AutoPlay", true, true, "round table autoplay tokens=7 score=120"},
    };
    settings.AlwaysPlayAgain = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.lines.clear();
        game.state = kBlankState;
        timers.Run(500);
        game.state = WithSpot(1);
        if (c.playHint) {
            loop.PlayHint();
            timers.Run(600);
            ASSERT_FALSE(flags.autoPlay);
        }
        if (c.autoPlay) {
            loop.ToggleAutoPlay();
            timers.Run(1000);
            loop.ToggleAutoPlay();
        }
        timers.Run(1000);
        game.state = WithSpot(3);
        timers.Run(500);
        std::vector<std::string> rounds;
        for (const std::string& line : journal.lines)
            if (line.rfind("round ", 0) == 0) rounds.push_back(line);
        EXPECT_EQ(rounds, (std::vector<std::string>{c.line}));
    }
}

TEST_F(ControlLoopTest, LeftThirdRoundEndAddsTokensButNoRoundAndNegativesCountAsZero) {
    game.leftThird = true;
    game.upper = -1;
    game.lower = -5;
    game.state = kBlankState;
    timers.Run(500);
    game.state = WithSpot(8);
    timers.Run(500);
    EXPECT_EQ(loop.Counters().Rounds(), 0);
    EXPECT_EQ(loop.Counters().TokensTotal(), 0);
    EXPECT_EQ(loop.Counters().HighScore(), 0);
    EXPECT_EQ(view.panes[2], "Rounds: 0");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"round bonus player tokens=0 score=0"}));
}

// A round end whose counters lie under another window waits for them: counted (and recorded)
// once they are uncovered, with what they show then. One that goes while still covered counts as
// a round without tokens, and stays out of the record: its tokens were never seen.
TEST_F(ControlLoopTest, ARoundEndWithCoveredCountersWaitsForThem) {
    game.state = kBlankState;
    timers.Run(500);
    game.countersCovered = true;
    game.state = WithSpot(8);
    timers.Run(2000);
    EXPECT_EQ(loop.Counters().Rounds(), 0);
    EXPECT_EQ(game.upperReads, 0);
    EXPECT_NE(view.tips[0].find("\"Flerin Tavro\" lies over part of the game"), std::string::npos) << view.tips[0];
    game.countersCovered = false;
    timers.Run(500);
    EXPECT_EQ(loop.Counters().Rounds(), 1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"round screen player tokens=7 score=120"}));

    game.state = kBlankState;
    timers.Run(500);
    game.countersCovered = true;
    game.state = WithSpot(3);
    timers.Run(1000);
    game.state = kBlankState;  // the player went on: the round end was never seen uncovered
    timers.Run(500);
    EXPECT_EQ(loop.Counters().Rounds(), 2);
    EXPECT_EQ(loop.Counters().TokensTotal(), 7);
    EXPECT_EQ(journal.lines.size(), 1u);
}

// AutoPlay makes no move from a look with covered parts, says what covers the game, and is not
// stopped by it however long it lasts.
TEST_F(ControlLoopTest, AutoPlayWaitsWhilePartOfTheGameIsCovered) {
    loop.ToggleAutoPlay();
    game.unseen = true;
    timers.Run(120000);
    EXPECT_EQ(game.plays, 0);
    EXPECT_TRUE(flags.autoPlay);
    EXPECT_EQ(view.panes[0], "Game covered: waiting");
    EXPECT_NE(view.tips[0].find("\"Flerin Tavro\""), std::string::npos);
    game.unseen = false;
    timers.Run(1000);
    EXPECT_GT(game.plays, 0);
    EXPECT_EQ(view.panes[0], "Playing...");
}

// Pane 0's words for each situation of the loop at a 100 % display, and its tooltip: the
// program's own words wherever they are true, a word of its own only where those would call a
// failure a success (AutoPlay "Playing..." while no click can go out, a stop the player did not
// ask for), and every why in the tooltip.
TEST_F(ControlLoopTest, StatusWordsOfEachSituation) {
    struct Case {
        const char* situation;
        std::function<void(FakeGame&)> set;
        bool autoPlay;
        const char* pane;
        const char* tipPart;  // "" for an empty tooltip
    };
    const auto absent = [](GameSight sight) {
        return [sight](FakeGame& g) {
            g.located = g.locateSucceeds = false;
            g.sight = sight;
        };
    };
    const Case cases[] = {
        {"no browser window", [](FakeGame& g) { g.windowFound = g.located = false; }, false, "Game Not Found", ""},
        {"a new window settling", [](FakeGame& g) { g.located = g.locateSucceeds = false; g.settling = true; }, false,
         "searching for game area", ""},
        {"searching", absent(GameSight::Searching), false, "Searching for game area", ""},
        {"no window shows it", absent(GameSight::NotInAnyWindow), false, "Searching for game area", "Game pictures"},
        {"a browser window covered", absent(GameSight::BrowserCovered), false, "Searching for game area",
         "bring that window to the front"},
        {"minimised", absent(GameSight::Minimised), false, "Searching for game area", "minimised"},
        {"hidden", absent(GameSight::Hidden), false, "Searching for game area", "hidden"},
        {"behind a window", absent(GameSight::Behind), false, "Searching for game area", "in front of the game"},
        {"seen at another scale",
         [](FakeGame& g) { g.located = g.locateSucceeds = false; g.sight = GameSight::SeenScaled; g.seenScalePercent = 150; },
         false, "Searching for game area", "shows at 150 %"},
        {"a display scale no zoom undoes",
         [](FakeGame& g) { g.located = g.locateSucceeds = false; g.unsupportedScale = 175; }, false,
         "Searching for game area", "cannot be matched"},
        {"zoom keys wait",
         [](FakeGame& g) { g.located = g.locateSucceeds = false; g.waitingKeys = ChordRefusal::ModifierHeld; }, false,
         "Searching for game area", "let go of it"},
        {"watching", [](FakeGame&) {}, false, "Monitoring game...", ""},
        {"watching, partly covered", [](FakeGame& g) { g.unseen = true; }, false, "Monitoring game...",
         "\"Flerin Tavro\" lies over part of the game"},
        {"the engine thinks", [](FakeGame& g) { g.thinking = true; }, false, "Thinking...", ""},
        {"AutoPlay plays", [](FakeGame&) {}, true, "Playing...", ""},
        {"AutoPlay, the game covered", [](FakeGame& g) { g.unseen = true; }, true, "Game covered: waiting",
         "AutoPlay waits until it moves away"},
        {"AutoPlay, the game not in front", [](FakeGame& g) { g.obstacle = PlayObstacle::NotInFront; }, true,
         "Game not in front", "brings it back"},
        {"AutoPlay waits for a game gone", absent(GameSight::Minimised), true, "Searching for game area",
         "goes on by itself"},
        {"AutoPlay, the game under a window of ours",
         [](FakeGame& g) { g.located = g.locateSucceeds = false; g.sight = GameSight::Behind; g.coveredByOwn = true; },
         true, "Searching for game area", "A window of Flerin Tavro lies over the game: AutoPlay waits"},
        {"AutoPlay stopped at a round end", [](FakeGame& g) { g.state = WithSpot(8); }, true, "Stopped: round end",
         "\"Always play again\" is off"},
    };
    settings.AlwaysPlayAgain = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        FakeGame caseGame(sim);
        FakeView caseView;
        ControlLoop caseLoop(input, timers, caseGame, caseView, settings, flags, nullptr);
        loopPtr = &caseLoop;
        caseLoop.Start();
        if (c.autoPlay) caseLoop.ToggleAutoPlay();
        c.set(caseGame);
        timers.Run(1000);
        EXPECT_EQ(caseView.panes[0], c.pane);
        if (*c.tipPart == 0)
            EXPECT_EQ(caseView.tips[0], "");
        else
            EXPECT_NE(caseView.tips[0].find(c.tipPart), std::string::npos) << caseView.tips[0];
        if (flags.autoPlay) caseLoop.ToggleAutoPlay();
        for (int id : {104, 105, 106, 107, 108, 109, 110, 112}) timers.KillTimer(id);
    }
    loopPtr = &loop;
}

// A stop the player did not ask for is told once, with its reason, and pane 0 says it for a
// while before the situation's words come back; the player's own stop is not told.
TEST_F(ControlLoopTest, AutoPlayStoppingByItselfTellsThePlayerOnce) {
    struct Told : FakeView {
        std::vector<PlayerNotice> notices;
        std::vector<std::pair<LoopButton, std::string>> refusals;
        void TellPlayer(const PlayerNotice& n) override { notices.push_back(n); }
        void RefuseButton(LoopButton b, const std::string& why) override { refusals.emplace_back(b, why); }
    } told;
    ControlLoop caseLoop(input, timers, game, told, settings, flags, nullptr);
    loopPtr = &caseLoop;
    timers.KillTimer(loop_timers::kGameMonitor);
    caseLoop.Start();
    caseLoop.ToggleAutoPlay();
    caseLoop.ToggleAutoPlay();  // the player's
    EXPECT_TRUE(told.notices.empty());

    settings.AlwaysPlayAgain = false;
    caseLoop.ToggleAutoPlay();
    timers.Run(500);
    game.state = WithSpot(3);
    timers.Run(2000);
    ASSERT_FALSE(flags.autoPlay);
    ASSERT_EQ(told.notices.size(), 1u);
    EXPECT_EQ(told.notices[0], StopNotice(AutoPlayReason::RoundEnd));
    EXPECT_EQ(told.panes[0], "Stopped: round end");
    timers.Run(8000);
    EXPECT_EQ(told.panes[0], "Monitoring game...");
    EXPECT_EQ(told.notices.size(), 1u);

    // A window over the game for a minute needs the player: told once, AutoPlay still on.
    game.state = WithSpot(1);
    caseLoop.ToggleAutoPlay();
    game.unseen = true;
    timers.Run(59000);
    EXPECT_EQ(told.notices.size(), 1u);
    timers.Run(62000);
    ASSERT_EQ(told.notices.size(), 2u);
    EXPECT_NE(told.notices[1].sentence.find("\"Flerin Tavro\" lies over the game"), std::string::npos);
    EXPECT_TRUE(flags.autoPlay);
    caseLoop.ToggleAutoPlay();

    // The buttons without a game say why, at the button and in pane 0's tooltip.
    game.windowFound = game.located = false;
    caseLoop.ToggleAutoPlay();
    caseLoop.ShowHint();
    caseLoop.PlayHint();
    EXPECT_EQ(told.refusals, (std::vector<std::pair<LoopButton, std::string>>{
                                 {LoopButton::AutoPlay, "Open the game in your browser first"},
                                 {LoopButton::ShowHint, "Open the game in your browser first"},
                                 {LoopButton::PlayHint, "Open the game in your browser first"}}));
    EXPECT_NE(told.tips[0].find("Open the game in your browser first"), std::string::npos);
    EXPECT_FALSE(flags.autoPlay);
    loopPtr = &loop;
}

// The program's own window over the game (Statistics opened where there was no room) never
// switches AutoPlay off: the minute's wait for a game gone starts once it is away.
TEST_F(ControlLoopTest, AutoPlayIsNeverSwitchedOffForTheProgramsOwnWindow) {
    game.playDuration = 0;
    loop.ToggleAutoPlay();
    timers.Run(1000);
    game.located = false;
    game.locateSucceeds = false;
    game.sight = GameSight::Behind;
    game.coveredByOwn = true;
    timers.Run(180000);
    EXPECT_TRUE(flags.autoPlay);
    game.coveredByOwn = false;
    timers.Run(59000);
    EXPECT_TRUE(flags.autoPlay);
    timers.Run(2000);
    EXPECT_FALSE(flags.autoPlay);
}

}  // namespace
