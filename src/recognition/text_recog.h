#pragma once
// TextRecog: reads a short row of characters (the game's counters) from a rectangle of a capture.
//
// The rectangle becomes a two-colour picture, is cut into glyphs at blank columns, and each glyph
// is described by the run lengths of its rows (its glyph signature) and matched against the glyph
// table with a tolerance per run. A glyph that matches nothing reads as '.'.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "picture/color.h"
#include "picture/geometry.h"
#include "picture/image_buffer.h"
#include "platform/desktop.h"
#include "recognition/capture.h"
#include "recognition/glyph_table.h"

// The glyph signature of a two-colour picture: for each row from the top, the lengths of its runs
// of equal-class pixels (background: exactly backColor; text: anything else), then 0; after the
// last row, -1.
std::vector<int32_t> GlyphSignature(const ImageBuffer& twoColour, Color backColor);

// Matches a glyph signature against the entries of a font section in table order and returns the
// first matching entry's character; '.' when none matches or the table has no such font.
char MatchGlyphSignature(std::span<const int32_t> signature, std::span<const int32_t> table, int32_t fontId);

class TextRecog {
public:
    // Captures go through the capturer: the desktop window means screen coordinates, any other
    // window its snapshot. The table is the program's glyph table unless a test hands in its own.
    explicit TextRecog(Capturer& capturer, std::span<const int32_t> glyphTable = kGlyphTable)
        : capturer_(capturer), table_(glyphTable) {}

    // Called before every reading so the window and font always follow the caller's current ones.
    // The anchor is kept for the caller; reading does not use it.
    void Init(WindowHandle window, int32_t anchorX, int32_t anchorY, int32_t fontId);

    // Reads the rectangle (right and bottom inclusive, in the window's capture coordinates): one
    // character per glyph, '.' for a glyph that matched nothing. After a glyph the next scan starts
    // gap - 1 columns past the blank column that ended it; trim fits each glyph's rows to its text.
    // The tolerance serves the two-colour conversion and the trim's row searches alike.
    std::string ReadText(const Rect& r, Color textColor, Color backColor, int32_t tolerance, int32_t gap,
                         bool trim) const;

    // The character of one glyph picture (a blank column on each side); '.' when it has no text
    // pixel within the tolerance or matches no entry of the font.
    char RecognizeGlyph(const ImageBuffer& glyph, Color textColor, Color backColor, int32_t tolerance) const;

    // The digits of the text as a number, every other character skipped; negative when the text
    // starts with '-'. Wraps modulo 2^32 past the 32-bit range.
    static int32_t ParseNumber(std::string_view text);

    // In the two-colour picture of rectangle r, from column x: leaves any glyph the scan starts in,
    // then returns the last blank column before the next glyph; -1 when no glyph follows. Pixels are
    // compared exactly with the text colour.
    static int32_t FindGlyphStart(const ImageBuffer& picture, const Rect& r, int32_t x, Color textColor);
    // From column x, the first column without a text pixel; -1 when every column up to the
    // rectangle's last holds one.
    static int32_t FindGlyphEnd(const ImageBuffer& picture, const Rect& r, int32_t x, Color textColor);

    WindowHandle Window() const { return window_; }
    int32_t AnchorX() const { return anchorX_; }
    int32_t AnchorY() const { return anchorY_; }
    int32_t FontId() const { return fontId_; }

private:
    // Fits the glyph rectangle's rows to the pixels of columns s..e-1 of the two-colour picture
    // within the tolerance of the text colour.
    static void TrimGlyphRows(const ImageBuffer& picture, const Rect& r, int32_t s, int32_t e, Color textColor,
                              int32_t tolerance, Rect& glyphRect);

    Capturer& capturer_;
    std::span<const int32_t> table_;
    WindowHandle window_ = kNoWindow;
    int32_t anchorX_ = 0;
    int32_t anchorY_ = 0;
    int32_t fontId_ = 0;
};
