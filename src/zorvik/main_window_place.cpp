#include "zorvik/main_window_place.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

constexpr int32_t kGap = 4;
// A window is taken hold of by its title bar: this much of it must show.
constexpr int32_t kGripWidth = 80;
constexpr int32_t kGripHeight = 20;

int64_t OverlapArea(const Rect& a, const Rect& b) {
    const int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

int32_t Clamp(int32_t v, int32_t low, int32_t high) { return high < low ? low : std::clamp(v, low, high); }

}  // namespace

std::string WindowPlaceText(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

std::optional<Point> ParseWindowPlace(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    Point p;
    const auto number = [](std::string_view part, int32_t& out) {
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        return error == std::errc() && end == part.data() + part.size() && !part.empty();
    };
    if (!number(text.substr(0, comma), p.x) || !number(text.substr(comma + 1), p.y)) return std::nullopt;
    return p;
}

bool PlaceShowsOnMonitors(Point p, int32_t width, int32_t height, const std::vector<Rect>& areas) {
    const Rect top{p.x, p.y, p.x + width, p.y + std::min(height, kGripHeight)};
    for (const Rect& area : areas) {
        const int64_t w = std::min(top.right, area.right) - std::max(top.left, area.left);
        if (w >= std::min(kGripWidth, width) && top.top >= area.top && top.bottom <= area.bottom) return true;
    }
    return false;
}

std::optional<Rect> PlaceBesideBrowser(const Rect& browser, int32_t width, int32_t height, const Rect& area) {
    struct Side {
        int64_t room;
        bool fits;
        Rect place;
    };
    const int32_t y = Clamp(browser.top, area.top, area.bottom - height);
    const int32_t x = Clamp(browser.left, area.left, area.right - width);
    const Side sides[] = {
        {browser.left - area.left, browser.left - area.left >= width + kGap,
         {browser.left - kGap - width, y, browser.left - kGap, y + height}},
        {area.right - browser.right, area.right - browser.right >= width + kGap,
         {browser.right + kGap, y, browser.right + kGap + width, y + height}},
        {browser.top - area.top, browser.top - area.top >= height + kGap,
         {x, browser.top - kGap - height, x + width, browser.top - kGap}},
        {area.bottom - browser.bottom, area.bottom - browser.bottom >= height + kGap,
         {x, browser.bottom + kGap, x + width, browser.bottom + kGap + height}},
    };
    const Side* best = nullptr;
    for (const Side& s : sides)
        if (s.fits && (!best || s.room > best->room)) best = &s;
    if (!best || height > OuterHeight(area) || width > OuterWidth(area)) return std::nullopt;
    return best->place;
}

Rect LeastCoveringCorner(const Rect& browser, int32_t width, int32_t height, const Rect& area) {
    const Rect corners[] = {
        {area.left, area.top, area.left + width, area.top + height},
        {area.right - width, area.top, area.right, area.top + height},
        {area.left, area.bottom - height, area.left + width, area.bottom},
        {area.right - width, area.bottom - height, area.right, area.bottom},
    };
    Rect best = corners[0];
    int64_t least = std::numeric_limits<int64_t>::max();
    for (const Rect& c : corners)
        if (const int64_t covered = OverlapArea(c, browser); covered < least) {
            least = covered;
            best = c;
        }
    return best;
}
