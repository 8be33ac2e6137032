// Locate and scan on the demo game's renders: every screen kind, picture variant and table, at
// several window and page offsets; the play scene's target order and item 14's timing on virtual
// time; the round-end screen's own checks; the counters.

#include <gtest/gtest.h>

#include <algorithm>

#include "demo/demo_layout.h"
#include "demo_test_support.h"
#include "engine/state_text_support.h"

namespace {

using engine_test::DemoRig;
using engine_test::DemoSetup;
using vanta::Board;
using vanta::ItemState;
using vanta::Scene;

// The state position of each screen kind's button.
int ButtonPosition(int kind) {
    switch (kind) {
        case 9: return 0;
        case 10: return 7;
        case 7: return 3;
        default: return kind;
    }
}

struct NamedScene {
    std::string name;
    Scene scene;
};

std::vector<NamedScene> ButtonScreens() {
    using namespace vanta;
    std::vector<NamedScene> scenes;
    for (int kind : {1, 2, 4, 5}) scenes.push_back({"kind " + std::to_string(kind), ButtonScene(kind)});
    for (int picture : {177, 178}) scenes.push_back({"ready " + std::to_string(picture), ButtonScene(kReadyScreen, picture)});
    for (int picture : {172, 175}) scenes.push_back({"level " + std::to_string(picture), ButtonScene(kLevelScreen, picture)});
    for (int picture : {173, 174, 183, 184}) scenes.push_back({"go " + std::to_string(picture), ButtonScene(kGoScreen, picture)});
    for (int picture : {998, 997, 996}) {
        scenes.push_back({"round end " + std::to_string(picture),
                          RoundEndScene(picture, kRoundEndAnchorCentre, AgainBar::Dark, false, 7, 70)});
        scenes.push_back({"round end black, orange above " + std::to_string(picture),
                          RoundEndScene(picture, kRoundEndAnchorLeft, AgainBar::Black, true, 7, 70)});
    }
    Scene over = PlayScene(Board::B, 187);
    over.SetItem(12, ItemState::Absent);
    over.roundOver = true;
    scenes.push_back({"table over 187", over});
    return scenes;
}

TEST(DemoScanTest, EveryButtonScreenAtSeveralOffsets) {
    // Every picture variant in the first window; in the others one screen of a few kinds whose
    // anchors lie in different parts of the game.
    const DemoSetup setups[] = {
        {{0, 0, 1280, 1024}, {100, 110}},
        {{37, 23, 37 + 1150, 23 + 850}, {140, 95}},
        {{210, 105, 210 + 1100, 105 + 880}, {60, 150}},
    };
    const std::vector<NamedScene> all = ButtonScreens();
    std::vector<NamedScene> someKinds;
    for (const NamedScene& s : all) {
        const bool wanted = s.scene.kind == 2 || s.scene.kind == 4 || s.scene.kind == 8 || s.scene.kind == 10;
        if (wanted && std::none_of(someKinds.begin(), someKinds.end(),
                                   [&](const NamedScene& o) { return o.scene.kind == s.scene.kind; }))
            someKinds.push_back(s);
    }
    for (const DemoSetup& setup : setups) {
        DemoRig rig(setup);
        for (const NamedScene& s : &setup == &setups[0] ? all : someKinds) {
            rig.game.ShowScene(s.scene);
            const std::string text = rig.ScanUntilFound();
            const std::string where = s.name + " at " + std::to_string(setup.gameOffset.x);
            ASSERT_EQ(rig.state.locate.screenKind, s.scene.kind) << where;
            EXPECT_EQ(rig.screen->Anchor(), rig.InWindow(s.scene.anchor)) << where;
            EXPECT_EQ(text, StateWith({ButtonPosition(s.scene.kind)})) << where;
            EXPECT_TRUE(rig.state.scan.targets.empty());
            // The next step looks only near the anchor and reads the same.
            EXPECT_EQ(rig.screen->ReadStateText(), text) << where;
            EXPECT_EQ(rig.state.locate.searchPhase, 7);
        }
    }
}

// Items of each table as the scan lists them, in its order.
struct ScanBoardCase {
    Board board;
    std::vector<int> items;
};
const ScanBoardCase kScanBoardCases[] = {
    {Board::A, {10, 11}},       {Board::B, {12}},     {Board::C, {13}},     {Board::D, {18, 17, 16, 15}},
    {Board::DX, {22, 21}},      {Board::E, {20, 19}}, {Board::F, {24, 23}}, {Board::G, {25}},
    {Board::H, {28, 27}},       {Board::J, {26}},
};

TEST(DemoScanTest, EveryTableGivesItsItemsAndTargetsInScanOrder) {
    for (const DemoSetup& setup : {DemoSetup{}, DemoSetup{{300, 150, 300 + 1200, 150 + 900}, {80, 130}}}) {
        DemoRig rig(setup);
        for (const ScanBoardCase& c : kScanBoardCases) {
            rig.game.ShowScene(vanta::PlayScene(c.board));
            const std::string text = rig.ScanUntilFound();
            const char* name = vanta::BoardInfo(c.board).name;
            ASSERT_EQ(rig.state.locate.screenKind, 7) << name;
            const Point anchor = rig.InWindow(vanta::kPlayAnchor);
            EXPECT_EQ(rig.screen->Anchor(), anchor) << name;
            std::string expected = BlankStateText();
            TargetList targets;
            for (int item : c.items) {
                expected[static_cast<std::size_t>(item)] = kPresent;
                const Point click = vanta::FindItem(item)->clickPoint;
                targets.push_back({anchor.x + click.x, anchor.y + click.y});
            }
            EXPECT_EQ(text, expected) << name;
            EXPECT_EQ(rig.state.scan.targets, targets) << name;
            EXPECT_EQ(rig.state.scan.longWait, c.board == Board::D) << name;
            EXPECT_EQ(rig.state.scan.playAreaRect, OffsetRect(Rect{-45, 20, 629, 524}, anchor.x, anchor.y));
            EXPECT_EQ(rig.state.scan.playArea, rig.screen->Capture().CaptureRect(rig.window, rig.state.scan.playAreaRect));
        }
    }
}

// The step captures only what it reads: on every screen it reads exactly what the reference, which
// captures the whole window, reads, while holding far fewer pixels once the play scene is found.
TEST(DemoScanTest, CapturingWhatTheStepReadsReadsAsTheWholeWindowDoes) {
    DemoRig rig;
    EngineState referenceState;
    GameScreenOptions wholeWindow;
    wholeWindow.captureWholeWindow = true;
    GameScreen reference(rig.sim, referenceState, rig.templates, rig.controls, wholeWindow);

    std::vector<NamedScene> scenes = ButtonScreens();
    for (const ScanBoardCase& c : kScanBoardCases) scenes.push_back({vanta::BoardInfo(c.board).name, vanta::PlayScene(c.board)});
    for (const NamedScene& s : scenes) {
        SCOPED_TRACE(s.name);
        rig.game.ShowScene(s.scene);
        rig.ScanUntilFound();
        for (int i = 0; i < 8; ++i) {
            reference.ReadStateText();
            if (referenceState.locate.screenKind != 0) break;
        }
        ASSERT_EQ(rig.state.locate.screenKind, s.scene.kind);
        // The next step near the anchor, on both, then everything they read.
        const std::string text = rig.screen->ReadStateText();
        EXPECT_EQ(text, reference.ReadStateText());
        EXPECT_EQ(rig.state.scan.targets, referenceState.scan.targets);
        EXPECT_EQ(rig.screen->Spots(), reference.Spots());
        EXPECT_EQ(rig.state.scan.playAreaRect, referenceState.scan.playAreaRect);
        EXPECT_EQ(rig.state.scan.playArea, referenceState.scan.playArea);
        EXPECT_EQ(rig.state.scan.itemPictures, referenceState.scan.itemPictures);
        if (s.scene.kind == 7 || s.scene.kind == 8) {  // the counters are read at a round end
            EXPECT_EQ(rig.screen->ReadUpperNumber(), reference.ReadUpperNumber());
            EXPECT_EQ(rig.screen->ReadLowerNumber(), reference.ReadLowerNumber());
        }

        const Rect held = rig.screen->Capture().SnapshotArea();
        const Rect whole = reference.Capture().SnapshotArea();
        const int64_t heldPixels = int64_t{InclusiveWidth(held)} * InclusiveHeight(held);
        const int64_t wholePixels = int64_t{InclusiveWidth(whole)} * InclusiveHeight(whole);
        EXPECT_EQ(whole, (Rect{0, 0, 1279, 1023}));  // the whole 1280 x 1024 window
        EXPECT_LT(heldPixels * 2, wholePixels * 1) << "the new step held " << heldPixels << " pixels";
    }
}

TEST(DemoScanTest, SharedClickPointsAndTheOrderWithinGroupD) {
    DemoRig rig;
    const Point a = rig.InWindow(vanta::kPlayAnchor);
    Scene scene = vanta::PlayScene(Board::D);
    scene.SetItem(17, ItemState::Absent);
    scene.SetItem(18, ItemState::Absent);
    scene.SetItem(14, ItemState::Absent);
    rig.game.ShowScene(scene);  // items 15 and 16
    rig.ScanUntilFound();
    EXPECT_EQ(rig.state.scan.targets, (TargetList{{a.x + 147, a.y + 340}, {a.x + 359, a.y + 444}}));

    scene = vanta::PlayScene(Board::D);
    rig.game.ShowScene(scene);  // 17 and 18 share one click point
    rig.screen->ReadStateText();
    ASSERT_GE(rig.state.scan.targets.size(), 2u);
    EXPECT_EQ(rig.state.scan.targets[0], (mainType{a.x + 125, a.y + 391}));
    EXPECT_EQ(rig.state.scan.targets[1], (mainType{a.x + 125, a.y + 391}));
}

TEST(DemoScanTest, ItemFourteenWaitsFiveSecondsAfterTheSlowItems) {
    DemoRig rig;
    Scene quiet = vanta::PlayScene(Board::D);
    for (int item : {16, 17, 18}) quiet.SetItem(item, ItemState::Absent);  // 15 and 14 remain
    rig.game.ShowScene(quiet);
    ASSERT_EQ(rig.ScanUntilFound(), StateWith({15}));
    const uint32_t firstSeen = rig.sim.TickCount();  // group D seen for the first time
    rig.sim.AdvanceTime(5000);
    EXPECT_EQ(rig.screen->ReadStateText(), StateWith({15}));
    rig.sim.AdvanceTime(1);
    EXPECT_EQ(rig.sim.TickCount() - firstSeen, 5001u);
    EXPECT_EQ(rig.screen->ReadStateText(), StateWith({14, 15}));
    EXPECT_EQ(rig.state.scan.targets.back(), (mainType{rig.InWindow(vanta::kPlayAnchor).x + 197,
                                                       rig.InWindow(vanta::kPlayAnchor).y + 72}));

    // A slow item seen again restarts the wait from that scan.
    Scene busy = quiet;
    busy.SetItem(16, ItemState::Present);
    rig.game.ShowScene(busy);
    EXPECT_EQ(rig.screen->ReadStateText(), StateWith({15, 16}));
    EXPECT_TRUE(rig.state.scan.longWait);
    rig.game.ShowScene(quiet);
    rig.sim.AdvanceTime(5000);
    EXPECT_EQ(rig.screen->ReadStateText(), StateWith({15}));
    EXPECT_FALSE(rig.state.scan.longWait);
    rig.sim.AdvanceTime(1);
    EXPECT_EQ(rig.screen->ReadStateText(), StateWith({14, 15}));
}

TEST(DemoScanTest, ProbeD1WithoutD2ReadsItsOwnItemsOnly) {
    DemoRig rig;
    Scene scene = vanta::PlayScene(Board::DX);
    for (int item : {14, 15, 16, 17, 18}) scene.SetItem(item, ItemState::Present);  // drawn, not to be read
    rig.game.ShowScene(scene);
    EXPECT_EQ(rig.ScanUntilFound(), StateWith({22, 21}));
    EXPECT_FALSE(rig.state.scan.longWait);
}

TEST(DemoScanTest, WornRoundEndBarIsRejected) {
    DemoRig rig;
    rig.game.ShowScene(vanta::RoundEndScene(996, vanta::kRoundEndAnchorCentre, vanta::AgainBar::Worn, false, 9, 870));
    rig.ScanUntilFound(7);
    EXPECT_NE(rig.state.locate.screenKind, 8);
    EXPECT_EQ(rig.screen->ReadStateText()[8], kAbsent);
}

TEST(DemoScanTest, LeftThirdOfTheWindowForTheRoundEndScreen) {
    // The window is 1280 wide, its third 426; the left placement's anchor is at game x 200.
    for (const auto& [offsetX, leftThird] : {std::pair{225, true}, std::pair{226, false}}) {
        DemoRig rig(DemoSetup{{0, 0, 1280, 1024}, {offsetX, 110}});
        rig.game.ShowScene(vanta::RoundEndScene(997, vanta::kRoundEndAnchorLeft, vanta::AgainBar::Dark, false, 1, 2));
        rig.ScanUntilFound();
        ASSERT_EQ(rig.state.locate.screenKind, 8);
        EXPECT_EQ(rig.screen->Anchor().x, 200 + offsetX);
        EXPECT_EQ(rig.state.locate.leftThird, leftThird) << offsetX;
    }
}

TEST(DemoScanTest, CountersOnBothRoundEndScreens) {
    struct Case {
        int32_t tokens;
        int32_t score;
        bool onTable;
    };
    const Case cases[] = {{37, 2960, false}, {5, 51, false}, {120, 4085, true}, {500, 10449, true}};
    DemoRig rig;
    for (const Case& c : cases) {
        Scene scene;
        if (c.onTable) {
            scene = vanta::PlayScene(Board::G, 186);
            scene.SetItem(25, ItemState::Absent);
            scene.roundOver = true;
            scene.tokens = c.tokens;
            scene.score = c.score;
        } else {
            scene = vanta::RoundEndScene(998, vanta::kRoundEndAnchorCentre, vanta::AgainBar::Dark, false, c.tokens, c.score);
        }
        rig.game.ShowScene(scene);
        const std::string text = rig.ScanUntilFound();
        EXPECT_EQ(text, StateWith({c.onTable ? 3 : 8}));
        EXPECT_EQ(rig.screen->ReadUpperNumber(), c.tokens);
        EXPECT_EQ(rig.screen->ReadLowerNumber(), c.score);
    }
}

// A game that does not fit: where the located screen's button or play area lies beyond the
// window or the screen, the screen model says which, so the player learns why play stalls.
TEST(DemoScanTest, AGameThatDoesNotFitIsToldApart) {
    struct Case {
        const char* what;
        Rect window;  // on a 1600 x 1200 screen; the game area 1000 x 720 at (100, 110) in it
        Scene scene;
        PlayObstacle why;
    };
    const Case cases[] = {
        {"the table in a large window", {40, 30, 1320, 1054}, vanta::PlayScene(Board::E), PlayObstacle::None},
        {"the table in a 1366 x 768 window", {0, 0, 1366, 768}, vanta::PlayScene(Board::E), PlayObstacle::OutsideWindow},
        {"the table below the screen's bottom edge", {40, 400, 1320, 1424}, vanta::PlayScene(Board::E),
         PlayObstacle::OutsideScreen},
        {"a button screen in a large window", {40, 30, 1320, 1054}, vanta::ButtonScene(2), PlayObstacle::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoRig rig(DemoSetup{c.window, {100, 110}, 1});
        rig.game.ShowScene(c.scene);
        rig.ScanUntilFound();
        ASSERT_EQ(rig.state.locate.screenKind, c.scene.kind);
        EXPECT_EQ(rig.screen->ViewObstacle(), c.why);
    }
    DemoRig nothing(DemoSetup{{0, 0, 1366, 768}, {100, 110}, 1});
    EXPECT_EQ(nothing.screen->ViewObstacle(), PlayObstacle::None) << "nothing located yet";
}

}  // namespace
