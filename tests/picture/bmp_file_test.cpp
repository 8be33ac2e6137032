#include "picture/bmp_file.h"

#include <gtest/gtest.h>

namespace {

ImageBuffer Sample() {
    ImageBuffer image(5, 3);  // odd width: rows carry padding
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) image.SetPixel(x, y, MakeColor(x * 40, y * 80, 7));
    return image;
}

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

TEST(BmpFile, RoundTripKeepsEveryPixel) {
    const ImageBuffer image = Sample();
    const auto bytes = EncodeBmp(image);
    EXPECT_EQ(bytes.size(), 54u + 16u * 3u);
    const BmpReadResult back = DecodeBmp(bytes);
    ASSERT_TRUE(back.image) << back.error;
    EXPECT_EQ(*back.image, image);
}

TEST(BmpFile, TopDownAnd32BitFilesAreRead) {
    const ImageBuffer image = Sample();
    // Build a top-down 32-bit file by hand.
    std::vector<uint8_t> bytes = EncodeBmp(image);
    bytes.resize(54);
    PutU32(bytes, 22, static_cast<uint32_t>(-3));
    bytes[28] = 32;
    const auto pixels = image.ToTopDown32();
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    PutU32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    const BmpReadResult back = DecodeBmp(bytes);
    ASSERT_TRUE(back.image) << back.error;
    EXPECT_EQ(*back.image, image);
}

TEST(BmpFile, MalformedFilesAreRefusedWithAReason) {
    const auto good = EncodeBmp(Sample());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 30)});
    cases.push_back({"pixels truncated", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    auto with = [&](size_t at, uint32_t v, bool u16 = false) {
        auto b = good;
        if (u16) {
            b[at] = static_cast<uint8_t>(v);
            b[at + 1] = static_cast<uint8_t>(v >> 8);
        } else {
            PutU32(b, at, v);
        }
        return b;
    };
    cases.push_back({"wrong signature", with(0, 0x12345678)});
    cases.push_back({"8 bits per pixel", with(28, 8, true)});
    cases.push_back({"compressed", with(30, 1)});
    cases.push_back({"zero width", with(18, 0)});
    cases.push_back({"huge height", with(22, 0x7FFFFFFF)});
    cases.push_back({"most negative height", with(22, 0x80000000u)});
    cases.push_back({"pixel offset past the end", with(10, 0xFFFFFFF0u)});
    cases.push_back({"pixel offset inside the header", with(10, 20)});
    cases.push_back({"header size past the end", with(14, 0xFFFFFF00u)});
    for (const auto& c : cases) {
        const BmpReadResult r = DecodeBmp(c.bytes);
        EXPECT_FALSE(r.image) << c.name;
        EXPECT_FALSE(r.error.empty()) << c.name;
    }
}

TEST(BmpFile, MissingFileIsReported) {
    const BmpReadResult r = ReadBmpFile("/nonexistent/dir/none.bmp");
    EXPECT_FALSE(r.image);
    EXPECT_NE(r.error.find("none.bmp"), std::string::npos);
}
