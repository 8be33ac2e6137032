#include "platform/browser_frame_decode.h"

#include <gtest/gtest.h>

#include "tests/platform/png_fixture.h"

namespace {

TEST(BrowserFrames, DecodeToTheSamePixelsInTheEnginesLayout) {
    for (const auto& [w, h] : {std::pair{1, 1}, {3, 2}, {37, 5}}) {  // row padding of every kind
        const ImageBuffer picture = PatternPicture(w, h);
        ImageBuffer decoded(9, 9);  // a picture of another size is reshaped
        std::string error;
        ASSERT_TRUE(DecodePngFrame(PngBase64Of(picture), decoded, error)) << error;
        EXPECT_EQ(decoded, picture) << w << "x" << h;
    }
}

TEST(BrowserFrames, RefuseWhatIsNoPicture) {
    const std::string png = PngBase64Of(PatternPicture(8, 8));
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"not base64", "iVBOR*w0K"},
        {"six bits alone", "A"},
        {"not a PNG", "SGVsbG8gd29ybGQ="},
        {"a PNG cut in half", png.substr(0, png.size() / 2)},
    };
    for (const auto& [name, text] : cases) {
        ImageBuffer out;
        std::string error;
        EXPECT_FALSE(DecodePngFrame(text, out, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(BrowserFrames, Base64TakesPaddingOrNone) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""}, {"TQ==", "M"}, {"TQ", "M"}, {"TWE=", "Ma"}, {"TWE", "Ma"}, {"TWFu", "Man"}, {"/+8A", "\xff\xef\x00"},
    };
    for (const auto& [text, bytes] : cases) {
        std::string out;
        EXPECT_TRUE(DecodeBase64(text, out)) << text;
        EXPECT_EQ(out, std::string(bytes.data(), text == "/+8A" ? 3 : bytes.size())) << text;
    }
}

}  // namespace
