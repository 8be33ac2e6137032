#pragma once
// The real-desktop parts of an end-to-end run, played against the real game window:
//
//   blank     a blank browser window beside the game and above it in z-order: the assistant
//             searches it in turn, finds the game in its own window and never clicks the blank one;
//   popup     a pop-up owned by the game window stands over the first screen's button: no click
//             lands on it, pane 0 says the game is covered, and play goes on once it closes;
//   minimise  the game window is minimised for a while during AutoPlay, then restored: pane 0
//             says so meanwhile and AutoPlay goes on by itself;
//   small     the window is too small for the game: pane 0 says the game does not fit, play stalls
//             at the round end whose button lies below the window, and no click lands below it.
//
// The driver calls it from its timer with the assistant's own state and pane 0's text.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_screen.h"
#include "tests/e2e/e2e_report.h"
#include "tests/e2e/probe_window_win32.h"

class DesktopScenario {
public:
    enum class Mode { Blank, Popup, Minimise, Small };
    using LogReader = std::function<GameLogSummary()>;

    DesktopScenario(Mode mode, HWND game, LogReader readLog, int minimiseSeconds);

    // Before AutoPlay is switched on; true once it may be (the pop-up stands over a button).
    bool ReadyForAutoPlay(DWORD now, const GameScreen& screen, const EngineState& state);
    // During AutoPlay; true when the scenario is over. pane0: its text, a line end and its tooltip.
    bool Play(DWORD now, const std::string& pane0, int rounds, bool autoPlay);

    // The game cannot be played through (the small window): the run ends with the scenario and
    // asks for no rounds.
    bool EndsTheRun() const { return mode_ == Mode::Small; }

    std::vector<std::string> Failures() const;
    const std::vector<std::string>& Seen() const { return seen_; }

private:
    void PlayPopup(DWORD now, const std::string& pane0);
    void PlaySmall(DWORD now, const std::string& pane0);
    void PlayMinimise(DWORD now, const std::string& pane0, int rounds, bool autoPlay);
    void Fail(const std::string& what) { failures_.push_back(what); }

    Mode mode_;
    HWND game_;
    LogReader readLog_;
    DWORD minimiseMs_;
    std::unique_ptr<ProbeWindow> other_;  // the blank browser window or the pop-up
    int otherPresses_ = 0;                // of an other window already closed
    bool done_ = false;
    DWORD stepAt_ = 0;
    DWORD firstSeenAt_ = 0;
    int clicksBefore_ = 0;
    int stage_ = 0;
    std::vector<std::string> failures_;
    std::vector<std::string> seen_;
};
