// The hint display painting on a real window: skin background, snapshot, item picture, marker.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/state_text_support.h"
#include "presentation/display_scale.h"
#include "presentation/hint_display_win32.h"
#include "presentation/hint_pictures.h"
#include "resource_ids.h"
#include "shell/window_test_support_win32.h"

using namespace win32_test;

namespace {

constexpr Color kGreen = MakeColor(30, 160, 60);
constexpr Color kBlue = MakeColor(20, 40, 200);

bool Near(Color a, Color b, int tolerance = 6) {
    return std::abs(RedOf(a) - RedOf(b)) <= tolerance && std::abs(GreenOf(a) - GreenOf(b)) <= tolerance &&
           std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
}

// A popup window with one static child of the display's size, taken over by a TavroDisplay.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent_ = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 50, 50, 260, 220, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        HWND control = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 212, 177, parent_, nullptr,
                                       nullptr, nullptr);
        ASSERT_TRUE(display_.Attach(control));
        display_.SetSource(&pictures_);
        skin_ = ResourcePicture(IDB_SKIN);
        marker_ = ResourcePicture(IDB_MARKER);
        ASSERT_EQ(skin_.Width(), 227);
        ASSERT_EQ(marker_.Width(), 23);

        // A 300 x 200 play area: green with a white (see-through) top-left quarter.
        pictures_.snapshotRect = {40, 50, 339, 249};
        pictures_.snapshot = ImageBuffer(300, 200);
        pictures_.snapshot.Fill(kGreen);
        pictures_.snapshot.FillRect({0, 0, 149, 99}, kWhite);
        pictures_.target = {40 + 150, 50 + 100};
    }
    void TearDown() override {
        display_.Detach();
        if (parent_) DestroyWindow(parent_);
    }
    ImageBuffer Repaint() {
        InvalidateRect(display_.Handle(), nullptr, FALSE);
        UpdateWindow(display_.Handle());
        PumpPending();
        return CaptureClient(display_.Handle());
    }
    Color Skin(int x, int y) const { return skin_.PixelAt(8 + x, 11 + y); }
    Color MarkerCentre() const { return marker_.PixelAt(12, 12); }

    HWND parent_ = nullptr;
    TavroDisplay display_;
    HintPictures pictures_;
    ImageBuffer skin_, marker_;
};

}  // namespace

TEST_F(DisplayTest, WithoutStateTextOnlyTheSkinShows) {
    display_.ShowHint(std::vector<int32_t>{30});
    const ImageBuffer shot = Repaint();
    for (Point p : {Point{0, 0}, Point{106, 86}, Point{20, 20}, Point{211, 176}}) {
        EXPECT_EQ(shot.PixelAt(p.x, p.y), Skin(p.x, p.y)) << p.x << "," << p.y;
    }
    EXPECT_EQ(display_.Model().Life().paintCounter, 0) << "the marker is not used up";
}

TEST_F(DisplayTest, SnapshotShrunkWithTheBlinkingMarkerOnTheTarget) {
    display_.SetStateText(BlankStateText());
    display_.ShowHint(std::vector<int32_t>{30});
    EXPECT_EQ(display_.Model().Markers()[0], (Point{106, 86}));

    const ImageBuffer first = Repaint();
    EXPECT_EQ(first.PixelAt(106, 86), MarkerCentre()) << "repaint 0 draws the marker";
    EXPECT_TRUE(Near(first.PixelAt(180, 140), kGreen)) << "the snapshot, shrunk to 210 x 160 at (1, 6)";
    EXPECT_TRUE(Near(first.PixelAt(210, 165), kGreen));
    EXPECT_EQ(first.PixelAt(30, 30), Skin(30, 30)) << "white of the snapshot shows the skin";
    EXPECT_EQ(first.PixelAt(0, 100), Skin(0, 100)) << "left of the snapshot";
    EXPECT_EQ(first.PixelAt(150, 170), Skin(150, 170)) << "below the snapshot";
    EXPECT_EQ(first.PixelAt(211, 100), Skin(211, 100)) << "right of the snapshot";

    const ImageBuffer second = Repaint();
    EXPECT_TRUE(Near(second.PixelAt(106, 86), kGreen)) << "repaint 1 blinks off";
    const ImageBuffer third = Repaint();
    EXPECT_EQ(third.PixelAt(106, 86), MarkerCentre()) << "repaint 2 blinks on";
}

TEST_F(DisplayTest, ItemPictureInPlaceOfTheSnapshot) {
    pictures_.items[2] = ImageBuffer(20, 10);
    pictures_.items[2].Fill(kBlue);
    display_.SetStateText(StateWith({2, 5}));
    const ImageBuffer shot = Repaint();
    EXPECT_EQ(shot.PixelAt(60, 80), kBlue);
    EXPECT_EQ(shot.PixelAt(79, 89), kBlue);
    EXPECT_EQ(shot.PixelAt(80, 89), Skin(80, 89));
    EXPECT_EQ(shot.PixelAt(180, 140), Skin(180, 140)) << "no snapshot with an item picture";
}

TEST_F(DisplayTest, NoTargetPointShowsNoMarker) {
    pictures_.target = kNoPoint;
    display_.SetStateText(BlankStateText());
    display_.ShowHint(std::vector<int32_t>{30});
    const ImageBuffer shot = Repaint();
    EXPECT_TRUE(Near(shot.PixelAt(106, 86), kGreen));
}

// At 200 % the display is twice the size, shows the 200 % skin and marker, and puts the thumbnail
// and the marker at twice their places: the marker still sits on the target.
TEST_F(DisplayTest, AtTwiceTheScaleEverythingIsTwiceAsLargeAndTheMarkerOnTheTarget) {
    MoveWindow(parent_, 50, 50, 480, 400, FALSE);
    MoveWindow(display_.Handle(), 0, 0, 424, 354, FALSE);
    display_.SetDpi(192);
    EXPECT_EQ(display_.Dpi(), 192);
    const ImageBuffer skin = ResourcePicture(display_scale::ArtworkId(IDB_SKIN, 192));
    const ImageBuffer marker = ResourcePicture(display_scale::ArtworkId(IDB_MARKER, 192));
    ASSERT_EQ(skin.Width(), 454);
    ASSERT_EQ(marker.Width(), 46);
    auto skinAt = [&](int x, int y) { return skin.PixelAt(16 + x, 22 + y); };

    display_.ShowHint(std::vector<int32_t>{30});
    const ImageBuffer empty = Repaint();
    for (Point p : {Point{0, 0}, Point{212, 172}, Point{423, 353}}) {
        EXPECT_EQ(empty.PixelAt(p.x, p.y), skinAt(p.x, p.y)) << p.x << "," << p.y;
    }

    display_.SetStateText(BlankStateText());
    display_.ShowHint(std::vector<int32_t>{30});
    const ImageBuffer shot = Repaint();
    EXPECT_EQ(shot.PixelAt(212, 172), marker.PixelAt(24, 24)) << "the marker's centre on the target";
    EXPECT_TRUE(Near(shot.PixelAt(360, 280), kGreen)) << "the snapshot, shown at 420 x 320 from (2, 12)";
    EXPECT_TRUE(Near(shot.PixelAt(420, 330), kGreen));
    EXPECT_EQ(shot.PixelAt(60, 60), skinAt(60, 60)) << "white of the snapshot shows the skin";
    EXPECT_EQ(shot.PixelAt(300, 340), skinAt(300, 340)) << "below the snapshot";

    // Between two picture sets (175 %) the 200 % pictures are reduced; the marker still lies on
    // the target, at 1.75 times its place, and the snapshot around it.
    MoveWindow(display_.Handle(), 0, 0, 371, 310, FALSE);
    display_.SetDpi(168);
    display_.ShowHint(std::vector<int32_t>{30});
    // The marker did not move in the display's own terms, so it blinks on in step: one of two
    // repaints shows it.
    const ImageBuffer one = Repaint();
    const ImageBuffer two = Repaint();
    EXPECT_NE(Near(one.PixelAt(186, 151), kGreen, 40), Near(two.PixelAt(186, 151), kGreen, 40))
        << "the marker blinks on the target";
    EXPECT_TRUE(Near(one.PixelAt(320, 250), kGreen)) << "the snapshot";
}
