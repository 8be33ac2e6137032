// GameScreen: the move player. A hint list carried out with the mouse, paced by the play speed,
// stopping as soon as AutoPlay is off, a round-end button is not allowed, or the game leaves the
// front. A click that cannot be made is skipped and remembered with its reason, for the player to
// see.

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
    obstacle_ = PlayObstacle::None;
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
    if (!IsGameForeground()) {
        obstacle_ = PlayObstacle::NotInFront;
        return false;
    }

    if (action == kTargetSpot) {
        const Point t = state_.targetPoint.Load();
        if (t != kNoPoint && t != Point{0, 0}) {
            const Rect r{t.x - 1, t.y - 1, t.x + 1, t.y + 1};
            const Rect margin{t.x - kTargetMargin, t.y - kTargetMargin, t.x + kTargetMargin, t.y + kTargetMargin};
            const PlayObstacle why = TargetObstacle(margin, r);
            if (why == PlayObstacle::None)
                ClickAt(r, kTargetAfter, kTargetBefore);
            else
                Skip(why);
        }
        if (state_.scan.longWait) input_.WaitPumping(kLongWait);
        return true;
    }
    if (action < 0 || action >= kSpotCount) return true;  // not a spot: nothing to click
    const Rect& r = game_.spots[static_cast<std::size_t>(action)];
    const PlayObstacle why = TargetObstacle(r, r);
    if (why == PlayObstacle::None)
        ClickAt(r, kSpotAfter, 0);
    else
        Skip(why);
    return true;
}

// Why a click into r (window-relative, right and bottom exclusive) cannot be made now: corners
// (inclusive) must lie in the game window, the click rectangle on the screen, and the game
// window must show at it.
PlayObstacle GameScreen::TargetObstacle(const Rect& corners, const Rect& r) {
    if (!input_.IsPointInWindow(game_.window, corners.left, corners.top) ||
        !input_.IsPointInWindow(game_.window, corners.right, corners.bottom))
        return PlayObstacle::OutsideWindow;
    const Rect screen = desktop_.VirtualScreen();
    const Point first = input_.WindowPointToScreen(game_.window, r.left, r.top);
    const Point last = input_.WindowPointToScreen(game_.window, r.right - 1, r.bottom - 1);
    if (!ContainsExclusive(screen, first.x, first.y) || !ContainsExclusive(screen, last.x, last.y))
        return PlayObstacle::OutsideScreen;
    return ShowsGameAt(r) ? PlayObstacle::None : PlayObstacle::Covered;
}

PlayObstacle GameScreen::ViewObstacle() {
    if (!IsPlayAreaLocated()) return PlayObstacle::None;
    const int32_t kind = state_.locate.screenKind;
    std::vector<Rect> needed;
    if (kind == screen_kind::kPlayScene) {
        needed = {game_.spots[kPlayAgainPosition], OffsetRect(kPlayArea, game_.anchor.x, game_.anchor.y)};
    } else if (const ButtonTest* test = FindButtonTest(kind)) {
        needed = {game_.spots[static_cast<std::size_t>(test->position)]};
    }
    Rect outer;
    if (!desktop_.WindowRect(game_.window, outer)) return PlayObstacle::None;
    const Rect screen = desktop_.VirtualScreen();
    const Rect onScreen{screen.left - outer.left, screen.top - outer.top, screen.right - 1 - outer.left,
                        screen.bottom - 1 - outer.top};  // window-relative, inclusive
    PlayObstacle why = PlayObstacle::None;
    for (const Rect& r : needed) {
        if (!input_.IsPointInWindow(game_.window, r.left, r.top) ||
            !input_.IsPointInWindow(game_.window, r.right, r.bottom))
            return PlayObstacle::OutsideWindow;
        if (!ContainsInclusive(onScreen, r)) why = PlayObstacle::OutsideScreen;
    }
    return why;
}

void GameScreen::ClickAt(const Rect& r, uint32_t delayAfter, uint32_t delayBefore) {
    if (input_.Click(game_.window, r, kPrimaryButton, true, delayAfter, delayBefore)) {
        obstacle_ = PlayObstacle::None;
        ++clicks_.made;
        return;
    }
    switch (input_.LastRefusal()) {
        case ClickRefusal::Covered: return Skip(PlayObstacle::Covered);
        case ClickRefusal::NotInFront: return Skip(PlayObstacle::NotInFront);
        case ClickRefusal::CursorMoved: return Skip(PlayObstacle::CursorMoved);
        case ClickRefusal::OffScreen: return Skip(PlayObstacle::OutsideScreen);
        case ClickRefusal::NoWindow:
        case ClickRefusal::None: return Skip(PlayObstacle::None);
    }
}

void GameScreen::Skip(PlayObstacle why) {
    obstacle_ = why;
    ++clicks_.refused;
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
