#include "tests/platform/png_fixture.h"

#include "demo/png_frame.h"

std::string PngBase64Of(const ImageBuffer& picture) { return vanta::PngBase64Of(picture); }

ImageBuffer PatternPicture(int32_t width, int32_t height) {
    ImageBuffer picture(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture.SetPixel(x, y, MakeColor(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 13),
                                             static_cast<uint8_t>(x ^ y)));
    return picture;
}
