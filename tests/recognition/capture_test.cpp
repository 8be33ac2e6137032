#include "recognition/capture.h"

#include <gtest/gtest.h>

#include "platform/sim_desktop.h"
#include "recognition/pixel_search.h"

namespace {

class CaptureTest : public ::testing::Test {
protected:
    CaptureTest() {
        game = sim.AddWindow({"Game", "Chrome_WidgetWin_1", {200, 100, 600, 400}});
        sim.SetRenderer(game, [](ImageBuffer& w) {
            w.Fill(0x202020);
            w.FillRect({50, 60, 52, 62}, 0x00FFFF);  // a 3 x 3 yellow mark
        });
    }
    SimDesktop sim{1024, 768};
    Capturer capturer{sim};
    WindowHandle game;
};

TEST_F(CaptureTest, SnapshotIsExactlyTheWindowAndWindowRelative) {
    capturer.TakeWindowSnapshot(game);
    EXPECT_EQ(capturer.Snapshot().Width(), 400);
    EXPECT_EQ(capturer.Snapshot().Height(), 300);
    EXPECT_EQ(capturer.WindowArea(game), (Rect{0, 0, 399, 299}));
    EXPECT_EQ(capturer.CaptureRect(game, {51, 61, 51, 61}).PixelAt(0, 0), 0x00FFFFu);  // one pixel
    // The last column and row are the window's; the desktop just beyond them is never read.
    EXPECT_EQ(capturer.Snapshot().PixelAt(399, 299), 0x202020u);
    const ImageBuffer edge = capturer.CaptureRect(game, {399, 299, 400, 300});
    EXPECT_EQ(edge.PixelAt(0, 0), 0x202020u);
    for (const Point p : {Point{1, 0}, Point{0, 1}, Point{1, 1}}) EXPECT_EQ(edge.PixelAt(p.x, p.y), 0u);
}

// A window partly beyond the virtual screen: the snapshot holds the part on the screen only, and
// the rest reads as black, whatever the screen copy would give there.
TEST(CaptureAtScreenEdges, WhatLiesBeyondTheScreenIsNotShown) {
    struct Case {
        const char* what;
        Rect window;        // screen coordinates, right and bottom exclusive
        Rect expectedArea;  // window-relative, inclusive
    };
    const Case cases[] = {
        {"touching the right and bottom edges", {624, 468, 1024, 768}, {0, 0, 399, 299}},
        {"a third beyond the right edge", {757, 100, 1057, 400}, {0, 0, 266, 299}},
        {"beyond the bottom edge", {100, 668, 400, 968}, {0, 0, 299, 99}},
        {"beyond the left and top edges", {-100, -50, 200, 250}, {100, 50, 299, 299}},
        {"wholly beyond the screen", {1100, 0, 1400, 300}, kNoRect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimDesktop sim{1024, 768};
        const WindowHandle w = sim.AddWindow({"Game", "Chrome_WidgetWin_1", c.window});
        sim.SetRenderer(w, [](ImageBuffer& pixels) { pixels.Fill(0x404040); });
        Capturer capturer{sim};
        EXPECT_EQ(capturer.WindowArea(w), c.expectedArea);
        capturer.TakeWindowSnapshot(w);
        EXPECT_EQ(capturer.SnapshotArea(), c.expectedArea);
        const ImageBuffer whole = capturer.CaptureRect(w, {0, 0, OuterWidth(c.window) - 1, OuterHeight(c.window) - 1});
        ASSERT_EQ(whole.Width(), OuterWidth(c.window));
        ASSERT_EQ(whole.Height(), OuterHeight(c.window));
        const int32_t shown = IsEmptyInclusive(c.expectedArea)
                                  ? 0
                                  : InclusiveWidth(c.expectedArea) * InclusiveHeight(c.expectedArea);
        EXPECT_EQ(CountColorPixels(whole, 0x404040, 0), shown);
        EXPECT_EQ(CountColorPixels(whole, 0, 0), whole.Width() * whole.Height() - shown);
    }
}

// A second monitor left of the primary one: the virtual screen covers both, so a window across
// the primary screen's left edge is whole.
TEST(CaptureAtScreenEdges, EveryMonitorCounts) {
    SimDesktop sim{1024, 768};
    sim.SetVirtualScreen({-1280, 0, 1024, 1024});
    const WindowHandle w = sim.AddWindow({"Game", "Chrome_WidgetWin_1", {-200, 600, 200, 900}});
    Capturer capturer{sim};
    EXPECT_EQ(capturer.WindowArea(w), (Rect{0, 0, 399, 299}));
    sim.SetVirtualScreen({0, 0, 1024, 768});
    EXPECT_EQ(capturer.WindowArea(w), (Rect{200, 0, 399, 167}));
}

TEST_F(CaptureTest, FindInRectReportsWindowOrScreenCoordinates) {
    ImageBuffer mark(3, 3);
    mark.Fill(0x00FFFF);
    capturer.TakeWindowSnapshot(game);
    Point at;
    ASSERT_TRUE(capturer.FindBitmapInRect(game, mark, {40, 50, 100, 100}, 0, at));
    EXPECT_EQ(at, (Point{51, 61}));
    ASSERT_TRUE(capturer.FindBitmapInRect(sim.DesktopWindow(), mark, {0, 0, 1023, 767}, 0, at));
    EXPECT_EQ(at, (Point{251, 161}));
    EXPECT_FALSE(capturer.FindBitmapInRect(game, mark, {0, 0, 40, 40}, 0, at));
}

TEST_F(CaptureTest, CountsAndSignatureOfACapturedRectangle) {
    capturer.TakeWindowSnapshot(game);
    EXPECT_EQ(capturer.CountColorInRect(game, 0x00FFFF, {0, 0, 399, 299}, 0), 9);
    EXPECT_EQ(capturer.CountColorInRect(game, 0x00F0F0, {0, 0, 399, 299}, 15), 9);
    EXPECT_EQ(capturer.CountColorInRect(game, 0x00F0F0, {0, 0, 399, 299}, 14), 0);
    ImageBuffer expected(3, 3);
    expected.Fill(0x00FFFF);
    uint32_t signature = 0;
    ASSERT_TRUE(BitmapSignature(expected, signature));
    EXPECT_EQ(capturer.RectSignature(game, {50, 60, 52, 62}), signature);
}

TEST_F(CaptureTest, VanishedWindowLeavesAnEmptySnapshotAndFindsNothing) {
    capturer.TakeWindowSnapshot(game);
    sim.DestroyWindow(game);
    capturer.TakeWindowSnapshot(game);
    EXPECT_TRUE(capturer.Snapshot().Empty());
    Point at;
    ImageBuffer mark(3, 3);
    mark.Fill(0x00FFFF);
    EXPECT_FALSE(capturer.FindBitmapInRect(game, mark, {0, 0, 100, 100}, 0, at));
    EXPECT_EQ(capturer.CountColorInRect(game, 0, {0, 0, 9, 9}, 0), 100);  // all black
}

// A snapshot of part of the window: reads inside it are as from the whole window's snapshot; the
// parts of a read beyond the window are black, as before.
TEST_F(CaptureTest, PartOfTheWindowReadsAsTheWholeWindow) {
    Capturer whole{sim};
    whole.TakeWindowSnapshot(game);
    capturer.TakeWindowSnapshot(game, {40, 50, 450, 120});
    EXPECT_EQ(capturer.SnapshotArea(), (Rect{40, 50, 399, 120})) << "limited to the window's area";
    EXPECT_EQ(capturer.Snapshot().Width(), 360);
    EXPECT_EQ(capturer.Snapshot().Height(), 71);
    for (const Rect& r : {Rect{40, 50, 399, 120}, Rect{51, 61, 51, 61}, Rect{45, 55, 60, 70}, Rect{390, 100, 420, 120}})
        EXPECT_EQ(capturer.CaptureRect(game, r), whole.CaptureRect(game, r));
    EXPECT_TRUE(capturer.SnapshotHolds({45, 55, 60, 70}));
    EXPECT_TRUE(capturer.SnapshotHolds({390, 100, 500, 120})) << "beyond the window needs no pixel";
    EXPECT_TRUE(capturer.SnapshotHolds({500, 500, 600, 600}));
    EXPECT_FALSE(capturer.SnapshotHolds({30, 55, 60, 70}));
    EXPECT_FALSE(capturer.SnapshotHolds({390, 100, 420, 130}));
    Point at;
    ImageBuffer mark(3, 3);
    mark.Fill(0x00FFFF);
    ASSERT_TRUE(capturer.FindBitmapInRect(game, mark, {45, 55, 60, 70}, 0, at));
    EXPECT_EQ(at, (Point{51, 61}));

    // Asked for what it does not hold, it captures that instead; what it holds, it keeps.
    capturer.EnsureSnapshotHolds(game, {45, 55, 60, 70});
    EXPECT_EQ(capturer.SnapshotArea(), (Rect{40, 50, 399, 120}));
    capturer.EnsureSnapshotHolds(game, {0, 0, 20, 20});
    EXPECT_EQ(capturer.SnapshotArea(), (Rect{0, 0, 20, 20}));
    EXPECT_EQ(capturer.CaptureRect(game, {0, 0, 20, 20}), whole.CaptureRect(game, {0, 0, 20, 20}));

    capturer.TakeWindowSnapshot(game, {500, 0, 600, 10});  // wholly beyond the window
    EXPECT_TRUE(capturer.Snapshot().Empty());
}

}  // namespace
