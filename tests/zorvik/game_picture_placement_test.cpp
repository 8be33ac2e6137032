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
    // The main window's status and Stop button stay in view.
    EXPECT_TRUE(placed.left >= main.right || placed.top >= main.bottom);
}

// Where the places beside the main window lie over the game, the nearest free place on the screen
// is taken; the Statistics window at 150 % beside a 1000x720 game on 1920x1080 (960x780 does not fit
// off the game) opens at its smallest size, and says when even that covers the game.
TEST(GamePicturesPlacement, OffTheGameAtEveryScale) {
    struct Case {
        const char* what;
        Rect main, game;
        int32_t width, height, smallestWidth, smallestHeight;
        bool overGame;
    };
    const Case cases[] = {
        {"main window on the game's left, room at the screen's right", {0, 0, 300, 450}, {304, 30, 1304, 750}, 500, 400,
         500, 400, false},
        {"150 %: too large beside the game, fits at its smallest", {0, 0, 300, 450}, {310, 30, 1310, 750}, 960, 780, 600,
         420, false},
        {"a maximised browser: the least at the smallest size", {0, 0, 300, 450}, {0, 0, 1920, 1080}, 960, 780, 600, 420,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowPlace place =
            PlaceOffTheGame(c.main, c.game, c.width, c.height, c.smallestWidth, c.smallestHeight, kScreen);
        EXPECT_EQ(place.overGame, c.overGame);
        EXPECT_TRUE(ContainsInclusive(Rect{0, 0, 1920, 1080}, place.rect));
        const Rect overlap = IntersectInclusive({place.rect.left, place.rect.top, place.rect.right - 1, place.rect.bottom - 1},
                                                {c.game.left, c.game.top, c.game.right - 1, c.game.bottom - 1});
        EXPECT_EQ(IsEmptyInclusive(overlap), !c.overGame);
        if (c.overGame) {
            EXPECT_EQ(OuterWidth(place.rect), c.smallestWidth);
        }
    }
}

}  // namespace
