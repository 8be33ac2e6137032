// Any bytes as a player's template picture: the BMP reader must not crash and must read a file
// exactly as it reads the same bytes in memory; a picture it accepts must survive writing and
// reading back, and the plain and fast template searches must agree on it, for a template cut from
// the picture itself (which both must find) and for one made of the input's own bytes.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "picture/bmp_file.h"
#include "recognition/template_plan.h"
#include "recognition/template_search.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// A file of this process's own for the bytes, so parallel fuzzing jobs do not share one.
std::string ScratchPath() {
    static const std::string path = "/tmp/tavro_fuzz_bmp_" + std::to_string(getpid()) + ".bmp";
    return path;
}

bool SameResult(const BmpReadResult& fromBytes, const BmpReadResult& fromFile, const std::string& path) {
    if (fromBytes.image.has_value() != fromFile.image.has_value()) return false;
    if (fromBytes.image) return *fromBytes.image == *fromFile.image;
    return fromFile.error == path + ": " + fromBytes.error;
}

void ExpectSearchesAgree(const ImageBuffer& haystack, const ImageBuffer& templ, int32_t tolerance) {
    if (templ.Empty() || templ.Width() > haystack.Width() || templ.Height() > haystack.Height()) return;
    const std::optional<Point> plain = FindTemplateOffsetPlain(haystack, templ, tolerance);
    Check(plain == FindTemplateOffsetFast(haystack, templ, tolerance));
    Check(plain == FindTemplateOffsetFast(haystack, TemplatePlan(templ, tolerance)));  // a plan kept by the library
}

// A template of up to 6 x 6 pixels cut from the picture where the input's last bytes say.
ImageBuffer CutFrom(const ImageBuffer& picture, std::span<const uint8_t> data, Point& at) {
    const uint8_t a = data[data.size() - 1], b = data[data.size() - 2];
    const int32_t width = 1 + a % std::min<int32_t>(6, picture.Width());
    const int32_t height = 1 + b % std::min<int32_t>(6, picture.Height());
    at = {static_cast<int32_t>((a * 7u + b) % static_cast<uint32_t>(picture.Width() - width + 1)),
          static_cast<int32_t>((b * 5u + a) % static_cast<uint32_t>(picture.Height() - height + 1))};
    ImageBuffer cut(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) cut.SetPixel(x, y, picture.PixelAt(at.x + x, at.y + y));
    }
    return cut;
}

// A small template whose pixels are the input's first bytes.
ImageBuffer FromBytes(std::span<const uint8_t> data) {
    const int32_t width = 1 + data[0] % 4, height = 1 + data[1] % 4;
    ImageBuffer templ(width, height);
    size_t i = 2;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const auto byte = [&] { return data[i++ % data.size()]; };
            const Color c = byte() | (Color{byte()} << 8) | (Color{byte()} << 16);
            templ.SetPixel(x, y, c);
        }
    }
    return templ;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const BmpReadResult fromBytes = DecodeBmp(bytes);
    Check(fromBytes.image.has_value() == fromBytes.error.empty());

    const std::string path = ScratchPath();
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        Check(file != nullptr);
        if (size > 0) Check(std::fwrite(data, 1, size, file) == size);
        std::fclose(file);
    }
    const BmpReadResult fromFile = ReadBmpFile(path);
    std::remove(path.c_str());
    Check(SameResult(fromBytes, fromFile, path));
    if (!fromBytes.image || fromBytes.image->Empty() || size < 4) return 0;

    const ImageBuffer& picture = *fromBytes.image;
    const BmpReadResult again = DecodeBmp(EncodeBmp(picture));
    Check(again.image.has_value() && *again.image == picture);

    const int32_t tolerance = data[size / 2] % 40;
    Point at{};
    const ImageBuffer cut = CutFrom(picture, bytes, at);
    const std::optional<Point> plain = FindTemplateOffsetPlain(picture, cut, tolerance);
    // The cut is there, so the first match is at it or before it in row-major order.
    Check(plain.has_value() && (plain->y < at.y || (plain->y == at.y && plain->x <= at.x)));
    ExpectSearchesAgree(picture, cut, tolerance);
    ExpectSearchesAgree(picture, FromBytes(bytes), tolerance);
    return 0;
}
