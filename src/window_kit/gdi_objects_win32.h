#pragma once
// Owning wrappers for GDI and USER objects, each a UniqueHandle (unique_handle.h) with the call
// that gives its object back: released in the destructor, on every path, moved but not copied.
// Nothing else in the program calls DeleteObject, DeleteDC, ReleaseDC, EndPaint, DestroyIcon or
// DestroyMenu.

#include <windows.h>

#include "window_kit/unique_handle.h"

namespace gdi_release {

struct DeleteObjectCall {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct DeleteDCCall {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct ReleaseDCCall {
    HWND window = nullptr;
    void operator()(HDC dc) const { ReleaseDC(window, dc); }
};
struct EndPaintCall {
    HWND window = nullptr;
    PAINTSTRUCT paint{};
    void operator()(HDC) const { EndPaint(window, &paint); }
};
struct ReselectCall {
    HDC dc = nullptr;
    void operator()(HGDIOBJ previous) const { SelectObject(dc, previous); }
};
struct DestroyIconCall {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
struct DestroyMenuCall {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};

}  // namespace gdi_release

// A GDI object (bitmap, font, brush, pen, region) deleted with DeleteObject.
template <class Handle>
using UniqueGdiObject = UniqueHandle<Handle, gdi_release::DeleteObjectCall>;

using UniqueBitmap = UniqueGdiObject<HBITMAP>;
using UniqueFont = UniqueGdiObject<HFONT>;
using UniqueBrush = UniqueGdiObject<HBRUSH>;

// An icon or cursor that the program made (LoadImage without LR_SHARED, CopyIcon), destroyed
// with DestroyIcon. Shared system icons and cursors are never wrapped.
using UniqueIcon = UniqueHandle<HICON, gdi_release::DestroyIconCall>;

// A menu loaded from the resources, destroyed with DestroyMenu.
using UniqueMenu = UniqueHandle<HMENU, gdi_release::DestroyMenuCall>;

// A memory device context from CreateCompatibleDC, deleted with DeleteDC.
class UniqueMemoryDC : public UniqueHandle<HDC, gdi_release::DeleteDCCall> {
public:
    explicit UniqueMemoryDC(HDC compatibleWith) : UniqueHandle(CreateCompatibleDC(compatibleWith)) {}
};

// A window's (or, with no window, the screen's) device context from GetDC, given back with
// ReleaseDC.
class WindowDC : public UniqueHandle<HDC, gdi_release::ReleaseDCCall> {
public:
    explicit WindowDC(HWND window) : UniqueHandle(GetDC(window), {window}) {}
};

// A window's whole-window device context (GetWindowDC, frame included; for the desktop window the
// whole screen), given back with ReleaseDC.
class WholeWindowDC : public UniqueHandle<HDC, gdi_release::ReleaseDCCall> {
public:
    explicit WholeWindowDC(HWND window) : UniqueHandle(GetWindowDC(window), {window}) {}
};

// One paint of a window: BeginPaint in the constructor, EndPaint in the destructor.
class PaintScope : public UniqueHandle<HDC, gdi_release::EndPaintCall> {
public:
    explicit PaintScope(HWND window) : UniqueHandle(nullptr, {.window = window}) {
        reset(BeginPaint(window, &releaser().paint));
    }
    HDC dc() const { return get(); }
    const PAINTSTRUCT& paint() const { return releaser().paint; }
};

// An object selected into a device context for one scope; the previous object goes back in.
// It holds the previous object, and is false when the object did not go in.
class SelectedObject : public UniqueHandle<HGDIOBJ, gdi_release::ReselectCall> {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : UniqueHandle(Select(dc, object), {dc}) {}

private:
    static HGDIOBJ Select(HDC dc, HGDIOBJ object) {
        if (!object) return nullptr;
        HGDIOBJ previous = SelectObject(dc, object);
        return previous == HGDI_ERROR ? nullptr : previous;
    }
};

// Loads a bitmap resource of the program's module as a device-independent section.
inline UniqueBitmap LoadBitmapResource(HINSTANCE module, int id) {
    return UniqueBitmap(static_cast<HBITMAP>(
        LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

// Loads an icon resource of the module at the given size; the caller owns it.
inline UniqueIcon LoadIconResource(HINSTANCE module, int id, int width, int height) {
    return UniqueIcon(static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_ICON, width, height, 0)));
}

// The 16 x 16 form of an icon resource (the pictures of small buttons).
inline UniqueIcon LoadSmallIconResource(HINSTANCE module, int id) { return LoadIconResource(module, id, 16, 16); }

// The system's hand cursor, shown over links and picture buttons. Shared: never destroyed.
inline HCURSOR HandCursor() { return LoadCursorA(nullptr, IDC_HAND); }

// The width and height of a bitmap from its own header; (0, 0) for none.
inline SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap, sizeof(info), &info)) return {0, 0};
    return {info.bmWidth, info.bmHeight};
}
