#include "zorvik/main_window_layout.h"

#include <algorithm>

namespace main_window {

Placement TickerAnchorPlace(int32_t w, int32_t h) { return {w - 75, h - 17, 71, 14}; }

int32_t DpiValue(int32_t dpiX, int32_t dpiY) { return (dpiX + dpiY) / 2; }

DpiAdjustment PlanDpiAdjustment(int32_t dpiX, int32_t dpiY, int32_t skinWidth, int32_t skinHeight) {
    const int32_t dpi = DpiValue(dpiX, dpiY);
    if (dpi <= 96) return {};
    // The dialog's font grows with the DPI while the skin does not; these factors give a window
    // that still shows the whole skin with the larger caption and menu bar.
    const double heightFactor = dpi <= 120 ? 1.18 : dpi <= 144 ? 1.21 : 1.39;
    DpiAdjustment a;
    a.adjust = true;
    a.display = {8, 11, 220, 180};
    a.windowWidth = static_cast<int32_t>(skinWidth * 1.03);
    a.windowHeight = static_cast<int32_t>(skinHeight * heightFactor);
    return a;
}

ClientGrowth PlanClientGrowth(const DpiAdjustment& a, int32_t clientWidth, int32_t clientHeight, int32_t skinWidth,
                              int32_t skinHeight) {
    if (!a.adjust) return {};
    int32_t width = std::max(skinWidth, a.display.x + a.display.width);
    int32_t height = std::max(skinHeight, a.display.y + a.display.height);
    for (const ButtonPlace& b : kButtonPlaces) {
        width = std::max(width, b.place.x + b.place.width);
        height = std::max(height, b.place.y + b.place.height);
    }
    return {std::max(0, width - clientWidth), std::max(0, height - clientHeight)};
}

SkinFit PlanSkinFit(int32_t dpiX, int32_t dpiY, int32_t clientWidth, int32_t clientHeight, int32_t skinWidth,
                    int32_t skinHeight) {
    if (DpiValue(dpiX, dpiY) > 96) return {};
    if (skinWidth <= 0 || skinHeight <= 0) return {};
    if (clientWidth == skinWidth && clientHeight == skinHeight) return {};
    return {true, skinWidth - clientWidth, skinHeight - clientHeight, kDisplayPlace};
}

CollapseStep PlanCollapseStep(bool expanded, bool autoPlayOn) {
    CollapseStep s;
    if (expanded) {
        s.collapse = true;
        s.buttonShift = -kCollapseHeight;
        s.heightChange = -kCollapseHeight;
        s.showDisplay = false;
        s.showHintEnabled = false;  // there is no display to show a hint on
        s.collapseText = "Expand";
        s.expandedAfter = false;
    } else {
        s.collapse = false;
        s.buttonShift = kCollapseHeight;
        s.heightChange = kCollapseHeight;
        s.showDisplay = true;
        s.showHintEnabled = !autoPlayOn;
        s.collapseText = "Collapse";
        s.expandedAfter = true;
    }
    return s;
}

Point CenteredIconOrigin(int32_t w, int32_t h, int32_t iconWidth, int32_t iconHeight) {
    return {(w - iconWidth + 1) / 2, (h - iconHeight + 1) / 2};
}

}  // namespace main_window
