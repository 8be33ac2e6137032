// The control loop driving the real engine against the demo game on the simulated desktop, on
// virtual time: AutoPlay plays whole rounds by itself and the counters agree with the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "demo/demo_layout.h"
#include "demo/game_log.h"
#include "demo/round_plan.h"
#include "engine/demo_test_support.h"
#include "platform/sim_timers.h"
#include "shell/control_loop.h"
#include "shell/engine_loop_game.h"
#include "record/round_log_reader.h"
#include "shell/play_recorder.h"
#include "tests/e2e/e2e_report.h"
#include "temp_folder.h"

namespace {

class RecordingView : public LoopView {
public:
    std::map<int, std::string> panes;
    std::map<int, std::string> tips;
    void SetStatusText(int pane, const std::string& text) override { panes[pane] = text; }
    void SetStatusTip(int pane, const std::string& tip) override { tips[pane] = tip; }
    void ShowTotals(const std::string&) override {}
    void SetStateText(const std::string&) override {}
    void ShowHint(const HintList&) override {}
    void ShowAutoPlayState(bool) override {}
    void ShowRecordTrouble(const std::string&) override {}
};

struct LoopOnDemo {
    explicit LoopOnDemo(bool alwaysPlayAgain, const RecordSetup& record = {}) : recorder(record, view) {
        settings.AlwaysPlayAgain = alwaysPlayAgain;
        settings.PlayTime = kNeverStopPlayTime;
        settings.PlaySpeed = 1;
        rig.sim.SetForeground(rig.window);
        loop.Start();
    }

    std::vector<vanta::LogEvent> Events(const std::string& name) const {
        std::vector<vanta::LogEvent> events;
        for (const std::string& line : rig.game.Log())
            if (auto e = vanta::ParseLogLine(line); e && e->name == name) events.push_back(*e);
        return events;
    }

    // Runs virtual time until the condition holds or the time is up, in slices of the loop's
    // polling period. The hint worker is a real thread: before each slice the run waits for it,
    // so a search takes at most one poll of virtual time however slow the machine is, instead of
    // virtual time running out while the worker waits for a processor.
    template <typename Done>
    void RunUntil(Done done, uint32_t limitMs) {
        constexpr uint32_t kSlice = 20;
        for (uint32_t t = 0; t < limitMs && !done(); t += kSlice) {
            engine.JoinWorker();
            timers.Run(kSlice);
        }
    }

    engine_test::DemoRig rig{engine_test::DemoSetup{{60, 40, 60 + 1120, 40 + 850}, {110, 120}, 1}};
    SettingsRecord settings;
    PlayFlags flags;
    LoopEngineControls controls{flags, settings};
    GameScreen screen{rig.sim, rig.state, rig.templates, controls,
                      GameScreenOptions{kNoWindow, TemplateSearchPath::Fast, 0x5EED, false}};
    Engine engine{rig.state, controls};
    EngineLoopGame game{screen, engine, rig.state};
    RecordingView view;
    ControlLoop* loopPtr = nullptr;
    SimTimers timers{rig.sim, [this](int id) { loopPtr->OnTimer(id); }};
    PlayRecorder recorder;
    ControlLoop loop{screen.Input(), timers, game, view, settings, flags, &recorder};
};

TEST(ControlLoopOnDemo, AutoPlayPlaysRoundsAndCountsThemAsTheGameDid) {
    LoopOnDemo run(true);
    run.loopPtr = &run.loop;
    run.RunUntil([&] { return run.screen.IsPlayAreaLocated(); }, 10000);
    ASSERT_TRUE(run.screen.IsPlayAreaLocated());
    EXPECT_EQ(run.view.panes[0], "Monitoring game...");
    run.loop.ToggleAutoPlay();
    ASSERT_TRUE(run.flags.autoPlay);
    run.RunUntil([&] { return run.loop.Counters().Rounds() >= 3; }, 600000);

    const auto rounds = run.Events("round");
    const auto bonus = std::count_if(rounds.begin(), rounds.end(),
                                     [](const vanta::LogEvent& r) { return r.Text("placement") == "left"; });
    ASSERT_GE(run.loop.Counters().Rounds(), 3);
    EXPECT_EQ(run.loop.Counters().Rounds(), static_cast<int32_t>(rounds.size() - bonus));
    int64_t tokens = 0, best = 0;
    for (const auto& r : rounds) {
        tokens += r.Number("tokens");
        best = std::max(best, r.Number("score"));
    }
    EXPECT_EQ(run.loop.Counters().TokensTotal(), tokens);
    EXPECT_EQ(run.loop.Counters().HighScore(), best);
    for (const auto& click : run.Events("click")) EXPECT_NE(click.Text("hit"), "none");
    EXPECT_EQ(run.Events("key").size(), 1u);  // the one zoom reset
    run.loop.ToggleAutoPlay();
    run.engine.JoinWorker();
}

// The record of play of a whole run: rounds.csv holds the game's rounds one for one, with the
// tokens and scores the game showed, where each ended, and why AutoPlay stopped.
TEST(ControlLoopOnDemo, TheRoundLogHoldsExactlyTheRoundsTheGamePlayed) {
    TempFolder folder;
    const std::string path = folder.File("flerin-tavro/rounds.csv");
    LoopOnDemo run(true, RecordSetup{path, SystemWallTime});
    run.loopPtr = &run.loop;
    run.loop.StopAfterRounds(3);
    run.RunUntil([&] { return run.screen.IsPlayAreaLocated(); }, 10000);
    run.loop.ToggleAutoPlay();
    run.RunUntil([&] { return !run.flags.autoPlay; }, 900000);
    ASSERT_FALSE(run.flags.autoPlay);
    run.engine.JoinWorker();

    std::string game;
    for (const std::string& line : run.rig.game.Log()) game += line + "\n";
    const std::string log = TempFolder::Read(path);
    for (const std::string& fault : CheckRoundLog(SummariseGameLog(game), log)) ADD_FAILURE() << fault << "\n" << log;
    const RoundLogContents contents = ReadRoundLog(log);
    ASSERT_FALSE(contents.records.empty());
    EXPECT_EQ(contents.records.back().event, RecordEvent::AutoPlayOff);
    EXPECT_EQ(contents.records.back().reason, AutoPlayReason::RoundsDone);
    int64_t clicks = 0;
    for (const PlayRecord& r : contents.records) {
        EXPECT_EQ(r.run, run.recorder.RunName());
        if (r.event == RecordEvent::Round) {
            EXPECT_GT(r.clicks, 0);
        }
        clicks += r.clicks;
    }
    EXPECT_LE(clicks, SummariseGameLog(game).clicks);  // the game saw every click the record counts
}

TEST(ControlLoopOnDemo, WithoutAlwaysPlayAgainAutoPlayStopsAtTheFirstRoundEnd) {
    LoopOnDemo run(false);
    run.loopPtr = &run.loop;
    run.RunUntil([&] { return run.screen.IsPlayAreaLocated(); }, 10000);
    run.loop.ToggleAutoPlay();
    run.RunUntil([&] { return !run.flags.autoPlay; }, 600000);
    EXPECT_FALSE(run.flags.autoPlay);
    run.timers.Run(10000);
    EXPECT_EQ(run.Events("round").size(), 1u);
    EXPECT_EQ(run.Events("screen").back().Number("round"), 1);  // no new round was started
    run.engine.JoinWorker();
}

// A limit of rounds (tavro --rounds N) ends AutoPlay at the N-th round's end even with "Always
// play again" on: the play-again button is not pressed, so no round is left started and unplayed.
TEST(ControlLoopOnDemo, ARoundLimitStopsAutoPlayAtThatRoundsEndWithoutStartingAnother) {
    LoopOnDemo run(true);
    run.loopPtr = &run.loop;
    run.loop.StopAfterRounds(2);
    run.RunUntil([&] { return run.screen.IsPlayAreaLocated(); }, 10000);
    run.loop.ToggleAutoPlay();
    run.RunUntil([&] { return !run.flags.autoPlay; }, 900000);
    EXPECT_FALSE(run.flags.autoPlay);
    run.timers.Run(10000);
    EXPECT_EQ(run.loop.Counters().Rounds(), 2);
    EXPECT_EQ(run.Events("round").size(), 2u);
    EXPECT_EQ(run.Events("screen").back().Number("round"), 2);  // the third round was never started
    run.engine.JoinWorker();
}

// The monitor beside a large window that is not the game: every search captures that window, so
// after a whole cycle of search regions it searches every 2 s only. The game brought to the front
// is found at full pace again.
TEST(ControlLoopOnDemo, MonitorRestsBesideAWindowThatIsNotTheGame) {
    LoopOnDemo run(true);
    run.loopPtr = &run.loop;
    SimDesktop& sim = run.rig.sim;
    sim.SetMinimized(run.rig.window, true);
    const WindowHandle editor = sim.AddWindow({"notes.txt - Editor", "EditorFrame", {0, 0, 1400, 1000}});
    int captures = 0;
    sim.SetRenderer(editor, [&captures](ImageBuffer& pixels) {
        ++captures;
        pixels.Fill(kWhite);
    });
    sim.SetForeground(editor);
    run.timers.Run(3000);
    EXPECT_EQ(captures, 6);
    run.timers.Run(8000);
    EXPECT_EQ(captures, 10);
    EXPECT_EQ(run.view.panes[0], "Searching for game area");
    EXPECT_NE(run.view.tips[0].find("none shows the game"), std::string::npos);

    sim.SetMinimized(editor, true);
    sim.SetMinimized(run.rig.window, false);
    sim.SetForeground(run.rig.window);
    run.RunUntil([&] { return run.screen.IsPlayAreaLocated(); }, 3000);
    EXPECT_TRUE(run.screen.IsPlayAreaLocated());
    EXPECT_EQ(run.view.panes[0], "Monitoring game...");
    run.engine.JoinWorker();
}

// Two windows that are not the game: the monitor searches the second at full pace after the
// first one's cycle, and rests only when both had theirs. (Every capture of the simulated screen
// draws every window, so the renders of one window count the captures: two a step, one of the
// window searched and one of the same region of the other.)
TEST(ControlLoopOnDemo, MonitorRestsOnlyWhenEveryCandidateWasSearched) {
    LoopOnDemo run(true);
    run.loopPtr = &run.loop;
    SimDesktop& sim = run.rig.sim;
    sim.SetMinimized(run.rig.window, true);
    int captures = 0;
    std::vector<WindowHandle> searched;
    for (const Rect& r : {Rect{0, 0, 700, 1000}, Rect{720, 0, 1420, 1000}}) {  // side by side
        const WindowHandle editor = sim.AddWindow({"notes.txt - Editor", "EditorFrame", r});
        sim.SetRenderer(editor, [&captures, first = searched.empty()](ImageBuffer& pixels) {
            captures += first;
            pixels.Fill(kWhite);
        });
        sim.SetForeground(editor);
        searched.push_back(editor);
    }
    searched.clear();
    for (int tick = 0; tick < 12; ++tick) {  // a whole cycle in each window, at full pace
        run.timers.Run(500);
        if (searched.empty() || searched.back() != run.rig.state.window.candidate)
            searched.push_back(run.rig.state.window.candidate);
    }
    EXPECT_EQ(searched.size(), 2u);
    EXPECT_EQ(captures, 24);
    run.timers.Run(500);  // the next search knows every window was searched
    EXPECT_EQ(run.view.panes[0], "Searching for game area");
    EXPECT_NE(run.view.tips[0].find("none shows the game"), std::string::npos);
    run.timers.Run(8000);  // sixteen ticks at rest: four searches
    EXPECT_EQ(captures, 34);
    run.engine.JoinWorker();
}

// The first round of the demo's default game that ends on a bonus round's screen at the left.
int FirstBonusRound() {
    for (int r = 2; r < 40; ++r)
        if (vanta::PlanRound(1, r).bonusRound) return r;
    return 0;
}

// Where the game's rectangle r (game-area coordinates, inclusive) lies on the screen, as a
// window's rectangle (right and bottom exclusive), grown by a margin.
Rect OnScreen(const LoopOnDemo& run, const Rect& r, int32_t margin) {
    Rect window;
    const_cast<SimDesktop&>(run.rig.sim).WindowRect(run.rig.window, window);
    const int32_t x = window.left + run.rig.gameOffset.x, y = window.top + run.rig.gameOffset.y;
    return {x + r.left - margin, y + r.top - margin, x + r.right + 1 + margin, y + r.bottom + 1 + margin};
}

// The assistant's main window lies over the tokens counter of a bonus round's end: the round end
// is not counted from what the window shows, AutoPlay waits and says what covers the game, and
// once the window moves away the round is counted and recorded with the tokens the game showed.
TEST(ControlLoopOnDemo, ACoveredTokensCounterIsReadOnceUncovered) {
    const int bonus = FirstBonusRound();
    ASSERT_NE(bonus, 0);
    TempFolder folder;
    const std::string path = folder.File("flerin-tavro/rounds.csv");
    LoopOnDemo run(true, RecordSetup{path, SystemWallTime});
    run.loopPtr = &run.loop;
    SimDesktop& sim = run.rig.sim;
    const Rect counter = OffsetRect(vanta::kTokensCounter.panel, vanta::kRoundEndAnchorLeft.x, vanta::kRoundEndAnchorLeft.y);
    const WindowHandle own = sim.AddWindow({"Flerin Tavro", "#32770", OnScreen(run, counter, 6), kNoWindow, true, false, kNoWindow, true});
    sim.SetRenderer(own, [](ImageBuffer& pixels) { pixels.Fill(kBlack); });  // black, as the counter's back
    run.RunUntil([&] { return run.screen.IsPlayAreaLocated(); }, 10000);
    run.loop.ToggleAutoPlay();
    const auto atBonusEnd = [&] {
        return run.rig.game.Plan().round == bonus && run.rig.game.CurrentScene().kind == vanta::kRoundEndScreen;
    };
    run.RunUntil(atBonusEnd, 900000);
    ASSERT_TRUE(atBonusEnd());
    const int32_t tokensBefore = run.loop.Counters().TokensTotal();
    const int32_t shown = run.rig.game.CurrentScene().tokens;
    run.RunUntil([] { return false; }, 5000);
    EXPECT_TRUE(atBonusEnd());  // AutoPlay did not move on
    EXPECT_EQ(run.loop.Counters().TokensTotal(), tokensBefore);
    EXPECT_EQ(run.view.panes[0], "Game covered: waiting");
    EXPECT_NE(run.view.tips[0].find("\"Flerin Tavro\""), std::string::npos) << run.view.tips[0];

    sim.MoveWindow(own, {1400, 1000, 1500, 1100});
    run.RunUntil([&] { return run.loop.Counters().TokensTotal() != tokensBefore; }, 5000);
    EXPECT_EQ(run.loop.Counters().TokensTotal(), tokensBefore + shown);
    run.RunUntil([&] { return !atBonusEnd(); }, 5000);
    run.loop.ToggleAutoPlay();
    run.engine.JoinWorker();

    std::string game;
    for (const std::string& line : run.rig.game.Log()) game += line + "\n";
    const std::string log = TempFolder::Read(path);
    for (const std::string& fault : CheckRoundLog(SummariseGameLog(game), log)) ADD_FAILURE() << fault << "\n" << log;
    EXPECT_EQ(SummariseGameLog(game).bonusRounds, 1);
}

// The main window over an item of the play table, or over the probe that tells the table's
// board: what is under it is unseen, not gone, so no click goes out while it covers them (another
// item clicked instead would break the game's order), and the first click once it moves takes
// the covered item.
TEST(ControlLoopOnDemo, ACoveredItemOrProbeHoldsPlayUntilUncovered) {
    struct Case {
        const char* name;
        bool probe;
    };
    for (const Case& c : {Case{"an item", false}, Case{"its board's probe", true}}) {
        SCOPED_TRACE(c.name);
        LoopOnDemo run(true);
        run.loopPtr = &run.loop;
        SimDesktop& sim = run.rig.sim;
        run.RunUntil([&] { return run.screen.IsPlayAreaLocated(); }, 10000);
        run.loop.ToggleAutoPlay();
        const auto firstItem = [&]() -> int {
            if (run.rig.state.locate.screenKind != screen_kind::kPlayScene) return 0;
            const std::string& text = run.rig.state.scan.lastStateText;
            for (int item : vanta::kItemPriority)
                if (IsPresentAt(text, item)) return item;
            return 0;
        };
        run.RunUntil([&] { return firstItem() != 0; }, 600000);
        // AutoPlay pauses while the window is put over the item: a move the hint worker (a thread
        // of its own) had under way could otherwise click the item before it is covered.
        run.loop.ToggleAutoPlay();
        run.RunUntil([&] { return run.loop.IsReady(); }, 5000);
        run.engine.JoinWorker();
        run.RunUntil([] { return false; }, 1500);  // a fresh look at the table as it is now
        const int item = firstItem();
        ASSERT_NE(item, 0);
        const struct {
            std::span<const int32_t> items;
            Probe probe;
        } boards[] = {{kBoardAItems, kProbeA}, {kBoardBItems, kProbeB}, {kBoardCItems, kProbeC},
                      {kBoardDItems, kProbeD1}, {kBoardEItems, kProbeE},  {kBoardDXItems, kProbeD1},
                      {kBoardFItems, kProbeF}, {kBoardGItems, kProbeG}, {kBoardHItems, kProbeH},
                      {kBoardJItems, kProbeJ}};
        Rect covered = run.screen.Spots()[static_cast<std::size_t>(item)];
        if (c.probe)
            for (const auto& board : boards)
                if (std::find(board.items.begin(), board.items.end(), item) != board.items.end())
                    covered = OffsetRect(board.probe.area, run.screen.Anchor().x, run.screen.Anchor().y);
        Rect window;
        sim.WindowRect(run.rig.window, window);
        const WindowHandle own = sim.AddWindow({"Flerin Tavro", "#32770",
                                                {window.left + covered.left - 2, window.top + covered.top - 2,
                                                 window.left + covered.right + 3, window.top + covered.bottom + 3},
                                                kNoWindow, true, false, kNoWindow, true});
        sim.SetRenderer(own, [](ImageBuffer& pixels) { pixels.Fill(kWhite); });
        const std::size_t clicks = run.Events("click").size();
        run.loop.ToggleAutoPlay();
        run.RunUntil([] { return false; }, 4000);
        EXPECT_EQ(run.Events("click").size(), clicks);
        EXPECT_EQ(run.view.panes[0], "Game covered: waiting");

        sim.MoveWindow(own, {1400, 1000, 1500, 1100});
        run.RunUntil([&] { return run.Events("click").size() > clicks; }, 5000);
        const auto after = run.Events("click");
        ASSERT_GT(after.size(), clicks);
        EXPECT_EQ(after[clicks].Text("hit"), "item:" + std::to_string(item));
        run.loop.ToggleAutoPlay();
        run.engine.JoinWorker();
    }
}

}  // namespace
