// GameScreen: the locate step. One snapshot of the part of the game window the step reads, one
// region of it searched for the anchor picture of each screen kind in turn, and the spots laid out
// around the anchor found.

#include <utility>
#include <vector>

#include "engine/game_screen.h"
#include "engine/scan_area.h"

bool GameScreen::LocateGame() {
    const bool debugTitle = desktop_.IsKeyDown(virtual_keys::kControl);
    LocateMemory& locate = state_.locate;
    const int32_t previousKind = locate.screenKind;
    locate.screenKind = screen_kind::kNone;
    // While the user holds the button (dragging, clicking) nothing is captured or changed.
    if (input_.IsMouseButtonDown()) return game_.anchorKnown;
    if (!FindGameWindow()) return LocateFailed();
    TrackGameWindow();

    locate.searchPhase = NextSearchPhase(locate.searchPhase, game_.anchorKnown);
    const Rect& window = state_.window.currentRect;
    const Rect regionRect = SearchRegion(locate.searchPhase, OuterWidth(window), OuterHeight(window), game_.anchor);

    TakeStepSnapshot(regionRect, game_.anchorKnown ? previousKind : screen_kind::kNone);
    const ImageBuffer& region = SearchRegionPicture(regionRect);

    locate.leftThird = false;
    Point found;
    int32_t kind = screen_kind::kNone;
    if (SearchTemplates(region, regionRect, kRoundEndTemplates, kRoundEndTolerance, found) &&
        PassesRoundEndTests(found, kRoundEndTolerance)) {
        kind = screen_kind::kRoundEnd;
        if (found.x < OuterWidth(window) / 3) locate.leftThird = true;
    } else {
        kind = FindAnchorKind(region, regionRect, found);
        if (kind == screen_kind::kNone) {
            // The last phase of a cycle that found nothing, or the first step in a window the
            // player has just brought to the front: the game may be there, drawn at another scale
            // than the exact search knows.
            const bool cameToFront = std::exchange(state_.window.lookScaledNow, false) &&
                                     state_.window.cameToFront == game_.window;
            if (locate.searchPhase == kLastSearchPhase || cameToFront) LookForScaledGame();
            const int32_t phase = locate.searchPhase;
            LocateFailed();
            LookInOtherCandidates(phase);
            return false;
        }
    }

    // Until a window is pinned, a game found must be the searched window's own: a capture shows a
    // window in front wherever the two overlap, and a game seen there is that window's. The
    // search moves on to the window that shows it.
    if (state_.window.pinnedWindow == kNoWindow) {
        const Point onScreen = input_.WindowPointToScreen(game_.window, found.x, found.y);
        const WindowHandle shown = input_.TopLevelWindow(desktop_.WindowFromPoint(onScreen));
        if (shown != game_.window) {
            LocateFailed();
            SearchNextIn(shown);
            return false;
        }
    }

    game_.anchor = found;
    // The scan reads around the anchor: captured now unless this step's snapshot already holds it.
    if (!options_.captureWholeWindow)
        capturer_.EnsureSnapshotHolds(game_.window, OffsetRect(ScanReadOffsets(kind), found.x, found.y));
    if (debugTitle) input_.ShowPointInTitle(options_.ownWindow, found.x, found.y);
    FillSpotRectangles();
    locate.screenKind = kind;
    game_.anchorKnown = true;
    state_.window.lastGameWindow = game_.window;
    state_.window.lookScaledNow = false;
    state_.window.searchedEveryCandidate = false;
    // Found exactly: a later change of the page's scale is a new one to send the keys for.
    state_.window.scaledSeen = {};
    RememberWindow(game_.window, desktop_.TickCount()).keysSentAtScale = 0;
    return true;
}

bool GameScreen::LocateFailed() {
    game_.anchor = {};
    game_.anchorKnown = false;
    // A whole cycle of phases found no game in this candidate: the next step tries the next one.
    // A pinned window is kept, whatever its search finds.
    // A window scaled sight sees the game in is kept as well, until its zoom is set.
    if (state_.locate.searchPhase == kLastSearchPhase && state_.window.pinnedWindow == kNoWindow &&
        state_.window.scaledSeen.window != game_.window)
        state_.window.advanceCandidate = true;
    return false;
}

// What the step reads before it knows what it finds: the search region and the round-end checks
// around it, and while the anchor is known, the last screen's scan around every anchor the region
// may hold. The reference captures the whole window into fresh memory, as every step once did.
void GameScreen::TakeStepSnapshot(const Rect& regionRect, int32_t expectedKind) {
    if (options_.captureWholeWindow) {
        capturer_.DropSnapshot();
        capturer_.TakeWindowSnapshot(game_.window);
        return;
    }
    capturer_.TakeWindowSnapshot(game_.window, LocateReadArea(regionRect, expectedKind));
}

// The region as CaptureRect(game window, r) gives it, black beyond the window. The snapshot
// itself when it is exactly the region; otherwise cut into a picture kept from step to step.
const ImageBuffer& GameScreen::SearchRegionPicture(const Rect& r) {
    if (capturer_.SnapshotArea() == r) return capturer_.Snapshot();
    capturer_.CaptureRectInto(game_.window, r, searchRegion_);
    return searchRegion_;
}

// The same region of every other visible candidate, read from the screen: with many windows open
// the game is seen within one cycle of phases, not after a whole cycle in each window before it.
// A window that shows an anchor there becomes the candidate, and the next step searches that
// region in it as the locate step always does.
void GameScreen::LookInOtherCandidates(int32_t phase) {
    if (state_.window.pinnedWindow != kNoWindow || state_.window.scaledSeen.window != kNoWindow) return;
    std::vector<WindowHandle> candidates;
    ListCandidateWindows(candidates);
    for (WindowHandle other : candidates) {
        if (other == game_.window || other == options_.ownWindow || other == desktop_.DesktopWindow()) continue;
        Rect outer;
        if (!desktop_.WindowRect(other, outer)) continue;
        const Rect inWindow = SearchRegion(phase, OuterWidth(outer), OuterHeight(outer), {});
        const Rect onScreen = OffsetRect(inWindow, outer.left, outer.top);
        desktop_.CaptureScreen(onScreen, otherRegion_);
        Point found;
        if (FindAnchorKind(otherRegion_, onScreen, found) == screen_kind::kNone) continue;
        if (input_.TopLevelWindow(desktop_.WindowFromPoint(found)) != other) continue;
        SearchNextIn(other);
        state_.locate.searchPhase = phase - 1;
        return;
    }
}

void GameScreen::FillSpotRectangles() { game_.spots = LayOutSpots(game_.anchor); }

bool GameScreen::SearchTemplates(const ImageBuffer& region, const Rect& regionRect, std::span<const int32_t> ids,
                                 int32_t tolerance, Point& found) {
    for (int32_t id : ids) {
        if (id == 0) break;
        const TemplatePlan* templ = templates_.Plan(id, tolerance);
        if (templ && FindBitmapInCapture(region, regionRect, *templ, found, options_.searchPath))
            return true;
    }
    return false;
}

int32_t GameScreen::FindAnchorKind(const ImageBuffer& region, const Rect& regionRect, Point& found) {
    for (const AnchorKind& entry : kAnchorKinds)
        if (SearchTemplates(region, regionRect, entry.templates, kSearchTolerance, found)) return entry.kind;
    return screen_kind::kNone;
}

// The dark bar beside a round-end picture found at f, and the orange mark below or above it.
bool GameScreen::PassesRoundEndTests(Point f, int32_t tolerance) {
    const WindowHandle w = game_.window;
    const Rect bar = OffsetRect(kDarkBarArea, f.x, f.y);
    const bool darkBar = capturer_.CountColorInRect(w, kDarkBarColor, bar, kDarkBarTolerance) >= kDarkBarMinimum ||
                         capturer_.CountColorInRect(w, kDarkBarColor2, bar, kDarkBarTolerance) >= kDarkBarMinimum;
    if (!darkBar) return false;
    return capturer_.CountColorInRect(w, kOrangeColor, OffsetRect(kOrangeAreaBelow, f.x, f.y), tolerance) >=
               kOrangeMinimum ||
           capturer_.CountColorInRect(w, kOrangeColor, OffsetRect(kOrangeAreaAbove, f.x, f.y), tolerance) >=
               kOrangeMinimum;
}
