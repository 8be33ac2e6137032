// Forging region signatures: four free bytes reach any target, the rest of the picture stays, and
// bad byte choices are refused without touching the picture.

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "demo/signature_forge.h"
#include "recognition/pixel_search.h"

namespace {

using vanta::ForgeSignature;
using vanta::PictureByte;

ImageBuffer RandomPicture(int32_t w, int32_t h, uint32_t seed) {
    ImageBuffer image(w, h);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) image.SetPixel(x, y, random() & 0xFFFFFF);
    return image;
}

uint32_t SignatureOf(const ImageBuffer& image) {
    uint32_t s = 0;
    BitmapSignature(image, s);
    return s;
}

// Counts the bytes (padding excluded) in which two pictures of one size differ.
int DifferingBytes(const ImageBuffer& a, const ImageBuffer& b) {
    int n = 0;
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t i = 0; i < 3 * a.Width(); ++i) n += a.Row(y)[i] != b.Row(y)[i];
    return n;
}

TEST(SignatureForge, ReachesEveryTargetWithFourBytesInARow) {
    const uint32_t targets[] = {0xD2E5D452, 0x780341B0, 0x359D07B5, 0xA9364723, 0xA6AB5757,
                                0x38372612, 0x00000000, 0xFFFFFFFF, 0x12345678};
    const struct {
        int32_t w, h;
    } sizes[] = {{11, 11}, {13, 13}, {1, 2}, {5, 3}};
    uint32_t seed = 1;
    for (const auto& size : sizes) {
        for (const uint32_t target : targets) {
            ImageBuffer picture = RandomPicture(size.w, size.h, seed++);
            const ImageBuffer before = picture;
            // Red of the first pixel of the last row, then the whole second pixel (or the next
            // row's first pixel in a one-pixel-wide picture).
            const int32_t y = size.h - 1;
            const std::array<PictureByte, 4> bytes =
                size.w > 1 ? std::array<PictureByte, 4>{{{0, y, 2}, {1, y, 0}, {1, y, 1}, {1, y, 2}}}
                           : std::array<PictureByte, 4>{{{0, y - 1, 2}, {0, y, 0}, {0, y, 1}, {0, y, 2}}};
            ASSERT_TRUE(ForgeSignature(picture, target, std::span<const PictureByte, 4>(bytes)));
            EXPECT_EQ(SignatureOf(picture), target);
            EXPECT_LE(DifferingBytes(before, picture), 4);
        }
    }
}

TEST(SignatureForge, ScatteredBytesEitherReachTheTargetOrLeaveThePictureAlone) {
    std::mt19937 random(99);
    int reached = 0;
    for (int trial = 0; trial < 40; ++trial) {
        ImageBuffer picture = RandomPicture(13, 13, 1000 + trial);
        const ImageBuffer before = picture;
        PictureByte bytes[4];
        for (int i = 0; i < 4; ++i)  // distinct: one byte per row band
            bytes[i] = {static_cast<int32_t>(random() % 13), static_cast<int32_t>(3 * i + random() % 3),
                        static_cast<int>(random() % 3)};
        const uint32_t target = random();
        if (ForgeSignature(picture, target, std::span<const PictureByte, 4>(bytes))) {
            EXPECT_EQ(SignatureOf(picture), target);
            ++reached;
        } else {
            EXPECT_EQ(picture, before);
        }
    }
    EXPECT_GT(reached, 0);
}

TEST(SignatureForge, RefusesRepeatedOrOutsideBytesAndKeepsThePicture) {
    const PictureByte repeated[4] = {{1, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}};
    const PictureByte outside[4] = {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {11, 1, 0}};
    const PictureByte badChannel[4] = {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 3}};
    for (const auto* bytes : {repeated, outside, badChannel}) {
        ImageBuffer picture = RandomPicture(11, 11, 5);
        const ImageBuffer before = picture;
        EXPECT_FALSE(ForgeSignature(picture, 0x780341B0, std::span<const PictureByte, 4>(bytes, 4)));
        EXPECT_EQ(picture, before);
    }
    ImageBuffer empty;
    EXPECT_FALSE(ForgeSignature(empty, 0, std::span<const PictureByte, 4>(repeated, 4)));
}

}  // namespace
