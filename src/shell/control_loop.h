#pragma once
// The control loop: the main window's timers and its three play buttons. It watches the game
// every 500 ms (every 2 s after a whole cycle of search regions without the game, until the game
// is found or another window comes to the front), keeps the display and the counters current, starts and stops AutoPlay, plays one
// AutoPlay step at a time, keeps the game in front during AutoPlay, and waits for the engine's
// worker by polling every 20 ms. It has no loop of its own: everything runs from timer and button
// handlers on the user-interface thread, and re-entry through the move player's pumping waits is
// kept in check by the ready flag and by timers that kill themselves first.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/engine_controls.h"
#include "platform/desktop.h"
#include "platform/timer_port.h"
#include "platform/desktop_input.h"
#include "settings/settings_record.h"
#include "shell/control_loop_ports.h"
#include "shell/round_counters.h"
#include "shell/status_texts.h"

namespace loop_timers {
inline constexpr int kTrayHide = 103;
inline constexpr int kGameMonitor = 104;
inline constexpr int kAutoPlayStep = 105;
inline constexpr int kPlayTimeEnd = 106;
inline constexpr int kAutoPlayClock = 107;
inline constexpr int kClockEnable = 108;
inline constexpr int kForegroundKeeper = 109;
inline constexpr int kDeferredShowHint = 110;
inline constexpr int kDeferredStep = 112;
}  // namespace loop_timers

// The flags the move player and the button skins read.
struct PlayFlags {
    bool autoPlay = false;
    bool playHint = false;
};

class ControlLoop {
public:
    // The journal, when given, hears of every round seen played and every start and stop of AutoPlay.
    ControlLoop(DesktopInput& input, TimerPort& timers, LoopGame& game, LoopView& view, SettingsRecord& settings,
                PlayFlags& flags, PlayJournal* journal = nullptr);

    // Start-up: the game monitor and the one-minute clock enable.
    void Start();
    // The AutoPlay button; its window is never the target of the idle-click stop.
    void SetAutoPlayButton(WindowHandle button) { autoPlayButton_ = button; }

    // The AutoPlay button (and tavro's switch): the player's doing.
    void ToggleAutoPlay();
    // The program ends with AutoPlay on: the journal hears of the stop; nothing else is touched
    // (the windows and timers may already be going).
    void RecordProgramEnd();
    void ShowHint();
    void PlayHint();
    // WM_TIMER of the main window; ids the loop does not own are ignored.
    void OnTimer(int id);

    // AutoPlay stops at the round end once this many rounds are counted, without starting another
    // round whatever "Always play again" says; 0 (the default) sets no limit.
    void StopAfterRounds(int32_t rounds) { roundLimit_ = rounds; }
    // Where the player teaches the game's pictures in this program, for the tip that sends them
    // there ("in Options > Game pictures..." unless told).
    void SetTeachWhere(std::string where) { teachWhere_ = std::move(where); }
    // Another way to play where no page zoom undoes the display scale, said after the scales that
    // work (empty: none is named).
    void SetScaleFreeWay(std::string way) { scaleFreeWay_ = std::move(way); }
    bool IsReady() const { return ready_; }
    const RoundCounters& Counters() const { return counters_; }
    RoundCounters& Counters() { return counters_; }

    // "%H:%M:%S" of a span of seconds taken as a time of day (wraps after 24 hours).
    static std::string ClockText(int64_t seconds);

private:
    // False when AutoPlay was to go on and could not (no game to play).
    bool SwitchAutoPlay(AutoPlayReason why);
    void Refuse(LoopButton button);
    void Notify(const PlayerNotice& notice);
    void WatchCoveredWait();
    // The counters look at a state text; a counted round end seen played goes to the journal.
    void CountRound(const std::string& stateText);
    RoundPlayer CurrentPlayer() const;
    void NotePlayer();
    void GameMonitor();
    bool MonitorRests();
    bool SearchGame();
    void MonitorUpdate();
    void ShowAbsence();
    void ShowSearching(const StatusLine& why);
    void ShowStatus(const StatusLine& line);
    void RideOutAbsence();
    void AutoPlayTimer();
    void AutoPlayStep();
    void DeferredShowHint();
    void DeferredStep();
    void ForegroundKeeper();
    void ClockTick();
    void IdleClickWatch();
    void ArmStepTimer();
    bool BugReportWindowOpen();
    int64_t NowSeconds();

    DesktopInput& input_;
    DesktopPort& desktop_;
    TimerPort& timers_;
    LoopGame& game_;
    LoopView& view_;
    SettingsRecord& settings_;  // AlwaysPlayAgain is changed here, in memory only
    PlayFlags& flags_;
    RoundCounters counters_;
    PlayJournal* journal_;
    WindowHandle autoPlayButton_ = kNoWindow;
    int32_t roundLimit_ = 0;
    std::string teachWhere_ = kTeachInGamePictures;
    std::string scaleFreeWay_;

    bool ready_ = true;
    bool elapsedTimeShown_ = false;
    int64_t autoPlayStart_ = 0;  // local time in seconds
    uint32_t playHintStart_ = 0;
    bool idleStarted_ = false;
    uint32_t idleStart_ = 0;
    Point lastCursor_{0, 0};
    bool waiting_ = false;
    int missedSearches_ = 0;  // monitor searches in a row that found no game
    int restedTicks_ = 0;     // monitor ticks skipped since the last search
    WindowHandle monitorForeground_ = kNoWindow;
    bool absent_ = false;        // AutoPlay is on and the game is not located
    uint32_t absentSince_ = 0;   // tick count when it went
    std::string shownTip_;       // pane 0's tooltip as last set
    StatusLine situation_;       // what pane 0 says of the loop's situation, before any notice
    PlayerNotice notice_;        // what the player was last told, held in pane 0 for a while
    uint32_t noticeAt_ = 0;
    std::string refusal_;        // why a button could not act, held in pane 0's tooltip for a while
    uint32_t refusalAt_ = 0;
    uint32_t coveredSince_ = 0;  // tick count when AutoPlay began to wait for a covered game
    bool coveredTold_ = false;
    bool playTimeOver_ = false;  // the play time ran out: AutoPlay stops at the next round end
    bool coveredWait_ = false;   // the last AutoPlay step did not move: part of the game was covered
    bool roundStarted_ = false;  // the round now played has been looked at
    uint32_t roundStart_ = 0;    // tick count of the first look at it
    uint32_t roundStartClicks_ = 0;
    RoundPlayer roundPlayedBy_ = RoundPlayer::Player;  // who played a part of the round so far
};
