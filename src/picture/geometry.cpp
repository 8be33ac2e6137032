#include "picture/geometry.h"

#include <cmath>

bool PointsEqual(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return x1 == x2 && y1 == y2;
}

float PointDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // Wrapping arithmetic in unsigned 32 bits gives the 32-bit sum without signed overflow.
    const uint32_t dx = static_cast<uint32_t>(x2) - static_cast<uint32_t>(x1);
    const uint32_t dy = static_cast<uint32_t>(y2) - static_cast<uint32_t>(y1);
    const auto sum = static_cast<int32_t>(dx * dx + dy * dy);
    return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}

bool IsPointInsideInclusive(const Rect& windowRect, int32_t x, int32_t y) {
    return x >= 0 && x < OuterWidth(windowRect) + 1 && y >= 0 && y < OuterHeight(windowRect) + 1;
}
