#include "recognition/glyph_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recognition/glyph_render.h"

namespace {

struct ExpectedEntry {
    char character;
    int32_t rows;
    int32_t width;  // borders included
};

// Every entry in table order: its character, picture rows and width.
constexpr ExpectedEntry kExpectedEntries[] = {
    {'7', 13, 9}, {'1', 12, 6}, {'0', 13, 8}, {'5', 13, 9}, {'3', 13, 8},
    {'8', 13, 8}, {'6', 13, 8}, {'2', 13, 9}, {'4', 13, 10}, {'9', 13, 8},
    {'5', 13, 9}, {'1', 13, 7}, {'1', 13, 7}, {'2', 13, 10}, {'6', 13, 10},
    {'3', 13, 10}, {'5', 13, 10}, {'7', 13, 10}, {'1', 13, 7}, {'9', 13, 10},
    {'8', 13, 10}, {'0', 13, 10}, {'4', 13, 10}, {'7', 9, 7}, {'5', 9, 7},
    {'9', 9, 7}, {'1', 9, 6}, {'6', 9, 7}, {'3', 9, 7}, {'8', 9, 7},
    {'0', 9, 7}, {'4', 9, 8}, {'6', 9, 7}, {'4', 9, 7}, {'2', 9, 7},
    {'7', 10, 8}, {'0', 10, 8}, {'1', 10, 6}, {'1', 10, 6}, {'2', 10, 8},
    {'9', 10, 8}, {'8', 10, 8}, {'9', 10, 8}, {'4', 10, 8}, {'3', 10, 8},
};
constexpr int kEntryCount = 45;
static_assert(std::size(kExpectedEntries) == kEntryCount);

// The raw entries as spans over the table, each ending with its closing code.
std::vector<std::vector<int32_t>> RawEntries() {
    std::vector<std::vector<int32_t>> entries(1);
    for (int i = 3; i < kGlyphTableSize - 1; ++i) {
        entries.back().push_back(kGlyphTable[i]);
        if (kGlyphTable[i] < 0) entries.emplace_back();
    }
    entries.pop_back();  // the empty one opened after the last closing code
    return entries;
}

std::vector<int32_t> Flatten(const std::vector<std::vector<int32_t>>& rows, int32_t code) {
    std::vector<int32_t> out;
    for (const auto& row : rows) {
        out.insert(out.end(), row.begin(), row.end());
        out.push_back(0);
    }
    out.push_back(code);
    return out;
}

}  // namespace

TEST(GlyphTable, HeaderEntriesAndEndMarker) {
    EXPECT_EQ(kGlyphTableSize, 2379);
    EXPECT_EQ(kGlyphTable[0], 2001);  // font id
    EXPECT_EQ(kGlyphTable[1], 2);     // run tolerance
    EXPECT_EQ(kGlyphTable[2], 0);     // row-mismatch limit
    EXPECT_EQ(kGlyphTable[kGlyphTableSize - 1], 2000);
    // Between header and end marker only entry values: run lengths, row ends and closing codes.
    for (int i = 3; i < kGlyphTableSize - 1; ++i) EXPECT_LT(kGlyphTable[i], 2000) << "index " << i;
    EXPECT_LT(kGlyphTable[kGlyphTableSize - 2], 0) << "the last entry closes just before the end marker";

    const auto entries = RawEntries();
    ASSERT_EQ(static_cast<int>(entries.size()), kEntryCount);
    for (int i = 0; i < kEntryCount; ++i) {
        const char expected = kExpectedEntries[i].character;
        EXPECT_EQ(entries[i].back(), expected == '0' ? -9999 : -(expected - '0')) << "entry " << i + 1;
    }
}

TEST(GlyphTable, EveryEntryHasItsRowsAndWidth) {
    const auto entries = RawEntries();
    ASSERT_EQ(static_cast<int>(entries.size()), kEntryCount);
    for (int i = 0; i < kEntryCount; ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << i + 1 << " '" << kExpectedEntries[i].character << "'");
        const ExpectedEntry& expected = kExpectedEntries[i];
        int32_t rows = 0;
        int32_t rowSum = 0;
        int32_t runsInRow = 0;
        std::vector<bool> columnHasText(static_cast<size_t>(expected.width), false);
        for (size_t k = 0; k + 1 < entries[i].size(); ++k) {
            const int32_t value = entries[i][k];
            if (value == 0) {
                EXPECT_EQ(rowSum, expected.width) << "row " << rows;
                EXPECT_EQ(runsInRow % 2, 1) << "row " << rows << " must start and end with background";
                ++rows;
                rowSum = runsInRow = 0;
                continue;
            }
            ASSERT_GT(value, 0);
            if (runsInRow % 2 == 1)
                for (int32_t c = rowSum; c < rowSum + value && c < expected.width; ++c) columnHasText[c] = true;
            rowSum += value;
            ++runsInRow;
        }
        EXPECT_EQ(rowSum, 0) << "the last row is closed by 0";
        EXPECT_EQ(rows, expected.rows);
        // Blank border columns, and no blank column inside: the reader cuts glyphs at blank columns.
        EXPECT_FALSE(columnHasText.front());
        EXPECT_FALSE(columnHasText.back());
        for (int32_t c = 1; c + 1 < expected.width; ++c) EXPECT_TRUE(columnHasText[c]) << "column " << c;
    }
}

TEST(GlyphTable, FirstAndLastEntriesValueByValue) {
    const auto entries = RawEntries();
    ASSERT_EQ(static_cast<int>(entries.size()), kEntryCount);
    EXPECT_EQ(entries.front(), Flatten({{1, 7, 1}, {1, 7, 1}, {7, 1, 1}, {6, 1, 2}, {5, 2, 2}, {5, 1, 3}, {5, 1, 3},
                                        {4, 1, 4}, {4, 1, 4}, {4, 1, 4}, {3, 1, 5}, {3, 1, 5}, {3, 1, 5}},
                                       -7));
    EXPECT_EQ(entries.back(), Flatten({{2, 3, 3}, {1, 5, 2}, {1, 1, 3, 1, 2}, {5, 1, 2}, {3, 2, 3}, {5, 1, 2},
                                       {1, 1, 3, 2, 1}, {1, 2, 2, 2, 1}, {1, 5, 2}, {2, 3, 3}},
                                      -3));
}

TEST(GlyphTable, CharacterCodes) {
    EXPECT_EQ(GlyphCharacter(-9999), '0');
    EXPECT_EQ(GlyphCharacter(-1), '1');
    EXPECT_EQ(GlyphCharacter(-9), '9');
    EXPECT_EQ(GlyphCharacter(-65), 'A');
    EXPECT_EQ(GlyphCharacter(-(256 + 66)), 'B');  // only the low byte counts
}

TEST(GlyphTable, FontSectionLookup) {
    GlyphFontSection font;
    ASSERT_TRUE(FindGlyphFontSection(kGlyphTable, kDigitFontId, font));
    EXPECT_EQ(font.runTolerance, 2);
    EXPECT_EQ(font.rowMismatchLimit, 0);
    EXPECT_EQ(font.entries.data(), kGlyphTable + 3);
    EXPECT_EQ(font.entries.size(), static_cast<size_t>(kGlyphTableSize - 4));

    // Unknown ids, the end marker, and small values that occur as run lengths name no font.
    for (const int32_t id : {2002, 2000, 2, 0, -1}) EXPECT_FALSE(FindGlyphFontSection(kGlyphTable, id, font)) << id;

    // A header cut short by the table's end is no section.
    const int32_t truncated[] = {3001, 2};
    EXPECT_FALSE(FindGlyphFontSection(truncated, 3001, font));
}

TEST(GlyphTable, ShapesDecodeEveryEntry) {
    const std::vector<GlyphShape> shapes = GlyphShapes();
    ASSERT_EQ(static_cast<int>(shapes.size()), kEntryCount);
    for (int i = 0; i < kEntryCount; ++i) {
        EXPECT_EQ(shapes[i].character, kExpectedEntries[i].character) << "entry " << i + 1;
        EXPECT_EQ(shapes[i].Height(), kExpectedEntries[i].rows) << "entry " << i + 1;
        EXPECT_EQ(shapes[i].Width(), kExpectedEntries[i].width) << "entry " << i + 1;
    }
    EXPECT_TRUE(GlyphShapes(2002).empty());

    // Size variants are picked in table order.
    EXPECT_EQ(FindGlyphShape(shapes, '1', 13), &shapes[11]);
    EXPECT_EQ(FindGlyphShape(shapes, '1', 13, 2), &shapes[18]);
    EXPECT_EQ(FindGlyphShape(shapes, '1', 13, 3), nullptr);
    EXPECT_EQ(FindGlyphShape(shapes, '5', 10), nullptr);
}

TEST(GlyphRender, DrawsTextRunsAndLeavesTheBackground) {
    const GlyphShape bar{'|', {{1, 2, 1}, {2, 1, 1}}};
    ImageBuffer image(6, 4);
    image.Fill(kBlack);
    DrawGlyph(image, bar, 1, 1, kWhite);
    const char* expected[] = {
        "......",
        "..##..",
        "...#..",
        "......",
    };
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 6; ++x)
            EXPECT_EQ(image.PixelAt(x, y), expected[y][x] == '#' ? kWhite : kBlack) << x << "," << y;
}

TEST(GlyphRender, TextSharesBorderColumnsSoOneBlankColumnSeparatesGlyphs) {
    const std::vector<GlyphShape> shapes = GlyphShapes();
    ImageBuffer image(40, 12);
    // '1' (6 wide) and '0' (7 wide) of the 9-row size: 6 + 7 - 1 columns.
    EXPECT_EQ(DrawGlyphText(image, shapes, "10", 9, 2, 1, kWhite), 12);
    std::string columns;
    for (int32_t x = 0; x < 16; ++x) {
        bool text = false;
        for (int32_t y = 0; y < 12; ++y) text = text || image.PixelAt(x, y) == kWhite;
        columns += text ? '#' : '.';
    }
    EXPECT_EQ(columns, "...####.#####...");
    EXPECT_EQ(DrawGlyphText(image, shapes, "15", 10, 0, 0, kWhite), -1);  // no '5' of 10 rows
    EXPECT_EQ(DrawGlyphText(image, shapes, "", 9, 0, 0, kWhite), 0);
}
