#include "picture/bmp_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <variant>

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

// Reading from a file: the picture is what the headers describe, bytes after it are left unread,
// and the size alone can be read from the headers; a refusal names the file.
TEST(BmpFile, FilesAreReadAsFarAsTheirHeadersReach) {
    const ImageBuffer image = Sample();
    const auto good = EncodeBmp(image);
    std::vector<uint8_t> trailing = good;
    trailing.resize(good.size() + (1 << 20), 0xAB);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool readable;
    };
    const Case cases[] = {
        {"the picture alone", good, true},
        {"a megabyte after the picture", trailing, true},
        {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1), false},
        {"headers alone", std::vector<uint8_t>(good.begin(), good.begin() + 54), false},
        {"empty", {}, false},
    };
    const std::string path = (std::filesystem::temp_directory_path() / "tavro_bmp_file_test.bmp").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        }
        const BmpReadResult read = ReadBmpFile(path);
        const auto size = ReadBmpFileSize(path);
        if (c.readable) {
            ASSERT_TRUE(read.image) << read.error;
            EXPECT_EQ(*read.image, image);
            ASSERT_TRUE(std::holds_alternative<BmpPictureSize>(size));
            EXPECT_EQ(std::get<BmpPictureSize>(size), (BmpPictureSize{5, 3}));
        } else {
            EXPECT_FALSE(read.image);
            EXPECT_EQ(read.error.rfind(path + ": ", 0), 0u) << read.error;
            ASSERT_TRUE(std::holds_alternative<std::string>(size));
            EXPECT_EQ(std::get<std::string>(size).rfind(path + ": ", 0), 0u) << std::get<std::string>(size);
        }
    }
    std::filesystem::remove(path);
    EXPECT_FALSE(std::holds_alternative<BmpPictureSize>(ReadBmpFileSize(path)));
}
