// The locate step: one snapshot of the game window, one region of it searched for the anchor
// picture of each screen kind in turn, and the spots laid out around the anchor found.

#include <algorithm>

#include "engine/game_screen.h"

bool GameScreen::LocateGame() {
    const bool debugTitle = desktop_.IsKeyDown(virtual_keys::kControl);
    LocateMemory& locate = state_.locate;
    locate.screenKind = screen_kind::kNone;
    // While the user holds the button (dragging, clicking) nothing is captured or changed.
    if (input_.IsMouseButtonDown()) return game_.anchorKnown;
    if (!FindGameWindow()) return LocateFailed();
    TrackGameWindow();

    locate.searchPhase = NextSearchPhase(locate.searchPhase, game_.anchorKnown);
    const Rect& window = state_.window.currentRect;
    const Rect regionRect = SearchRegion(locate.searchPhase, OuterWidth(window), OuterHeight(window), game_.anchor);

    capturer_.TakeWindowSnapshot(game_.window);
    // One cut of the region serves every template searched in it.
    const ImageBuffer& region = CutSearchRegion(regionRect);

    locate.leftThird = false;
    Point found;
    int32_t kind = screen_kind::kNone;
    if (SearchTemplates(region, regionRect, kRoundEndTemplates, kRoundEndTolerance, found) &&
        PassesRoundEndTests(found, kRoundEndTolerance)) {
        kind = screen_kind::kRoundEnd;
        if (found.x < OuterWidth(window) / 3) locate.leftThird = true;
    } else {
        kind = FindAnchorKind(region, regionRect, found);
        if (kind == screen_kind::kNone) return LocateFailed();
    }

    game_.anchor = found;
    if (debugTitle) input_.ShowPointInTitle(options_.ownWindow, found.x, found.y);
    FillSpotRectangles();
    locate.screenKind = kind;
    game_.anchorKnown = true;
    return true;
}

bool GameScreen::LocateFailed() {
    game_.anchor = {};
    game_.anchorKnown = false;
    return false;
}

// The same picture as CaptureRect(game window, r), black beyond the snapshot, but copied into a
// buffer kept from step to step: a fresh quarter-window picture per step costs more in memory
// traffic than all the searches made in it.
const ImageBuffer& GameScreen::CutSearchRegion(const Rect& r) {
    const ImageBuffer& snapshot = capturer_.Snapshot();
    if (searchRegion_.Width() != InclusiveWidth(r) || searchRegion_.Height() != InclusiveHeight(r))
        searchRegion_ = ImageBuffer(InclusiveWidth(r), InclusiveHeight(r));
    else if (r.left < 0 || r.top < 0 || r.right >= snapshot.Width() || r.bottom >= snapshot.Height())
        std::fill(searchRegion_.StoredBytes().begin(), searchRegion_.StoredBytes().end(), uint8_t{0});
    searchRegion_.Blit(snapshot, -r.left, -r.top);
    return searchRegion_;
}

void GameScreen::FillSpotRectangles() { game_.spots = LayOutSpots(game_.anchor); }

bool GameScreen::SearchTemplates(const ImageBuffer& region, const Rect& regionRect, std::span<const int32_t> ids,
                                 int32_t tolerance, Point& found) {
    for (int32_t id : ids) {
        if (id == 0) break;
        const ImageBuffer* templ = templates_.Get(id);
        if (templ && FindBitmapInCapture(region, regionRect, *templ, tolerance, found, options_.searchPath))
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
