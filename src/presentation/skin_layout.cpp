#include "presentation/skin_layout.h"

#include "presentation/display_scale.h"

namespace skin {

int32_t PaneFontHeight(int32_t dpi) {
    if (dpi <= 0) dpi = display_scale::kBaseDpi;
    return static_cast<int32_t>(int64_t{kPaneFontHeight} * dpi / display_scale::kBaseDpi);
}

std::array<Rect, kPaneCount> PaneRectangles(int32_t w, int32_t h, int32_t dpi) {
    auto s = [dpi](int32_t pixels) { return display_scale::Scaled(pixels, dpi); };
    return {{
        {s(9), h - s(20), w - s(75), h - s(3)},              // 0: main status
        {w - s(59), h - s(20), w, h - s(5)},                 // 1: AutoPlay clock
        {w - s(218), h - s(138), w - s(116), h - s(125)},    // 2: rounds
        {w - s(115), h - s(138), w - s(5), h - s(125)},      // 3
        {w - s(218), h - s(122), w - s(5), h - s(107)},      // 4: level note
    }};
}

}  // namespace skin

bool SkinState::SetStatusText(unsigned pane, std::string text) {
    if (pane >= skin::kPaneCount) return false;
    texts_[pane] = std::move(text);
    return true;
}

bool SkinState::OnSize(int32_t width, int32_t height) {
    if (height <= 0) return false;
    client_ = {0, 0, width, height};
    panes_ = skin::PaneRectangles(width, height, dpi_);
    return true;
}

void SkinState::SetDpi(int32_t dpi) {
    dpi_ = dpi;
    if (client_.bottom > 0) panes_ = skin::PaneRectangles(client_.right, client_.bottom, dpi_);
}
