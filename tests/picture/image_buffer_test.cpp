#include "picture/image_buffer.h"

#include <gtest/gtest.h>

TEST(ImageBuffer, LayoutIsBottomUpBgrWithFourByteStride) {
    ImageBuffer image(5, 3);
    EXPECT_EQ(image.Stride(), 16);  // 15 bytes rounded up
    EXPECT_EQ(image.StoredBytes().size(), 48u);
    image.SetPixel(1, 0, MakeColor(0x11, 0x22, 0x33));  // top row
    // Picture row 0 is stored last; bytes blue, green, red.
    const auto& bytes = image.StoredBytes();
    EXPECT_EQ(bytes[2 * 16 + 3], 0x33);
    EXPECT_EQ(bytes[2 * 16 + 4], 0x22);
    EXPECT_EQ(bytes[2 * 16 + 5], 0x11);
    EXPECT_EQ(image.PixelAt(1, 0), MakeColor(0x11, 0x22, 0x33));
}

TEST(ImageBuffer, NonPositiveSizesGiveAnEmptyBuffer) {
    EXPECT_TRUE(ImageBuffer(0, 5).Empty());
    EXPECT_TRUE(ImageBuffer(5, -1).Empty());
    EXPECT_FALSE(ImageBuffer(1, 1).Empty());
}

TEST(ImageBuffer, TopDown32RoundTrip) {
    const uint8_t pixels[2 * 2 * 4] = {1, 2, 3, 9, 4, 5, 6, 9, 7, 8, 9, 9, 10, 11, 12, 9};
    const ImageBuffer image = ImageBuffer::FromTopDown32(pixels, 2, 2, 8);
    EXPECT_EQ(image.PixelAt(0, 0), MakeColor(3, 2, 1));
    EXPECT_EQ(image.PixelAt(1, 1), MakeColor(12, 11, 10));
    const auto back = image.ToTopDown32();
    for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i], i % 4 == 3 ? 0 : pixels[i]) << i;
}

TEST(ImageBuffer, CutIsInclusiveAndBlackBeyondTheEdge) {
    ImageBuffer image(4, 4);
    image.Fill(kWhite);
    image.SetPixel(2, 1, 0x0000FF);
    const ImageBuffer one = image.Cut({2, 1, 2, 1});
    ASSERT_EQ(one.Width(), 1);
    ASSERT_EQ(one.Height(), 1);
    EXPECT_EQ(one.PixelAt(0, 0), 0x0000FFu);

    const ImageBuffer over = image.Cut({2, 2, 5, 5});  // half outside
    ASSERT_EQ(over.Width(), 4);
    EXPECT_EQ(over.PixelAt(1, 1), kWhite);
    EXPECT_EQ(over.PixelAt(2, 1), kBlack);
    EXPECT_EQ(over.PixelAt(1, 3), kBlack);
    EXPECT_TRUE(image.Cut({3, 3, 2, 2}).Empty());
}

namespace {

ImageBuffer Numbered(int32_t width, int32_t height) {
    ImageBuffer image(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) image.SetPixel(x, y, static_cast<Color>(0x10000 * y + x + 1));
    return image;
}

}  // namespace

TEST(ImageBuffer, ReshapeKeepsTheMemoryAndClearsOnlyThePadding) {
    ImageBuffer image = Numbered(9, 6);
    const uint8_t* memory = image.StoredBytes().data();
    image.StoredBytes().assign(image.StoredBytes().size(), 0xAB);
    image.Reshape(5, 4);  // 15 bytes a row in a stride of 16
    EXPECT_EQ(image.Width(), 5);
    EXPECT_EQ(image.Height(), 4);
    EXPECT_EQ(image.Stride(), 16);
    EXPECT_EQ(image.StoredBytes().size(), 64u);
    EXPECT_EQ(image.StoredBytes().data(), memory) << "a smaller picture reuses the memory";
    for (int32_t y = 0; y < 4; ++y) {
        EXPECT_EQ(image.Row(y)[14], 0xAB) << "pixels are left as they were";
        EXPECT_EQ(image.Row(y)[15], 0) << "padding is cleared";
    }
    image.Reshape(0, 3);
    EXPECT_TRUE(image.Empty());
}

// Cutting into a kept picture gives exactly what a fresh cut gives, whatever the picture held.
TEST(ImageBuffer, CutIntoAKeptPictureEqualsAFreshCut) {
    const ImageBuffer source = Numbered(7, 5);
    const Rect cases[] = {
        {0, 0, 6, 4},  {1, 1, 3, 2},   {2, 0, 2, 4},    // inside
        {-2, -1, 3, 2}, {4, 3, 9, 8},  {-3, -3, 10, 9},  // partly or wholly beyond the edge
        {20, 20, 22, 21}, {3, 3, 2, 2},                  // outside; no pixels
    };
    ImageBuffer kept = Numbered(11, 9);
    kept.StoredBytes().assign(kept.StoredBytes().size(), 0xCD);
    for (const Rect& r : cases) {
        source.CutInto(r, kept);
        EXPECT_EQ(kept, source.Cut(r)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    }
    ImageBuffer fromNothing;
    ImageBuffer().CutInto({0, 0, 2, 1}, fromNothing);
    EXPECT_EQ(fromNothing, ImageBuffer(3, 2)) << "a cut of an empty picture is black";
}
