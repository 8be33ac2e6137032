#pragma once
// Helpers of the Windows tests that work on real windows: pumping the thread's messages, reading a
// window's pixels, and a control's place in its parent.

#include <windows.h>

#include <chrono>
#include <thread>

#include "window_kit/dialog_window_win32.h"
#include "window_kit/gdi_objects_win32.h"
#include "picture/image_buffer.h"

namespace win32_test {

// Dispatches every pending message of this thread, giving a dialog its keyboard messages first.
inline void PumpPending(DialogWindow* dialog = nullptr) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (dialog && dialog->PreTranslateMessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Pumps for a while: painting and the window system's own messages settle.
inline void PumpFor(std::chrono::milliseconds span, DialogWindow* dialog = nullptr) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        PumpPending(dialog);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The pixels of a device context's block, as an ImageBuffer.
inline ImageBuffer CaptureDC(HDC source, int x, int y, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap section(CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section || !bits) return {};
    UniqueMemoryDC memory(source);
    {
        SelectedObject selection(memory.get(), section.get());
        BitBlt(memory.get(), 0, 0, width, height, source, x, y, SRCCOPY);
    }
    GdiFlush();
    return ImageBuffer::FromTopDown32(static_cast<const uint8_t*>(bits), width, height, std::ptrdiff_t{width} * 4);
}

// The client area of a window as it is painted now.
inline ImageBuffer CaptureClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    WindowDC dc(window);
    return CaptureDC(dc.get(), 0, 0, client.right, client.bottom);
}

// The whole window (frame included) as it shows on the screen.
inline ImageBuffer CaptureWindowFromScreen(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    WindowDC screen(nullptr);
    return CaptureDC(screen.get(), r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// A child window's rectangle in its parent's client coordinates.
inline RECT ChildRect(HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The pixels of a bitmap resource of the program.
inline ImageBuffer ResourcePicture(int id) {
    UniqueBitmap bitmap = LoadBitmapResource(GetModuleHandleA(nullptr), id);
    if (!bitmap) return {};
    const SIZE size = BitmapSize(bitmap.get());
    WindowDC screen(nullptr);
    UniqueMemoryDC memory(screen.get());
    SelectedObject selection(memory.get(), bitmap.get());
    return CaptureDC(memory.get(), 0, 0, size.cx, size.cy);
}

}  // namespace win32_test
