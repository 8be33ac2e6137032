#include "zorvik/main_window_place.h"

#include <gtest/gtest.h>

namespace {

constexpr Rect kWork{0, 0, 1920, 1040};  // 1920x1080 less a taskbar

TEST(MainWindowPlace, TheSettingsTextReadsBackAndRefusesWhatIsNotAPlace) {
    EXPECT_EQ(ParseWindowPlace(WindowPlaceText({-1910, 35})), (Point{-1910, 35}));
    EXPECT_EQ(ParseWindowPlace(" 12 , 40 "), (Point{12, 40}));
    for (const char* bad : {"", "12", "12,", ",4", "a,b", "1,2,3", "99999999999,1"}) EXPECT_FALSE(ParseWindowPlace(bad)) << bad;
}

// A place kept from before is taken only while the window's title bar still shows on a monitor
// (a monitor taken away, a smaller screen).
TEST(MainWindowPlace, AKeptPlaceIsUsedOnlyWhileItShowsOnAMonitor) {
    const std::vector<Rect> two{{0, 0, 1920, 1040}, {-1280, 0, 0, 984}};
    const struct {
        Point at;
        bool shows;
    } cases[] = {{{100, 100}, true}, {{-1200, 20}, true}, {{1880, 20}, false}, {{-2000, 20}, false},
                 {{100, -10}, false}, {{100, 1030}, false}, {{-60, 0}, true}};
    for (const auto& c : cases) EXPECT_EQ(PlaceShowsOnMonitors(c.at, 400, 500, two), c.shows) << c.at.x << "," << c.at.y;
}

TEST(MainWindowPlace, AFirstStartGoesBesideTheBrowserWhereTheRoomIs) {
    const struct {
        const char* what;
        Rect browser;
        std::optional<Rect> place;
    } cases[] = {
        {"browser at the right: the left side", {600, 30, 1900, 1000}, Rect{196, 30, 596, 530}},
        {"browser at the left: the right side", {0, 0, 1300, 1040}, Rect{1304, 0, 1704, 500}},
        {"more room below than anywhere", {300, 0, 1700, 400}, Rect{300, 404, 700, 904}},
        {"near the bottom, the place is kept on the screen", {1000, 700, 1500, 1040}, Rect{596, 540, 996, 1040}},
        {"a maximised browser: no room", {0, 0, 1920, 1040}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceBesideBrowser(c.browser, 400, 500, kWork), c.place);
    }
    // No room: the corner that covers the least of the browser.
    EXPECT_EQ(LeastCoveringCorner({0, 0, 1700, 1040}, 300, 120, kWork), (Rect{1620, 0, 1920, 120}));
}

}  // namespace
