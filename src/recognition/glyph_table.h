#pragma once
// The constant glyph table the text reader matches glyph signatures against, and how to read it.
//
// A font section is a header (font id, run tolerance, row-mismatch limit) followed by entries; the
// end marker closes the table. An entry is laid out like a glyph signature (the run lengths of each
// picture row, each row closed by 0) but closes with its character code instead of -1. Values of
// 2000 and above are reserved for font ids and the end marker; run lengths are small.

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr int kGlyphTableSize = 2379;
extern const int32_t kGlyphTable[kGlyphTableSize];

// The font id of the game's counter digits, and the value that ends a section.
inline constexpr int32_t kDigitFontId = 2001;
inline constexpr int32_t kGlyphTableEnd = 2000;

// The character an entry's closing code stands for: -9999 is '0', -1..-9 are '1'..'9', any other
// negative v the character whose code is the low byte of -v.
constexpr char GlyphCharacter(int32_t code) {
    if (code == -9999) return '0';
    if (code >= -9 && code <= -1) return static_cast<char>('0' - code);
    return static_cast<char>(static_cast<uint32_t>(-static_cast<int64_t>(code)) & 0xFF);
}

struct GlyphFontSection {
    int32_t runTolerance = 0;
    int32_t rowMismatchLimit = 0;
    std::span<const int32_t> entries;  // from the first entry up to the end marker (excluded)
};

// Finds the section of a font: the first position holding the font id starts it, the first end
// marker after it ends it. Only ids above the end marker name fonts; anything else, or a header
// cut short by the table's end, gives false.
inline bool FindGlyphFontSection(std::span<const int32_t> table, int32_t fontId, GlyphFontSection& out) {
    if (fontId <= kGlyphTableEnd) return false;
    for (std::size_t i = 0; i + 2 < table.size(); ++i) {
        if (table[i] != fontId) continue;
        std::size_t end = i + 3;
        while (end < table.size() && table[end] != kGlyphTableEnd) ++end;
        out.runTolerance = table[i + 1];
        out.rowMismatchLimit = table[i + 2];
        out.entries = table.subspan(i + 3, end - (i + 3));
        return true;
    }
    return false;
}
