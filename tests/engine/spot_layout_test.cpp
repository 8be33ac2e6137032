#include "engine/spot_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(SpotLayoutTest, SpotsAroundTheAnchor) {
    const SpotRectangles spots = LayOutSpots({412, 300});
    struct Case {
        int spot;
        Rect rect;
    };
    const Case cases[] = {
        {0, {561, 343, 688, 407}},  {1, {502, 417, 722, 509}}, {2, {479, 253, 585, 331}},
        {3, {706, 796, 895, 847}},  {4, {95, 390, 147, 430}},  {6, {685, 255, 808, 290}},
        {7, {388, 279, 508, 324}},  {8, {359, 240, 639, 366}}, {10, {375, 382, 415, 401}},
        {14, {585, 382, 625, 398}}, {18, {546, 662, 569, 688}}, {28, {824, 558, 859, 600}},
        {9, kUnsetSpot},            {29, kUnsetSpot},          {30, kUnsetSpot},
    };
    for (const Case& c : cases) EXPECT_EQ(spots[c.spot], c.rect) << "spot " << c.spot;
}

TEST(SpotLayoutTest, SearchRegionsOfTheSevenPhases) {
    const Point found{400, 300};
    struct Case {
        int phase;
        Rect region;
    };
    const Case cases[] = {
        {1, {0, 0, 400, 300}},    {2, {400, 0, 801, 300}},   {3, {0, 300, 400, 601}},
        {4, {400, 300, 801, 601}}, {5, {370, 0, 430, 601}}, {6, {0, 270, 801, 330}},
        {7, {375, 275, 425, 325}},
    };
    for (const Case& c : cases) EXPECT_EQ(SearchRegion(c.phase, 801, 601, found), c.region) << "phase " << c.phase;
}

TEST(SpotLayoutTest, PhasesCycleAndJumpToSevenWhileKnown) {
    int32_t phase = 0;
    std::vector<int32_t> seen;
    for (int i = 0; i < 8; ++i) seen.push_back(phase = NextSearchPhase(phase, false));
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 1, 2}));
    EXPECT_EQ(NextSearchPhase(3, true), 7);
    EXPECT_EQ(NextSearchPhase(7, false), 1);
}

}  // namespace
