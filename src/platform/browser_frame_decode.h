#pragma once
// The pictures the browser sends: PNG files in base64, as the protocol carries them, decoded into
// the engine's picture. PNG because it is exact: every pixel as the page drew it.

#include <string>
#include <string_view>

#include "picture/image_buffer.h"

// The largest side of a frame taken; a larger one is refused rather than decoded.
inline constexpr int kLargestFrameSide = 8192;

// Decodes the base64 text of a PNG file into out. False with the reason in error when the text
// is not base64, not a PNG, or a picture of no size or over the largest side.
bool DecodePngFrame(std::string_view base64, ImageBuffer& out, std::string& error);

// The bytes of base64 text (padding optional); false on any other character.
bool DecodeBase64(std::string_view text, std::string& bytes);
