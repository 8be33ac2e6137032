// The locate step on synthetic pages: made-up anchor pictures drawn where the game would show
// them, and the round-end screen's dark bar and orange mark drawn around its anchor.

#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace {

using engine_test::DrawCentredAt;
using engine_test::EngineRig;

class LocateTest : public ::testing::Test {
protected:
    EngineRig rig;
    GameScreen& screen = *rig.screen;
    EngineState& state = rig.state;

    void Draw(int32_t id, Point centre) { DrawCentredAt(rig.page, rig.Template(id), centre); }

    // The round-end screen: its anchor picture, a dark bar of the given pixels and an orange mark.
    void DrawRoundEnd(Point f, int32_t darkPixels, Color dark = 0x212121, bool orange = true) {
        Draw(998, f);
        // The bar area is 106 x 19; fill whole rows and then part of one.
        const int32_t left = f.x + 35;
        for (int32_t i = 0; i < darkPixels; ++i) rig.page.SetPixel(left + i % 106, f.y - 8 + i / 106, dark);
        if (orange) rig.page.FillRect({f.x + 20, f.y + 12, f.x + 30, f.y + 28}, 0x0096FF);
    }

    bool LocateWithin(int steps = 6) {
        for (int i = 0; i < steps; ++i)
            if (screen.LocateGame()) return true;
        return false;
    }
};

TEST_F(LocateTest, EveryScreenKindByItsAnchorPicture) {
    struct Case {
        int32_t id;
        int32_t kind;
    };
    const Case cases[] = {{994, 1}, {188, 2}, {181, 4}, {179, 5}, {176, 6}, {157, 7},
                          {171, 9}, {173, 10}, {174, 10}, {183, 10}, {184, 10}};
    const Point anchors[] = {{120, 90}, {612, 77}, {150, 480}, {650, 400}};  // one per quarter
    for (const Case& c : cases) {
        for (Point anchor : anchors) {
            rig.ClearPage();
            Draw(c.id, anchor);
            EXPECT_TRUE(LocateWithin()) << c.id;
            EXPECT_EQ(state.locate.screenKind, c.kind) << c.id;
            EXPECT_EQ(screen.Anchor(), anchor) << c.id;
            EXPECT_EQ(state.game.anchor, anchor);
            EXPECT_EQ(screen.Spots()[7], (Rect{anchor.x - 24, anchor.y - 21, anchor.x + 96, anchor.y + 24}));
            // The next step looks near the found point only, and keeps it.
            EXPECT_TRUE(screen.LocateGame());
            EXPECT_EQ(state.locate.searchPhase, 7);
            EXPECT_EQ(screen.Anchor(), anchor);
        }
    }
}

TEST_F(LocateTest, PhasesCycleWhileNotFound) {
    Draw(157, {650, 450});  // the bottom-right quarter only: phase 4
    std::vector<bool> found;
    for (int i = 0; i < 4; ++i) found.push_back(screen.LocateGame());
    EXPECT_EQ(found, (std::vector<bool>{false, false, false, true}));

    rig.ClearPage();
    std::vector<int32_t> phases;
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(screen.LocateGame());
        phases.push_back(state.locate.searchPhase);
        EXPECT_EQ(state.locate.screenKind, 0);
        EXPECT_EQ(screen.Anchor(), (Point{0, 0}));
    }
    // The failed phase-7 step clears the flag; the search then starts again from phase 1.
    EXPECT_EQ(phases, (std::vector<int32_t>{7, 1, 2, 3, 4, 5, 6, 1}));
}

TEST_F(LocateTest, StripPhasesFindAnAnchorOnTheQuarterBorder) {
    // Centred on the vertical middle line, the picture is cut by both upper quarters.
    Draw(157, {400, 100});
    EXPECT_TRUE(LocateWithin());
    EXPECT_EQ(state.locate.searchPhase, 5);
}

TEST_F(LocateTest, AnchorMovedFurtherThan25PixelsIsLostForOneStep) {
    Draw(176, {300, 200});
    ASSERT_TRUE(LocateWithin());
    rig.ClearPage();
    Draw(176, {326, 200});
    EXPECT_FALSE(screen.LocateGame());
    EXPECT_FALSE(state.game.anchorKnown);
    EXPECT_TRUE(LocateWithin());  // by phases again, from phase 1
    EXPECT_EQ(state.locate.searchPhase, 1);
    EXPECT_EQ(screen.Anchor(), (Point{326, 200}));

    // The 17 x 17 picture must lie wholly in the 51 x 51 square: 17 pixels away it still does.
    rig.ClearPage();
    Draw(176, {343, 183});
    EXPECT_TRUE(screen.LocateGame());
    EXPECT_EQ(screen.Anchor(), (Point{343, 183}));
}

TEST_F(LocateTest, RoundEndScreenNeedsItsDarkBarAndOrangeMark) {
    struct Case {
        const char* what;
        int32_t darkPixels;
        Color dark;
        bool orange;
        int32_t kind;
    };
    const Case cases[] = {
        {"50 dark pixels", 50, 0x212121, true, 8},
        {"49 dark pixels", 49, 0x212121, true, 0},
        {"dark within 5", 50, 0x262626, true, 8},
        {"dark beyond 5", 50, 0x272727, true, 0},
        {"pure black alone", 50, 0x000000, true, 8},
        {"no orange mark", 106 * 19, 0x212121, false, 0},
    };
    for (const Case& c : cases) {
        rig.ClearPage();
        DrawRoundEnd({300, 200}, c.darkPixels, c.dark, c.orange);
        screen.LocateGame();  // phase 1 covers the anchor
        EXPECT_EQ(state.locate.screenKind, c.kind) << c.what;
        state.locate = {};
    }
}

TEST_F(LocateTest, RejectedRoundEndFallsThroughToTheOtherKindsInTheSameRegion) {
    DrawRoundEnd({300, 200}, 49);
    Draw(188, {200, 150});
    EXPECT_TRUE(screen.LocateGame());
    EXPECT_EQ(state.locate.screenKind, 2);
    EXPECT_EQ(screen.Anchor(), (Point{200, 150}));
}

TEST_F(LocateTest, OrangeMarkAboveTheAnchorAlsoCounts) {
    Draw(997, {300, 200});
    rig.page.FillRect({335, 192, 440, 210}, 0x000000);
    rig.page.FillRect({320, 177, 330, 193}, 0x2090F0);  // orange within 35, above the anchor
    EXPECT_TRUE(screen.LocateGame());
    EXPECT_EQ(state.locate.screenKind, 8);
}

TEST_F(LocateTest, LeftThirdFlagAtTheThirdOfTheWidth) {
    // The window is 800 wide: the third is 266.
    for (const auto& [x, leftThird] : {std::pair{265, true}, std::pair{266, false}}) {
        rig.ClearPage();
        state.locate = {};
        DrawRoundEnd({x, 200}, 60);
        ASSERT_TRUE(LocateWithin()) << x;
        EXPECT_EQ(state.locate.screenKind, 8);
        EXPECT_EQ(screen.Anchor().x, x);
        EXPECT_EQ(state.locate.leftThird, leftThird) << x;
    }
    // Cleared by the next step, found or not.
    rig.ClearPage();
    DrawRoundEnd({265, 200}, 60);
    ASSERT_TRUE(LocateWithin());
    rig.ClearPage();
    EXPECT_FALSE(screen.LocateGame());
    EXPECT_FALSE(state.locate.leftThird);
}

TEST_F(LocateTest, HeldMouseButtonChangesNothing) {
    Draw(157, {300, 200});
    ASSERT_TRUE(LocateWithin());
    rig.sim.SetKeyDown(virtual_keys::kLeftButton, true);
    rig.ClearPage();
    const int32_t phase = state.locate.searchPhase;
    EXPECT_TRUE(screen.LocateGame());  // reports the anchor-known flag
    EXPECT_EQ(state.locate.screenKind, 0);
    EXPECT_EQ(state.locate.searchPhase, phase);
    EXPECT_EQ(screen.Anchor(), (Point{300, 200}));
    // With swapped buttons the primary one is the right button.
    rig.sim.SetButtonsSwapped(true);
    EXPECT_FALSE(screen.LocateGame());
}

TEST_F(LocateTest, ControlHeldWritesTheAnchorIntoTheOwnTitle) {
    const WindowHandle own = rig.sim.AddWindow({"Flerin Tavro", "#32770", {0, 0, 300, 200}});
    screen.SetOwnWindow(own);
    Draw(157, {412, 300});
    rig.sim.SetKeyDown(virtual_keys::kControl, true);
    ASSERT_TRUE(LocateWithin(7));
    EXPECT_EQ(rig.sim.WindowTitle(own), "412 , 300");
}

TEST_F(LocateTest, SpotsAreLaidOutAfterASuccessfulStep) {
    Draw(157, {300, 200});
    ASSERT_TRUE(LocateWithin());
    for (int spot : {9, 29, 30}) EXPECT_EQ(screen.Spots()[spot], kUnsetSpot);
    EXPECT_EQ(screen.Spots()[3], (Rect{594, 696, 783, 747}));
}

TEST_F(LocateTest, AnchorNearTheWindowEdgeAndVanishingWindows) {
    // A picture in the very corner: the phase-7 square and most spots reach beyond the window,
    // where captures read black.
    Draw(157, {8, 4});
    EXPECT_TRUE(LocateWithin());
    EXPECT_EQ(screen.Anchor(), (Point{8, 4}));
    EXPECT_TRUE(screen.LocateGame());  // phase 7 square reaches beyond the window

    rig.sim.DestroyWindow(rig.game);
    EXPECT_FALSE(screen.LocateGame());
    EXPECT_FALSE(screen.IsPlayAreaLocated());
    EXPECT_EQ(screen.ReadStateText(), BlankStateText());
}

TEST_F(LocateTest, MissingTemplatesAreNotFoundAndTooLargeOnesNeverMatch) {
    auto pictures = engine_test::SyntheticTemplates();
    pictures.erase(157);
    pictures[994] = engine_test::NoisePicture(900, 700, 1);  // larger than any search region
    EngineRig sparse({100, 80, 900, 680}, pictures);
    DrawCentredAt(sparse.page, rig.Template(157), {300, 200});
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(sparse.screen->LocateGame());
}

}  // namespace
