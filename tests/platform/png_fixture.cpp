#include "tests/platform/png_fixture.h"

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

void Append(void* context, void* data, int size) {
    auto& bytes = *static_cast<std::string*>(context);
    bytes.append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::string Base64(const std::string& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                           static_cast<uint8_t>(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out.push_back(kAlphabet[(v >> shift) & 63]);
    }
    if (i + 1 == bytes.size()) {
        const uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], '='};
    }
    return out;
}

}  // namespace

std::string PngBase64Of(const ImageBuffer& picture) {
    std::vector<uint8_t> rgb;
    for (int32_t y = 0; y < picture.Height(); ++y)
        for (int32_t x = 0; x < picture.Width(); ++x) {
            const Color c = picture.PixelAt(x, y);
            rgb.insert(rgb.end(), {RedOf(c), GreenOf(c), BlueOf(c)});
        }
    std::string png;
    stbi_write_png_to_func(Append, &png, picture.Width(), picture.Height(), 3, rgb.data(), picture.Width() * 3);
    return Base64(png);
}

ImageBuffer PatternPicture(int32_t width, int32_t height) {
    ImageBuffer picture(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture.SetPixel(x, y, MakeColor(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 13),
                                             static_cast<uint8_t>(x ^ y)));
    return picture;
}
