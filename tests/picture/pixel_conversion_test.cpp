// The 32-bit to 24-bit conversion of captures: every level this machine runs writes exactly the
// bytes of the plain one, at every width (the vector step's tail included), and a kept picture
// converted into again reuses its memory and ends equal to a fresh conversion.

#include "picture/pixel_conversion.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "picture/image_buffer.h"

namespace {

std::vector<uint8_t> RandomBytes(std::size_t count, uint32_t seed) {
    std::mt19937 engine(seed);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(engine() >> 24);
    return bytes;
}

std::vector<ConversionLevel> SupportedConversionLevels() {
    std::vector<ConversionLevel> levels;
    for (ConversionLevel level : {ConversionLevel::Plain, ConversionLevel::Ssse3})
        if (ConversionSupported(level)) levels.push_back(level);
    return levels;
}

}  // namespace

TEST(PixelConversion, EveryLevelWritesTheColourBytesAndNothingElse) {
    EXPECT_TRUE(ConversionSupported(ConversionLevel::Plain));
    for (ConversionLevel level : SupportedConversionLevels()) {
        for (int32_t width : {0, 1, 3, 15, 16, 17, 31, 32, 33, 47, 64, 100, 1920}) {
            const std::vector<uint8_t> source = RandomBytes(4 * static_cast<std::size_t>(width), width + 1);
            // A guard after the row shows a write past its end.
            std::vector<uint8_t> target(3 * static_cast<std::size_t>(width) + 16, 0xA5);
            ConvertRow32To24(level, source.data(), target.data(), width);
            for (int32_t x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(target[3 * x + c], source[4 * x + c])
                        << "level " << static_cast<int>(level) << ", width " << width << ", pixel " << x;
            for (std::size_t i = 3 * static_cast<std::size_t>(width); i < target.size(); ++i)
                ASSERT_EQ(target[i], 0xA5) << "level " << static_cast<int>(level) << ", width " << width;
        }
    }
}

TEST(PixelConversion, KeptPictureIsReusedAndEqualsAFreshConversion) {
    struct Case {
        int32_t width, height;
        std::ptrdiff_t extraStride;  // source bytes after each row
    };
    const Case cases[] = {{37, 21, 0}, {37, 21, 12}, {64, 8, 4}, {5, 40, 0}, {1, 1, 0}};
    ImageBuffer kept(37, 21);
    kept.Fill(MakeColor(1, 2, 3));
    std::fill(kept.StoredBytes().begin(), kept.StoredBytes().end(), uint8_t{0xEE});  // padding too
    for (const Case& c : cases) {
        const std::ptrdiff_t stride = 4 * c.width + c.extraStride;
        const std::vector<uint8_t> source = RandomBytes(static_cast<std::size_t>(stride * c.height), c.width * 7 + c.height);
        const bool sameSize = kept.Width() == c.width && kept.Height() == c.height;
        const uint8_t* before = kept.StoredBytes().data();
        kept.AssignFromTopDown32(source.data(), c.width, c.height, stride);
        if (sameSize) {
            EXPECT_EQ(kept.StoredBytes().data(), before) << c.width << "x" << c.height;
        }

        ImageBuffer expected(c.width, c.height);
        for (int32_t y = 0; y < c.height; ++y)
            for (int32_t x = 0; x < c.width; ++x) {
                const uint8_t* p = source.data() + stride * y + 4 * x;
                expected.SetPixel(x, y, MakeColor(p[2], p[1], p[0]));
            }
        EXPECT_EQ(kept, expected) << c.width << "x" << c.height;
        EXPECT_EQ(ImageBuffer::FromTopDown32(source.data(), c.width, c.height, stride), expected);
    }
    kept.AssignFromTopDown32(nullptr, 0, 4, 0);
    EXPECT_TRUE(kept.Empty());
}
