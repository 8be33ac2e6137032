#pragma once
// The main window's layout decisions: the fixed pixel places of the buttons, the place of the
// news ticker's anchor, the adjustment to the screen's DPI, and Collapse/Expand. The Win32 main
// window asks these functions and moves its controls accordingly.

#include <array>
#include <cstdint>
#include <string_view>

#include "picture/geometry.h"

namespace main_window {

// Control ids of dialog 102.
inline constexpr int kAutoPlayButton = 1003;
inline constexpr int kShowHintButton = 1004;
inline constexpr int kPlayHintButton = 1005;
inline constexpr int kCollapseButton = 1006;
inline constexpr int kHintDisplay = 1009;
inline constexpr int kTickerAnchor = 1010;

inline constexpr int32_t kCollapseHeight = 232;
inline constexpr int32_t kButtonWidth = 104;  // the size of the button pictures
inline constexpr int32_t kButtonHeight = 31;

// A place and size in client pixels.
struct Placement {
    int32_t x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};

struct ButtonPlace {
    int id;
    Placement place;
};

// Where start-up puts the four buttons, in the order it moves them.
inline constexpr std::array<ButtonPlace, 4> kButtonPlaces{{
    {kShowHintButton, {9, 236, kButtonWidth, kButtonHeight}},
    {kPlayHintButton, {9, 269, kButtonWidth, kButtonHeight}},
    {kAutoPlayButton, {116, 236, kButtonWidth, kButtonHeight}},
    {kCollapseButton, {116, 269, kButtonWidth, kButtonHeight}},
}};

// The news ticker's anchor in the bottom-right corner of a client area W x H.
Placement TickerAnchorPlace(int32_t clientWidth, int32_t clientHeight);

// The DPI value of the screen: the mean of the horizontal and vertical value, truncated.
int32_t DpiValue(int32_t dpiX, int32_t dpiY);

// What start-up does for the screen's DPI. Above 96 the hint display gets a fixed place and the
// window a size derived from the skin's size; at 96 or less nothing changes.
struct DpiAdjustment {
    bool adjust = false;
    Placement display{};
    int32_t windowWidth = 0;   // outer size; the window keeps its position
    int32_t windowHeight = 0;
    friend bool operator==(const DpiAdjustment&, const DpiAdjustment&) = default;
};
DpiAdjustment PlanDpiAdjustment(int32_t dpiX, int32_t dpiY, int32_t skinWidth, int32_t skinHeight);

// What the window grows by after the DPI resize so that its client area holds the skin, the hint
// display and the buttons. The resize's factors assume a caption and menu bar of Windows' usual
// heights; a taller frame, or a menu bar wrapped to two rows, leaves less client area than the
// skin needs. Zero when the client area is large enough.
struct ClientGrowth {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const ClientGrowth&, const ClientGrowth&) = default;
};
ClientGrowth PlanClientGrowth(const DpiAdjustment& a, int32_t clientWidth, int32_t clientHeight, int32_t skinWidth,
                              int32_t skinHeight);

// At 96 DPI or less the dialog's 151 x 202 dialog units are the skin's 227 x 328 pixels when the
// system draws the dialog font as Windows does ("MS Sans Serif" 8: 6 x 13 base units). Where the
// font comes out otherwise (wine's substitute), the client area is sized to the skin and the
// hint display put at its place over the skin, so that the fixed pixel layout still holds.
// Nothing changes when the client already matches or when the DPI step resizes the window.
struct SkinFit {
    bool fit = false;
    int32_t widthChange = 0;   // added to the window's outer size
    int32_t heightChange = 0;
    Placement display{};
    friend bool operator==(const SkinFit&, const SkinFit&) = default;
};
SkinFit PlanSkinFit(int32_t dpiX, int32_t dpiY, int32_t clientWidth, int32_t clientHeight, int32_t skinWidth,
                    int32_t skinHeight);

// Where the hint display lies over the skin at 96 DPI (dialog units 5, 7, 141 x 109).
inline constexpr Placement kDisplayPlace{8, 11, 212, 177};

// One press of Collapse/Expand.
struct CollapseStep {
    bool collapse = false;       // true: the window collapses; false: it expands
    int32_t buttonShift = 0;     // added to the y of each button
    int32_t heightChange = 0;    // added to the window's height (top-left corner kept)
    bool showDisplay = false;    // the hint display is shown afterwards
    bool showHintEnabled = false;
    std::string_view collapseText;  // the new text of the Collapse button
    bool expandedAfter = false;
};
CollapseStep PlanCollapseStep(bool expanded, bool autoPlayOn);

// Where the program icon is drawn centred in a minimised window's client area.
Point CenteredIconOrigin(int32_t clientWidth, int32_t clientHeight, int32_t iconWidth, int32_t iconHeight);

}  // namespace main_window
