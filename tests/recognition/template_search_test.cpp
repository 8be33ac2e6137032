// The fast template search must give exactly the plain search's answer: the first match in
// row-major order of top-left offsets. Random cases compare every scanner this machine runs with
// the plain search; the fixed cases pin the order rules and the centre that callers get.

#include "recognition/pixel_search.h"
#include "recognition/template_search.h"
#include "recognition/template_search_scan.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Deterministic on every standard library: raw engine output only, no distributions.
class Random {
public:
    // The same seed gives the same engine output on each run, so a failing case can be repeated.
    explicit Random(uint32_t seed) : engine_(seed) {}
    int32_t Between(int32_t low, int32_t high) {  // Inclusive.
        // Needs low <= high. Between(5, 5) takes the remainder by 1, which is 0, and returns 5; a
        // reversed range would make the divisor zero or huge and give values outside the bounds.
        return low + static_cast<int32_t>(engine_() % static_cast<uint32_t>(high - low + 1));
    }
    // Between(0, 99) has 100 outcomes, of which exactly percent lie below percent: 30 gives 0 to
    // 29.
    bool Chance(int percent) { return Between(0, 99) < percent; }
    // Takes the top 8 bits of the engine's 32-bit output.
    uint8_t Byte() { return static_cast<uint8_t>(engine_() >> 24); }

private:
    std::mt19937 engine_;
};

Color RandomColor(Random& random) { return MakeColor(random.Byte(), random.Byte(), random.Byte()); }

// Clamping keeps the change within amount. Without it 250 + 10 would wrap to 4, a jump far beyond
// any small tolerance.
uint8_t Nudge(uint8_t value, int amount) { return static_cast<uint8_t>(std::clamp(value + amount, 0, 255)); }

// Moves every channel of the pixel by up to amount either way.
void AddNoise(ImageBuffer& image, int32_t x, int32_t y, int amount, Random& random) {
    // A pixel takes three bytes, and each gets its own random shift, so no channel moves by more
    // than amount in one call.
    uint8_t* p = image.Row(y) + 3 * x;
    for (int c = 0; c < 3; ++c) p[c] = Nudge(p[c], random.Between(-amount, amount));
}

void AddNoiseEverywhere(ImageBuffer& image, int amount, Random& random) {
    // Noise of 0 would change no pixel but would still draw three numbers for each one, moving the
    // random sequence on.
    if (amount == 0) return;
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x) AddNoise(image, x, y, amount, random);
}

// A picture made of a few colours, so that partial and repeated matches are common.
ImageBuffer PalettePicture(int32_t width, int32_t height, int colours, Random& random) {
    // The palette is drawn before the pixels, which then only pick from it. colours must be at
    // least 1, or the index range below would be reversed.
    std::vector<Color> palette;
    for (int i = 0; i < colours; ++i) palette.push_back(RandomColor(random));
    ImageBuffer image(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) image.SetPixel(x, y, palette[random.Between(0, colours - 1)]);
    return image;
}

// A background with rectangles drawn on it, like a game screen.
ImageBuffer ShapesPicture(int32_t width, int32_t height, Random& random) {
    ImageBuffer image(width, height);
    image.Fill(RandomColor(random));
    const int shapes = random.Between(0, 12);
    for (int i = 0; i < shapes; ++i) {
        const int32_t left = random.Between(0, width - 1);
        const int32_t top = random.Between(0, height - 1);
        // A rectangle may start in the last column and reach 30 pixels further, so this relies on
        // FillRect keeping to the picture.
        image.FillRect({left, top, left + random.Between(0, 30), top + random.Between(0, 30)}, RandomColor(random));
    }
    return image;
}

ImageBuffer RandomHaystack(Random& random) {
    // Width and height are chosen separately, and the extra share of small sizes makes thin
    // pictures common. A row of 10 pixels has 30 bytes, less than one 32-byte AVX2 register, so
    // the vector scanners also meet rows they cannot load whole.
    const int32_t width = random.Chance(30) ? random.Between(1, 24) : random.Between(1, 200);
    const int32_t height = random.Chance(30) ? random.Between(1, 24) : random.Between(1, 150);
    // A quarter of the pictures have one to three colours and many near matches, a quarter have up
    // to 256 colours, and half are noisy shapes.
    switch (random.Between(0, 3)) {
        case 0:
            return PalettePicture(width, height, random.Between(1, 3), random);
        case 1:
            return PalettePicture(width, height, 256, random);
        default: {
            ImageBuffer image = ShapesPicture(width, height, random);
            AddNoiseEverywhere(image, random.Between(0, 8), random);
            return image;
        }
    }
}

// The values 0, 25 and 35 each come up at least one time in five; the other two fifths are spread
// over 0 to 80.
int32_t RandomTolerance(Random& random) {
    switch (random.Between(0, 4)) {
        case 0:
            return 0;
        case 1:
            return 25;
        case 2:
            return 35;
        default:
            return random.Between(0, 80);
    }
}

// A template cut from the haystack (so it usually matches somewhere), sometimes with noise that
// may or may not stay within the tolerance.
ImageBuffer CutTemplate(const ImageBuffer& haystack, int32_t tolerance, Random& random) {
    // The size is limited by the haystack and the position by the size, so the cut always lies
    // inside. Cut takes inclusive right and bottom edges, hence the - 1: left 4 and width 3 give
    // columns 4 to 6.
    const int32_t width = random.Between(1, std::min(haystack.Width(), 40));
    const int32_t height = random.Between(1, std::min(haystack.Height(), 40));
    const int32_t left = random.Between(0, haystack.Width() - width);
    const int32_t top = random.Between(0, haystack.Height() - height);
    ImageBuffer templ = haystack.Cut({left, top, left + width - 1, top + height - 1});
    if (random.Chance(50)) {
        // With noise up to the tolerance, a pixel touched once still matches at the place it was
        // cut from; 3 more can push it just out. The same pixel may be picked twice in the loop
        // below, and its shifts then add up.
        const int noise = random.Chance(70) ? tolerance : tolerance + 3;
        const int pixels = random.Between(1, 4);
        for (int i = 0; i < pixels; ++i)
            AddNoise(templ, random.Between(0, width - 1), random.Between(0, height - 1), noise, random);
    }
    return templ;
}

std::string Describe(const ImageBuffer& haystack, const ImageBuffer& templ, int32_t tolerance) {
    return "haystack " + std::to_string(haystack.Width()) + "x" + std::to_string(haystack.Height()) +
           ", template " + std::to_string(templ.Width()) + "x" + std::to_string(templ.Height()) +
           ", tolerance " + std::to_string(tolerance);
}

// Running a scanner whose instructions the processor lacks would crash the test program, so
// unsupported levels are left out. What is compared therefore depends on the machine.
std::vector<SimdLevel> SupportedSearchLevels() {
    std::vector<SimdLevel> levels;
    for (SimdLevel level : {SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2})
        if (SimdSupported(level)) levels.push_back(level);
    return levels;
}

// Runs the public fast search and every scanner on the case, with the template's plan made for
// the call and with one made beforehand, and checks them against the plain one.
void ExpectSameAsPlain(const ImageBuffer& haystack, const TemplatePlan& plan) {
    // Picture and tolerance come from the plan itself, so the plain search and the calls without a
    // plan work on exactly the input the plan was made for.
    const ImageBuffer& templ = plan.Picture();
    const int32_t tolerance = plan.Tolerance();
    const std::optional<Point> expected = FindTemplateOffsetPlain(haystack, templ, tolerance);
    EXPECT_EQ(FindTemplateOffsetFast(haystack, templ, tolerance), expected) << Describe(haystack, templ, tolerance);
    EXPECT_EQ(FindTemplateOffsetFast(haystack, plan), expected) << "kept plan, " << Describe(haystack, templ, tolerance);
    for (SimdLevel level : SupportedSearchLevels()) {
        // No search can report (-7, -7), so a scanner that returns true without writing the point
        // fails the comparison. On a miss the point is ignored and only the return value counts.
        Point found{-7, -7};
        const bool hit = FindTemplateOffsetWith(level, haystack, templ, tolerance, found);
        EXPECT_EQ(hit ? std::optional<Point>(found) : std::nullopt, expected)
            << "scanner " << static_cast<int>(level) << ", " << Describe(haystack, templ, tolerance);
        // Reset, so that the second call cannot pass on the first call's answer.
        found = {-7, -7};
        const bool planHit = FindTemplateOffsetWith(level, haystack, plan, found);
        EXPECT_EQ(planHit ? std::optional<Point>(found) : std::nullopt, expected)
            << "scanner " << static_cast<int>(level) << " with a kept plan, " << Describe(haystack, templ, tolerance);
    }
}

void ExpectSameAsPlain(const ImageBuffer& haystack, const ImageBuffer& templ, int32_t tolerance) {
    // The plan made here serves as the kept one; the overload above also runs the calls that take
    // a bare template.
    ExpectSameAsPlain(haystack, TemplatePlan(templ, tolerance));
}

ImageBuffer SolidPicture(int32_t width, int32_t height, Color c) {
    ImageBuffer image(width, height);
    image.Fill(c);
    return image;
}

// A small picture no random background is likely to hold: distinct, saturated pixels.
ImageBuffer Marker(int32_t width, int32_t height) {
    // Red depends on x alone and green on y alone, so neighbouring pixels differ and a shifted
    // copy does not match at tolerance 0. The casts wrap at 256: red reaches 200 + 56 at x = 8 and
    // becomes 0.
    ImageBuffer image(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            image.SetPixel(x, y, MakeColor(static_cast<uint8_t>(200 + 7 * x), static_cast<uint8_t>(3 + 11 * y),
                                           static_cast<uint8_t>(90 + 13 * (x + y))));
    return image;
}

}  // namespace

TEST(TemplateSearchFast, AgreesWithPlainOnRandomCutTemplates) {
    Random random(20240611);
    for (int i = 0; i < 2500; ++i) {
        const ImageBuffer haystack = RandomHaystack(random);
        const int32_t tolerance = RandomTolerance(random);
        ExpectSameAsPlain(haystack, CutTemplate(haystack, tolerance, random), tolerance);
        if (HasFailure()) return;  // One report is enough to debug a wrong answer.
    }
}

TEST(TemplateSearchFast, AgreesWithPlainOnUnrelatedTemplates) {
    Random random(77);
    for (int i = 0; i < 800; ++i) {
        const ImageBuffer haystack = RandomHaystack(random);
        const int32_t tolerance = RandomTolerance(random);
        // The size is kept within the haystack, but the colours come from a palette of their own,
        // so a match is a matter of chance and the searches also have to agree on misses.
        const int32_t width = random.Between(1, std::min(haystack.Width(), 12));
        const int32_t height = random.Between(1, std::min(haystack.Height(), 12));
        ExpectSameAsPlain(haystack, PalettePicture(width, height, random.Between(1, 3), random), tolerance);
        if (HasFailure()) return;
    }
}

TEST(TemplateSearchFast, FlatTemplatesAndFlatHaystacks) {
    Random random(5);
    for (int i = 0; i < 300; ++i) {
        const Color background = RandomColor(random);
        ImageBuffer haystack = SolidPicture(random.Between(1, 200), random.Between(1, 150), background);
        // Only the haystack gets noise. From tolerance 4 up a plain background template matches at
        // offset (0, 0); below that the noise can decide where the first match lies.
        AddNoiseEverywhere(haystack, random.Between(0, 4), random);
        const int32_t width = random.Between(1, std::min(haystack.Width(), 30));
        const int32_t height = random.Between(1, std::min(haystack.Height(), 30));
        ImageBuffer templ = SolidPicture(width, height, background);
        if (random.Chance(60)) {
            // A shape on the background: the first template pixel matches everywhere, the shape
            // nowhere unless it is drawn into the haystack too.
            const int32_t sx = random.Between(0, width - 1);
            const int32_t sy = random.Between(0, height - 1);
            // The edges are inclusive, so the shape is 3 x 3, or less where it runs over the
            // template's edge.
            templ.FillRect({sx, sy, sx + 2, sy + 2}, RandomColor(random));
            // The copy goes in after the noise, so it is exact and matches even at tolerance 0.
            // The position ranges keep it whole inside the haystack.
            if (random.Chance(50))
                haystack.Blit(templ, random.Between(0, haystack.Width() - width),
                              random.Between(0, haystack.Height() - height));
        }
        const int32_t tolerance = RandomTolerance(random);
        ExpectSameAsPlain(haystack, templ, tolerance);
        if (HasFailure()) return;
    }
}

TEST(TemplateSearchFast, ToleranceBounds) {
    Random random(9);
    // A negative tolerance matches nothing, while 255 or more accepts any pixel, as channels
    // differ by 255 at most, and gives offset (0, 0). The INT_MIN and INT_MAX cases would show
    // bounds that overflow when the tolerance is added to a channel or subtracted from it.
    for (int32_t tolerance : {-1, -100, INT_MIN, 255, 256, 1000, INT_MAX}) {
        const ImageBuffer haystack = PalettePicture(40, 30, 256, random);
        // The cut gets 0 instead of the tolerance because it uses that value as a noise amount: a
        // negative one would reverse the random range, and INT_MAX + 3 would overflow.
        ExpectSameAsPlain(haystack, CutTemplate(haystack, 0, random), tolerance);
        ExpectSameAsPlain(haystack, PalettePicture(5, 5, 256, random), tolerance);
    }
}

TEST(TemplateSearchFast, TemplateAsLargeAsTheHaystack) {
    Random random(11);
    for (int i = 0; i < 100; ++i) {
        ImageBuffer haystack = PalettePicture(random.Between(1, 60), random.Between(1, 40), 256, random);
        ImageBuffer templ = haystack;
        // Only offset (0, 0) is possible at this size, so this one pixel decides the result: a
        // shift of 30 is a match at tolerance 35 and a miss at 25.
        if (random.Chance(50)) AddNoise(templ, 0, 0, 40, random);
        ExpectSameAsPlain(haystack, templ, RandomTolerance(random));
    }
}

// A plan is made once per template and searched in many pictures, of every size and kind, some
// holding the template: each search gives the plain search's answer.
TEST(TemplateSearchFast, OnePlanServesManyPictures) {
    Random random(4242);
    for (int t = 0; t < 40; ++t) {
        const ImageBuffer source = RandomHaystack(random);
        const int32_t tolerance = RandomTolerance(random);
        const TemplatePlan plan(CutTemplate(source, tolerance, random), tolerance);
        for (int i = 0; i < 30; ++i) {
            ImageBuffer haystack = random.Chance(20) ? source : RandomHaystack(random);
            // This must come before the blit, whose position ranges would be reversed for a
            // haystack smaller than the template. Skipped pictures are not replaced, so a plan may
            // see fewer than 30.
            if (haystack.Width() < plan.Picture().Width() || haystack.Height() < plan.Picture().Height()) continue;
            if (random.Chance(40))
                haystack.Blit(plan.Picture(), random.Between(0, haystack.Width() - plan.Picture().Width()),
                              random.Between(0, haystack.Height() - plan.Picture().Height()));
            ExpectSameAsPlain(haystack, plan);
            if (HasFailure()) return;
        }
    }
}

// Large pictures, where the search samples the picture to choose its keys, with kept plans.
TEST(TemplateSearchFast, KeptPlansOnLargePictures) {
    Random random(31337);
    for (int i = 0; i < 12; ++i) {
        ImageBuffer haystack = ShapesPicture(random.Between(300, 700), random.Between(250, 520), random);
        AddNoiseEverywhere(haystack, random.Between(0, 3), random);
        const int32_t tolerance = RandomTolerance(random);
        const TemplatePlan plan(CutTemplate(haystack, tolerance, random), tolerance);
        ExpectSameAsPlain(haystack, plan);
        // The same plan then meets a picture of one colour, where sampling finds something quite
        // different; keys that suited the first picture must not change the answer in the second.
        const ImageBuffer flat = SolidPicture(haystack.Width(), haystack.Height(), haystack.PixelAt(0, 0));
        ExpectSameAsPlain(flat, plan);
        if (HasFailure()) return;
    }
}

TEST(FindBitmapInBitmap, KeptPlanReportsTheCentreAndKeepsTheEdgeCases) {
    ImageBuffer capture = SolidPicture(60, 50, MakeColor(20, 20, 20));
    // The 5 x 4 marker at (30, 12) has its centre at (30 + 5 / 2, 12 + 4 / 2) = (32, 14).
    capture.Blit(Marker(5, 4), 30, 12);
    for (TemplateSearchPath path : {TemplateSearchPath::Fast, TemplateSearchPath::Plain}) {
        Point out{-5, -5};
        ASSERT_TRUE(FindBitmapInBitmapUsing(path, capture, TemplatePlan(Marker(5, 4), 0), out));
        EXPECT_EQ(out, (Point{32, 14}));
        out = {-5, -5};
        // Four misses follow: a negative tolerance, an empty plan, a template one column wider
        // than the capture, and an empty capture. The size cases use tolerance 255, so no pixel
        // difference can be the reason for the miss. The point is checked once after all four,
        // since none may write it.
        EXPECT_FALSE(FindBitmapInBitmapUsing(path, capture, TemplatePlan(Marker(5, 4), -1), out));
        EXPECT_FALSE(FindBitmapInBitmapUsing(path, capture, TemplatePlan(), out));
        EXPECT_FALSE(FindBitmapInBitmapUsing(path, capture, TemplatePlan(Marker(61, 2), 255), out));
        EXPECT_FALSE(FindBitmapInBitmapUsing(path, ImageBuffer(), TemplatePlan(Marker(5, 4), 255), out));
        EXPECT_EQ(out, (Point{-5, -5}));
    }
    Point out;
    EXPECT_TRUE(FindBitmapInBitmap(capture, TemplatePlan(Marker(5, 4), 1000), out));
}

TEST(TemplateSearchFast, KeysAvoidTheBackgroundOnAFlatHaystack) {
    const Color background = MakeColor(40, 90, 160);
    const ImageBuffer haystack = SolidPicture(120, 80, background);
    ImageBuffer templ = SolidPicture(9, 9, background);
    templ.FillRect({3, 5, 6, 7}, MakeColor(250, 250, 0));
    // A key taken from the template's background would match at every offset of this haystack and
    // rule nothing out. The shape differs from the background by at least 160 in each channel, far
    // more than the tolerance of 25, so a key inside it matches nowhere. The haystack has one
    // colour, so testing its first pixel is enough.
    const KeyPixel key = MakeSearchPlan(haystack, templ, 25).keys[0];
    EXPECT_FALSE(KeyMatches(key, haystack.Row(0))) << key.x << "," << key.y;
}

TEST(FindBitmapInBitmap, ReportsTheCentreOfTheMatch) {
    struct Case {
        int32_t size;
        Point expected;
    };
    // Half the size is rounded down: 10 + 3 / 2 = 11 for the odd size and 10 + 4 / 2 = 12 for the
    // even one.
    for (const Case& c : {Case{3, {11, 21}}, Case{4, {12, 22}}}) {
        for (TemplateSearchPath path : {TemplateSearchPath::Fast, TemplateSearchPath::Plain}) {
            ImageBuffer capture = SolidPicture(40, 40, kBlack);
            const ImageBuffer templ = Marker(c.size, c.size);
            capture.Blit(templ, 10, 20);
            Point out;
            ASSERT_TRUE(FindBitmapInBitmapUsing(path, capture, templ, 0, out)) << c.size;
            EXPECT_EQ(out, c.expected) << c.size;
        }
        // The same search again through the call that takes no path, which has to report the same
        // centre.
        ImageBuffer capture = SolidPicture(40, 40, kBlack);
        capture.Blit(Marker(c.size, c.size), 10, 20);
        Point out;
        ASSERT_TRUE(FindBitmapInBitmap(capture, Marker(c.size, c.size), 0, out));
        EXPECT_EQ(out, c.expected);
    }
}

TEST(FindBitmapInBitmap, FirstMatchInRowMajorOrderWins) {
    struct Case {
        Point first, second, expected;
    };
    const Case cases[] = {
        {{30, 40}, {10, 60}, {30, 40}},  // The higher row wins even when further right.
        {{50, 20}, {12, 20}, {12, 20}},  // In the same row the left one wins.
        {{8, 9}, {9, 8}, {9, 8}},        // Overlapping rows: the smaller y offset decides.
    };
    const ImageBuffer templ = Marker(5, 4);
    for (const Case& c : cases) {
        ImageBuffer capture = SolidPicture(90, 80, MakeColor(20, 20, 20));
        capture.Blit(templ, c.first.x, c.first.y);
        capture.Blit(templ, c.second.x, c.second.y);
        // The later blit may overwrite part of the first copy; the expected one stays whole.
        capture.Blit(templ, c.expected.x, c.expected.y);
        Point out;
        ASSERT_TRUE(FindBitmapInBitmap(capture, templ, 0, out));
        // The cases list top-left offsets while the search reports centres; for a 5 x 4 template
        // both halves are 2.
        EXPECT_EQ(out, (Point{c.expected.x + 2, c.expected.y + 2}));
    }
}

TEST(FindBitmapInBitmap, SizesAtAndBeyondTheHaystack) {
    const ImageBuffer picture = Marker(7, 6);
    Point out{-5, -5};
    ASSERT_TRUE(FindBitmapInBitmap(picture, picture, 0, out));
    EXPECT_EQ(out, (Point{3, 3}));  // Found only at (0, 0); centre rounded down.

    out = {-5, -5};
    // One column too wide, then one row too high. Tolerance 255 would accept any pixels, so only
    // the size can cause the miss.
    EXPECT_FALSE(FindBitmapInBitmap(picture, Marker(8, 6), 255, out));
    EXPECT_FALSE(FindBitmapInBitmap(picture, Marker(7, 7), 255, out));
    EXPECT_FALSE(FindBitmapInBitmap(picture, ImageBuffer(), 255, out));
    EXPECT_FALSE(FindBitmapInBitmap(ImageBuffer(), picture, 255, out));
    EXPECT_EQ(out, (Point{-5, -5}));  // Left untouched when not found.
}

TEST(FindBitmapInBitmap, NegativeToleranceMatchesNothing) {
    const ImageBuffer picture = SolidPicture(10, 10, kWhite);
    Point out;
    // The pixels are equal in both calls, so the step from -1 to 0 alone turns the miss into a
    // match.
    EXPECT_FALSE(FindBitmapInBitmap(picture, SolidPicture(2, 2, kWhite), -1, out));
    EXPECT_TRUE(FindBitmapInBitmap(picture, SolidPicture(2, 2, kWhite), 0, out));
}
