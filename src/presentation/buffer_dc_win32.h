#pragma once
// CBufferDC: one double-buffered paint of a window. It begins the paint and hands out a memory
// device context the size of the client area; when it goes away it copies the buffer to the
// window in one step, frees the buffer and ends the paint.

#include <windows.h>

#include <optional>

#include "window_kit/gdi_objects_win32.h"

class CBufferDC {
public:
    explicit CBufferDC(HWND window);
    ~CBufferDC();
    CBufferDC(const CBufferDC&) = delete;
    CBufferDC& operator=(const CBufferDC&) = delete;

    // Where all drawing goes.
    HDC dc() const { return memory_.get(); }
    const RECT& ClientRect() const { return client_; }

private:
    // Members are released in reverse order: selection, buffer, memory context, then the paint.
    PaintScope paint_;
    RECT client_{};
    UniqueMemoryDC memory_;
    UniqueBitmap buffer_;
    std::optional<SelectedObject> selection_;
};
