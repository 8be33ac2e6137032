#include "presentation/artwork_win32.h"

#include "presentation/display_scale.h"

namespace {

// A new 24-bit section of width x height holding picture stretched over it.
UniqueBitmap Stretched(HBITMAP picture, int32_t width, int32_t height, bool smooth) {
    const SIZE from = BitmapSize(picture);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap to(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!to) return to;
    const WindowDC screen(nullptr);
    UniqueMemoryDC source(screen.get());
    UniqueMemoryDC target(screen.get());
    SelectedObject in(source.get(), picture);
    SelectedObject out(target.get(), to.get());
    SetStretchBltMode(target.get(), smooth ? HALFTONE : COLORONCOLOR);
    SetBrushOrgEx(target.get(), 0, 0, nullptr);
    StretchBlt(target.get(), 0, 0, width, height, source.get(), 0, 0, from.cx, from.cy, SRCCOPY);
    return to;
}

}  // namespace

UniqueBitmap LoadArtworkBitmap(HINSTANCE module, int baseId, int32_t dpi, int32_t baseWidth, int32_t baseHeight,
                               bool smooth) {
    const int32_t set = display_scale::NearestArtworkDpi(dpi);
    UniqueBitmap picture = LoadBitmapResource(module, display_scale::ArtworkId(baseId, set));
    if (!picture && set != display_scale::kBaseDpi) picture = LoadBitmapResource(module, baseId);
    if (!picture) return picture;
    const int32_t width = display_scale::Scaled(baseWidth, dpi);
    const int32_t height = display_scale::Scaled(baseHeight, dpi);
    const SIZE size = BitmapSize(picture.get());
    if (size.cx == width && size.cy == height) return picture;
    UniqueBitmap fitted = Stretched(picture.get(), width, height, smooth);
    return fitted ? std::move(fitted) : std::move(picture);
}

UniqueIcon LoadArtworkIcon(HINSTANCE module, int baseId, int32_t dpi, int32_t baseSize) {
    const int32_t size = display_scale::Scaled(baseSize, dpi);
    return LoadArtworkIconSized(module, baseId, dpi, size, size);
}

UniqueIcon LoadArtworkIconSized(HINSTANCE module, int baseId, int32_t dpi, int32_t width, int32_t height) {
    const int32_t set = display_scale::NearestArtworkDpi(dpi);
    UniqueIcon icon = LoadIconResource(module, display_scale::ArtworkId(baseId, set), width, height);
    if (!icon) icon = LoadIconResource(module, baseId, width, height);
    return icon;
}
