#pragma once
// Where things are on the game's screens, as offsets from the anchor point: the 31 spot
// rectangles, and the search regions of the locate step.

#include <array>
#include <cstdint>

#include "engine/state_text.h"
#include "picture/geometry.h"

using SpotRectangles = std::array<Rect, kSpotCount>;

// The value every spot holds before the table is written, and that spots 9, 29 and 30 keep.
inline constexpr Rect kUnsetSpot{0, 10, 0, 10};
inline constexpr SpotRectangles kUnsetSpots = [] {
    SpotRectangles spots{};
    spots.fill(kUnsetSpot);
    return spots;
}();

// The spot rectangles laid out around the anchor point (window-relative).
SpotRectangles LayOutSpots(Point anchor);

// The window-relative region a locate step of the given phase (1..7) searches, for a window of
// outer size width x height; phase 7 is the 51 x 51 square around the previous found point.
Rect SearchRegion(int32_t phase, int32_t width, int32_t height, Point found);

// The search phases while the game is not found run 1..kLastSearchPhase; phase 7 searches near
// the anchor found before.
inline constexpr int32_t kLastSearchPhase = 6;

// The next search phase: 1..6 in turn, 7 whenever the anchor is known.
int32_t NextSearchPhase(int32_t phase, bool anchorKnown);
