// The move player: a hint list carried out with the mouse, paced by the play speed, stopping as
// soon as AutoPlay is off, a round-end button is not allowed, or the game leaves the front.

#include <algorithm>

#include "engine/game_screen.h"

namespace {

constexpr uint32_t kLongWait = 2000;        // after a target click while items 16 to 18 show
constexpr uint32_t kTargetBefore = 500;     // a target click: pause after the move, before the press
constexpr uint32_t kTargetAfter = 50;
constexpr uint32_t kSpotAfter = 20;
constexpr int32_t kTargetMargin = 3;        // a target this close to the window's edge is skipped
constexpr int kPrimaryButton = 0;

}  // namespace

bool GameScreen::PlayHintList(const HintList& hints) {
    if (!IsPlayAreaLocated() || input_.IsMouseButtonDown() || hints.empty()) return true;
    for (std::size_t i = 0; i < hints.size(); ++i) {
        if (!PlayOne(hints[i])) break;
        if (i + 1 < hints.size()) {
            const int32_t speed = std::max(controls_.PlaySpeed(), 0);
            input_.WaitPumping(static_cast<uint32_t>(PlayPauseMilliseconds(speed)));
        }
    }
    return true;
}

// One action; false when the rest of the list must not be played.
bool GameScreen::PlayOne(int32_t action) {
    if (!controls_.AutoPlayOn()) return false;
    if (!controls_.AlwaysPlayAgain() && IsRoundEndPosition(action) && !controls_.PlayHintOn()) return false;
    if (!IsGameForeground()) return false;

    if (action == kTargetSpot) {
        const Point t = state_.targetPoint.Load();
        const bool usable = t != kNoPoint && t != Point{0, 0} &&
                            input_.IsPointInWindow(game_.window, t.x - kTargetMargin, t.y - kTargetMargin) &&
                            input_.IsPointInWindow(game_.window, t.x + kTargetMargin, t.y + kTargetMargin);
        const Rect r{t.x - 1, t.y - 1, t.x + 1, t.y + 1};
        if (usable && ShowsGameAt(r)) input_.Click(game_.window, r, kPrimaryButton, true, kTargetAfter, kTargetBefore);
        if (state_.scan.longWait) input_.WaitPumping(kLongWait);
        return true;
    }
    if (action < 0 || action >= kSpotCount) return true;  // not a spot: nothing to click
    const Rect& r = game_.spots[static_cast<std::size_t>(action)];
    if (input_.IsPointInWindow(game_.window, r.left, r.top) && input_.IsPointInWindow(game_.window, r.right, r.bottom) &&
        ShowsGameAt(r))
        input_.Click(game_.window, r, kPrimaryButton, true, kSpotAfter, 0);
    return true;
}

// True when the game window itself (or one of its children) is what shows at the corners and the
// centre of the click rectangle (right and bottom exclusive), so a window kept on top of the game
// never receives the click.
bool GameScreen::ShowsGameAt(const Rect& r) {
    if (r.right <= r.left || r.bottom <= r.top) return false;
    const Point corners[] = {{r.left, r.top},
                             {r.right - 1, r.top},
                             {r.left, r.bottom - 1},
                             {r.right - 1, r.bottom - 1},
                             {(r.left + r.right) / 2, (r.top + r.bottom) / 2}};
    for (const Point& p : corners) {
        const Point screen = input_.WindowPointToScreen(game_.window, p.x, p.y);
        if (input_.TopLevelWindow(desktop_.WindowFromPoint(screen)) != game_.window) return false;
    }
    return true;
}
