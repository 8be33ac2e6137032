#pragma once
// 24-bit BMP files: the template pictures and the test fixtures are stored in this form.
//
// Reading accepts uncompressed 24-bit and 32-bit files, bottom-up or top-down. Anything else, and
// any file whose header or pixel data does not fit the bytes at hand, is refused with a reason;
// the reader never reads past the data it was given. Writing always produces a bottom-up 24-bit
// file that the system's own bitmap loader reads.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "files/replace_file.h"
#include "picture/image_buffer.h"

struct BmpReadResult {
    std::optional<ImageBuffer> image;  // set on success
    std::string error;                 // why the file was refused, empty on success
};

BmpReadResult DecodeBmp(std::span<const uint8_t> file);
std::vector<uint8_t> EncodeBmp(const ImageBuffer& image);

// Width and height of a picture in pixels.
struct BmpPictureSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const BmpPictureSize&) const = default;
};

BmpReadResult ReadBmpFile(const std::string& path);
// The picture's size from the file's headers alone, or why the file cannot be read: lets a file
// of the wrong size be refused without reading its pixels.
std::variant<BmpPictureSize, std::string> ReadBmpFileSize(const std::string& path);
// Writes the file whole or not at all (files/replace_file.h): a failed write leaves the old file
// as it was and says why.
FileWriteResult WriteBmpFile(const std::string& path, const ImageBuffer& image);
