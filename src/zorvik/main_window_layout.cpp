#include "zorvik/main_window_layout.h"

#include <algorithm>

#include "presentation/display_scale.h"

namespace main_window {

namespace {
int32_t S(int32_t pixels, int32_t dpi) { return display_scale::Scaled(pixels, dpi); }
}  // namespace

Placement TickerAnchorPlace(int32_t w, int32_t h, int32_t dpi) {
    return {w - S(75, dpi), h - S(17, dpi), S(71, dpi), S(14, dpi)};
}

int32_t DpiValue(int32_t dpiX, int32_t dpiY) { return (dpiX + dpiY) / 2; }

Placement ScaledPlacement(const Placement& p, int32_t dpi) {
    return {S(p.x, dpi), S(p.y, dpi), S(p.width, dpi), S(p.height, dpi)};
}

WindowLayout LayoutAt(int32_t dpi, bool expanded) {
    if (dpi <= 0) dpi = display_scale::kBaseDpi;
    WindowLayout l;
    l.dpi = dpi;
    l.collapseHeight = S(kCollapseHeight, dpi);
    const int32_t shift = expanded ? 0 : l.collapseHeight;
    l.clientWidth = S(skin::kSkinWidth, dpi);
    l.clientHeight = S(skin::kSkinHeight, dpi) - shift;
    l.display = ScaledPlacement(kDisplayPlace, dpi);
    for (size_t i = 0; i < kButtonPlaces.size(); ++i) {
        l.buttons[i] = {kButtonPlaces[i].id, ScaledPlacement(kButtonPlaces[i].place, dpi)};
        l.buttons[i].place.y -= shift;
    }
    l.tickerAnchor = TickerAnchorPlace(l.clientWidth, l.clientHeight, dpi);
    l.panes = skin::PaneRectangles(l.clientWidth, l.clientHeight, dpi);
    l.paneFontHeight = skin::PaneFontHeight(dpi);
    return l;
}

CollapseStep PlanCollapseStep(bool expanded, bool autoPlayOn, int32_t dpi) {
    const int32_t height = S(kCollapseHeight, dpi);
    CollapseStep s;
    if (expanded) {
        s.collapse = true;
        s.buttonShift = -height;
        s.heightChange = -height;
        s.showDisplay = false;
        s.showHintEnabled = false;  // there is no display to show a hint on
        s.collapseText = "Expand";
        s.expandedAfter = false;
    } else {
        s.collapse = false;
        s.buttonShift = height;
        s.heightChange = height;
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
