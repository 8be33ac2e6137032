#pragma once
// The main window's layout decisions: the fixed pixel places of the buttons, the place of the
// news ticker's anchor, the whole layout at a display scale, and Collapse/Expand. The Win32 main
// window asks these functions and moves its controls accordingly.

#include <array>
#include <cstdint>
#include <string_view>

#include "picture/geometry.h"
#include "presentation/skin_layout.h"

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

// The news ticker's anchor in the bottom-right corner of a client area W x H at dpi.
Placement TickerAnchorPlace(int32_t clientWidth, int32_t clientHeight, int32_t dpi = 96);

// The DPI value of the screen: the mean of the horizontal and vertical value, truncated.
int32_t DpiValue(int32_t dpiX, int32_t dpiY);

// Where the hint display lies over the skin at 96 DPI (dialog units 5, 7, 141 x 109).
inline constexpr Placement kDisplayPlace{8, 11, 212, 177};

// A 100 % place at dpi: its corner and its size each scaled, so that a picture drawn for the
// scale (its 100 % size times the scale, rounded) fills it exactly.
Placement ScaledPlacement(const Placement& p, int32_t dpi);

// The main window's layout at a display scale: the 100 % layout (the skin's 227 x 328 client
// area, the buttons at their pixel places, the hint display over the skin's screen) times the
// scale, so the window has the same size to the eye at every scale. At 96 DPI it is the 100 %
// layout itself. Collapsed, the buttons and the panes move up by the collapse height with the
// client area's bottom; the hint display keeps its place, hidden.
struct WindowLayout {
    int32_t dpi = 96;
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    Placement display{};
    std::array<ButtonPlace, 4> buttons{};
    Placement tickerAnchor{};
    std::array<Rect, skin::kPaneCount> panes{};
    int32_t collapseHeight = 0;
    int32_t paneFontHeight = 0;
};
WindowLayout LayoutAt(int32_t dpi, bool expanded);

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
CollapseStep PlanCollapseStep(bool expanded, bool autoPlayOn, int32_t dpi = 96);

// Where the program icon is drawn centred in a minimised window's client area.
Point CenteredIconOrigin(int32_t clientWidth, int32_t clientHeight, int32_t iconWidth, int32_t iconHeight);

}  // namespace main_window
