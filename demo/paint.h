#pragma once
// Drawing primitives of the demo game's artwork. Every shape is filled with exact colours (no
// blending), so the pixels the game draws are the pixels an assistant counts. All rectangles are
// inclusive and everything is clipped to the picture.

#include <cstdint>

#include "picture/color.h"
#include "picture/geometry.h"
#include "picture/image_buffer.h"

namespace vanta {

// One row from x0 to x1, and a filled rectangle; the fast fills everything else builds on.
void FillSpan(ImageBuffer& image, int32_t y, int32_t x0, int32_t x1, Color color);
void FillBox(ImageBuffer& image, const Rect& r, Color color);
void FrameRect(ImageBuffer& image, const Rect& r, Color color);
// A rectangle with corners rounded to the radius (0 gives square corners).
void FillRoundRect(ImageBuffer& image, const Rect& r, int32_t radius, Color color);
// A rounded rectangle with a one-pixel outline.
void DrawPanel(ImageBuffer& image, const Rect& r, int32_t radius, Color fill, Color outline);
// The ellipse inscribed in the rectangle (pixel centres inside it are filled).
void FillEllipse(ImageBuffer& image, const Rect& r, Color color);
void FillDisc(ImageBuffer& image, Point centre, int32_t radius, Color color);
// Rows blend from the top colour to the bottom colour.
void FillVerticalGradient(ImageBuffer& image, const Rect& r, Color top, Color bottom);
// Pixels of the rectangle whose colour is exactly from become to.
void ReplaceColor(ImageBuffer& image, const Rect& r, Color from, Color to);

// Colour arithmetic for shading: each channel scaled by percent / 100, clamped to 0..255.
Color Shade(Color c, int percent);

}  // namespace vanta
