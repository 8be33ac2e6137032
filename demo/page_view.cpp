#include "demo/page_view.h"

#include <algorithm>
#include <array>
#include <vector>

#include "demo/browser_frame.h"
#include "demo/renderer.h"

namespace vanta {
namespace {

// The browser's zoom steps as exact fractions, ascending.
constexpr std::array<Ratio, 17> kZoomSteps{{
    {1, 4}, {1, 3}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {9, 10}, {1, 1}, {11, 10},
    {5, 4}, {3, 2}, {7, 4}, {2, 1}, {5, 2}, {3, 1}, {4, 1}, {5, 1},
}};
constexpr std::size_t kHundredPercent = 7;

// Division rounding toward minus infinity (the divisor is positive).
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int32_t RoundedPercent(Ratio r) { return static_cast<int32_t>(FloorDiv(200 * r.numerator + r.denominator, 2 * r.denominator)); }

// For each output position along one axis: the two source positions and the weight of the
// second in 1/256, sampling the source at the output pixel's centre.
struct Taps {
    std::vector<int32_t> first, second, weight;
};

Taps BilinearTaps(int32_t outLength, int32_t inLength, Ratio factor) {
    Taps taps;
    for (int32_t o = 0; o < outLength; ++o) {
        // Source coordinate of the centre: (o + 0.5) / factor - 0.5, in 1/256 of a pixel.
        const int64_t at = FloorDiv(((2 * o + 1) * factor.denominator - factor.numerator) * 256, 2 * factor.numerator);
        int64_t whole = FloorDiv(at, 256);
        int64_t fraction = at - whole * 256;
        if (whole < 0) whole = 0, fraction = 0;
        if (whole >= inLength - 1) whole = inLength - 1, fraction = 0;
        taps.first.push_back(static_cast<int32_t>(whole));
        taps.second.push_back(static_cast<int32_t>(std::min<int64_t>(whole + 1, inLength - 1)));
        taps.weight.push_back(static_cast<int32_t>(fraction));
    }
    return taps;
}

}  // namespace

PageView::PageView(int32_t dpi) : dpi_(dpi > 0 ? dpi : kStandardDpi), step_(kHundredPercent) {}

int32_t PageView::ScalePercent() const { return RoundedPercent(FrameFactor()); }
int32_t PageView::ZoomPercent() const { return RoundedPercent(kZoomSteps[step_]); }

bool PageView::ZoomIn() {
    if (step_ + 1 >= kZoomSteps.size()) return false;
    ++step_;
    return true;
}

bool PageView::ZoomOut() {
    if (step_ == 0) return false;
    --step_;
    return true;
}

bool PageView::ResetZoom() {
    if (step_ == kHundredPercent) return false;
    step_ = kHundredPercent;
    return true;
}

Ratio PageView::PageFactor() const {
    return {dpi_ * kZoomSteps[step_].numerator, kStandardDpi * kZoomSteps[step_].denominator};
}

bool PageView::Exact() const {
    const Ratio f = PageFactor();
    return f.numerator == f.denominator;
}

Point PageView::PageToDevice(Point at100) const {
    const Ratio page = PageFactor();
    return {Scaled(at100.x, page),
            Scaled(kBrowserFrameHeight, FrameFactor()) + Scaled(at100.y - kBrowserFrameHeight, page)};
}

int32_t PageView::DeviceToPage(int32_t deviceOffset) const {
    // The page pixel under the device pixel's centre.
    const Ratio f = PageFactor();
    return static_cast<int32_t>(FloorDiv((2 * int64_t{deviceOffset} + 1) * f.denominator, 2 * f.numerator));
}

int32_t Scaled(int32_t n, Ratio factor) {
    return static_cast<int32_t>(FloorDiv(2 * int64_t{n} * factor.numerator + factor.denominator, 2 * factor.denominator));
}

ImageBuffer Resample(const ImageBuffer& picture, Ratio factor) {
    if (factor.numerator == factor.denominator || picture.Empty()) return picture;
    const int32_t width = Scaled(picture.Width(), factor);
    const int32_t height = Scaled(picture.Height(), factor);
    ImageBuffer out(width, height);
    if (out.Empty()) return out;
    const Taps columns = BilinearTaps(width, picture.Width(), factor);
    const Taps rows = BilinearTaps(height, picture.Height(), factor);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* top = picture.Row(rows.first[static_cast<std::size_t>(y)]);
        const uint8_t* bottom = picture.Row(rows.second[static_cast<std::size_t>(y)]);
        const int32_t wy = rows.weight[static_cast<std::size_t>(y)];
        uint8_t* row = out.Row(y);
        for (int32_t x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(x);
            const int32_t a = 3 * columns.first[i], b = 3 * columns.second[i], wx = columns.weight[i];
            for (int32_t c = 0; c < 3; ++c) {
                const int32_t upper = top[a + c] * (256 - wx) + top[b + c] * wx;
                const int32_t lower = bottom[a + c] * (256 - wx) + bottom[b + c] * wx;
                row[3 * x + c] = static_cast<uint8_t>((upper * (256 - wy) + lower * wy + 32768) >> 16);
            }
        }
    }
    return out;
}

void DrawWindowThrough(const PageView& view, const Renderer& renderer, const Scene& scene, Point gameOffset,
                       ImageBuffer& window) {
    if (view.Dpi() == kStandardDpi && view.Exact()) {
        renderer.DrawWindow(scene, gameOffset, window);
        return;
    }
    // The frame and page background, drawn at 100 % on a picture that covers the window once
    // scaled, then scaled like the browser scales its own frame.
    const Ratio frameFactor = view.FrameFactor();
    const Ratio inverse{frameFactor.denominator, frameFactor.numerator};
    ImageBuffer frame(Scaled(window.Width(), inverse) + 1, Scaled(window.Height(), inverse) + 1);
    DrawBrowserFrame(frame);
    window.Blit(Resample(frame, frameFactor), 0, 0);

    ImageBuffer game(kGameWidth, kGameHeight);
    renderer.DrawGame(scene, game);
    const Point at = view.PageToDevice(gameOffset);
    window.Blit(Resample(game, view.PageFactor()), at.x, at.y);
}

}  // namespace vanta
