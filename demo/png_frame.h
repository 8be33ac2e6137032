#pragma once
// A picture as a browser sends its page over the debugging protocols: PNG, in base64 text. The
// stand-in browser, the own-window tests and the look benchmark all speak it.

#include <string>

#include "picture/image_buffer.h"

namespace vanta {

std::string PngBase64Of(const ImageBuffer& picture);

}  // namespace vanta
