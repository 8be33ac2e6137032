#pragma once
// Colours in the system's COLORREF layout: red in the low byte, then green, then blue, top byte 0.

#include <cstdint>

using Color = uint32_t;

constexpr Color MakeColor(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<Color>(red) | (static_cast<Color>(green) << 8) | (static_cast<Color>(blue) << 16);
}
constexpr uint8_t RedOf(Color c) { return static_cast<uint8_t>(c & 0xFF); }
constexpr uint8_t GreenOf(Color c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
constexpr uint8_t BlueOf(Color c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }

inline constexpr Color kWhite = 0xFFFFFF;
inline constexpr Color kBlack = 0x000000;

// The inclusive per-channel window [channel - tolerance, channel + tolerance] of a colour. The
// bounds are signed, so they may lie outside 0..255; a pixel byte matches when it lies inside.
struct ColorRange {
    int lowBlue, highBlue, lowGreen, highGreen, lowRed, highRed;

    ColorRange(Color c, int32_t tolerance)
        : lowBlue(BlueOf(c) - tolerance), highBlue(BlueOf(c) + tolerance),
          lowGreen(GreenOf(c) - tolerance), highGreen(GreenOf(c) + tolerance),
          lowRed(RedOf(c) - tolerance), highRed(RedOf(c) + tolerance) {}

    // Tests a pixel given as its stored bytes blue, green, red.
    bool Contains(const uint8_t* bgr) const {
        return bgr[0] >= lowBlue && bgr[0] <= highBlue && bgr[1] >= lowGreen && bgr[1] <= highGreen &&
               bgr[2] >= lowRed && bgr[2] <= highRed;
    }
};
