#include "platform/capture_surface_win32.h"

#include <algorithm>

namespace {

// 32 bits per pixel, rows top-down (a negative height): the screen's own layout, so BitBlt only
// copies, and each row starts 4 * width bytes after the one above.
BITMAPINFO TopDown32BitInfo(int32_t width, int32_t height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

CaptureSurface::CaptureSurface() : memory_(nullptr) {}

bool CaptureSurface::Reserve(int32_t width, int32_t height) {
    if (section_ && width <= width_ && height <= height_) return true;
    const int32_t newWidth = std::max(width, width_);
    const int32_t newHeight = std::max(height, height_);
    selected_.reset();
    section_.reset();
    bits_ = nullptr;
    width_ = height_ = 0;
    if (!memory_) return false;
    const BITMAPINFO info = TopDown32BitInfo(newWidth, newHeight);
    void* bits = nullptr;
    section_.reset(CreateDIBSection(memory_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section_ || !bits) return false;
    selected_.emplace(memory_.get(), section_.get());
    if (!*selected_) return false;
    bits_ = static_cast<const uint8_t*>(bits);
    width_ = newWidth;
    height_ = newHeight;
    return true;
}

bool CaptureSurface::Capture(HDC screen, const Rect& r, ImageBuffer& out) {
    const int32_t width = InclusiveWidth(r);
    const int32_t height = InclusiveHeight(r);
    if (width < 1 || height < 1) {
        out = ImageBuffer();
        return false;
    }
    if (!screen || !Reserve(width, height) ||
        !BitBlt(memory_.get(), 0, 0, width, height, screen, r.left, r.top, SRCCOPY)) {
        out = ImageBuffer(width, height);
        return false;
    }
    GdiFlush();  // The section's memory is read directly: GDI must have finished writing it.
    out.AssignFromTopDown32(bits_, width, height, std::ptrdiff_t{4} * width_);
    return true;
}
