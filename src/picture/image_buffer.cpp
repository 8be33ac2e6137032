#include "picture/image_buffer.h"

#include <algorithm>
#include <cstring>

#include "picture/pixel_conversion.h"

ImageBuffer::ImageBuffer(int32_t width, int32_t height) {
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
    stride_ = StrideFor(width);
    bytes_.assign(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height), 0);
}

ImageBuffer ImageBuffer::FromTopDown32(const uint8_t* pixels, int32_t width, int32_t height,
                                       std::ptrdiff_t sourceStride) {
    ImageBuffer image;
    image.AssignFromTopDown32(pixels, width, height, sourceStride);
    return image;
}

void ImageBuffer::AssignFromTopDown32(const uint8_t* pixels, int32_t width, int32_t height,
                                      std::ptrdiff_t sourceStride) {
    Reshape(width, height);  // sizes the rows and zeroes their padding
    for (int32_t y = 0; y < height_; ++y) ConvertRow32To24(pixels + sourceStride * y, Row(y), width_);
}

Color ImageBuffer::PixelAt(int32_t x, int32_t y) const {
    const uint8_t* p = Row(y) + 3 * static_cast<std::size_t>(x);
    return MakeColor(p[2], p[1], p[0]);
}

void ImageBuffer::SetPixel(int32_t x, int32_t y, Color c) {
    uint8_t* p = Row(y) + 3 * static_cast<std::size_t>(x);
    p[0] = BlueOf(c);
    p[1] = GreenOf(c);
    p[2] = RedOf(c);
}

void ImageBuffer::FillRect(const Rect& r, Color c) {
    const int32_t left = std::max(r.left, 0);
    const int32_t top = std::max(r.top, 0);
    const int32_t right = std::min(r.right, width_ - 1);
    const int32_t bottom = std::min(r.bottom, height_ - 1);
    for (int32_t y = top; y <= bottom; ++y)
        for (int32_t x = left; x <= right; ++x) SetPixel(x, y, c);
}

void ImageBuffer::Blit(const ImageBuffer& source, int32_t x, int32_t y) {
    const int32_t srcLeft = std::max(0, -x);
    const int32_t srcTop = std::max(0, -y);
    const int32_t srcRight = std::min(source.Width(), width_ - x);    // exclusive
    const int32_t srcBottom = std::min(source.Height(), height_ - y);  // exclusive
    if (srcLeft >= srcRight || srcTop >= srcBottom) return;
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(srcRight - srcLeft);
    for (int32_t sy = srcTop; sy < srcBottom; ++sy)
        std::memcpy(Row(sy + y) + 3 * static_cast<std::size_t>(srcLeft + x),
                    source.Row(sy) + 3 * static_cast<std::size_t>(srcLeft), rowBytes);
}

ImageBuffer ImageBuffer::Cut(const Rect& r) const {
    ImageBuffer out;
    CutInto(r, out);
    return out;
}

void ImageBuffer::CutInto(const Rect& r, ImageBuffer& out) const {
    out.Reshape(InclusiveWidth(r), InclusiveHeight(r));
    if (out.Empty()) return;
    const bool inside = r.left >= 0 && r.top >= 0 && r.right < width_ && r.bottom < height_;
    if (!inside) std::fill(out.bytes_.begin(), out.bytes_.end(), uint8_t{0});
    out.Blit(*this, -r.left, -r.top);
}

void ImageBuffer::Reshape(int32_t width, int32_t height) {
    if (width < 1 || height < 1) {
        width_ = height_ = stride_ = 0;
        bytes_.clear();
        return;
    }
    width_ = width;
    height_ = height;
    stride_ = StrideFor(width);
    bytes_.resize(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height));
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(width);
    if (rowBytes == static_cast<std::size_t>(stride_)) return;
    for (int32_t y = 0; y < height; ++y) std::fill(Row(y) + rowBytes, Row(y) + stride_, uint8_t{0});
}

std::vector<uint8_t> ImageBuffer::ToTopDown32() const {
    std::vector<uint8_t> out(4 * static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    uint8_t* dst = out.data();
    for (int32_t y = 0; y < height_; ++y) {
        const uint8_t* src = Row(y);
        for (int32_t x = 0; x < width_; ++x, src += 3, dst += 4) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = 0;
        }
    }
    return out;
}
