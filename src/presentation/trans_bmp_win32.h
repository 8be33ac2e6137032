#pragma once
// CTransBmp: a picture drawn with white (255, 255, 255) as its transparent colour, at its own
// size or stretched. The mask is made anew for every draw and freed after it.

#include <windows.h>

#include "window_kit/gdi_objects_win32.h"
#include "picture/image_buffer.h"

class CTransBmp {
public:
    CTransBmp() = default;
    explicit CTransBmp(UniqueBitmap bitmap) : bitmap_(std::move(bitmap)) {}
    static CTransBmp FromResource(HINSTANCE module, int id) { return CTransBmp(LoadBitmapResource(module, id)); }
    static CTransBmp FromImage(const ImageBuffer& image);

    bool Empty() const { return !bitmap_; }
    HBITMAP Handle() const { return bitmap_.get(); }
    SIZE Size() const { return BitmapSize(bitmap_.get()); }

    // Draws the picture at its own size with its top-left corner at (x, y).
    void Draw(HDC dc, int x, int y) const;
    // Draws the picture scaled to width x height at (x, y), with halftone stretching.
    void DrawStretched(HDC dc, int x, int y, int width, int height) const;

private:
    void DrawTransparent(HDC dc, int x, int y, int width, int height, bool stretch) const;

    UniqueBitmap bitmap_;
};

// A 24-bit device-independent bitmap holding a copy of the picture; empty for an empty picture.
UniqueBitmap BitmapFromImage(const ImageBuffer& image);
