#pragma once
// PageView: how a browser draws the game's page on a scaled display.
//
// A browser draws its own frame at the display scale and the page at the display scale times the
// page zoom, one of its zoom steps (25, 33, 50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200,
// 250, 300, 400, 500 %), changed by Ctrl+plus, Ctrl+minus and Ctrl+0. Where the product is 1 a
// page pixel is one device pixel and the page comes out exactly as at 100 %; otherwise the page
// is resampled smoothly (bilinear), as browsers do. The factors are kept as exact fractions, so
// "the product is 1" is an integer comparison (33 % and 67 % are 1/3 and 2/3).

#include <cstddef>
#include <cstdint>

#include "picture/geometry.h"
#include "picture/image_buffer.h"

namespace vanta {

class Renderer;
struct Scene;

inline constexpr int32_t kStandardDpi = 96;

// A factor as an exact fraction, device pixels per page pixel.
struct Ratio {
    int64_t numerator = 1;
    int64_t denominator = 1;
};

class PageView {
public:
    // The display scale in dots per inch (96 is 100 %); values of 0 or less count as 96.
    explicit PageView(int32_t dpi = kStandardDpi);

    int32_t Dpi() const { return dpi_; }
    int32_t ScalePercent() const;
    int32_t ZoomPercent() const;
    // The zoom keys; each returns false when the zoom stays (at the last step, or already 100 %).
    bool ZoomIn();
    bool ZoomOut();
    bool ResetZoom();

    // Device pixels per page pixel (scale times zoom), and per frame pixel (the scale alone).
    Ratio PageFactor() const;
    Ratio FrameFactor() const { return {dpi_, kStandardDpi}; }
    // One device pixel per page pixel: the page is drawn exactly as at 100 %.
    bool Exact() const;

    // Where a window point of the page at 100 % (frame of kBrowserFrameHeight rows above it) lies
    // on screen, and which page pixel lies under a device pixel at an offset from a page point.
    Point PageToDevice(Point at100) const;
    int32_t DeviceToPage(int32_t deviceOffset) const;

private:
    int32_t dpi_;
    std::size_t step_;
};

// n scaled by the factor, rounded to the nearest whole number (halves up).
int32_t Scaled(int32_t n, Ratio factor);
// The picture at factor times its size: an exact copy at 1, bilinear otherwise.
ImageBuffer Resample(const ImageBuffer& picture, Ratio factor);

// The whole window as the browser draws it: its frame at the display scale, the page, and the
// game area (whose top-left corner is gameOffset in the window at 100 %) at scale times zoom. At
// 96 dots per inch and 100 % this is exactly Renderer::DrawWindow.
void DrawWindowThrough(const PageView& view, const Renderer& renderer, const Scene& scene, Point gameOffset,
                       ImageBuffer& window);

}  // namespace vanta
