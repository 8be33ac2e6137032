#pragma once
// Display scales: lengths of the 100 % layout taken to a window's dots per inch, and which of the
// artwork sets the program carries (100, 125, 150, 200 and 300 %) suits a scale.

#include <array>
#include <cstdint>

#include "picture/geometry.h"

namespace display_scale {

inline constexpr int32_t kBaseDpi = 96;  // 100 %
// The scales there are pictures for; set k's resource ids are the 100 % ids plus k * kIdStep.
inline constexpr std::array<int32_t, 5> kArtworkDpis{96, 120, 144, 192, 288};
inline constexpr int kIdStep = 1000;

// A 100 % length at dpi, rounded half away from zero (the artwork generator rounds the same way,
// so pictures and places agree). A dpi of 0 or less counts as 96.
int32_t Scaled(int32_t pixels, int32_t dpi);
// Each edge scaled, so that neighbouring rectangles stay neighbours.
Rect ScaledRect(const Rect& r, int32_t dpi);
Point ScaledPoint(Point p, int32_t dpi);

// The artwork set nearest to dpi; halfway between two sets the larger one, which reduced looks
// better than the smaller one enlarged.
int32_t NearestArtworkDpi(int32_t dpi);
// The resource id of a 100 % picture in the set of artworkDpi (one of kArtworkDpis; any other
// value gives the 100 % id).
int ArtworkId(int baseId, int32_t artworkDpi);

}  // namespace display_scale
