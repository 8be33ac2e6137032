#include "picture/bmp_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>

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

namespace {

// What the headers say about the pixels, checked against the bytes the file holds.
struct BmpLayout {
    BmpPictureSize size;
    bool topDown = false;
    uint32_t pixelOffset = 0;
    uint64_t bytesPerPixel = 0;
    uint64_t sourceStride = 0;
    uint64_t bytesNeeded = 0;  // the headers and every pixel row
};

// Keeps the reason a file is refused and answers "no layout".
std::nullopt_t Because(std::string& why, const char* reason) {
    why = reason;
    return std::nullopt;
}

// Reads the two headers from the first bytes of a file; `fileSize` is the whole file's length.
std::optional<BmpLayout> ParseHeaders(std::span<const uint8_t> head, uint64_t fileSize, std::string& why) {
    if (head.size() < kFileHeaderSize + kInfoHeaderSize) return Because(why, "file too short for a BMP header");
    if (head[0] != 'B' || head[1] != 'M') return Because(why, "not a BMP file (no BM signature)");
    BmpLayout layout;
    layout.pixelOffset = ReadU32(head, 10);
    const uint32_t headerSize = ReadU32(head, 14);
    if (headerSize < kInfoHeaderSize) return Because(why, "unsupported BMP header (too old or too small)");
    if (kFileHeaderSize + uint64_t{headerSize} > fileSize)
        return Because(why, "BMP header runs past the end of the file");
    const auto width = static_cast<int32_t>(ReadU32(head, 18));
    const auto rawHeight = static_cast<int32_t>(ReadU32(head, 22));
    const uint16_t bitCount = ReadU16(head, 28);
    const uint32_t compression = ReadU32(head, 30);
    if (bitCount != 24 && bitCount != 32) return Because(why, "only 24-bit and 32-bit BMP files are supported");
    if (compression != kBiRgb) return Because(why, "compressed BMP files are not supported");
    if (width < 1 || width > kMaxSide || rawHeight == 0 || rawHeight < -kMaxSide || rawHeight > kMaxSide)
        return Because(why, "BMP size out of range");
    layout.topDown = rawHeight < 0;
    layout.size = {width, layout.topDown ? -rawHeight : rawHeight};
    layout.bytesPerPixel = bitCount / 8;
    layout.sourceStride = ((uint64_t(width) * bitCount + 31) / 32) * 4;
    layout.bytesNeeded = uint64_t{layout.pixelOffset} + layout.sourceStride * uint64_t(layout.size.height);
    if (layout.pixelOffset < kFileHeaderSize + headerSize || layout.bytesNeeded > fileSize)
        return Because(why, "BMP pixel data is truncated or misplaced");
    return layout;
}

BmpReadResult Refused(const std::string& path, const std::string& why) { return Refuse(path + ": " + why); }

}  // namespace

BmpReadResult DecodeBmp(std::span<const uint8_t> file) {
    std::string why;
    const std::optional<BmpLayout> layout = ParseHeaders(file, file.size(), why);
    if (!layout) return Refuse(why);
    const auto [width, height] = layout->size;
    ImageBuffer image(width, height);
    for (int32_t y = 0; y < height; ++y) {
        const int32_t storedRow = layout->topDown ? y : height - 1 - y;
        const uint8_t* src = file.data() + layout->pixelOffset + layout->sourceStride * uint64_t(storedRow);
        uint8_t* dst = image.Row(y);
        for (int32_t x = 0; x < width; ++x, src += layout->bytesPerPixel, dst += 3) std::memcpy(dst, src, 3);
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

namespace {

// The headers of an open file and its length; the stream is left at the start of the file.
std::optional<BmpLayout> ReadHeaders(std::ifstream& in, std::string& why) {
    in.seekg(0, std::ios::end);
    const std::streamoff fileSize = in.tellg();
    in.seekg(0, std::ios::beg);
    if (fileSize < 0) return Because(why, "cannot read the file");
    std::vector<uint8_t> head(std::min<uint64_t>(uint64_t(fileSize), kFileHeaderSize + kInfoHeaderSize));
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    if (!in) return Because(why, "cannot read the file");
    in.seekg(0, std::ios::beg);
    return ParseHeaders(head, uint64_t(fileSize), why);
}

}  // namespace

BmpReadResult ReadBmpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Refuse("cannot open " + path);
    // Only the bytes the headers account for are read: whatever follows them is never used, and a
    // file may be far larger than its picture.
    std::string why;
    const std::optional<BmpLayout> layout = ReadHeaders(in, why);
    if (!layout) return Refused(path, why);
    std::vector<uint8_t> bytes(layout->bytesNeeded);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) return Refused(path, "cannot read the file");
    BmpReadResult result = DecodeBmp(bytes);
    if (!result.image) result.error = path + ": " + result.error;
    return result;
}

std::variant<BmpPictureSize, std::string> ReadBmpFileSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open " + path;
    std::string why;
    const std::optional<BmpLayout> layout = ReadHeaders(in, why);
    if (!layout) return path + ": " + why;
    return layout->size;
}

FileWriteResult WriteBmpFile(const std::string& path, const ImageBuffer& image) {
    const std::vector<uint8_t> bytes = EncodeBmp(image);
    return ReplaceFileContents(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
