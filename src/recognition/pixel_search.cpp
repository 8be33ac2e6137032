#include "recognition/pixel_search.h"

#include <algorithm>
#include <optional>
#include <array>

#include "recognition/template_search.h"

bool FindBitmapInBitmap(const ImageBuffer& haystack, const ImageBuffer& templ, int32_t tolerance, Point& out) {
    return FindBitmapInBitmapUsing(TemplateSearchPath::Fast, haystack, templ, tolerance, out);
}

bool FindBitmapInBitmap(const ImageBuffer& haystack, const TemplatePlan& templ, Point& out) {
    return FindBitmapInBitmapUsing(TemplateSearchPath::Fast, haystack, templ, out);
}

namespace {

bool Fits(const ImageBuffer& haystack, const ImageBuffer& templ) {
    return !haystack.Empty() && !templ.Empty() && templ.Width() <= haystack.Width() &&
           templ.Height() <= haystack.Height();
}

bool ReportCentre(const std::optional<Point>& offset, const ImageBuffer& templ, Point& out) {
    if (!offset) return false;
    out = {offset->x + templ.Width() / 2, offset->y + templ.Height() / 2};
    return true;
}

}  // namespace

bool FindBitmapInBitmapUsing(TemplateSearchPath path, const ImageBuffer& haystack, const ImageBuffer& templ,
                             int32_t tolerance, Point& out) {
    if (!Fits(haystack, templ)) return false;
    return ReportCentre(path == TemplateSearchPath::Fast ? FindTemplateOffsetFast(haystack, templ, tolerance)
                                                         : FindTemplateOffsetPlain(haystack, templ, tolerance),
                        templ, out);
}

bool FindBitmapInBitmapUsing(TemplateSearchPath path, const ImageBuffer& haystack, const TemplatePlan& templ,
                             Point& out) {
    const ImageBuffer& picture = templ.Picture();
    if (!Fits(haystack, picture)) return false;
    return ReportCentre(path == TemplateSearchPath::Fast
                            ? FindTemplateOffsetFast(haystack, templ)
                            : FindTemplateOffsetPlain(haystack, picture, templ.Tolerance()),
                        picture, out);
}

bool FindColorPoint(const ImageBuffer& image, Color color, int32_t tolerance, Point& out, const Rect& area,
                    int direction) {
    const int32_t width = image.Width();
    const int32_t height = image.Height();
    // Negative starts are clipped to 0; the ends are clipped to the picture.
    const int32_t left = std::clamp(area.left, 0, width);
    const int32_t top = std::clamp(area.top, 0, height);
    const int32_t right = std::min(area.right, width);
    const int32_t bottom = std::min(area.bottom, height);
    if (left == width || top == height) return false;
    out = kNoPoint;
    const ColorRange range(color, tolerance);
    auto firstInRow = [&](int32_t y) -> bool {
        const uint8_t* row = image.Row(y);
        for (int32_t x = left; x < right; ++x) {
            if (range.Contains(row + 3 * x)) {
                out = {x, y};
                return true;
            }
        }
        return false;
    };
    if (direction == 0) {
        for (int32_t y = top; y < bottom; ++y)
            if (firstInRow(y)) break;
    } else {
        for (int32_t y = bottom - 1; y >= top; --y)
            if (firstInRow(y)) break;
    }
    return out.x != -1;
}

int32_t CountColorPixels(const ImageBuffer& image, Color color, int32_t tolerance) {
    const ColorRange range(color, tolerance);
    int32_t count = 0;
    for (int32_t y = 0; y < image.Height(); ++y) {
        const uint8_t* p = image.Row(y);
        for (int32_t x = 0; x < image.Width(); ++x, p += 3) count += range.Contains(p) ? 1 : 0;
    }
    return count;
}

bool BinarizeBitmap(const ImageBuffer& image, Color textColor, Color backColor, ImageBuffer& out,
                    int32_t tolerance) {
    const ColorRange range(textColor, tolerance);
    ImageBuffer result(image.Width(), image.Height());
    const uint8_t text[3] = {BlueOf(textColor), GreenOf(textColor), RedOf(textColor)};
    const uint8_t back[3] = {BlueOf(backColor), GreenOf(backColor), RedOf(backColor)};
    int32_t count = 0;
    for (int32_t y = 0; y < image.Height(); ++y) {
        const uint8_t* src = image.Row(y);
        uint8_t* dst = result.Row(y);
        for (int32_t x = 0; x < image.Width(); ++x, src += 3, dst += 3) {
            const bool isText = range.Contains(src);
            count += isText ? 1 : 0;
            const uint8_t* chosen = isText ? text : back;
            dst[0] = chosen[0];
            dst[1] = chosen[1];
            dst[2] = chosen[2];
        }
    }
    out = std::move(result);
    return count > 0;
}

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

uint32_t SignatureOfBytes(const uint8_t* bytes, std::size_t count, uint32_t start) {
    uint32_t s = start;
    for (std::size_t i = 0; i < count; ++i) s = ~(kCrcTable[(s ^ bytes[i]) & 0xFF] ^ (s >> 8));
    return s;
}

bool BitmapSignature(const ImageBuffer& image, uint32_t& out) {
    out = 0xFFFFFFFF;
    if (image.Empty()) return false;
    uint32_t s = 0xFFFFFFFF;
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(image.Width());
    for (int32_t y = 0; y < image.Height(); ++y) s = SignatureOfBytes(image.Row(y), rowBytes, s);
    out = s;
    return true;
}
