// The state scan's button tests on synthetic pages: made-up anchor and button pictures drawn where
// the game shows them.

#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "engine/state_text_support.h"

namespace {

using engine_test::DrawCentredAt;
using engine_test::EngineRig;

class ButtonScanTest : public ::testing::Test {
protected:
    void Draw(int32_t id, Point centre) { DrawCentredAt(rig.page, rig.Template(id), centre); }
    // Scans until the game is found (one whole phase cycle at most).
    std::string Scan() {
        std::string text;
        for (int i = 0; i < 6; ++i) {
            text = screen.ReadStateText();
            if (rig.state.locate.screenKind != 0) break;
        }
        return text;
    }
    void DrawRoundEnd(Point f) {
        Draw(998, f);
        rig.page.FillRect({f.x + 35, f.y - 8, f.x + 140, f.y + 10}, 0x212121);
        rig.page.FillRect({f.x + 20, f.y + 12, f.x + 30, f.y + 28}, 0x0096FF);
    }

    static constexpr Point kAnchor{300, 200};
    EngineRig rig;
    GameScreen& screen = *rig.screen;
    EngineState& state = rig.state;
};

TEST_F(ButtonScanTest, EachScreenShowsItsButtonAtItsPosition) {
    struct Case {
        int32_t anchorId;
        int32_t buttonId;
        Point buttonOffset;  // from the anchor
        int position;
        Point anchor{400, 200};
    };
    const Case cases[] = {
        {171, 175, {200, 70}, 0},  {994, 995, {200, 160}, 1}, {188, 189, {120, -10}, 2},
        {181, 182, {-290, 110}, 4}, {179, 180, {250, 260}, 5}, {176, 178, {330, -28}, 6},
        {157, 187, {380, 520}, 3, {200, 50}},
    };
    for (const Case& c : cases) {
        const Point anchor = c.anchor;
        rig.ClearPage();
        Draw(c.anchorId, anchor);
        Draw(c.buttonId, {anchor.x + c.buttonOffset.x, anchor.y + c.buttonOffset.y});
        EXPECT_EQ(Scan(), StateWith({c.position})) << c.buttonId;
        rig.ClearPage();
        Draw(c.anchorId, anchor);
        EXPECT_EQ(screen.ReadStateText(), BlankStateText()) << c.buttonId;
    }
}

TEST_F(ButtonScanTest, FoundButtonsMoveSpotsOneAndSeven) {
    Draw(994, kAnchor);
    Draw(995, {kAnchor.x + 150, kAnchor.y + 150});
    ASSERT_EQ(Scan(), StateWith({1}));
    EXPECT_EQ(screen.Spots()[1], (Rect{450 - 20, 350 - 13, 450 + 101, 350 + 12}));
    // The next locate step lays the spots out again; the scan then moves spot 1 again.
    screen.LocateGame();
    EXPECT_EQ(screen.Spots()[1], (Rect{390, 317, 610, 409}));

    // Kind 10: the button is the anchor picture itself.
    rig.ClearPage();
    Draw(183, kAnchor);
    ASSERT_EQ(Scan(), StateWith({7}));
    EXPECT_EQ(state.locate.screenKind, 10);
    EXPECT_EQ(screen.Spots()[7], (Rect{295, 191, 378, 211}));
}

TEST_F(ButtonScanTest, RoundEndButtonIsTheAnchorWithItsChecks) {
    DrawRoundEnd(kAnchor);
    ASSERT_EQ(Scan(), StateWith({8}));
    EXPECT_EQ(state.locate.screenKind, 8);
    EXPECT_EQ(screen.Spots()[8], (Rect{330, 188, 452, 215}));
}

TEST_F(ButtonScanTest, LeavingThePlaySceneDropsPendingTargets) {
    Draw(188, kAnchor);  // kind 2 without its button
    state.scan.targets = {{10, 10}};
    state.targetPoint.Store({10, 10});
    EXPECT_EQ(Scan(), BlankStateText());
    EXPECT_TRUE(state.scan.targets.empty());
    EXPECT_EQ(state.targetPoint.Load(), kNoPoint);
    state.targetPoint.Store({20, 20});
    screen.ReadStateText();  // no targets were pending: the point stays
    EXPECT_EQ(state.targetPoint.Load(), (Point{20, 20}));
}

TEST_F(ButtonScanTest, ItemPicturesAreTakenOnceAndThePressedButtonKeepsTheLastText) {
    Draw(188, kAnchor);
    Draw(189, {kAnchor.x + 120, kAnchor.y - 10});
    ASSERT_EQ(Scan(), StateWith({2}));
    const ImageBuffer first = state.scan.itemPictures[2];
    EXPECT_EQ(first, screen.Capture().CaptureRect(rig.game, screen.Spots()[2]));
    for (std::size_t i = 0; i < state.scan.itemPictures.size(); ++i)
        EXPECT_EQ(state.scan.itemPictures[i].Empty(), i != 2) << i;

    rig.page.FillRect({kAnchor.x + 67, kAnchor.y - 47, kAnchor.x + 100, kAnchor.y - 30}, 0x00FF00);
    ASSERT_EQ(screen.ReadStateText(), StateWith({2}));
    EXPECT_EQ(state.scan.itemPictures[2], first);  // kept from the first sight

    // While the button is held the last text comes back and nothing is captured.
    rig.sim.SetKeyDown(virtual_keys::kLeftButton, true);
    rig.ClearPage();
    EXPECT_EQ(screen.ReadStateText(), StateWith({2}));
    rig.sim.SetKeyDown(virtual_keys::kLeftButton, false);
    EXPECT_EQ(screen.ReadStateText(), BlankStateText());  // found nothing: blank, last text kept
    EXPECT_EQ(state.scan.lastStateText, StateWith({2}));
}

}  // namespace
