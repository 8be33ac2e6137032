#include "presentation/hint_display_model.h"
#include "engine/state_text_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hint_display;

namespace {

const std::string kBlank = BlankStateText();

// Which repaints after one ShowHint draw the marker, as a string of 'M' (drawn) and '-' (not).
std::string MarkerTrail(HintDisplayModel& model, bool alwaysHint, int repaints) {
    std::string life;
    for (int i = 0; i < repaints; ++i) life += model.Paint(alwaysHint, {}).markers.empty() ? '-' : 'M';
    return life;
}

const std::vector<int32_t> kShowSpot0{0};
const std::vector<int32_t> kShowSpot5{5};

}  // namespace

TEST(HintDisplayMarkerLife, BlinksFourTimesWithAlwaysHintThenVanishes) {
    HintDisplayModel model;
    model.SetStateText(kBlank);
    model.ShowHint(kShowSpot5, kNoPoint, {});
    EXPECT_EQ(MarkerTrail(model, true, 10), "M-M-M-M---");
    EXPECT_EQ(model.Markers()[0], kNoPoint);
}

TEST(HintDisplayMarkerLife, WithoutAlwaysHintTheMarkerLastsOneRepaint) {
    HintDisplayModel model;
    model.SetStateText(kBlank);
    model.ShowHint(kShowSpot5, kNoPoint, {});
    EXPECT_EQ(MarkerTrail(model, false, 3), "M--");
}

TEST(HintDisplayMarkerLife, SameMarkerRestartsTheCountButKeepsTheBlinkPhase) {
    HintDisplayModel model;
    model.SetStateText(kBlank);
    model.ShowHint(kShowSpot5, kNoPoint, {});
    EXPECT_EQ(MarkerTrail(model, true, 3), "M-M");  // the phase is now "off"
    model.ShowHint(kShowSpot5, kNoPoint, {});
    EXPECT_EQ(model.Life().paintCounter, 0);
    EXPECT_TRUE(model.Life().blinkPhase);
    // Seven repaints again, now starting in the "off" phase: three blinks.
    EXPECT_EQ(MarkerTrail(model, true, 9), "-M-M-M---");
    // A moved marker starts visible again.
    model.ShowHint(kShowSpot5, kNoPoint, {});
    model.Paint(true, {});
    model.ShowHint(kShowSpot0, kNoPoint, {});
    EXPECT_FALSE(model.Life().blinkPhase);
    EXPECT_EQ(MarkerTrail(model, true, 1), "M");
}

TEST(HintDisplayMarkerLife, RefreshedEveryRepaintItNeverRunsOut) {
    // The monitor calls SetStateText and ShowHint for every repaint with AlwaysHint on.
    HintDisplayModel model;
    std::string life;
    for (int i = 0; i < 20; ++i) {
        model.SetStateText(kBlank);
        model.ShowHint(kShowSpot5, kNoPoint, {});
        life += model.Paint(true, {}).markers.empty() ? '-' : 'M';
    }
    EXPECT_EQ(life, "M-M-M-M-M-M-M-M-M-M-");
}

TEST(HintDisplayMarkerLife, NoStateTextShowsOnlyBackgroundAndKeepsTheMarker) {
    HintDisplayModel model;
    model.ShowHint(kShowSpot5, kNoPoint, {});
    for (int i = 0; i < 8; ++i) {
        const DisplayPaintPlan plan = model.Paint(true, {});
        EXPECT_TRUE(plan.backgroundOnly);
        EXPECT_TRUE(plan.markers.empty());
    }
    EXPECT_EQ(model.Life().paintCounter, 0);
    EXPECT_EQ(model.Markers()[0], SpotPoint(5));
    model.SetStateText(kBlank);
    EXPECT_EQ(MarkerTrail(model, true, 1), "M");
}

TEST(HintDisplayMarkerLife, EmptyHintListEmptiesEveryMarker) {
    HintDisplayModel model;
    model.SetStateText(kBlank);
    model.ShowHint(kShowSpot5, kNoPoint, {});
    model.ShowHint({}, kNoPoint, {});
    for (const Point& p : model.Markers()) EXPECT_EQ(p, kNoPoint);
    EXPECT_EQ(MarkerTrail(model, true, 2), "--");
}

TEST(HintDisplayMarker, PlacementOfTheFirstHintEntry) {
    const Rect snapshot300x200{40, 50, 339, 249};
    struct Case {
        const char* name;
        std::vector<int32_t> hints;
        Point target;
        Rect snapshot;
        Point marker;  // centre in slot 0
    };
    const Case cases[] = {
        {"fixed spot 0", {0, 30}, {150, 150}, snapshot300x200, {60, 60}},
        {"fixed spot 5", {5}, kNoPoint, snapshot300x200, {60, 45}},
        {"fixed spot 8", {8}, kNoPoint, snapshot300x200, {60, 60}},
        {"other fixed spot", {17}, kNoPoint, snapshot300x200, {60, 80}},
        {"target at the centre of 300x200", {30, 0}, {40 + 150, 50 + 100}, snapshot300x200, {106, 86}},
        {"target at the top-left corner", {30}, {40, 50}, snapshot300x200, {1, 6}},
        {"target at the bottom-right corner", {30}, {339, 249}, snapshot300x200, {210, 165}},
        {"small snapshot only shifts", {30}, {10 + 33, 20 + 44}, {10, 20, 109, 99}, {34, 50}},
        {"no target point", {30}, kNoPoint, snapshot300x200, kNoPoint},
        {"unknown spot number", {31}, kNoPoint, snapshot300x200, kNoPoint},
        {"negative spot number", {-1}, kNoPoint, snapshot300x200, kNoPoint},
        {"target without a snapshot", {30}, {5, 5}, {0, 0, -1, -1}, kNoPoint},
    };
    for (const Case& c : cases) {
        HintDisplayModel model;
        model.ShowHint(c.hints, c.target, c.snapshot);
        EXPECT_EQ(model.Markers()[0], c.marker) << c.name;
        for (int i = 1; i < kMarkerSlots; ++i) EXPECT_EQ(model.Markers()[i], kNoPoint) << c.name;
    }
}

TEST(HintDisplayMarker, DrawnCentredOnItsSlot) {
    HintDisplayModel model;
    model.SetStateText(kBlank);
    model.ShowHint(std::vector<int32_t>{30}, {150, 100}, {0, 0, 299, 199});
    const DisplayPaintPlan plan = model.Paint(true, {0, 0, 299, 199});
    ASSERT_EQ(plan.markers.size(), 1u);
    EXPECT_EQ(plan.markers[0], (Point{106 - 12, 86 - 12}));
}

TEST(HintDisplaySnapshot, ShownSizeIsCappedAt210By160) {
    struct Case {
        Rect r;
        Size shown;
    };
    const Case cases[] = {
        {{0, 0, 299, 199}, {210, 160}}, {{5, 5, 104, 84}, {100, 80}},  {{0, 0, 209, 159}, {210, 160}},
        {{0, 0, 210, 160}, {210, 160}}, {{0, 0, 99, 499}, {100, 160}}, {{0, 0, 999, 9}, {210, 10}},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownSnapshotSize(c.r), c.shown) << c.r.right << "x" << c.r.bottom;
}

TEST(HintDisplayPicture, ChoiceByStateText) {
    struct Case {
        const char* name;
        std::string state;
        std::vector<int32_t> hints;
        int picture;  // -1: the snapshot
    };
    const Case cases[] = {
        {"nothing present shows the snapshot", kBlank, {}, -1},
        {"first button picture wins", StateWith({2, 5}), {}, 2},
        {"picture 0", StateWith({0, 8}), {}, 0},
        {"picture 8", StateWith({8, 12}), {}, 8},
        {"items of the play scene show the snapshot", StateWith({10, 20, 28}), {}, -1},
        {"picture 9 with its marker", StateWith({9}), {9}, 9},
        {"picture 9 without its marker", StateWith({9}), {}, -1},
        {"picture 9 with another marker", StateWith({9}), {5}, -1},
        {"picture 9 with a marker at the same place", StateWith({9}), {12}, 9},
        {"short state text", "..", {}, -1},
        {"short state text with a button", "..X", {}, 2},
    };
    for (const Case& c : cases) {
        HintDisplayModel model;
        model.SetStateText(c.state);
        model.ShowHint(c.hints, kNoPoint, {});
        const DisplayPaintPlan plan = model.Paint(true, {0, 0, 299, 199});
        EXPECT_FALSE(plan.backgroundOnly) << c.name;
        EXPECT_EQ(plan.itemPicture, c.picture) << c.name;
        EXPECT_EQ(plan.snapshot, c.picture < 0) << c.name;
        if (c.picture >= 0) {
            EXPECT_EQ(plan.itemAt, SpotPoint(c.picture)) << c.name;
        } else {
            EXPECT_EQ(plan.snapshotSize, (Size{210, 160})) << c.name;
        }
    }
}

TEST(HintDisplaySpotTable, EveryEntry) {
    for (int i = 0; i < kSpotCount; ++i) {
        const Point expected = i == 0 || i == 8 ? Point{60, 60} : i == 5 ? Point{60, 45} : Point{60, 80};
        EXPECT_EQ(SpotPoint(i), expected) << i;
    }
}
