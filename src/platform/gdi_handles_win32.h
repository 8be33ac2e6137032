#pragma once
// Owning wrappers for the GDI objects a screen capture uses, so every exit path releases them:
// a window's device context, a memory device context, a bitmap, and a selection that is undone.

#include <windows.h>

// A window's whole-window device context (GetWindowDC), released with ReleaseDC.
class WindowDCHandle {
public:
    explicit WindowDCHandle(HWND window) : window_(window), dc_(GetWindowDC(window)) {}
    ~WindowDCHandle() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDCHandle(const WindowDCHandle&) = delete;
    WindowDCHandle& operator=(const WindowDCHandle&) = delete;

    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// A memory device context (CreateCompatibleDC), deleted with DeleteDC.
class MemoryDCHandle {
public:
    explicit MemoryDCHandle(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
    ~MemoryDCHandle() {
        if (dc_) DeleteDC(dc_);
    }
    MemoryDCHandle(const MemoryDCHandle&) = delete;
    MemoryDCHandle& operator=(const MemoryDCHandle&) = delete;

    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HDC dc_;
};

// A bitmap, deleted with DeleteObject. It must not be selected into a context when it dies;
// SelectionHandle takes care of that when both live in one scope.
class BitmapHandle {
public:
    explicit BitmapHandle(HBITMAP bitmap) : bitmap_(bitmap) {}
    ~BitmapHandle() {
        if (bitmap_) DeleteObject(bitmap_);
    }
    BitmapHandle(const BitmapHandle&) = delete;
    BitmapHandle& operator=(const BitmapHandle&) = delete;

    HBITMAP get() const { return bitmap_; }
    explicit operator bool() const { return bitmap_ != nullptr; }

private:
    HBITMAP bitmap_;
};

// Selects an object into a context and puts the previous object back when it goes out of scope.
class SelectionHandle {
public:
    SelectionHandle(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectionHandle() {
        if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
    }
    SelectionHandle(const SelectionHandle&) = delete;
    SelectionHandle& operator=(const SelectionHandle&) = delete;

    explicit operator bool() const { return previous_ && previous_ != HGDI_ERROR; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};
