#include "picture/bmp_file.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBiRgb = 0;
constexpr int32_t kMaxSide = 1 << 15;  // larger than any screen; keeps size products in range

uint32_t ReadU32(std::span<const uint8_t> b, std::size_t at) {
    return uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) | (uint32_t{b[at + 3]} << 24);
}
uint16_t ReadU16(std::span<const uint8_t> b, std::size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

BmpReadResult Refuse(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

BmpReadResult DecodeBmp(std::span<const uint8_t> file) {
    if (file.size() < kFileHeaderSize + kInfoHeaderSize) return Refuse("file too short for a BMP header");
    if (file[0] != 'B' || file[1] != 'M') return Refuse("not a BMP file (no BM signature)");
    const uint32_t pixelOffset = ReadU32(file, 10);
    const uint32_t headerSize = ReadU32(file, 14);
    if (headerSize < kInfoHeaderSize) return Refuse("unsupported BMP header (too old or too small)");
    if (kFileHeaderSize + uint64_t{headerSize} > file.size()) return Refuse("BMP header runs past the end of the file");
    const auto width = static_cast<int32_t>(ReadU32(file, 18));
    const auto rawHeight = static_cast<int32_t>(ReadU32(file, 22));
    const uint16_t bitCount = ReadU16(file, 28);
    const uint32_t compression = ReadU32(file, 30);
    if (bitCount != 24 && bitCount != 32) return Refuse("only 24-bit and 32-bit BMP files are supported");
    if (compression != kBiRgb) return Refuse("compressed BMP files are not supported");
    if (width < 1 || width > kMaxSide || rawHeight == 0 || rawHeight < -kMaxSide || rawHeight > kMaxSide)
        return Refuse("BMP size out of range");
    const bool topDown = rawHeight < 0;
    const int32_t height = topDown ? -rawHeight : rawHeight;
    const uint64_t bytesPerPixel = bitCount / 8;
    const uint64_t sourceStride = ((uint64_t(width) * bitCount + 31) / 32) * 4;
    const uint64_t needed = uint64_t{pixelOffset} + sourceStride * uint64_t(height);
    if (pixelOffset < kFileHeaderSize + headerSize || needed > file.size())
        return Refuse("BMP pixel data is truncated or misplaced");

    ImageBuffer image(width, height);
    for (int32_t y = 0; y < height; ++y) {
        const int32_t storedRow = topDown ? y : height - 1 - y;
        const uint8_t* src = file.data() + pixelOffset + sourceStride * uint64_t(storedRow);
        uint8_t* dst = image.Row(y);
        for (int32_t x = 0; x < width; ++x, src += bytesPerPixel, dst += 3) std::memcpy(dst, src, 3);
    }
    return {std::move(image), {}};
}

std::vector<uint8_t> EncodeBmp(const ImageBuffer& image) {
    const auto& pixels = image.StoredBytes();
    std::vector<uint8_t> out;
    out.reserve(kFileHeaderSize + kInfoHeaderSize + pixels.size());
    out.push_back('B');
    out.push_back('M');
    PutU32(out, static_cast<uint32_t>(kFileHeaderSize + kInfoHeaderSize + pixels.size()));
    PutU32(out, 0);  // reserved
    PutU32(out, kFileHeaderSize + kInfoHeaderSize);
    PutU32(out, kInfoHeaderSize);
    PutU32(out, static_cast<uint32_t>(image.Width()));
    PutU32(out, static_cast<uint32_t>(image.Height()));  // positive: bottom-up, like the buffer
    PutU16(out, 1);                                      // planes
    PutU16(out, 24);
    PutU32(out, kBiRgb);
    PutU32(out, static_cast<uint32_t>(pixels.size()));
    PutU32(out, 2835);  // 72 dpi
    PutU32(out, 2835);
    PutU32(out, 0);
    PutU32(out, 0);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

BmpReadResult ReadBmpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Refuse("cannot open " + path);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BmpReadResult result = DecodeBmp(bytes);
    if (!result.image) result.error = path + ": " + result.error;
    return result;
}

bool WriteBmpFile(const std::string& path, const ImageBuffer& image) {
    const std::vector<uint8_t> bytes = EncodeBmp(image);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
