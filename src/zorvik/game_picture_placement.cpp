#include "zorvik/game_picture_placement.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr int32_t kGap = 4;

int64_t OverlapArea(const Rect& a, const Rect& b) {
    const int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

bool OnScreen(const Rect& r, const Rect& screen) {
    return r.left >= screen.left && r.top >= screen.top && r.right <= screen.right && r.bottom <= screen.bottom;
}

// Moved the least distance that puts it inside the screen (its top-left corner wins when it is
// larger than the screen).
Rect PushOnto(Rect r, const Rect& screen) {
    const int32_t dx = r.right > screen.right ? screen.right - r.right : 0;
    const int32_t dy = r.bottom > screen.bottom ? screen.bottom - r.bottom : 0;
    r = OffsetRect(r, dx, dy);
    return OffsetRect(r, r.left < screen.left ? screen.left - r.left : 0, r.top < screen.top ? screen.top - r.top : 0);
}

// Every place flush with an edge of the screen, the game or the main window, in both directions:
// the free one (on the screen, off the game and the main window) nearest the main window.
std::optional<Rect> NearestFreePlace(const Rect& main, const Rect& game, int32_t width, int32_t height,
                                     const Rect& screen) {
    const int32_t xs[] = {main.right + kGap, main.left - kGap - width, game.right + kGap, game.left - kGap - width,
                          screen.left, screen.right - width, main.left};
    const int32_t ys[] = {main.top, main.bottom + kGap, main.top - kGap - height, game.bottom + kGap,
                          game.top - kGap - height, screen.top, screen.bottom - height};
    std::optional<Rect> best;
    int64_t nearest = std::numeric_limits<int64_t>::max();
    for (int32_t x : xs)
        for (int32_t y : ys) {
            const Rect r{x, y, x + width, y + height};
            if (!OnScreen(r, screen) || OverlapArea(r, game) > 0 || OverlapArea(r, main) > 0) continue;
            const int64_t dx = (r.left + r.right) / 2 - (main.left + main.right) / 2;
            const int64_t dy = (r.top + r.bottom) / 2 - (main.top + main.bottom) / 2;
            if (dx * dx + dy * dy < nearest) {
                nearest = dx * dx + dy * dy;
                best = r;
            }
        }
    return best;
}

}  // namespace

Rect PlaceBesideMainWindow(const Rect& main, const Rect& game, int32_t width, int32_t height, const Rect& screen) {
    const Rect candidates[] = {
        {main.right + kGap, main.top, main.right + kGap + width, main.top + height},
        {main.left - kGap - width, main.top, main.left - kGap, main.top + height},
        {main.left, main.bottom + kGap, main.left + width, main.bottom + kGap + height},
        {main.left, main.top - kGap - height, main.left + width, main.top - kGap},
    };
    for (const Rect& r : candidates)
        if (OnScreen(r, screen) && OverlapArea(r, game) == 0) return r;
    if (const std::optional<Rect> free = NearestFreePlace(main, game, width, height, screen)) return *free;
    // No free place: the main window stays in view first (its status and Stop button), then the
    // least of the game is covered.
    const int32_t xs[] = {main.right + kGap, main.left - kGap - width, game.right + kGap, game.left - kGap - width,
                          screen.left, screen.right - width, main.left};
    const int32_t ys[] = {main.top, main.bottom + kGap, main.top - kGap - height, game.bottom + kGap,
                          game.top - kGap - height, screen.top, screen.bottom - height};
    Rect best = PushOnto(candidates[0], screen);
    std::pair<int64_t, int64_t> least{std::numeric_limits<int64_t>::max(), 0};
    const auto consider = [&](const Rect& place) {
        const Rect r = PushOnto(place, screen);
        const std::pair<int64_t, int64_t> cost{OverlapArea(r, main), OverlapArea(r, game)};
        if (cost < least) {
            least = cost;
            best = r;
        }
    };
    for (const Rect& c : candidates) consider(c);
    for (int32_t x : xs)
        for (int32_t y : ys) consider({x, y, x + width, y + height});
    return best;
}

WindowPlace PlaceOffTheGame(const Rect& main, const Rect& game, int32_t width, int32_t height, int32_t smallestWidth,
                            int32_t smallestHeight, const Rect& screen) {
    const Rect usual = PlaceBesideMainWindow(main, game, width, height, screen);
    if (OverlapArea(usual, game) == 0) return {usual, false};
    const Rect small = PlaceBesideMainWindow(main, game, smallestWidth, smallestHeight, screen);
    return {small, OverlapArea(small, game) > 0};
}
