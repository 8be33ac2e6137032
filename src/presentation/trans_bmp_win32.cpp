#include "presentation/trans_bmp_win32.h"

#include <cstring>

UniqueBitmap BitmapFromImage(const ImageBuffer& image) {
    if (image.Empty()) return {};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = image.Width();
    info.bmiHeader.biHeight = image.Height();  // bottom-up, as the buffer stores its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return {};
    // Same layout on both sides: 24 bits, bottom-up rows, stride rounded up to 4 bytes.
    std::memcpy(bits, image.StoredBytes().data(), image.StoredBytes().size());
    GdiFlush();
    return bitmap;
}

CTransBmp CTransBmp::FromImage(const ImageBuffer& image) { return CTransBmp(BitmapFromImage(image)); }

void CTransBmp::Draw(HDC dc, int x, int y) const {
    const SIZE size = Size();
    DrawTransparent(dc, x, y, size.cx, size.cy, false);
}

void CTransBmp::DrawStretched(HDC dc, int x, int y, int width, int height) const {
    DrawTransparent(dc, x, y, width, height, true);
}

void CTransBmp::DrawTransparent(HDC dc, int x, int y, int width, int height, bool stretch) const {
    const SIZE size = Size();
    if (!bitmap_ || size.cx <= 0 || size.cy <= 0 || width <= 0 || height <= 0) return;

    // The mask: 1 where the picture is white (transparent), 0 elsewhere.
    UniqueMemoryDC pictureDC(dc);
    SelectedObject picture(pictureDC.get(), bitmap_.get());
    SetBkColor(pictureDC.get(), RGB(255, 255, 255));
    UniqueBitmap mask(CreateBitmap(size.cx, size.cy, 1, 1, nullptr));
    UniqueMemoryDC maskDC(dc);
    SelectedObject maskSelection(maskDC.get(), mask.get());
    BitBlt(maskDC.get(), 0, 0, size.cx, size.cy, pictureDC.get(), 0, 0, SRCCOPY);

    // The destination block, combined off screen: picture XOR, mask AND, picture XOR leaves the
    // destination where the mask is 1 and the picture where it is 0.
    UniqueBitmap work(CreateCompatibleBitmap(dc, width, height));
    UniqueMemoryDC workDC(dc);
    SelectedObject workSelection(workDC.get(), work.get());
    BitBlt(workDC.get(), 0, 0, width, height, dc, x, y, SRCCOPY);
    SetBkColor(workDC.get(), RGB(255, 255, 255));
    SetTextColor(workDC.get(), RGB(0, 0, 0));
    if (stretch) {
        SetStretchBltMode(workDC.get(), HALFTONE);
        SetBrushOrgEx(workDC.get(), 0, 0, nullptr);
        StretchBlt(workDC.get(), 0, 0, width, height, pictureDC.get(), 0, 0, size.cx, size.cy, SRCINVERT);
        StretchBlt(workDC.get(), 0, 0, width, height, maskDC.get(), 0, 0, size.cx, size.cy, SRCAND);
        StretchBlt(workDC.get(), 0, 0, width, height, pictureDC.get(), 0, 0, size.cx, size.cy, SRCINVERT);
    } else {
        BitBlt(workDC.get(), 0, 0, width, height, pictureDC.get(), 0, 0, SRCINVERT);
        BitBlt(workDC.get(), 0, 0, width, height, maskDC.get(), 0, 0, SRCAND);
        BitBlt(workDC.get(), 0, 0, width, height, pictureDC.get(), 0, 0, SRCINVERT);
    }
    BitBlt(dc, x, y, width, height, workDC.get(), 0, 0, SRCCOPY);
}
