#include "presentation/display_scale.h"

#include <cstdlib>

namespace display_scale {

int32_t Scaled(int32_t pixels, int32_t dpi) {
    if (dpi <= 0) dpi = kBaseDpi;
    const int64_t product = int64_t{pixels} * dpi;
    const int64_t half = kBaseDpi / 2;
    return static_cast<int32_t>(product >= 0 ? (product + half) / kBaseDpi : -((-product + half) / kBaseDpi));
}

Rect ScaledRect(const Rect& r, int32_t dpi) {
    return {Scaled(r.left, dpi), Scaled(r.top, dpi), Scaled(r.right, dpi), Scaled(r.bottom, dpi)};
}

Point ScaledPoint(Point p, int32_t dpi) { return {Scaled(p.x, dpi), Scaled(p.y, dpi)}; }

int32_t NearestArtworkDpi(int32_t dpi) {
    int32_t best = kArtworkDpis.front();
    for (int32_t set : kArtworkDpis) {
        if (std::abs(set - dpi) <= std::abs(best - dpi)) best = set;
    }
    return best;
}

int ArtworkId(int baseId, int32_t artworkDpi) {
    for (size_t k = 0; k < kArtworkDpis.size(); ++k) {
        if (kArtworkDpis[k] == artworkDpi) return baseId + static_cast<int>(k) * kIdStep;
    }
    return baseId;
}

}  // namespace display_scale
