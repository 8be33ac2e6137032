#pragma once
// CaptureSurface: where screen captures land before they become pictures. One 32-bit top-down DIB
// section, selected into one memory device context, kept from capture to capture and grown only
// when a capture needs more room: a fresh bitmap per capture costs fresh pages and a conversion
// by GDI, which together cost more than the copy from the screen itself. The pixels are converted
// to the 24-bit picture once, straight from the section's memory.

#include <windows.h>

#include <optional>

#include "picture/geometry.h"
#include "picture/image_buffer.h"
#include "window_kit/gdi_objects_win32.h"

class CaptureSurface {
public:
    CaptureSurface();
    CaptureSurface(const CaptureSurface&) = delete;
    CaptureSurface& operator=(const CaptureSurface&) = delete;

    // Copies the rectangle (right and bottom inclusive) of the screen context into out, reusing
    // out's memory when it is large enough. False when the copy failed; out is then a black
    // picture of the rectangle's size (empty for an empty rectangle).
    bool Capture(HDC screen, const Rect& r, ImageBuffer& out);

private:
    bool Reserve(int32_t width, int32_t height);

    UniqueMemoryDC memory_;
    UniqueBitmap section_;
    std::optional<SelectedObject> selected_;  // Declared last: deselects before the section goes.
    const uint8_t* bits_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
};
