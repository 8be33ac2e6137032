#pragma once
// What the control loop needs of the rest of the program, as small interfaces: the game (screen
// model and engine together), the main window's view, and the record of play.
// The main window implements them over its members; tests implement them over the simulated
// desktop and the demo game.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/state_text.h"
#include "engine/zoom_rule.h"
#include "engine/game_sight.h"
#include "picture/geometry.h"
#include "platform/desktop_input.h"
#include "record/play_record.h"

class LoopGame {
public:
    virtual ~LoopGame() = default;
    virtual bool IsGameWindowFound() = 0;
    virtual bool IsPlayAreaLocated() = 0;
    virtual bool LocateGame() = 0;
    virtual bool IsGameForeground() = 0;
    virtual void BringGameToForeground() = 0;
    virtual bool IsSettling() = 0;  // a new game window is still settling in
    // The game window's display scale in percent when no page zoom undoes it, else 0.
    virtual int32_t UnsupportedScale() = 0;
    // The game window's browser and its zoom steps, for telling which scales work there.
    virtual BrowserZoom GameBrowserZoom() { return DefaultBrowserZoom(BrowserKind::Chromium); }
    // The display scale in percent at which the zoom keys failed and the page was put back; else 0.
    virtual int32_t ZoomPutBackScale() { return 0; }
    // The scale in percent the game is seen at while not located (scaled sight), else 0.
    virtual int32_t SeenScalePercent() = 0;
    // Looks for the game at another scale at once in the window last searched; as SeenScalePercent.
    virtual int32_t LookForScaledGameNow() = 0;
    virtual std::string ReadStateText() = 0;
    virtual HintList GetHintList(const std::string& stateText) = 0;
    virtual bool IsThinking() = 0;  // the engine's worker is still choosing
    virtual Point TargetPoint() = 0;
    virtual bool PlayHintList(const HintList& hints) = 0;
    // The round-end screen's counters and where it was found.
    virtual int32_t ReadUpperNumber() = 0;
    virtual int32_t ReadLowerNumber() = 0;
    virtual bool IsRoundEndInLeftThird() = 0;
    // Another window lay over something the last state text was read from: there it says absent
    // where nothing was seen. Whether one lies over the round-end counters; who covers the game.
    virtual bool LastScanUnseen() = 0;
    virtual bool CountersCovered() = 0;
    virtual std::string CoveringText() = 0;
    // One of the program's own windows lies over the game window.
    virtual bool CoveredByOwnWindow() = 0;
    // Where the game is, and what kept the last action of the move player from clicking.
    virtual GameSight Sight() = 0;
    virtual PlayObstacle LastObstacle() = 0;
    // What of the located screen lies beyond the game window or the screen.
    virtual PlayObstacle ViewObstacle() = 0;
    // Why key chords that are due (the page zoom's) wait; None while none waits.
    virtual ChordRefusal WaitingKeys() = 0;
};

// The buttons of the loop, to tell the player why one could not act.
enum class LoopButton { AutoPlay, ShowHint, PlayHint };

// What the player is told when AutoPlay stops by itself, or cannot go on without the player: a
// few words for pane 0 and the whole sentence for a balloon, a notification or a terminal line.
struct PlayerNotice {
    std::string pane;
    std::string sentence;
    bool operator==(const PlayerNotice&) const = default;
};

class LoopView {
public:
    virtual ~LoopView() = default;
    virtual void SetStatusText(int pane, const std::string& text) = 0;  // always repaints
    virtual void SetStatusTip(int pane, const std::string& tip) = 0;    // the pane's tooltip
    // The round counters summed up in one line, after every counted round end.
    virtual void ShowTotals(const std::string& totals) = 0;
    virtual void SetStateText(const std::string& stateText) = 0;        // the hint display
    virtual void ShowHint(const HintList& hints) = 0;
    virtual void ShowAutoPlayState(bool on) = 0;
    // The record of play cannot be written: said once per spell of failures, in words (a
    // tooltip of pane 0 on Windows, a line in the terminal); play goes on.
    virtual void ShowRecordTrouble(const std::string& text) = 0;
    // AutoPlay stopped by itself, or waits for the player: told once each time, beyond pane 0
    // (which the loop sets itself), where the player may not be looking.
    virtual void TellPlayer(const PlayerNotice&) {}
    // A button was pressed that cannot act now: why, in a few words, at the button.
    virtual void RefuseButton(LoopButton, const std::string&) {}
};

// A round end the counters counted, as the control loop saw it.
struct RoundReport {
    RoundEnding ended = RoundEnding::Screen;
    RoundPlayer playedBy = RoundPlayer::Player;
    uint32_t milliseconds = 0;  // from the first look at the round to its end
    int32_t tokens = 0;
    int32_t score = 0;
    uint32_t clicks = 0;  // the assistant's clicks in the round
};

// Where the control loop tells what was played: each round end seen played and each start and stop
// of AutoPlay with its reason.
class PlayJournal {
public:
    virtual ~PlayJournal() = default;
    virtual void RoundEnded(const RoundReport& round) = 0;
    virtual void AutoPlaySwitched(bool on, AutoPlayReason why) = 0;
};
