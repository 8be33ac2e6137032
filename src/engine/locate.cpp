// The locate step: one snapshot of the game window, one region of it searched for the anchor
// picture of each screen kind in turn, and the spots laid out around the anchor found.

#include <algorithm>

#include "engine/game_screen.h"

bool GameScreen::LocateGame() {
    const bool debugTitle = desktop_.IsKeyDown(virtual_keys::kControl);
    LocateMemory& locate = state_.locate;
    locate.screenKind = screen_kind::kNone;
    // While the user holds the button (dragging, clicking) nothing is captured or changed.
    if (input_.IsMouseButtonDown()) return locate.anchorKnown;
    if (!FindGameWindow()) {
        locate.anchorKnown = false;
        anchor_ = {};
        return false;
    }
    TrackGameWindow();

    locate.searchPhase = NextSearchPhase(locate.searchPhase, locate.anchorKnown);
    const Rect& window = state_.window.currentRect;
    const Rect regionRect = SearchRegion(locate.searchPhase, OuterWidth(window), OuterHeight(window), locate.foundPoint);

    capturer_.TakeWindowSnapshot(gameWindow_);
    CaptureState& capture = capturer_.State();
    // One cut of the region serves every template searched in it.
    const ImageBuffer& region = CutSearchRegion(regionRect);

    capture.colorTolerance = kRoundEndTolerance;
    locate.leftThird = false;
    Point found;
    int32_t kind = screen_kind::kNone;
    if (SearchTemplates(region, regionRect, kRoundEndTemplates, found) && PassesRoundEndTests(found)) {
        kind = screen_kind::kRoundEnd;
        if (found.x < OuterWidth(window) / 3) locate.leftThird = true;
    } else {
        capture.colorTolerance = kSearchTolerance;
        kind = FindAnchorKind(region, regionRect, found);
        if (kind == screen_kind::kNone) return LocateFailed();
    }

    locate.foundPoint = found;
    anchor_ = found;
    if (debugTitle) input_.ShowPointInTitle(options_.ownWindow, found.x, found.y);
    FillSpotRectangles();
    locate.screenKind = kind;
    locate.anchorKnown = true;
    capture.colorTolerance = 0;
    return true;
}

bool GameScreen::LocateFailed() {
    anchor_ = {};
    state_.locate.anchorKnown = false;
    capturer_.State().colorTolerance = 0;
    return false;
}

// The same picture as CaptureRect(game window, r), black beyond the snapshot, but copied into a
// buffer kept from step to step: a fresh quarter-window picture per step costs more in memory
// traffic than all the searches made in it.
const ImageBuffer& GameScreen::CutSearchRegion(const Rect& r) {
    const ImageBuffer& snapshot = capturer_.State().windowSnapshot;
    if (searchRegion_.Width() != InclusiveWidth(r) || searchRegion_.Height() != InclusiveHeight(r))
        searchRegion_ = ImageBuffer(InclusiveWidth(r), InclusiveHeight(r));
    else if (r.left < 0 || r.top < 0 || r.right >= snapshot.Width() || r.bottom >= snapshot.Height())
        std::fill(searchRegion_.StoredBytes().begin(), searchRegion_.StoredBytes().end(), uint8_t{0});
    searchRegion_.Blit(snapshot, -r.left, -r.top);
    return searchRegion_;
}

void GameScreen::FillSpotRectangles() { spots_ = LayOutSpots(anchor_); }

bool GameScreen::SearchTemplates(const ImageBuffer& region, const Rect& regionRect, std::span<const int32_t> ids,
                                 Point& found) {
    const int32_t tolerance = capturer_.State().colorTolerance;
    for (int32_t id : ids) {
        if (id == 0) break;
        const ImageBuffer* templ = templates_.Get(id);
        if (!templ || !FindBitmapInBitmapUsing(options_.searchPath, region, *templ, tolerance, found)) continue;
        found.x += regionRect.left;
        found.y += regionRect.top;
        return true;
    }
    return false;
}

int32_t GameScreen::FindAnchorKind(const ImageBuffer& region, const Rect& regionRect, Point& found) {
    for (const AnchorKind& entry : kAnchorKinds)
        if (SearchTemplates(region, regionRect, entry.templates, found)) return entry.kind;
    return screen_kind::kNone;
}

bool GameScreen::PassesRoundEndTests(Point f) {
    const Rect bar = OffsetRect(kDarkBarArea, f.x, f.y);
    const bool darkBar = capturer_.CountColorInRect(gameWindow_, kDarkBarColor, bar, kDarkBarTolerance) >= kDarkBarMinimum ||
                         capturer_.CountColorInRect(gameWindow_, kDarkBarColor2, bar, kDarkBarTolerance) >= kDarkBarMinimum;
    if (!darkBar) return false;
    const int32_t tolerance = capturer_.State().colorTolerance;
    return capturer_.CountColorInRect(gameWindow_, kOrangeColor, OffsetRect(kOrangeAreaBelow, f.x, f.y), tolerance) >=
               kOrangeMinimum ||
           capturer_.CountColorInRect(gameWindow_, kOrangeColor, OffsetRect(kOrangeAreaAbove, f.x, f.y), tolerance) >=
               kOrangeMinimum;
}
