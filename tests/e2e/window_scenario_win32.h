#pragma once
// The window-handling part of an end-to-end run, played against the real game window:
//
//   1. A larger window of another program (a probe window) is in front of the game at start: the
//      assistant tries it first, finds no game in it and never clicks or types into it. Then the
//      player brings the game to the front, as a player would, and the assistant drops the probe
//      window and finds the game.
//   2. During play the game window is moved: the assistant keeps its lock (the same pinned window,
//      the same window-relative anchor, found near its last place) and goes on clicking.
//   3. The game window is made wider, so the page moves the game: the assistant searches again
//      and finds the game at its new place.
//   4. A window is pulled over the game: no click reaches it, and the foreground keeper brings
//      the game back once its grace period is over.
//
// The driver calls it from its timer; it reads the assistant's own state and the game's log.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/game_screen.h"
#include "tests/e2e/e2e_report.h"
#include "tests/e2e/probe_window_win32.h"

class WindowScenario {
public:
    using LogReader = std::function<GameLogSummary()>;

    // Puts the probe window in front of the game window.
    WindowScenario(HWND game, LogReader readLog);

    // While the assistant looks for the game; true once the game may be found (the probe window
    // has gone behind it).
    bool ReadyForGame(DWORD now, const GameScreen& screen);
    // During AutoPlay; true when every step is over.
    bool Play(DWORD now, const GameScreen& screen, const EngineState& state);

    // Empty when every check passed; one line per failure otherwise.
    std::vector<std::string> Failures() const;
    // What was seen, one line per step, for the run's summary.
    const std::vector<std::string>& Seen() const { return seen_; }

private:
    enum class Step { ProbeInFront, Move, CheckMove, Resize, CheckResize, Cover, Covered, Done };

    bool ShowsPlayScene(const GameScreen& screen, const EngineState& state) const;
    void StartMove(DWORD now, const GameScreen& screen);
    void CheckMove(DWORD now, const GameScreen& screen, const EngineState& state);
    void StartResize(DWORD now, const GameScreen& screen);
    void CheckResize(DWORD now, const GameScreen& screen, const EngineState& state);
    void StartCover(DWORD now);
    void CheckCovered(DWORD now);
    void CloseCover();
    void Fail(const std::string& what) { failures_.push_back(what); }
    void Next(Step step, DWORD now) { step_ = step; stepAt_ = now; }

    HWND game_;
    LogReader readLog_;
    ProbeWindow probe_;
    std::unique_ptr<ProbeWindow> cover_;
    Step step_ = Step::ProbeInFront;
    DWORD stepAt_ = 0;
    bool probeTried_ = false;
    Point anchorBefore_;
    Point expectedAnchor_;
    int clicksBefore_ = 0;
    int lockSamples_ = 0;
    int coverPresses_ = 0;  // counted by covering windows already closed
    std::vector<std::string> failures_;
    std::vector<std::string> seen_;
};
