// Lengths taken to a display scale, and which artwork set a scale draws with.

#include <gtest/gtest.h>

#include "presentation/display_scale.h"

using namespace display_scale;

TEST(DisplayScale, LengthsRoundHalfAwayFromZero) {
    struct Case {
        int32_t pixels, dpi, expected;
    };
    for (const Case& c : {Case{227, 96, 227}, {227, 120, 284},  // 283.75
                          {31, 144, 47},                          // 46.5 rounds up
                          {23, 144, 35}, {328, 288, 984}, {-13, 120, -16}, {-12, 144, -18}, {5, 0, 5}}) {
        EXPECT_EQ(Scaled(c.pixels, c.dpi), c.expected) << c.pixels << " at " << c.dpi;
    }
    EXPECT_EQ(ScaledRect({9, 236, 113, 267}, 120), (Rect{11, 295, 141, 334}));
}

TEST(DisplayScale, NearestArtworkSetTakesTheLargerAtTheMiddle) {
    struct Case {
        int32_t dpi, set;
    };
    for (const Case& c : {Case{72, 96}, {96, 96}, {107, 96}, {108, 120}, {120, 120}, {132, 144}, {144, 144},
                          {168, 192}, {200, 192}, {240, 288}, {480, 288}}) {
        EXPECT_EQ(NearestArtworkDpi(c.dpi), c.set) << c.dpi;
    }
}

TEST(DisplayScale, ArtworkIdsStepByAThousandPerSet) {
    EXPECT_EQ(ArtworkId(156, 96), 156);
    EXPECT_EQ(ArtworkId(156, 120), 1156);
    EXPECT_EQ(ArtworkId(138, 288), 4138);
    EXPECT_EQ(ArtworkId(156, 168), 156);  // no set there
}
