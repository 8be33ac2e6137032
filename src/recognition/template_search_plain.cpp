#include "picture/color.h"
#include "recognition/template_search.h"

namespace {

bool PixelsMatch(const uint8_t* a, const uint8_t* b, int32_t tolerance) {
    for (int c = 0; c < 3; ++c) {
        const int diff = int{a[c]} - int{b[c]};
        if (diff > tolerance || -diff > tolerance) return false;
    }
    return true;
}

bool MatchesAt(const ImageBuffer& haystack, const ImageBuffer& templ, int32_t x0, int32_t y0, int32_t tolerance) {
    for (int32_t ty = 0; ty < templ.Height(); ++ty) {
        const uint8_t* h = haystack.Row(y0 + ty) + 3 * x0;
        const uint8_t* t = templ.Row(ty);
        for (int32_t tx = 0; tx < templ.Width(); ++tx, h += 3, t += 3)
            if (!PixelsMatch(h, t, tolerance)) return false;
    }
    return true;
}

}  // namespace

std::optional<Point> FindTemplateOffsetPlain(const ImageBuffer& haystack, const ImageBuffer& templ,
                                             int32_t tolerance) {
    for (int32_t y = 0; y <= haystack.Height() - templ.Height(); ++y)
        for (int32_t x = 0; x <= haystack.Width() - templ.Width(); ++x)
            if (MatchesAt(haystack, templ, x, y, tolerance)) return Point{x, y};
    return std::nullopt;
}
