#include "demo/browser_frame.h"

#include "demo/paint.h"
#include "demo/pixel_font.h"
#include "demo/renderer.h"

namespace vanta {
namespace {

constexpr Color Rgb(uint8_t r, uint8_t g, uint8_t b) { return MakeColor(r, g, b); }

constexpr Color kTabStrip = Rgb(222, 226, 233);
constexpr Color kActiveTab = Rgb(255, 255, 255);
constexpr Color kToolbar = Rgb(255, 255, 255);
constexpr Color kOmnibox = Rgb(239, 241, 244);
constexpr Color kFrameInk = Rgb(60, 64, 67);
constexpr Color kFrameFaint = Rgb(128, 134, 139);
constexpr Color kFrameRule = Rgb(218, 220, 224);
constexpr Color kPage = Rgb(246, 247, 249);
constexpr Color kFavicon = Rgb(120, 80, 200);

constexpr int32_t kTabStripHeight = 36;

}  // namespace

void DrawBrowserFrame(ImageBuffer& window) {
    const int32_t w = window.Width();
    FillBox(window, {0, 0, w - 1, window.Height() - 1}, kPage);
    FillBox(window, {0, 0, w - 1, kTabStripHeight - 1}, kTabStrip);

    // The one open tab, with a small round icon, its title and a close cross.
    FillRoundRect(window, {8, 6, 248, kTabStripHeight + 6}, 8, kActiveTab);
    FillDisc(window, {26, 21}, 7, kFavicon);
    DrawText(window, 24, 18, "V", kActiveTab, 1);
    DrawText(window, 42, 17, "Vanta - Play", kFrameInk, 1);
    DrawText(window, 226, 17, "X", kFrameFaint, 1);
    DrawText(window, 262, 15, "+", kFrameFaint, 2);

    // Toolbar: back, forward, reload, and the address field.
    FillBox(window, {0, kTabStripHeight, w - 1, kBrowserFrameHeight - 2}, kToolbar);
    DrawText(window, 14, 51, "<", kFrameFaint, 2);
    DrawText(window, 40, 51, ">", kFrameFaint, 2);
    DrawText(window, 66, 51, "C", kFrameFaint, 2);
    FillRoundRect(window, {100, 42, w - 60, 72}, 14, kOmnibox);
    DrawText(window, 122, 54, "HTTPS://VANTA.EXAMPLE/PLAY", kFrameInk, 1);
    DrawText(window, w - 40, 51, ":", kFrameFaint, 2);
    FillBox(window, {0, kBrowserFrameHeight - 1, w - 1, kBrowserFrameHeight - 1}, kFrameRule);
}

}  // namespace vanta
