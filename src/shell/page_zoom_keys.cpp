#include "shell/page_zoom_keys.h"

#include <cmath>
#include <iterator>

namespace {

// Chromium's zoom steps below 100 %, in percent, nearest first.
constexpr double kStepsBelow100[] = {90, 80, 75, 67, 50, 33, 25};

}  // namespace

std::optional<int32_t> ZoomOutPresses(double scale) {
    if (!(scale > 0)) return std::nullopt;
    const double zoom = 100.0 / scale;
    if (std::fabs(zoom - 100.0) < 0.5) return 0;
    // The browser's steps are whole percents: 66.7 % is its 67 %.
    for (std::size_t i = 0; i < std::size(kStepsBelow100); ++i)
        if (std::fabs(zoom - kStepsBelow100[i]) < 0.5) return static_cast<int32_t>(i + 1);
    return std::nullopt;
}
