#include "presentation/skin_layout.h"

namespace skin {

std::array<Rect, kPaneCount> PaneRectangles(int32_t w, int32_t h) {
    return {{
        {9, h - 20, w - 75, h - 3},            // 0: main status
        {w - 59, h - 20, w, h - 5},            // 1: AutoPlay clock
        {w - 218, h - 138, w - 116, h - 125},  // 2: rounds
        {w - 115, h - 138, w - 5, h - 125},    // 3
        {w - 218, h - 122, w - 5, h - 107},    // 4: level note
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
    panes_ = skin::PaneRectangles(width, height);
    return true;
}
