/*
 * Pins the results of the pixel functions on small painted pictures: signature, coloured-point
 * search, colour tolerance, binarizing and finding one picture inside another. A test typically
 * fills an ImageBuffer, calls the function and checks the return value together with the output
 * argument. Output points often start at an odd value, which separates a miss that writes kNoPoint
 * from one that leaves the argument alone. The tests share no state, so they can run in any order.
 */
#include "recognition/pixel_search.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

ImageBuffer Solid(int32_t w, int32_t h, Color c) {
    ImageBuffer image(w, h);
    image.Fill(c);
    return image;
}

uint32_t PixelSignatureOf(const ImageBuffer& image) {
    uint32_t s = 0;
    EXPECT_TRUE(BitmapSignature(image, s));
    return s;
}

}  // namespace

TEST(BitmapSignature, WorkedValues) {
    const char* abc = "abc";
    // The length 3 leaves out the string's terminating zero.
    EXPECT_EQ(SignatureOfBytes(reinterpret_cast<const uint8_t*>(abc), 3), 0xA6FFBCB0u);
    EXPECT_EQ(SignatureOfBytes(nullptr, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PixelSignatureOf(Solid(1, 1, kWhite)), 0x6C240272u);
    EXPECT_EQ(PixelSignatureOf(Solid(1, 1, kBlack)), 0x6C9A2460u);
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
    // Rows are stored bottom-up: bytes 0 to 2 are the bottom row, 4 to 6 the top one, so 3 and 7
    // are the padding.
    image.StoredBytes()[3] = 0x55;  // padding of the bottom row must not count
    image.StoredBytes()[7] = 0x77;
    const uint8_t bytes[] = {'a', 'b', 'c', 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(PixelSignatureOf(image), SignatureOfBytes(bytes, sizeof bytes));
}

namespace {

struct ColorPointCase {
    const char* name;
    std::vector<Point> marks;
    Rect area;
    int direction;
    bool found;
    Point expected;
};

}  // namespace

TEST(FindColorPoint, TopmostAndBottommostRowsLeftmostPixel) {
    const ColorPointCase cases[] = {
        {"topmost row wins over leftmost", {{5, 9}, {7, 2}}, {0, 0, 20, 20}, 0, true, {7, 2}},
        {"bottommost row, leftmost in it", {{8, 7}, {3, 7}, {1, 4}}, {0, 0, 20, 20}, 1, true, {3, 7}},
        {"right and bottom exclusive", {{10, 10}}, {0, 0, 10, 10}, 0, false, kNoPoint},
        {"right equal to left scans nothing", {{4, 4}}, {4, 0, 4, 20}, 0, false, kNoPoint},
        {"ends clipped to the picture", {{19, 19}}, {0, 0, 100, 100}, 1, true, {19, 19}},
        {"negative start clipped to 0", {{0, 0}}, {-5, -5, 3, 3}, 0, true, {0, 0}},
    };
    for (const auto& c : cases) {
        ImageBuffer image(20, 20);
        for (Point p : c.marks) image.SetPixel(p.x, p.y, kWhite);
        // A miss must overwrite this value with kNoPoint here, unlike a start outside the picture,
        // which the next test covers.
        Point out{123, 456};
        EXPECT_EQ(FindColorPoint(image, kWhite, 0, out, c.area, c.direction), c.found) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(FindColorPoint, StartOutsideThePictureLeavesOutUntouched) {
    ImageBuffer image(20, 20);
    image.Fill(kWhite);
    // The first area starts at column 20, one past the last, and the second at row 25. The picture
    // is all white, so a start moved back inside would hit at once.
    for (Rect area : {Rect{20, 0, 30, 10}, Rect{0, 25, 10, 30}}) {
        Point out{123, 456};
        EXPECT_FALSE(FindColorPoint(image, kWhite, 0, out, area, 0));
        EXPECT_EQ(out, (Point{123, 456}));
    }
}

TEST(ColorTolerance, InclusivePerChannelBounds) {
    struct Case {
        Color pixel;
        Color color;
        int32_t tolerance;
        bool matches;
    };
    // White with tolerance 25 accepts channels from 255 - 25 = 230 up, so 230 passes and 229
    // fails. One channel out of bounds rejects the pixel, and tolerance -1 rejects even an equal
    // colour.
    const Case cases[] = {
        {MakeColor(230, 235, 255), kWhite, 25, true},
        {MakeColor(229, 255, 255), kWhite, 25, false},
        {MakeColor(254, 255, 255), kWhite, 0, false},
        {kWhite, kWhite, 0, true},
        {MakeColor(0, 25, 10), kBlack, 25, true},
        {MakeColor(0, 26, 10), kBlack, 25, false},
        {kBlack, kBlack, -1, false},
    };
    for (const auto& c : cases) {
        ImageBuffer image(3, 2);
        image.Fill(c.pixel);
        // The picture has one colour, so either all 3 x 2 = 6 pixels count or none do.
        EXPECT_EQ(CountColorPixels(image, c.color, c.tolerance), c.matches ? 6 : 0)
            << std::hex << c.pixel << " vs " << c.color << " t=" << std::dec << c.tolerance;
        Point out;
        EXPECT_EQ(FindColorPoint(image, c.color, c.tolerance, out, {0, 0, 3, 2}, 0), c.matches);
    }
}

TEST(BinarizeBitmap, TwoColoursAndCount) {
    ImageBuffer image(4, 1);
    image.SetPixel(0, 0, MakeColor(240, 240, 240));
    image.SetPixel(1, 0, MakeColor(200, 255, 255));
    image.SetPixel(2, 0, kWhite);
    image.SetPixel(3, 0, 0x123456);
    ImageBuffer out;
    // The pixel reads below need a filled picture, so a failure has to stop the test here.
    ASSERT_TRUE(BinarizeBitmap(image, kWhite, kBlack, out, 25));
    EXPECT_EQ(out.PixelAt(0, 0), kWhite);
    EXPECT_EQ(out.PixelAt(1, 0), kBlack);
    EXPECT_EQ(out.PixelAt(2, 0), kWhite);
    EXPECT_EQ(out.PixelAt(3, 0), kBlack);
    EXPECT_EQ(image.PixelAt(0, 0), MakeColor(240, 240, 240));  // the input stays as it was
}

TEST(BinarizeBitmap, NoMatchStillHandsOutAnAllBackgroundPicture) {
    ImageBuffer image(3, 3);
    image.Fill(0x808080);
    ImageBuffer out;
    // The return value only tells whether a pixel matched; the 3 x 3 output is made either way.
    EXPECT_FALSE(BinarizeBitmap(image, kWhite, 0x0000FF, out, 25));
    ASSERT_EQ(out.Width(), 3);
    EXPECT_EQ(CountColorPixels(out, 0x0000FF, 0), 9);
}

TEST(FindBitmapInBitmap, CentresAndFirstMatch) {
    ImageBuffer haystack(40, 40);
    ImageBuffer three(3, 3), four(4, 4);
    three.Fill(kWhite);
    four.Fill(kWhite);
    // FillRect includes the right and bottom edges, so this block is 4 x 4. Both templates first
    // fit at offset (10, 20), and the centre adds half their size rounded down: 3 / 2 = 1 gives
    // (11, 21), 4 / 2 = 2 gives (12, 22).
    haystack.FillRect({10, 20, 13, 23}, kWhite);
    Point at;
    ASSERT_TRUE(FindBitmapInBitmap(haystack, three, 0, at));
    EXPECT_EQ(at, (Point{11, 21}));
    ASSERT_TRUE(FindBitmapInBitmap(haystack, four, 0, at));
    EXPECT_EQ(at, (Point{12, 22}));
    // Same size as the haystack: only offset (0, 0), centre (w / 2, h / 2).
    ASSERT_TRUE(FindBitmapInBitmap(haystack, haystack, 0, at));
    EXPECT_EQ(at, (Point{20, 20}));
    // Larger than the haystack: never found, out untouched.
    at = {7, 7};
    EXPECT_FALSE(FindBitmapInBitmap(three, haystack, 0, at));
    EXPECT_EQ(at, (Point{7, 7}));
}
