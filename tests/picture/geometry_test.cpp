#include "picture/geometry.h"

#include <gtest/gtest.h>

TEST(InclusiveRectangles, IntersectBoundAndContain) {
    struct Case {
        Rect a, b;
        Rect intersection;  // kNoRect when they share no pixel
        Rect box;
    };
    const Case cases[] = {
        {{0, 0, 9, 9}, {5, 5, 20, 20}, {5, 5, 9, 9}, {0, 0, 20, 20}},
        {{0, 0, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9}, {0, 0, 9, 9}},      // one shared pixel
        {{0, 0, 9, 9}, {10, 0, 12, 9}, kNoRect, {0, 0, 12, 9}},         // touching, no pixel shared
        {{-5, -5, 5, 5}, {-2, -8, 1, 8}, {-2, -5, 1, 5}, {-5, -8, 5, 8}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntersectInclusive(c.a, c.b), c.intersection);
        EXPECT_EQ(IntersectInclusive(c.b, c.a), c.intersection);
        EXPECT_EQ(BoundingBox(c.a, c.b), c.box);
        EXPECT_TRUE(ContainsInclusive(c.box, c.a));
        EXPECT_TRUE(ContainsInclusive(c.box, c.b));
        if (!IsEmptyInclusive(c.intersection)) {
            EXPECT_TRUE(ContainsInclusive(c.a, c.intersection));
        }
    }
    EXPECT_TRUE(IsEmptyInclusive(kNoRect));
    EXPECT_FALSE(IsEmptyInclusive({3, 3, 3, 3}));
    EXPECT_FALSE(ContainsInclusive({0, 0, 9, 9}, {0, 0, 10, 9}));
}
