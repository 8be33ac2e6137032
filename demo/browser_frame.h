#pragma once
// The browser-like frame around the demo game: a tab strip and an address bar across the top of
// the window (kBrowserFrameHeight rows) and a plain page below them.

#include "picture/image_buffer.h"

namespace vanta {

inline constexpr const char* kWindowTitle = "Vanta - Play Free Online - Demo Browser";

// Paints the whole window picture: frame on top, page background below.
void DrawBrowserFrame(ImageBuffer& window);

}  // namespace vanta
