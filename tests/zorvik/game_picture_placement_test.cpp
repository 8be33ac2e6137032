#include "zorvik/game_picture_placement.h"

#include <gtest/gtest.h>

namespace {

constexpr Rect kScreen{0, 0, 1920, 1080};

TEST(GamePicturesPlacement, BesideTheMainWindowAndNeverOverTheGame) {
    const struct {
        const char* what;
        Rect main;
        Rect game;
        Rect expected;
    } cases[] = {
        {"room on the right", {10, 10, 300, 500}, {900, 0, 1900, 800}, {304, 10, 804, 410}},
        {"game on the right: the left side", {800, 10, 1100, 500}, {1104, 0, 1900, 800}, {296, 10, 796, 410}},
        {"no room on either side: below", {10, 10, 300, 500}, {304, 0, 1920, 500}, {10, 504, 510, 904}},
        {"only above is free", {10, 600, 300, 1000}, {304, 700, 1920, 1080}, {10, 196, 510, 596}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceBesideMainWindow(c.main, c.game, 500, 400, kScreen), c.expected);
    }
}

TEST(GamePicturesPlacement, WithNoFreePlaceItCoversTheLeastOfTheGameAndStaysOnTheScreen) {
    const Rect main{0, 0, 300, 300};
    const Rect game{0, 0, 1920, 1080};  // the whole screen
    const Rect placed = PlaceBesideMainWindow(main, game, 500, 400, kScreen);
    EXPECT_GE(placed.left, 0);
    EXPECT_GE(placed.top, 0);
    EXPECT_LE(placed.right, 1920);
    EXPECT_LE(placed.bottom, 1080);
    EXPECT_EQ(OuterWidth(placed), 500);
    EXPECT_EQ(OuterHeight(placed), 400);
}

}  // namespace
