#pragma once
// PNG files made in the tests (with stb_image_write), as base64 text the way the browser sends
// its pictures, from a picture of the engine's.

#include <string>

#include "picture/image_buffer.h"

std::string PngBase64Of(const ImageBuffer& picture);
// A picture with a different colour at every pixel (so an offset by one shows).
ImageBuffer PatternPicture(int32_t width, int32_t height);
