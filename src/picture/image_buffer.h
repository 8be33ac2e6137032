#pragma once
// ImageBuffer: the in-memory picture every search works on.
//
// 24 bits per pixel, bytes blue, green, red; rows stored bottom-up (stored row 0 is the bottom row
// of the picture) with a stride rounded up to 4 bytes. That is exactly the layout of a Windows
// 24-bit DIB, so a capture is copied in with one GetDIBits and signatures of stored bytes match the
// game's constants. The buffer owns its pixels; it is moved, not shared.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "picture/color.h"
#include "picture/geometry.h"

// Leaves the bytes a vector grows by as they are (not zeroed): pictures that are overwritten whole
// need no clearing first. A value given explicitly (assign(n, 0)) is still written.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using PixelBytes = std::vector<uint8_t, UninitializedAllocator<uint8_t>>;

class ImageBuffer {
public:
    ImageBuffer() = default;  // No pixels: Empty() is true.
    // A black picture of the given size. Sizes below 1 give an empty buffer.
    ImageBuffer(int32_t width, int32_t height);

    // Converts 32-bit pixels stored top-down (B, G, R, x per pixel, as a screen capture gives them).
    // sourceStride is the distance in bytes between two source rows.
    static ImageBuffer FromTopDown32(const uint8_t* pixels, int32_t width, int32_t height,
                                     std::ptrdiff_t sourceStride);
    // The same conversion into this picture, which takes the new size (sizes below 1 empty it).
    // Its memory is reused when it is large enough: a picture kept from capture to capture costs
    // no fresh pages. Every stored byte is written, the row padding as zeros.
    void AssignFromTopDown32(const uint8_t* pixels, int32_t width, int32_t height, std::ptrdiff_t sourceStride);

    static int32_t StrideFor(int32_t width) { return ((width * 24 + 31) / 32) * 4; }

    // Makes this a picture of the given size for a writer that overwrites every pixel: memory is
    // kept when it is large enough, and pixels are left as they were, not cleared. The padding at
    // the end of each row is cleared, so equal pictures stay equal byte for byte. Sizes below 1
    // give an empty picture (its memory kept).
    void Reshape(int32_t width, int32_t height);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t Stride() const { return stride_; }
    bool Empty() const { return bytes_.empty(); }

    // Picture row y counted from the top; the row's bytes are B,G,R per pixel.
    const uint8_t* Row(int32_t y) const { return bytes_.data() + StorageOffset(y); }
    uint8_t* Row(int32_t y) { return bytes_.data() + StorageOffset(y); }

    // All stored bytes, bottom row first, including the padding that fills each row to its stride.
    const PixelBytes& StoredBytes() const { return bytes_; }
    PixelBytes& StoredBytes() { return bytes_; }

    Color PixelAt(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, Color c);

    // Fills the rectangle (right and bottom inclusive), clipped to the picture.
    void FillRect(const Rect& r, Color c);
    void Fill(Color c) { FillRect({0, 0, width_ - 1, height_ - 1}, c); }

    // Copies the source picture with its top-left corner at (x, y), clipped to this picture.
    void Blit(const ImageBuffer& source, int32_t x, int32_t y);

    // A new picture of the rectangle (right and bottom inclusive). Parts of the rectangle outside
    // this picture come out black, as a copy from beyond a bitmap's edge does.
    ImageBuffer Cut(const Rect& r) const;
    // The same into a picture the caller keeps; its memory is reused and only the parts of the
    // rectangle outside this picture are cleared.
    void CutInto(const Rect& r, ImageBuffer& out) const;

    // Converts to 32-bit pixels stored top-down (B, G, R, 0), 4 * width bytes per row.
    std::vector<uint8_t> ToTopDown32() const;

    friend bool operator==(const ImageBuffer&, const ImageBuffer&) = default;

private:
    std::size_t StorageOffset(int32_t y) const {
        return static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(stride_);
    }

    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t stride_ = 0;
    PixelBytes bytes_;
};
