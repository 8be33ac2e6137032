#pragma once
// The emblems and button icons of the demo game, the pictures assistants search for.
//
// Each picture is an opaque rectangle: a one-pixel near-black outline around a fill colour of its
// own, with a white or dark mark. No two pictures share a fill colour, and every pair of fill
// colours differs by at least 70 in some channel, so at the colour tolerances searches use (25
// and 35) no picture matches another one, nor itself shifted by a pixel (the outline would have
// to land on fill). Being opaque, a picture cut from one screen matches on any background.

#include <cstdint>
#include <span>

#include "picture/color.h"
#include "picture/geometry.h"
#include "picture/image_buffer.h"

namespace vanta {

// Every picture id the game draws: anchors and buttons.
std::span<const int> PictureIds();
// Width and height of a picture; false for an unknown id.
bool PictureSize(int id, int32_t& width, int32_t& height);
// Top-left corner of the picture when its centre (size / 2, rounded down) is at the point.
Point PictureTopLeftForCentre(int id, Point centre);
// Draws the picture with its top-left corner at the point; unknown ids draw nothing.
void DrawPicture(ImageBuffer& image, int id, Point topLeft);

inline constexpr Color kOutline = MakeColor(16, 16, 24);
inline constexpr Color kInkLight = MakeColor(255, 255, 255);

}  // namespace vanta
