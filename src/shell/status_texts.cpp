#include "shell/status_texts.h"

namespace {

// Said after every absence while AutoPlay waits for the game to come back.
constexpr const char* kWaitingTip = " AutoPlay goes on by itself when the game is back within a minute.";

}  // namespace

StatusLine ObstacleStatus(PlayObstacle why) {
    switch (why) {
        case PlayObstacle::None: return {};
        case PlayObstacle::Covered:
            return {"Game covered: waiting", "A window covers the game where the next click goes: move it away."};
        case PlayObstacle::NotInFront:
            return {"Game not in front", "The game window is not in front: AutoPlay brings it back shortly."};
        case PlayObstacle::CursorMoved:
            return {"Mouse busy: waiting", "The mouse did not reach the game: it is in use or input is blocked."};
        case PlayObstacle::OutsideWindow:
            return {"Game does not fit", "Game does not fit in the window: make it larger"};
        case PlayObstacle::OutsideScreen:
            return {"Game off the screen", "Part of the game lies beyond the screen's edge: move the window in."};
    }
    return {};
}

StatusLine ZoomPutBackStatus(int32_t scalePercent, const BrowserZoom& zoom) {
    const std::string scale = std::to_string(scalePercent) + " %";
    const std::string browser = zoom.browser == BrowserKind::Firefox ? "Firefox" : "the browser";
    return {"Zoom did not fit: reset",
            "The page zoom keys for display scale " + scale + " did not show the game pixel-exact in " + browser +
                ": its page zoom is back at 100 %. Set the display scale to 100 % to play there."};
}

StatusLine WaitingKeysStatus(ChordRefusal why) {
    switch (why) {
        case ChordRefusal::None: return {};
        case ChordRefusal::ModifierHeld:
            return {"Zoom keys wait: key held",
                    "The page zoom keys wait while Shift, Ctrl, Alt, AltGr or a Windows key is held: let go of it."};
        case ChordRefusal::ButtonHeld:
            return {"Zoom keys wait: button", "The page zoom keys wait while a mouse button is held: let go of it."};
        case ChordRefusal::MenuOpen:
            return {"Zoom keys wait: menu open",
                    "The page zoom keys wait while a menu is open in the window in front: close it."};
        case ChordRefusal::NotInFront:
            return {"Zoom keys: game behind",
                    "The page zoom keys go only to the game's window while it is in front: bring it to the front."};
        case ChordRefusal::NotSent:
            return {"Zoom keys blocked",
                    "The system did not take the page zoom keys: input is blocked, or a program with higher rights "
                    "is in front."};
    }
    return {};
}

StatusLine AbsenceStatus(GameSight sight, bool autoPlay, int32_t seenScalePercent, const std::string& teachWhere) {
    StatusLine line;
    switch (sight) {
        case GameSight::Located:
        case GameSight::NoWindow:
        case GameSight::Searching: return {};
        case GameSight::NotInAnyWindow:
            // Most often the game is in view but its pictures are not the ones the program has.
            return {"No game found: see Game pictures...",
                    "Windows are open, but none shows the game: bring the game into view. If it is in view, the "
                    "program does not know its pictures yet: teach it them " + teachWhere};
        case GameSight::BrowserCovered:
            line = {"Browser window covered",
                    "No window in view shows the game, and another window lies over part of a browser window: if "
                    "the game is in it, bring that window to the front. If the game is in view, the program does "
                    "not know its pictures yet: teach it them " + teachWhere};
            break;
        case GameSight::Minimised: line = {"Game window minimised", "The game window is minimised."}; break;
        case GameSight::Hidden: line = {"Game window hidden", "The game window is hidden."}; break;
        case GameSight::Behind:
            line = {"Game behind a window", "Another window is in front of the game."};
            break;
        case GameSight::SeenScaled: {
            // Seen, but drawn at another scale: the page zoom that undoes it can be set only in
            // the window in front, so that is the thing to do, not teaching pictures.
            const std::string scale = std::to_string(seenScalePercent) + " %";
            if (autoPlay)
                return {"Game seen at " + scale, "The game shows at " + scale + " in a window behind others: AutoPlay "
                                                 "brings it to the front and sets the page zoom."};
            return {"Game seen at " + scale,
                    "The game shows at " + scale + " in a window behind others: bring that window to the front, and "
                    "the assistant sets the page zoom so that the game can be played."};
        }
    }
    if (autoPlay) line.tip += kWaitingTip;
    return line;
}

std::string CoveredTip(const std::string& covering) {
    if (covering.empty()) return {};
    return covering + " lies over part of the game: what is under it is not read until it moves away.";
}

StatusLine CoveredWaitStatus(const std::string& covering) {
    return {"Game covered: waiting",
            covering + " lies over part of the game: AutoPlay waits until it moves away, and goes on by itself."};
}

std::string OwnWindowOverGameTip(bool autoPlay) {
    return std::string("A window of Flerin Tavro lies over the game: ") +
           (autoPlay ? "AutoPlay waits until it is moved or closed, and goes on by itself."
                     : "move it or close it to play.");
}

PlayerNotice StopNotice(AutoPlayReason why) {
    switch (why) {
        case AutoPlayReason::RoundEnd:
            return {"Stopped: round end", "AutoPlay stopped at the round's end: \"Always play again\" is off."};
        case AutoPlayReason::PlayTimeOver:
            return {"Stopped: time over", "AutoPlay stopped at the round's end: the play time is over."};
        case AutoPlayReason::IdleClick:
            return {"Stopped: mouse held", "AutoPlay stopped: a mouse button was held down for 3 seconds."};
        case AutoPlayReason::GameGone:
            return {"Stopped: game gone",
                    "AutoPlay stopped: the game was out of view for a minute. Bring it back and press AutoPlay."};
        case AutoPlayReason::RoundsDone:
            return {"Stopped: rounds done", "AutoPlay stopped: the rounds asked for are played."};
        case AutoPlayReason::Player:
        case AutoPlayReason::ProgramClosed:
        case AutoPlayReason::Other: return {};
    }
    return {};
}

PlayerNotice CoveredTooLongNotice(const std::string& covering) {
    return {"Game covered: waiting",
            "AutoPlay has waited a minute: " + covering + " lies over the game. Move it away and AutoPlay goes on."};
}

std::string NoGameRefusal(bool windowFound) {
    return windowFound ? "Bring the game into view first" : "Open the game in your browser first";
}

std::string AutoPlayBusyRefusal() { return "AutoPlay is playing: switch it off first"; }

std::string TotalsText(int32_t rounds, int32_t tokens, int32_t highScore) {
    return std::string(kTotalsLead) + "Rounds " + std::to_string(rounds) + ", Tokens " + std::to_string(tokens) + ", HiScore " +
           std::to_string(highScore);
}
