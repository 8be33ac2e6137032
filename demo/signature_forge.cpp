#include "demo/signature_forge.h"

#include <array>

#include "recognition/pixel_search.h"

namespace vanta {
namespace {

uint8_t* ByteOf(ImageBuffer& picture, const PictureByte& b) {
    return picture.Row(b.y) + 3 * static_cast<std::size_t>(b.x) + static_cast<std::size_t>(b.channel);
}

uint32_t SignatureOf(const ImageBuffer& picture) {
    uint32_t s = 0;
    BitmapSignature(picture, s);
    return s;
}

bool Valid(const ImageBuffer& picture, std::span<const PictureByte, 4> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const PictureByte& b = bytes[i];
        if (b.x < 0 || b.y < 0 || b.x >= picture.Width() || b.y >= picture.Height() || b.channel < 0 ||
            b.channel > 2)
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (bytes[j].x == b.x && bytes[j].y == b.y && bytes[j].channel == b.channel) return false;
    }
    return true;
}

// Writes the 32 unknown bits: bit k goes to byte k / 8, bit k % 8.
void SetUnknowns(ImageBuffer& picture, std::span<const PictureByte, 4> bytes, uint32_t value) {
    for (std::size_t i = 0; i < bytes.size(); ++i) *ByteOf(picture, bytes[i]) = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

bool ForgeSignature(ImageBuffer& picture, uint32_t target, std::span<const PictureByte, 4> freeBytes) {
    if (picture.Empty() || !Valid(picture, freeBytes)) return false;
    const ImageBuffer original = picture;

    SetUnknowns(picture, freeBytes, 0);
    const uint32_t base = SignatureOf(picture);

    // Elimination basis: basis[bit] has its highest set bit at 'bit'; combo[bit] records which
    // unknown bits XOR together to make it.
    std::array<uint32_t, 32> basis{};
    std::array<uint32_t, 32> combo{};
    for (int k = 0; k < 32; ++k) {
        SetUnknowns(picture, freeBytes, 1u << k);
        uint32_t column = SignatureOf(picture) ^ base;
        uint32_t made = 1u << k;
        for (int bit = 31; bit >= 0 && column != 0; --bit) {
            if (!((column >> bit) & 1u)) continue;
            if (basis[bit] == 0) {
                basis[bit] = column;
                combo[bit] = made;
                break;
            }
            column ^= basis[bit];
            made ^= combo[bit];
        }
    }

    uint32_t rest = target ^ base;
    uint32_t solution = 0;
    for (int bit = 31; bit >= 0; --bit) {
        if (!((rest >> bit) & 1u)) continue;
        if (basis[bit] == 0) {
            picture = original;
            return false;
        }
        rest ^= basis[bit];
        solution ^= combo[bit];
    }

    SetUnknowns(picture, freeBytes, solution);
    if (SignatureOf(picture) != target) {
        picture = original;
        return false;
    }
    return true;
}

}  // namespace vanta
