// Every screen of the demo game as an assistant sees it: the anchor picture exactly once and no
// other anchor picture anywhere, the locate step and the button test succeeding at the documented
// offsets, clicks on the button landing, and everything read or clicked inside the game area.

#include <gtest/gtest.h>

#include <string>

#include <algorithm>

#include "demo/demo_game.h"
#include "demo/game_log.h"
#include "demo_reference.h"

namespace {

using namespace vanta;
namespace ref = demo_reference;

struct ScreenCase {
    std::string name;
    Scene scene;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

std::vector<ScreenCase> AllScreens() {
    std::vector<ScreenCase> cases = {
        {"title", ButtonScene(kTitleScreen)},        {"table", ButtonScene(kTableScreen)},
        {"bonus", ButtonScene(kBonusScreen)},        {"rules", ButtonScene(kRulesScreen)},
        {"ready177", ButtonScene(kReadyScreen, 177)}, {"ready178", ButtonScene(kReadyScreen, 178)},
        {"level172", ButtonScene(kLevelScreen, 172)}, {"level175", ButtonScene(kLevelScreen, 175)},
        {"go173", ButtonScene(kGoScreen, 173)},       {"go174", ButtonScene(kGoScreen, 174)},
        {"go183", ButtonScene(kGoScreen, 183)},       {"go184", ButtonScene(kGoScreen, 184)},
    };
    for (int b = 0; b < kBoardCount; ++b) {
        const Board board = static_cast<Board>(b);
        cases.push_back({"board" + std::string(BoardInfo(board).name), PlayScene(board)});
    }
    for (const int end : {186, 187}) {
        Scene over = PlayScene(Board::C, end);
        for (const int id : BoardInfo(Board::C).items) over.SetItem(id, ItemState::Absent);
        over.roundOver = true;
        over.tokens = 75;
        over.score = 3120;
        cases.push_back({"tableOver" + std::to_string(end), over});
    }
    const struct {
        int cap;
        Point anchor;
        AgainBar bar;
        bool above;
    } ends[] = {
        {998, kRoundEndAnchorCentre, AgainBar::Dark, false}, {997, kRoundEndAnchorCentre, AgainBar::Black, true},
        {996, kRoundEndAnchorCentre, AgainBar::Dark, true},  {998, kRoundEndAnchorLeft, AgainBar::Black, false},
        {997, kRoundEndAnchorLeft, AgainBar::Dark, false},   {996, kRoundEndAnchorLeft, AgainBar::Dark, true},
    };
    for (const auto& e : ends)
        cases.push_back({"end" + std::to_string(e.cap) + (e.anchor.x == kRoundEndAnchorLeft.x ? "left" : "centre") +
                             (e.bar == AgainBar::Black ? "Black" : "Dark") + (e.above ? "Above" : "Below"),
                         RoundEndScene(e.cap, e.anchor, e.bar, e.above, 1234, 98765)});
    return cases;
}

Point ToWindow(Point game) { return {game.x + ref::kGameOffset.x, game.y + ref::kGameOffset.y}; }

// Everything the assistant reads or clicks on a screen, relative to the anchor.
std::vector<Rect> ReadAreas(const Scene& s) {
    std::vector<Rect> areas;
    if (s.kind == kPlayScene) {
        areas.push_back(ref::Spot(3));
        for (int i = 10; i <= 28; ++i) areas.push_back(ref::Spot(i));
        for (const ref::Probe& p : ref::kProbes) areas.push_back(p.rect);
        for (const ref::Item& item : ref::kItems) areas.push_back({item.click.x - 3, item.click.y - 3, item.click.x + 3, item.click.y + 3});
        areas.push_back(ref::kPlayArea);
        areas.push_back(ref::kUpperCounter.rect);
        areas.push_back(ref::kLowerCounter.rect);
    } else if (s.kind == kRoundEndScreen) {
        areas.push_back(ref::kRoundEndSearch);
        areas.push_back(ref::Spot(8));
        areas.push_back(ref::kUpperCounter.rect);
        areas.push_back(ref::kLowerCounter.rect);
    } else {
        areas.push_back(ref::Spot(ref::ButtonTestFor(s.kind).spot));
    }
    return areas;
}

class DemoScreens : public ::testing::TestWithParam<ScreenCase> {
protected:
    static const Renderer& Shared() {
        static const Renderer renderer;
        return renderer;
    }
};

TEST_P(DemoScreens, AnchorPictureAppearsExactlyOnceAndNoOtherAnchorAnywhere) {
    const Scene& scene = GetParam().scene;
    const ImageBuffer window = ref::RenderWindow(Shared(), scene);
    for (const ref::AnchorKind& kind : ref::AnchorOrder()) {
        for (const int id : kind.pictures) {
            const std::vector<Point> matches = ref::AllMatches(window, ref::Picture(id), kind.tolerance);
            if (id != scene.anchorPicture) {
                EXPECT_TRUE(matches.empty()) << "picture " << id << " found " << matches.size() << " times";
                continue;
            }
            ASSERT_EQ(matches.size(), 1u) << "anchor picture " << id;
            const ImageBuffer& p = ref::Picture(id);
            EXPECT_EQ((Point{matches[0].x + p.Width() / 2, matches[0].y + p.Height() / 2}), ToWindow(scene.anchor));
        }
    }
}

TEST_P(DemoScreens, LocateFindsTheKindAtTheAnchorInSomeRegionAndNothingWrongInAny) {
    const Scene& scene = GetParam().scene;
    const ImageBuffer window = ref::RenderWindow(Shared(), scene);
    const auto whole = ref::LocateIn(window, {0, 0, ref::kWindowWidth, ref::kWindowHeight});
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->kind, scene.kind);
    EXPECT_EQ(whole->anchor, ToWindow(scene.anchor));
    int foundIn = 0;
    for (const Rect& region : ref::SearchRegions(ref::kWindowWidth, ref::kWindowHeight)) {
        const auto located = ref::LocateIn(window, region);
        if (!located) continue;
        ++foundIn;
        EXPECT_EQ(located->kind, scene.kind);
        EXPECT_EQ(located->anchor, ToWindow(scene.anchor));
        // Once found, the next step searches 25 pixels around the point and finds it again.
        const Point a = located->anchor;
        const auto again = ref::LocateIn(window, {a.x - 25, a.y - 25, a.x + 25, a.y + 25});
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->anchor, a);
    }
    EXPECT_GT(foundIn, 0);
}

TEST_P(DemoScreens, EverythingReadOrClickedLiesInsideTheGameArea) {
    const Scene& scene = GetParam().scene;
    for (const Rect& r : ReadAreas(scene)) {
        const Rect g = OffsetRect(r, scene.anchor.x, scene.anchor.y);
        EXPECT_GE(g.left, 0);
        EXPECT_GE(g.top, 0);
        EXPECT_LT(g.right, kGameWidth);
        EXPECT_LT(g.bottom, kGameHeight);
    }
}

TEST_P(DemoScreens, ButtonTestFindsTheButtonAndItsClickRectangleHitsIt) {
    const Scene& scene = GetParam().scene;
    const ImageBuffer window = ref::RenderWindow(Shared(), scene);
    const Point anchor = ToWindow(scene.anchor);
    const auto button = ref::FindButton(window, scene.kind, anchor);
    if (scene.kind == kPlayScene && !scene.roundOver) {
        EXPECT_FALSE(button.has_value()) << "PLAY AGAIN shows only when the round is over";
        return;
    }
    ASSERT_TRUE(button.has_value());
    const ImageBuffer& p = ref::Picture(scene.buttonPicture);
    const auto matches = ref::AllMatches(window.Cut(OffsetRect(scene.kind == kRoundEndScreen ? ref::kRoundEndSearch
                                                                                             : ref::Spot(ref::ButtonTestFor(scene.kind).spot),
                                                               anchor.x, anchor.y)),
                                         p, ref::ButtonTestFor(scene.kind).tolerance);
    EXPECT_EQ(matches.size(), 1u) << "the button picture appears once in its spot";

    // Clicks go to random points of the rectangle (right and bottom exclusive): try its corners
    // and centre on a game showing this scene.
    const Rect click = ref::ClickRect(scene.kind, anchor, *button);
    ASSERT_LT(click.left, click.right);
    ASSERT_LT(click.top, click.bottom);
    const Point points[] = {{click.left, click.top},
                            {click.right - 1, click.top},
                            {click.left, click.bottom - 1},
                            {click.right - 1, click.bottom - 1},
                            {(click.left + click.right) / 2, (click.top + click.bottom) / 2}};
    for (const Point& at : points) {
        DemoGame game({7, ref::kGameOffset}, [] { return 0u; });
        game.ShowScene(scene);
        game.OnClick(at, 0, true);
        const auto logged = ParseLogLine(*std::find_if(game.Log().rbegin(), game.Log().rend(), [](const std::string& l) {
            return l.rfind("click", 0) == 0;
        }));
        ASSERT_TRUE(logged.has_value());
        EXPECT_EQ(logged->Text("hit"), "button") << "click at " << at.x << "," << at.y;
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, DemoScreens, ::testing::ValuesIn(AllScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

TEST(DemoRoundEndScreen, WornBarKeepsFortyEightDarkPixelsOfEachKindAndIsNotAccepted) {
    const Renderer renderer;
    const Scene scene = RoundEndScene(998, kRoundEndAnchorCentre, AgainBar::Worn, false, 9, 870);
    const ImageBuffer window = ref::RenderWindow(renderer, scene);
    const Point f = ToWindow(scene.anchor);
    const Rect bar{f.x + 35, f.y - 8, f.x + 140, f.y + 10};
    EXPECT_EQ(ref::CountInRect(window, 0x212121, bar, 5), 48);
    EXPECT_EQ(ref::CountInRect(window, 0x000000, bar, 5), 48);
    EXPECT_TRUE(ref::OrangePasses(window, f));
    EXPECT_EQ(ref::AllMatches(window, ref::Picture(998), 35).size(), 1u) << "the cap itself is still there";
    EXPECT_FALSE(ref::LocateIn(window, {0, 0, ref::kWindowWidth, ref::kWindowHeight}).has_value());
    EXPECT_FALSE(ref::FindButton(window, kRoundEndScreen, f).has_value());
}

TEST(DemoRoundEndScreen, BlackBarPassesOnPureBlackAlone) {
    const Renderer renderer;
    const Scene scene = RoundEndScene(997, kRoundEndAnchorCentre, AgainBar::Black, true, 9, 870);
    const ImageBuffer window = ref::RenderWindow(renderer, scene);
    const Point f = ToWindow(scene.anchor);
    const Rect bar{f.x + 35, f.y - 8, f.x + 140, f.y + 10};
    EXPECT_LT(ref::CountInRect(window, 0x212121, bar, 5), 50);
    EXPECT_GE(ref::CountInRect(window, 0x000000, bar, 5), 50);
    EXPECT_TRUE(ref::DarkBarPasses(window, f));
}

TEST(DemoRoundEndScreen, OrangeTokenSitsInExactlyOneOfItsTwoPlaces) {
    const Renderer renderer;
    for (const bool above : {false, true}) {
        const Scene scene = RoundEndScene(996, kRoundEndAnchorCentre, AgainBar::Dark, above, 1, 2);
        const ImageBuffer window = ref::RenderWindow(renderer, scene);
        const Point f = ToWindow(scene.anchor);
        const int32_t below = ref::CountInRect(window, 0x0096FF, {f.x + 20, f.y + 12, f.x + 30, f.y + 28}, 35);
        const int32_t upper = ref::CountInRect(window, 0x0096FF, {f.x + 20, f.y - 23, f.x + 30, f.y - 7}, 35);
        EXPECT_EQ(above ? upper >= 10 : below >= 10, true);
        EXPECT_EQ(above ? below : upper, 0);
    }
}

TEST(DemoRoundEndScreen, BonusRoundEndSitsInTheLeftThirdOfTheDefaultWindow) {
    // The window is 1200 wide, so its left third ends before x = 400.
    EXPECT_LT(ToWindow(kRoundEndAnchorLeft).x, ref::kWindowWidth / 3);
    EXPECT_GE(ToWindow(kRoundEndAnchorCentre).x, ref::kWindowWidth / 3);
}

TEST(DemoScreensPlacement, GameAreaCanBePlacedAnywhereInTheWindow) {
    // A smaller window with the game area at another offset: the anchor follows the offset.
    const Renderer renderer;
    const Scene scene = ButtonScene(kRulesScreen);
    const Point offset{3, 84};
    const ImageBuffer window = ref::RenderWindow(renderer, scene, offset, 1010, 810);
    const auto located = ref::LocateIn(window, {0, 0, 1010, 810});
    ASSERT_TRUE(located.has_value());
    EXPECT_EQ(located->kind, kRulesScreen);
    EXPECT_EQ(located->anchor, (Point{scene.anchor.x + offset.x, scene.anchor.y + offset.y}));
}

}  // namespace
