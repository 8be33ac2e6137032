#include "engine/cover_map.h"

#include <algorithm>
#include <cstring>

CoverMap CoverMap::Of(DesktopPort& desktop, WindowHandle game) {
    CoverMap map;
    Rect outer;
    if (game == kNoWindow || !desktop.WindowRect(game, outer)) return map;
    const Rect gameArea{0, 0, OuterWidth(outer) - 1, OuterHeight(outer) - 1};
    for (WindowHandle w : desktop.WindowsAbove(game)) {
        Rect r;
        if (!desktop.IsVisible(w) || desktop.IsMinimized(w) || !desktop.WindowRect(w, r)) continue;
        if (r.right <= r.left || r.bottom <= r.top) continue;
        const Rect relative{r.left - outer.left, r.top - outer.top, r.right - 1 - outer.left,
                            r.bottom - 1 - outer.top};
        const Rect over = IntersectInclusive(relative, gameArea);
        if (!IsEmptyInclusive(over)) map.windows_.push_back({w, over});
    }
    return map;
}

bool CoverMap::Covers(const Rect& r) const {
    return std::any_of(windows_.begin(), windows_.end(),
                       [&](const CoveringWindow& c) { return !IsEmptyInclusive(IntersectInclusive(c.area, r)); });
}

std::vector<WindowHandle> CoverMap::CoveringAt(const Rect& r) const {
    std::vector<WindowHandle> found;
    for (const CoveringWindow& c : windows_)
        if (!IsEmptyInclusive(IntersectInclusive(c.area, r))) found.push_back(c.window);
    return found;
}

void CoverMap::CopyUncovered(const ImageBuffer& fresh, const Rect& r, ImageBuffer& kept) const {
    if (kept.Width() != fresh.Width() || kept.Height() != fresh.Height()) {
        kept.Reshape(fresh.Width(), fresh.Height());
        kept.FillRect({0, 0, fresh.Width() - 1, fresh.Height() - 1}, 0);
    }
    // Row by row: the covered columns of the row, merged, and the runs between them copied.
    std::vector<std::pair<int32_t, int32_t>> covered;  // picture columns, inclusive
    for (int32_t y = 0; y < fresh.Height(); ++y) {
        covered.clear();
        const int32_t row = r.top + y;
        for (const CoveringWindow& c : windows_)
            if (row >= c.area.top && row <= c.area.bottom && c.area.right >= r.left && c.area.left <= r.right)
                covered.emplace_back(std::max(c.area.left, r.left) - r.left, std::min(c.area.right, r.right) - r.left);
        std::sort(covered.begin(), covered.end());
        int32_t x = 0;
        const auto copy = [&](int32_t from, int32_t to) {  // columns [from, to)
            if (to > from) std::memcpy(kept.Row(y) + from * 3, fresh.Row(y) + from * 3, static_cast<std::size_t>(to - from) * 3);
        };
        for (const auto& [left, right] : covered) {
            copy(x, left);
            x = std::max(x, right + 1);
        }
        copy(x, fresh.Width());
    }
}

std::string CoveringWindowsText(DesktopPort& desktop, const std::vector<WindowHandle>& windows) {
    if (windows.empty()) return {};
    std::string first = desktop.WindowTitle(windows.front());
    first = first.empty() ? "a window without a title" : "\"" + first + "\"";
    if (windows.size() == 1) return first;
    const std::size_t others = windows.size() - 1;
    return first + " and " + std::to_string(others) + (others == 1 ? " other window" : " other windows");
}
