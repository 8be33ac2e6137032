// Transparent drawing on real device contexts: white is see-through, every other colour is drawn.

#include <windows.h>

#include <gtest/gtest.h>

#include "presentation/trans_bmp_win32.h"
#include "shell/window_test_support_win32.h"

using namespace win32_test;

namespace {

constexpr Color kMaskBackground = MakeColor(10, 40, 90);
constexpr Color kMaskRed = MakeColor(220, 30, 20);
constexpr Color kNearWhite = MakeColor(254, 255, 255);

// A canvas of 40 x 30 in a memory context, filled with the background colour.
struct Canvas {
    WindowDC screen{nullptr};
    UniqueMemoryDC dc{screen.get()};
    UniqueBitmap bitmap{CreateCompatibleBitmap(screen.get(), 40, 30)};
    SelectedObject selection{dc.get(), bitmap.get()};
    Canvas() {
        UniqueBrush brush(CreateSolidBrush(kMaskBackground));
        RECT all{0, 0, 40, 30};
        FillRect(dc.get(), &all, brush.get());
    }
    ImageBuffer Pixels() { return CaptureDC(dc.get(), 0, 0, 40, 30); }
};

// 4 x 2: a white column, a red column, a near-white column, a red column; second row the same.
ImageBuffer Stripes() {
    ImageBuffer image(4, 2);
    for (int y = 0; y < 2; ++y) {
        image.SetPixel(0, y, kWhite);
        image.SetPixel(1, y, kMaskRed);
        image.SetPixel(2, y, kNearWhite);
        image.SetPixel(3, y, kMaskRed);
    }
    return image;
}

}  // namespace

TEST(TransBmp, WhiteIsTransparentAndOtherColoursAreDrawn) {
    Canvas canvas;
    const CTransBmp picture = CTransBmp::FromImage(Stripes());
    ASSERT_FALSE(picture.Empty());
    EXPECT_EQ(picture.Size().cx, 4);
    picture.Draw(canvas.dc.get(), 5, 7);
    const ImageBuffer out = canvas.Pixels();
    for (int y = 7; y < 9; ++y) {
        EXPECT_EQ(out.PixelAt(5, y), kMaskBackground) << "white shows the destination";
        EXPECT_EQ(out.PixelAt(6, y), kMaskRed);
        EXPECT_EQ(out.PixelAt(7, y), kNearWhite) << "only exact white is transparent";
        EXPECT_EQ(out.PixelAt(8, y), kMaskRed);
    }
    EXPECT_EQ(out.PixelAt(4, 7), kMaskBackground);
    EXPECT_EQ(out.PixelAt(9, 7), kMaskBackground);
    EXPECT_EQ(out.PixelAt(6, 6), kMaskBackground);
    EXPECT_EQ(out.PixelAt(6, 9), kMaskBackground);
}

TEST(TransBmp, StretchedDrawCoversTheTargetSize) {
    Canvas canvas;
    ImageBuffer image(10, 10);
    image.Fill(kMaskRed);
    image.FillRect({0, 0, 4, 4}, kWhite);  // the top-left quarter is transparent
    CTransBmp::FromImage(image).DrawStretched(canvas.dc.get(), 10, 5, 20, 20);
    const ImageBuffer out = canvas.Pixels();
    // Halftone stretching blends along the edges between colours; inside the blocks it is exact.
    EXPECT_EQ(out.PixelAt(12, 7), kMaskBackground);
    EXPECT_EQ(out.PixelAt(26, 8), kMaskRed);
    EXPECT_EQ(out.PixelAt(12, 21), kMaskRed);
    EXPECT_EQ(out.PixelAt(28, 23), kMaskRed);
    EXPECT_EQ(out.PixelAt(30, 15), kMaskBackground) << "nothing beyond the target block";
    EXPECT_EQ(out.PixelAt(20, 25), kMaskBackground);
    EXPECT_EQ(out.PixelAt(9, 15), kMaskBackground);
}

TEST(TransBmp, EmptyPictureDrawsNothing) {
    Canvas canvas;
    CTransBmp().Draw(canvas.dc.get(), 0, 0);
    CTransBmp::FromImage(ImageBuffer()).DrawStretched(canvas.dc.get(), 0, 0, 40, 30);
    const ImageBuffer out = canvas.Pixels();
    EXPECT_EQ(out.PixelAt(0, 0), kMaskBackground);
    EXPECT_EQ(out.PixelAt(39, 29), kMaskBackground);
}

TEST(TransBmp, ImageRoundTripsThroughTheBitmap) {
    ImageBuffer image(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) image.SetPixel(x, y, MakeColor(x * 40, y * 80, 7));
    const UniqueBitmap bitmap = BitmapFromImage(image);
    ASSERT_TRUE(bitmap);
    WindowDC screen(nullptr);
    UniqueMemoryDC dc(screen.get());
    SelectedObject selection(dc.get(), bitmap.get());
    EXPECT_EQ(CaptureDC(dc.get(), 0, 0, 5, 3), image);
}
