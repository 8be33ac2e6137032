#pragma once
// The demo game's lettering: a 5 x 7 pixel font (capitals, digits, a little punctuation) drawn at
// whole-number scales, with one blank column between letters. Lower-case letters print as capitals
// and unknown characters as blanks.

#include <cstdint>
#include <string_view>

#include "picture/color.h"
#include "picture/image_buffer.h"

namespace vanta {

inline constexpr int32_t kFontWidth = 5;
inline constexpr int32_t kFontHeight = 7;

// Width in pixels of the text at the scale (no trailing gap).
int32_t TextWidth(std::string_view text, int32_t scale = 1);
// Draws the text with its top-left corner at (x, y), clipped to the picture.
void DrawText(ImageBuffer& image, int32_t x, int32_t y, std::string_view text, Color color, int32_t scale = 1);

}  // namespace vanta
