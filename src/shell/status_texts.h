#pragma once
// What pane 0 tells the player when the game cannot be played: a short text that fits the pane
// and a sentence for the pane's tooltip. Also the line that sums up the round counters.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/game_sight.h"
#include "engine/zoom_rule.h"
#include "platform/desktop_input.h"
#include "record/play_record.h"
#include "shell/control_loop_ports.h"

struct StatusLine {
    std::string text;  // pane 0; empty when there is nothing to say
    std::string tip;   // the pane's tooltip
};

// Why a click was not made; empty for PlayObstacle::None.
StatusLine ObstacleStatus(PlayObstacle why);

// The page zoom keys for this display scale did not show the game exact in this browser, and the
// page was put back to 100 %: the tip says so (the short text is for a view that shows one).
StatusLine ZoomPutBackStatus(int32_t scalePercent, const BrowserZoom& zoom);

// Why the page zoom's keys wait; empty for ChordRefusal::None.
StatusLine WaitingKeysStatus(ChordRefusal why);

// Why the game is not located; empty where the loop's own texts apply (located, searching, no
// window). autoPlay: AutoPlay is on and waits for the game to come back. seenScalePercent: the
// scale scaled sight sees the game at, for GameSight::SeenScaled.
// teachWhere: where the player teaches the program the game's pictures, as the end of "teach it
// them ..." (the Windows program's window by default).
inline constexpr const char* kTeachInGamePictures = "in Options > Game pictures...";
StatusLine AbsenceStatus(GameSight sight, bool autoPlay, int32_t seenScalePercent = 0,
                         const std::string& teachWhere = kTeachInGamePictures);

// Another window lies over part of what the game is read from (covering names it): the tooltip
// while the game is watched, empty when nothing covers it; and pane 0 while AutoPlay waits for it.
std::string CoveredTip(const std::string& covering);
StatusLine CoveredWaitStatus(const std::string& covering);

// A window of the program (Statistics, Game pictures) lies over the game where there was no room
// beside it: the tooltip while the game cannot be located for it.
std::string OwnWindowOverGameTip(bool autoPlay);

// Why AutoPlay stopped by itself; empty for the player's own stop and the program's end.
PlayerNotice StopNotice(AutoPlayReason why);
// AutoPlay has waited a minute for a window over the game to move.
PlayerNotice CoveredTooLongNotice(const std::string& covering);
// Why AutoPlay, Show Hint or Play Hint cannot act while the game is not found: no browser window
// could show it, or one could but the game is not in view.
std::string NoGameRefusal(bool windowFound);
// Why Show Hint and Play Hint do nothing while AutoPlay plays.
std::string AutoPlayBusyRefusal();

// "Flerin Tavro - Rounds 12, Tokens 565, HiScore 8863": the tray icon's tip and pane 3's tooltip.
// The counters follow kTotalsLead, for a view that names the program elsewhere.
inline constexpr std::string_view kTotalsLead = "Flerin Tavro - ";
std::string TotalsText(int32_t rounds, int32_t tokens, int32_t highScore);
