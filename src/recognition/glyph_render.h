#pragma once
// Glyph shapes decoded from the glyph table, and drawing them into pictures.
//
// The demo game draws its counters with these, and tests render text the reader must read back,
// so both draw exactly the shapes the reader matches against.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "picture/color.h"
#include "recognition/glyph_table.h"
#include "picture/image_buffer.h"

// One table entry in drawable form. Each row lists its run lengths from the left, alternating
// background and text and starting with background; the rows include the blank border column on
// each side, so every row sums to Width().
struct GlyphShape {
    char character = '.';
    std::vector<std::vector<int32_t>> rows;

    int32_t Width() const;
    int32_t Height() const { return static_cast<int32_t>(rows.size()); }
};

// The entries of a font section in table order; empty when the table has no such font.
std::vector<GlyphShape> GlyphShapes(int32_t fontId = kDigitFontId,
                                    std::span<const int32_t> table = kGlyphTable);

// The variant-th shape (in table order) of the character with the given number of rows, or null.
const GlyphShape* FindGlyphShape(const std::vector<GlyphShape>& shapes, char character, int32_t rows,
                                 int variant = 0);

// Paints the shape's text runs with its top-left corner (the left border column) at (x, y);
// background runs are left as they are. Clipped to the picture.
void DrawGlyph(ImageBuffer& image, const GlyphShape& shape, int32_t x, int32_t y, Color textColor);

// Draws the text with the first shape of each character that has the given number of rows.
// Neighbouring glyphs share a border column, so one blank column separates them, as the game
// draws its counters. Returns the width drawn (borders included), or -1 and draws nothing when a
// character has no shape of that size.
int32_t DrawGlyphText(ImageBuffer& image, const std::vector<GlyphShape>& shapes, std::string_view text,
                      int32_t rows, int32_t x, int32_t y, Color textColor);
