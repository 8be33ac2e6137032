#pragma once
// How a new player starts at a display scale above 100 %, played against the real game window
// (nobody brings the game to the front for the assistant first):
//
//   autoplay-at-once   the game's window is open, the assistant starts (in front, as a newly
//                      started program is) and AutoPlay is pressed at once, before the game is
//                      located: the assistant must bring the game's window to the front itself,
//                      set its zoom and play;
//   browser-in-front   a blank window of the browser's class stands in front of the game and
//                      overlaps it, and is the window in front: it may get the one Ctrl+0 of a
//                      new browser window but never a zoom-out press; after a while the player
//                      brings the game to the front, and the game gets its zoom keys and is played.
//
// The driver calls it from its timer with the assistant's own state and pane 0's text.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game_screen.h"
#include "tests/e2e/probe_window_win32.h"

class StartScenario {
public:
    enum class Mode { AutoPlayAtOnce, BrowserInFront };

    // For browser-in-front, puts the blank browser window in front of the game window.
    StartScenario(Mode mode, HWND game);

    // True when AutoPlay is pressed as soon as the assistant's window is up, located or not.
    bool PressesAutoPlayAtOnce() const { return mode_ == Mode::AutoPlayAtOnce; }
    // While the driver waits to press AutoPlay; true once it may go on as usual (for
    // autoplay-at-once, at once; the press happens in this tick).
    bool ReadyForAutoPlay(DWORD now, const GameScreen& screen, const std::string& pane0);
    // During AutoPlay; true when the scenario's part is over.
    bool Play(DWORD now, const GameScreen& screen, const std::string& pane0, bool autoPlay);

    // The game was never located after AutoPlay was pressed: the run can end.
    bool GaveUp() const { return gaveUp_; }

    std::vector<std::string> Failures() const;
    const std::vector<std::string>& Seen() const { return seen_; }
    // The keys the blank browser window received, named as in the game's log; empty without it.
    std::string BrowserKeys() const;

private:
    void BrowserWaits(DWORD now, const GameScreen& screen);
    void NotePane0(DWORD now, const std::string& pane0);
    void Fail(const std::string& what) { failures_.push_back(what); }

    Mode mode_;
    HWND game_;
    std::unique_ptr<ProbeWindow> browser_;  // the blank browser window of browser-in-front
    DWORD startAt_ = 0;                     // the first tick: the assistant's window is up
    DWORD browserTriedAt_ = 0;              // the blank window first searched for the game
    DWORD gameFrontAt_ = 0;                 // the game's window first in front
    bool gameBroughtByDriver_ = false;
    bool autoPlaySeenOn_ = false;
    bool done_ = false;
    bool gaveUp_ = false;
    bool locatedElsewhere_ = false;  // the game was located in another window than its own
    std::string lastPane0_;
    std::vector<std::string> failures_;
    std::vector<std::string> seen_;
};
