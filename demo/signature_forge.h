#pragma once
// Forging a picture's region signature.
//
// The region signature runs a CRC-32 step over the picture bytes with the complement taken after
// every byte. Table lookup and XOR are linear over GF(2) and the complement only adds a constant,
// so the signature is an affine function of the picture's bits: sig(v) = sig(0) XOR M v. Leaving
// four bytes free gives 32 unknown bits; the 32 columns of M come from flipping one bit at a time,
// and Gaussian elimination solves M v = target XOR sig(0).

#include <cstdint>
#include <span>

#include "picture/image_buffer.h"

namespace vanta {

// One byte of a 24-bit picture: channel 0 is blue, 1 green, 2 red (their storage order).
struct PictureByte {
    int32_t x = 0;
    int32_t y = 0;
    int channel = 0;
};

// Sets the four given bytes of the picture so that its signature equals target, and checks the
// result by recomputing the signature. Returns false (picture unchanged) when the four bytes
// cannot reach the target (their columns are dependent) or are not four distinct bytes inside the
// picture.
bool ForgeSignature(ImageBuffer& picture, uint32_t target, std::span<const PictureByte, 4> freeBytes);

}  // namespace vanta
