#include "recognition/text_recog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "recognition/picture_window.h"
#include "platform/sim_desktop.h"
#include "recognition/glyph_render.h"

namespace {

constexpr int32_t kTolerance = 25;

// The game's two counters.
struct Counter {
    const char* name;
    Color text;
    Color back;
};
constexpr Counter kCounters[] = {
    {"white on black", kWhite, kBlack},
    {"dark grey on white", 0x232324, kWhite},
};

// Moves every channel of every pixel of the rectangle by a pseudo-random amount in
// [-amplitude, amplitude], as anti-aliasing and scaling do to real captures.
void AddTextNoise(ImageBuffer& image, const Rect& r, int amplitude, uint32_t seed) {
    for (int32_t y = std::max(r.top, 0); y <= std::min(r.bottom, image.Height() - 1); ++y) {
        uint8_t* row = image.Row(y);
        for (int32_t x = std::max(r.left, 0); x <= std::min(r.right, image.Width() - 1); ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                seed = seed * 1103515245u + 12345u;
                const int delta = static_cast<int>((seed >> 16) % static_cast<uint32_t>(2 * amplitude + 1)) - amplitude;
                uint8_t& byte = row[3 * x + channel];
                byte = static_cast<uint8_t>(std::clamp(byte + delta, 0, 255));
            }
        }
    }
}

// A glyph of one text run per row: rows x (1 + width + 1).
GlyphShape Block(int32_t rows, int32_t width) {
    return GlyphShape{'#', std::vector<std::vector<int32_t>>(static_cast<size_t>(rows), {1, width, 1})};
}

class TextRecogTest : public testing::Test {
protected:
    static constexpr int32_t kOriginX = 40;  // where the first glyph's left border column goes
    static constexpr int32_t kOriginY = 30;

    TextRecogTest() {
        recog.Init(kGameWindow, 7, 9, kDigitFontId);
    }

    // Clears the snapshot to the background and draws the glyphs from the origin, `blank` blank
    // columns between neighbours. Returns the reading rectangle: two more blank columns on each
    // side, one blank row above and three below.
    Rect DrawGlyphs(const std::vector<GlyphShape>& glyphs, Color text, Color back, int32_t blank = 1) {
        page.Fill(back);
        int32_t x = kOriginX;
        int32_t rows = 0;
        for (const GlyphShape& glyph : glyphs) {
            DrawGlyph(page, glyph, x, kOriginY, text);
            x += glyph.Width() - 1 + (blank - 1);
            rows = std::max(rows, glyph.Height());
        }
        return {kOriginX - 2, kOriginY - 1, x + 2, kOriginY + rows + 2};
    }

    // The digits of the text in the first table variant of the given size.
    Rect DrawDigits(std::string_view digits, int32_t rows, const Counter& counter, int32_t blank = 1) {
        std::vector<GlyphShape> glyphs;
        for (const char c : digits) {
            const GlyphShape* shape = FindGlyphShape(shapes, c, rows);
            EXPECT_NE(shape, nullptr) << c << " in " << rows << " rows";
            if (shape) glyphs.push_back(*shape);
        }
        return DrawGlyphs(glyphs, counter.text, counter.back, blank);
    }

    // Reads with the snapshot taken afresh from the page.
    std::string Read(const Rect& r, const Counter& counter, int32_t gap = 1, bool trim = true,
                     int32_t tolerance = kTolerance) {
        shown.Snap();
        return recog.ReadText(r, counter.text, counter.back, tolerance, gap, trim);
    }

    PictureWindow shown{ImageBuffer(320, 120)};
    ImageBuffer& page = shown.picture;
    const WindowHandle kGameWindow = shown.window;  // any window but the desktop reads the snapshot
    SimDesktop& desktop = shown.desktop;
    Capturer& capturer = shown.capturer;
    TextRecog recog{capturer};
    const std::vector<GlyphShape> shapes = GlyphShapes();
};

TEST_F(TextRecogTest, ReadsCountersInEveryGlyphSize) {
    struct Case {
        int32_t rows;
        const char* digits;
    };
    // The 10-row size has no 5 and no 6; the 12-row size only a 1.
    const Case cases[] = {
        {13, "120"}, {13, "98765"}, {13, "43210"}, {13, "7"},   {13, "100000"},
        {9, "120"},  {9, "98765"},  {9, "43210"},  {9, "4"},
        {10, "120"}, {10, "9870"},  {10, "4321"},  {10, "11"},
        {12, "1"},   {12, "111"},
    };
    for (const Counter& counter : kCounters) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << counter.name << ", " << c.rows << " rows, " << c.digits);
            const Rect r = DrawDigits(c.digits, c.rows, counter);
            AddTextNoise(page, r, 20, static_cast<uint32_t>(r.right * 31 + c.rows));
            const std::string text = Read(r, counter);
            EXPECT_EQ(text, c.digits);
            EXPECT_EQ(TextRecog::ParseNumber(text), std::stoi(c.digits));
        }
    }
}

TEST_F(TextRecogTest, EveryTableEntryReadsBackAsItsCharacter) {
    ASSERT_EQ(shapes.size(), 45u);
    for (const Counter& counter : kCounters) {
        for (size_t i = 0; i < shapes.size(); ++i) {
            const Rect r = DrawGlyphs({shapes[i]}, counter.text, counter.back);
            EXPECT_EQ(Read(r, counter), std::string(1, shapes[i].character)) << counter.name << ", entry " << i + 1;
        }
    }
}

TEST_F(TextRecogTest, ReadsFromTheScreenAndFromTheWindowSnapshot) {
    const Counter& counter = kCounters[0];
    const Rect panel = DrawDigits("120", 13, counter);
    const ImageBuffer picture = page;
    const WindowHandle window = desktop.AddWindow({"Game", "GameClass", {100, 200, 420, 320}});
    desktop.SetRenderer(window, [picture](ImageBuffer& pixels) { pixels.Blit(picture, 0, 0); });
    page.Fill(kBlack);

    recog.Init(desktop.DesktopWindow(), 0, 0, kDigitFontId);
    EXPECT_EQ(Read(OffsetRect(panel, 100, 200), counter), "120");

    capturer.TakeWindowSnapshot(window);
    recog.Init(window, 0, 0, kDigitFontId);
    EXPECT_EQ(recog.Window(), window);
    EXPECT_EQ(recog.ReadText(panel, counter.text, counter.back, kTolerance, 1, true), "120");
}

TEST_F(TextRecogTest, GlyphTouchingTheFirstColumnIsSkipped) {
    for (const Counter& counter : kCounters) {
        Rect r = DrawDigits("120", 13, counter);
        const int32_t firstTextColumn = kOriginX + 1;
        r.left = firstTextColumn;  // the '1' touches column 0
        EXPECT_EQ(Read(r, counter), "20") << counter.name;
        r.left = firstTextColumn + 1;  // the '1' is cut
        EXPECT_EQ(Read(r, counter), "20") << counter.name;
    }
}

TEST_F(TextRecogTest, GlyphTouchingTheLastColumnEndsTheReading) {
    for (const Counter& counter : kCounters) {
        Rect r = DrawDigits("120", 13, counter);
        r.right -= 3;  // now the last column holds the '0's right edge
        EXPECT_EQ(Read(r, counter), "12") << counter.name;
        r.right -= 8;  // the '2' touches it: the '0' lies beyond
        EXPECT_EQ(Read(r, counter), "1") << counter.name;
    }
}

TEST_F(TextRecogTest, GlyphsThatMatchNoEntryReadAsDots) {
    const GlyphShape one = *FindGlyphShape(shapes, '1', 13);
    const GlyphShape zero = *FindGlyphShape(shapes, '0', 13);
    GlyphShape tallTwo = *FindGlyphShape(shapes, '2', 13);
    tallTwo.rows.push_back(tallTwo.rows.back());  // one picture row more than every '2'
    GlyphShape holedZero = zero;
    holedZero.rows[6] = {1, 1, 1, 2, 1, 1, 1};  // a row with two runs more than the entry's row

    struct Case {
        const char* name;
        GlyphShape middle;
    };
    const Case cases[] = {{"unknown shape", Block(13, 5)}, {"one row more", tallTwo}, {"runs more", holedZero}};
    for (const Counter& counter : kCounters) {
        for (const Case& c : cases) {
            const Rect r = DrawGlyphs({one, c.middle, zero}, counter.text, counter.back);
            const std::string text = Read(r, counter);
            EXPECT_EQ(text, "1.0") << counter.name << ", " << c.name;
            EXPECT_EQ(TextRecog::ParseNumber(text), 10);
        }
    }
}

TEST_F(TextRecogTest, RecognizeGlyphOfAPictureWithoutTextIsADot) {
    ImageBuffer blank(8, 13);
    blank.Fill(kBlack);
    EXPECT_EQ(recog.RecognizeGlyph(blank, kWhite, kBlack, kTolerance), '.');
    EXPECT_EQ(recog.RecognizeGlyph(ImageBuffer(), kWhite, kBlack, kTolerance), '.');
}

TEST_F(TextRecogTest, UnknownFontReadsDots) {
    const Counter& counter = kCounters[0];
    const Rect r = DrawDigits("120", 13, counter);
    for (const int32_t font : {2002, 2000, 2, 0}) {
        recog.Init(kGameWindow, 0, 0, font);
        EXPECT_EQ(Read(r, counter), "...") << font;
    }
}

TEST_F(TextRecogTest, EarlierEntryWinsWhenTwoMatch) {
    // Two entries both within tolerance of the drawn glyph: the earlier one decides even when the
    // later one is exact.
    const std::vector<int32_t> exact = {1, 3, 1, 0, 1, 1, 1, 1, 1, 0, 1, 3, 1, 0};
    std::vector<int32_t> offByThree = exact;
    offByThree[1] = 6;  // one run off by 3
    auto table = [](const std::vector<int32_t>& first, int32_t firstCode, const std::vector<int32_t>& second,
                    int32_t secondCode) {
        std::vector<int32_t> t = {3001, 2, 0};
        t.insert(t.end(), first.begin(), first.end());
        t.push_back(firstCode);
        t.insert(t.end(), second.begin(), second.end());
        t.push_back(secondCode);
        t.push_back(2000);
        return t;
    };
    const GlyphShape drawn{'?', {{1, 3, 1}, {1, 1, 1, 1, 1}, {1, 3, 1}}};
    ImageBuffer glyph(5, 3);
    DrawGlyph(glyph, drawn, 0, 0, kWhite);

    const std::vector<int32_t> nearFirst = table(offByThree, -65, exact, -7);
    TextRecog a(capturer, nearFirst);
    a.Init(kGameWindow, 0, 0, 3001);
    EXPECT_EQ(a.RecognizeGlyph(glyph, kWhite, kBlack, kTolerance), 'A');

    const std::vector<int32_t> exactFirst = table(exact, -7, offByThree, -65);
    TextRecog b(capturer, exactFirst);
    b.Init(kGameWindow, 0, 0, 3001);
    EXPECT_EQ(b.RecognizeGlyph(glyph, kWhite, kBlack, kTolerance), '7');
}

TEST(GlyphSignature, RunsPerRowClosedByZeroAndMinusOne) {
    ImageBuffer picture(5, 2);
    picture.Fill(kBlack);
    picture.SetPixel(1, 0, kWhite);
    picture.SetPixel(2, 0, 0x123456);  // any colour but the background is text
    picture.SetPixel(4, 1, kWhite);
    EXPECT_EQ(GlyphSignature(picture, kBlack), (std::vector<int32_t>{1, 2, 2, 0, 4, 1, 0, -1}));
    EXPECT_EQ(GlyphSignature(ImageBuffer(), kBlack), (std::vector<int32_t>{-1}));
}

// The matching rules on signatures taken from the 9-row '0' (an entry nothing else resembles).
TEST(MatchGlyphSignature, RunToleranceAndRowRules) {
    const GlyphShape zero = *FindGlyphShape(GlyphShapes(), '0', 9);
    using Rows = std::vector<std::vector<int32_t>>;
    auto signature = [](const Rows& rows) {
        std::vector<int32_t> s;
        for (const auto& row : rows) {
            s.insert(s.end(), row.begin(), row.end());
            s.push_back(0);
        }
        s.push_back(-1);
        return s;
    };
    struct Case {
        const char* name;
        std::function<void(Rows&)> change;
        char expected;
    };
    const Case cases[] = {
        {"exact", [](Rows&) {}, '0'},
        {"one run off by 3, two by 1", [](Rows& r) { r[1][2] += 3; r[4][0] += 1; r[7][2] -= 1; }, '0'},
        {"two runs off by 3", [](Rows& r) { r[1][2] += 3; r[5][0] += 3; }, '0'},
        {"every run off by 2", [](Rows& r) { for (auto& row : r) for (auto& run : row) run += 2; }, '0'},
        {"three runs off by 3", [](Rows& r) { r[1][2] += 3; r[5][2] += 3; r[8][1] += 3; }, '.'},
        {"two runs off by 3, one by 4", [](Rows& r) { r[1][2] += 3; r[5][2] += 3; r[8][1] += 4; }, '.'},
        {"one row more", [](Rows& r) { r.push_back(r.back()); }, '.'},
        {"one row fewer", [](Rows& r) { r.pop_back(); }, '.'},
        {"one run more in a row", [](Rows& r) { r[0] = {2, 1, 1, 1, 2}; }, '.'},
        {"one run fewer in a row", [](Rows& r) { r[3] = {1, 5, 1}; }, '.'},
    };
    for (const Case& c : cases) {
        Rows rows = zero.rows;
        c.change(rows);
        EXPECT_EQ(MatchGlyphSignature(signature(rows), kGlyphTable, kDigitFontId), c.expected) << c.name;
    }
    // A row-mismatch limit of 1 lets one row skip through.
    std::vector<int32_t> lenient = {3001, 2, 1};
    const std::vector<int32_t> entrySignature = signature(zero.rows);
    lenient.insert(lenient.end(), entrySignature.begin(), entrySignature.end() - 1);
    lenient.push_back(-9999);
    lenient.push_back(2000);
    Rows extraRun = zero.rows;
    extraRun[0] = {2, 1, 1, 1, 2};
    EXPECT_EQ(MatchGlyphSignature(signature(extraRun), lenient, 3001), '0');
    extraRun[8] = {2, 1, 1, 1, 2};
    EXPECT_EQ(MatchGlyphSignature(signature(extraRun), lenient, 3001), '.');
}

TEST(ParseNumber, TakesDigitsAndTheLeadingMinus) {
    struct Case {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {
        {"120", 120}, {"-12", -12}, {"1.2.3", 123}, {"1.5", 15}, {"", 0},
        {"...", 0},   {"-", 0},     {"1-2", 12},    {".-5", 5},  {"4294967297", 1},  // wraps modulo 2^32
    };
    for (const Case& c : cases) EXPECT_EQ(TextRecog::ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

// Column scans on a two-colour picture drawn from a column pattern ('#' a text column).
TEST(FindGlyphColumns, StartAndEndScans) {
    const std::string pattern = "..##.#...#";
    ImageBuffer picture(static_cast<int32_t>(pattern.size()), 3);
    picture.Fill(kBlack);
    for (int32_t x = 0; x < picture.Width(); ++x)
        if (pattern[static_cast<size_t>(x)] == '#') picture.SetPixel(x, x % 3, kWhite);
    picture.SetPixel(7, 1, 0xFEFFFF);  // offByThree the text colour: the scans compare exactly
    const Rect r{100, 50, 100 + picture.Width() - 1, 52};

    struct Case {
        int32_t from, start, end;
    };
    const Case cases[] = {
        {0, 1, 0},    // before the first glyph: its last blank column
        {2, 4, 4},    // inside a glyph: leave it first
        {3, 4, 4},    //
        {4, 4, 4},    // on a blank column right before a glyph
        {5, 8, 6},    // a one-column glyph
        {7, 8, 7},    //
        {9, -1, -1},  // the last glyph touches the last column: it has no end
        {10, -1, -1}, // past the rectangle
        {-3, 1, -3},  // columns left of the picture hold no text
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextRecog::FindGlyphStart(picture, r, c.from, kWhite), c.start) << "from " << c.from;
        EXPECT_EQ(TextRecog::FindGlyphEnd(picture, r, c.from, kWhite), c.end) << "from " << c.from;
    }
    // The rectangle, not the picture, bounds the scan.
    const Rect narrow{100, 50, 106, 52};
    EXPECT_EQ(TextRecog::FindGlyphStart(picture, narrow, 6, kWhite), -1);
    EXPECT_EQ(TextRecog::FindGlyphEnd(picture, {100, 50, 103, 52}, 2, kWhite), -1);
}

TEST_F(TextRecogTest, GapPassesOverGlyphsWithFewerBlankColumnsThanTheGap) {
    const Counter& counter = kCounters[0];
    struct Case {
        int32_t blank, gap;
        const char* expected;
    };
    const Case cases[] = {
        {1, 1, "120"}, {1, 2, "10"}, {2, 2, "120"}, {2, 3, "10"}, {3, 3, "120"},
        {1, 0, "120"}, {1, -4, "120"},
    };
    for (const Case& c : cases) {
        const Rect r = DrawDigits("120", 13, counter, c.blank);
        EXPECT_EQ(Read(r, counter, c.gap), c.expected) << c.blank << " blank columns, gap " << c.gap;
    }
}

TEST_F(TextRecogTest, GapBelowOneStillEndsOnNarrowGlyphs) {
    // One-column glyphs: a scan restarting at the column before such a glyph would read it forever.
    const Counter& counter = kCounters[0];
    const GlyphShape bar = Block(13, 1);
    const Rect r = DrawGlyphs({bar, bar, bar}, counter.text, counter.back);
    for (const int32_t gap : {1, 0, -1, -5}) EXPECT_EQ(Read(r, counter, gap), "...") << "gap " << gap;
}

TEST_F(TextRecogTest, TrimFitsTheRowsUsingTheReadingsTolerance) {
    const Counter& counter = kCounters[0];
    const Rect r = DrawDigits("120", 13, counter);
    EXPECT_EQ(Read(r, counter, 1, false), "...") << "untrimmed glyphs keep the blank rows";
    const Rect fitted{r.left, kOriginY, r.right, kOriginY + 12};
    EXPECT_EQ(Read(fitted, counter, 1, false), "120");

    // The two-colour picture paints the blank rows in the reading's background colour. With a
    // background colour 31 levels from white, a tolerance that lets it pass for white makes the
    // row searches take in the blank rows; one that does not fits the rows to the text.
    const Counter nearWhite{"white on black read as white on light grey", kWhite, 0xE0E0E0};
    EXPECT_EQ(Read(r, nearWhite, 1, true, 35), "...");
    EXPECT_EQ(Read(r, nearWhite, 1, true, 25), "120");
}

TEST_F(TextRecogTest, RectanglesWithoutGlyphsReadNothing) {
    const Counter& counter = kCounters[1];
    const Rect r = DrawDigits("", 13, counter);
    EXPECT_EQ(Read({0, 0, 100, 50}, counter), "");
    EXPECT_EQ(Read({10, 10, 5, 5}, counter), "");  // no pixels at all
    EXPECT_EQ(TextRecog::ParseNumber(Read(r, counter)), 0);

    // Text only in the rectangle's last row, which the trim searches leave out: still one glyph.
    page.FillRect({20, 40, 24, 40}, counter.text);
    EXPECT_EQ(Read({10, 30, 40, 40}, counter), ".");
}

}  // namespace
