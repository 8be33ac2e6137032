#include "platform/browser_frame_decode.h"

#include <array>
#include <cstdint>
#include <memory>

// stb_image: the one PNG decoder the project builds for Linux and Windows alike, header-only
// from Debian's libstb-dev. Only its PNG reader from memory is compiled in.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS kLargestFrameSide
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

constexpr std::array<int8_t, 256> Base64Values() {
    std::array<int8_t, 256> values{};
    for (auto& v : values) v = -1;
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) values[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return values;
}

struct StbFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

}  // namespace

bool DecodeBase64(std::string_view text, std::string& bytes) {
    static constexpr auto kValues = Base64Values();
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3 + 3);
    uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const int8_t v = kValues[static_cast<uint8_t>(c)];
        if (v < 0) return false;
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            bytes.push_back(static_cast<char>(bits >> 16));
            bytes.push_back(static_cast<char>(bits >> 8));
            bytes.push_back(static_cast<char>(bits));
            bits = 0;
            count = 0;
        }
    }
    if (count == 1) return false;  // six bits make no byte
    if (count == 2) bytes.push_back(static_cast<char>(bits >> 4));
    if (count == 3) {
        bytes.push_back(static_cast<char>(bits >> 10));
        bytes.push_back(static_cast<char>(bits >> 2));
    }
    return true;
}

bool DecodePngFrame(std::string_view base64, ImageBuffer& out, std::string& error) {
    std::string png;
    if (!DecodeBase64(base64, png)) {
        error = "the browser's picture is not base64 text";
        return false;
    }
    if (png.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = "the browser's picture is too large";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<unsigned char, StbFree> pixels(
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()), static_cast<int>(png.size()),
                              &width, &height, &channels, 3));
    if (!pixels) {
        error = std::string("the browser's picture cannot be read: ") + stbi_failure_reason();
        return false;
    }
    if (width < 1 || height < 1 || width > kLargestFrameSide || height > kLargestFrameSide) {
        error = "the browser's picture has a size the program does not take";
        return false;
    }
    out.Reshape(width, height);
    const unsigned char* source = pixels.get();
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = out.Row(y);
        for (int32_t x = 0; x < width; ++x, source += 3) {
            row[3 * x] = source[2];
            row[3 * x + 1] = source[1];
            row[3 * x + 2] = source[0];
        }
    }
    return true;
}
