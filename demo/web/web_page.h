#pragma once
// The web page of the demo game: one canvas of the game area's size at one CSS pixel per game
// pixel (no smoothing, image-rendering: pixelated), filled with the frames the server sends, and
// the mouse presses and key presses it receives sent back as input lines (web_session.h).
//
// The page leaves zooming to the browser: it neither scales the canvas by devicePixelRatio nor
// cancels the browser's zoom keys, so the browser's page zoom decides how many device pixels a
// game pixel takes.

#include <string>

namespace vanta {

inline constexpr const char* kWebPageTitle = "Vanta - Play Free Online";

std::string WebPage(int width, int height);

}  // namespace vanta
