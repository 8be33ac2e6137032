#include "demo/paint.h"

#include <algorithm>
#include <cstring>

namespace vanta {
namespace {

// True when the pixel lies inside the rectangle once its corners are rounded.
bool InsideRounded(const Rect& r, int32_t radius, int32_t x, int32_t y) {
    if (radius <= 0) return true;
    const int32_t cx = std::clamp(x, r.left + radius, r.right - radius);
    const int32_t cy = std::clamp(y, r.top + radius, r.bottom - radius);
    const int32_t dx = x - cx;
    const int32_t dy = y - cy;
    return dx * dx + dy * dy <= radius * radius + radius;  // a little fuller than the exact circle
}

Rect Clip(const ImageBuffer& image, const Rect& r) {
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, image.Width() - 1),
            std::min(r.bottom, image.Height() - 1)};
}

}  // namespace

void FillSpan(ImageBuffer& image, int32_t y, int32_t x0, int32_t x1, Color color) {
    if (y < 0 || y >= image.Height()) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, image.Width() - 1);
    if (x0 > x1) return;
    uint8_t* p = image.Row(y) + 3 * static_cast<std::size_t>(x0);
    const uint8_t b = BlueOf(color), g = GreenOf(color), r = RedOf(color);
    for (int32_t x = x0; x <= x1; ++x, p += 3) {
        p[0] = b;
        p[1] = g;
        p[2] = r;
    }
}

void FillBox(ImageBuffer& image, const Rect& r, Color color) {
    const Rect c = Clip(image, r);
    if (c.left > c.right || c.top > c.bottom) return;
    FillSpan(image, c.top, c.left, c.right, color);
    const std::size_t bytes = 3 * static_cast<std::size_t>(c.right - c.left + 1);
    const uint8_t* first = image.Row(c.top) + 3 * static_cast<std::size_t>(c.left);
    for (int32_t y = c.top + 1; y <= c.bottom; ++y)
        std::memcpy(image.Row(y) + 3 * static_cast<std::size_t>(c.left), first, bytes);
}

void FrameRect(ImageBuffer& image, const Rect& r, Color color) {
    image.FillRect({r.left, r.top, r.right, r.top}, color);
    image.FillRect({r.left, r.bottom, r.right, r.bottom}, color);
    image.FillRect({r.left, r.top, r.left, r.bottom}, color);
    image.FillRect({r.right, r.top, r.right, r.bottom}, color);
}

void FillRoundRect(ImageBuffer& image, const Rect& r, int32_t radius, Color color) {
    radius = std::max(0, std::min({radius, (r.right - r.left) / 2, (r.bottom - r.top) / 2}));
    for (int32_t y = std::max(r.top, 0); y <= std::min(r.bottom, image.Height() - 1); ++y) {
        // The row's span: the rounding only trims up to radius pixels at either end.
        int32_t inset = 0;
        while (inset < radius && !InsideRounded(r, radius, r.left + inset, y)) ++inset;
        FillSpan(image, y, r.left + inset, r.right - inset, color);
    }
}

void DrawPanel(ImageBuffer& image, const Rect& r, int32_t radius, Color fill, Color outline) {
    FillRoundRect(image, r, radius, outline);
    FillRoundRect(image, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, std::max(radius - 1, 0), fill);
}

void FillEllipse(ImageBuffer& image, const Rect& r, Color color) {
    // Twice the coordinates, so the centre and the half-axes are whole numbers.
    const int64_t cx2 = r.left + r.right;
    const int64_t cy2 = r.top + r.bottom;
    const int64_t rx2 = r.right - r.left + 1;
    const int64_t ry2 = r.bottom - r.top + 1;
    const Rect c = Clip(image, r);
    for (int32_t y = c.top; y <= c.bottom; ++y)
        for (int32_t x = c.left; x <= c.right; ++x) {
            const int64_t dx = 2 * x - cx2;
            const int64_t dy = 2 * y - cy2;
            if (dx * dx * ry2 * ry2 + dy * dy * rx2 * rx2 <= rx2 * rx2 * ry2 * ry2) FillSpan(image, y, x, x, color);
        }
}

void FillDisc(ImageBuffer& image, Point centre, int32_t radius, Color color) {
    FillEllipse(image, {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}, color);
}

void FillVerticalGradient(ImageBuffer& image, const Rect& r, Color top, Color bottom) {
    const int32_t span = std::max(r.bottom - r.top, 1);
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        const int32_t t = y - r.top;
        auto mix = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t / span); };
        FillSpan(image, y, r.left, r.right,
                 MakeColor(mix(RedOf(top), RedOf(bottom)), mix(GreenOf(top), GreenOf(bottom)),
                           mix(BlueOf(top), BlueOf(bottom))));
    }
}

void ReplaceColor(ImageBuffer& image, const Rect& r, Color from, Color to) {
    const Rect c = Clip(image, r);
    for (int32_t y = c.top; y <= c.bottom; ++y)
        for (int32_t x = c.left; x <= c.right; ++x)
            if (image.PixelAt(x, y) == from) image.SetPixel(x, y, to);
}

Color Shade(Color c, int percent) {
    auto scale = [percent](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * percent / 100, 0, 255)); };
    return MakeColor(scale(RedOf(c)), scale(GreenOf(c)), scale(BlueOf(c)));
}

}  // namespace vanta
