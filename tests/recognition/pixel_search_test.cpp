#include "recognition/pixel_search.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

ImageBuffer Solid(int32_t w, int32_t h, Color c) {
    ImageBuffer image(w, h);
    image.Fill(c);
    return image;
}

uint32_t SignatureOf(const ImageBuffer& image) {
    uint32_t s = 0;
    EXPECT_TRUE(BitmapSignature(image, s));
    return s;
}

}  // namespace

TEST(BitmapSignature, WorkedValues) {
    const char* abc = "abc";
    EXPECT_EQ(SignatureOfBytes(reinterpret_cast<const uint8_t*>(abc), 3), 0xA6FFBCB0u);
    EXPECT_EQ(SignatureOfBytes(nullptr, 0), 0xFFFFFFFFu);
    EXPECT_EQ(SignatureOf(Solid(1, 1, kWhite)), 0x6C240272u);
    EXPECT_EQ(SignatureOf(Solid(1, 1, kBlack)), 0x6C9A2460u);
}

TEST(BitmapSignature, EmptyPictureFailsWithAllOnes) {
    uint32_t s = 0;
    EXPECT_FALSE(BitmapSignature(ImageBuffer(), s));
    EXPECT_EQ(s, 0xFFFFFFFFu);
}

TEST(BitmapSignature, WalksRowsFromTheTopAndSkipsPadding) {
    // 1 x 2 picture: rows are padded from 3 to 4 bytes; the top row's bytes come first.
    ImageBuffer image(1, 2);
    image.SetPixel(0, 0, MakeColor(0x63, 0x62, 0x61));  // stored bytes 'a', 'b', 'c'
    image.SetPixel(0, 1, kWhite);
    image.StoredBytes()[3] = 0x55;  // padding of the bottom row must not count
    image.StoredBytes()[7] = 0x77;
    const uint8_t bytes[] = {'a', 'b', 'c', 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(SignatureOf(image), SignatureOfBytes(bytes, sizeof bytes));
}
