#include "recognition/text_recog.h"

#include <algorithm>
#include <cstdlib>

#include "recognition/pixel_search.h"

namespace {

// Columns outside the picture hold no text, as a pixel query beyond a bitmap's edge matches no
// colour.
bool ColumnHasText(const ImageBuffer& picture, const Rect& r, int64_t x, Color textColor) {
    if (x < 0 || x >= picture.Width()) return false;
    const int64_t rows = std::min<int64_t>(int64_t{r.bottom} - r.top + 1, picture.Height());
    for (int32_t y = 0; y < rows; ++y)
        if (picture.PixelAt(static_cast<int32_t>(x), y) == textColor) return true;
    return false;
}

// Index of the next row end (0) or closing value (negative) at or after i.
std::size_t NextRowEnd(std::span<const int32_t> values, std::size_t i) {
    while (i < values.size() && values[i] > 0) ++i;
    return i;
}

// One entry against the signature. Rows are walked together; a row that ends in one before the
// other counts as a row skip and the longer row's rest is passed over. A run that differs by more
// than the tolerance counts as a mismatch, and the tolerance also bounds how many may.
bool EntryMatches(std::span<const int32_t> signature, std::span<const int32_t> entry,
                  const GlyphFontSection& font) {
    int32_t mismatches = 0;
    int32_t rowSkips = 0;
    std::size_t g = 0;
    std::size_t e = 0;
    while (g < signature.size() && e < entry.size()) {
        const bool signatureClosed = signature[g] == -1;
        const bool entryClosed = entry[e] < 0;
        if (signatureClosed && entryClosed)
            return mismatches <= font.runTolerance && rowSkips <= font.rowMismatchLimit;
        if (signatureClosed || entryClosed) return false;
        if (signature[g] == 0 && entry[e] != 0) {
            ++rowSkips;
            e = NextRowEnd(entry, e);
            continue;
        }
        if (entry[e] == 0 && signature[g] != 0) {
            ++rowSkips;
            g = NextRowEnd(signature, g);
            continue;
        }
        if (std::abs(signature[g] - entry[e]) > font.runTolerance) ++mismatches;
        ++g;
        ++e;
    }
    return false;  // a signature or entry without its closing value
}

}  // namespace

std::vector<int32_t> GlyphSignature(const ImageBuffer& twoColour, Color backColor) {
    std::vector<int32_t> signature;
    for (int32_t y = 0; y < twoColour.Height(); ++y) {
        int32_t run = 0;
        bool runIsBack = false;
        for (int32_t x = 0; x < twoColour.Width(); ++x) {
            const bool isBack = twoColour.PixelAt(x, y) == backColor;
            if (run > 0 && isBack != runIsBack) {
                signature.push_back(run);
                run = 0;
            }
            runIsBack = isBack;
            ++run;
        }
        if (run > 0) signature.push_back(run);
        signature.push_back(0);
    }
    signature.push_back(-1);
    return signature;
}

char MatchGlyphSignature(std::span<const int32_t> signature, std::span<const int32_t> table, int32_t fontId) {
    GlyphFontSection font;
    if (!FindGlyphFontSection(table, fontId, font)) return '.';
    std::size_t start = 0;
    while (start < font.entries.size()) {
        // An entry runs up to and including its closing code, the first negative value.
        std::size_t close = start;
        while (close < font.entries.size() && font.entries[close] >= 0) ++close;
        if (close == font.entries.size()) break;
        const auto entry = font.entries.subspan(start, close - start + 1);
        if (EntryMatches(signature, entry, font)) return GlyphCharacter(font.entries[close]);
        start = close + 1;
    }
    return '.';
}

void TextRecog::Init(WindowHandle window, int32_t anchorX, int32_t anchorY, int32_t fontId) {
    window_ = window;
    anchorX_ = anchorX;
    anchorY_ = anchorY;
    fontId_ = fontId;
}

std::string TextRecog::ReadText(const Rect& r, Color textColor, Color backColor, int32_t tolerance, int32_t gap,
                                bool trim) const {
    ImageBuffer picture;
    BinarizeBitmap(capturer_.CaptureRect(window_, r), textColor, backColor, picture, tolerance);
    std::string text;
    int32_t start = 0;
    for (;;) {
        const int32_t s = FindGlyphStart(picture, r, start, textColor);
        const int32_t e = FindGlyphEnd(picture, r, s + 1, textColor);
        if (e == -1 || s == -1) break;
        Rect glyphRect{r.left + s, r.top, r.left + e, r.bottom};  // one blank column on each side
        if (trim) TrimGlyphRows(picture, r, s, e, textColor, tolerance, glyphRect);
        // The glyph is captured again from the source, not cut from the two-colour picture.
        text.push_back(RecognizeGlyph(capturer_.CaptureRect(window_, glyphRect), textColor, backColor, tolerance));
        // With gap 1 the next scan starts at the blank column that ended the glyph. Any start
        // inside the glyph finds the same next glyph, but a start at or before s (gap below 0)
        // would read glyphs again forever, so the scan always moves past s.
        const int64_t next = int64_t{e} + gap - 1;
        start = static_cast<int32_t>(std::clamp<int64_t>(next, int64_t{s} + 1, InclusiveWidth(r)));
    }
    return text;
}

void TextRecog::TrimGlyphRows(const ImageBuffer& picture, const Rect& r, int32_t s, int32_t e, Color textColor,
                              int32_t tolerance, Rect& glyphRect) {
    // Columns s..e-1 and every row but the rectangle's last, with the reading's tolerance. When
    // they find nothing (text only in the last row) the glyph keeps its full height rather than
    // becoming a rectangle above r.
    const Rect columns{s, 0, e, InclusiveHeight(r) - 1};
    Point topmost;
    Point bottommost;
    if (!FindColorPoint(picture, textColor, tolerance, topmost, columns, 0) ||
        !FindColorPoint(picture, textColor, tolerance, bottommost, columns, 1))
        return;
    glyphRect.top = r.top + topmost.y;
    glyphRect.bottom = r.top + bottommost.y;
}

char TextRecog::RecognizeGlyph(const ImageBuffer& glyph, Color textColor, Color backColor, int32_t tolerance) const {
    ImageBuffer twoColour;
    if (!BinarizeBitmap(glyph, textColor, backColor, twoColour, tolerance)) return '.';
    return MatchGlyphSignature(GlyphSignature(twoColour, backColor), table_, fontId_);
}

int32_t TextRecog::ParseNumber(std::string_view text) {
    uint32_t value = 0;
    for (const char c : text)
        if (c >= '0' && c <= '9') value = value * 10 + static_cast<uint32_t>(c - '0');
    if (!text.empty() && text.front() == '-') value = 0u - value;
    return static_cast<int32_t>(value);
}

int32_t TextRecog::FindGlyphStart(const ImageBuffer& picture, const Rect& r, int32_t x, Color textColor) {
    // 64-bit columns: a start or rectangle near the 32-bit limits must not overflow the scan.
    const int64_t last = int64_t{r.right} - r.left;
    int64_t column = x;
    while (column <= last && ColumnHasText(picture, r, column, textColor)) ++column;  // leave a glyph
    for (++column; column <= last; ++column)
        if (ColumnHasText(picture, r, column, textColor)) return static_cast<int32_t>(column - 1);
    return -1;
}

int32_t TextRecog::FindGlyphEnd(const ImageBuffer& picture, const Rect& r, int32_t x, Color textColor) {
    const int64_t last = int64_t{r.right} - r.left;
    for (int64_t column = x; column <= last; ++column)
        if (!ColumnHasText(picture, r, column, textColor)) return static_cast<int32_t>(column);
    return -1;
}
