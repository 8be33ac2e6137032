#pragma once
// Points and rectangles in the program's own terms.
//
// Every rectangle is four signed 32-bit values. Captures and pixel searches treat right and bottom
// as inclusive (a rectangle covers right - left + 1 columns); the colour-point search and the click
// target treat them as exclusive. The helpers below name which rule they use.

#include <cstdint>

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// The point that stands for "none found".
inline constexpr Point kNoPoint{-1, -1};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Columns and rows a capture of the rectangle holds (right and bottom inclusive).
inline int32_t InclusiveWidth(const Rect& r) { return r.right - r.left + 1; }
inline int32_t InclusiveHeight(const Rect& r) { return r.bottom - r.top + 1; }

// Rectangles with right and bottom inclusive: no pixel, the pixels of both, the smallest
// rectangle holding both, and whether one holds every pixel of the other.
inline constexpr Rect kNoRect{0, 0, -1, -1};
inline bool IsEmptyInclusive(const Rect& r) { return r.right < r.left || r.bottom < r.top; }
inline Rect IntersectInclusive(const Rect& a, const Rect& b) {
    const Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                 a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    return IsEmptyInclusive(r) ? kNoRect : r;
}
inline Rect BoundingBox(const Rect& a, const Rect& b) {
    return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top, a.right > b.right ? a.right : b.right,
            a.bottom > b.bottom ? a.bottom : b.bottom};
}
inline bool ContainsInclusive(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Width and height of a window's outer rectangle (right and bottom exclusive, as the system gives).
inline int32_t OuterWidth(const Rect& r) { return r.right - r.left; }
inline int32_t OuterHeight(const Rect& r) { return r.bottom - r.top; }

inline Rect OffsetRect(const Rect& r, int32_t dx, int32_t dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// True when (x, y) lies inside the rectangle with right and bottom exclusive.
inline bool ContainsExclusive(const Rect& r, int32_t x, int32_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool PointsEqual(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Euclidean distance: the squared sum is formed in 32 bits, the root in double precision, and the
// result handed back in single precision.
float PointDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// True when 0 <= x < width + 1 and 0 <= y < height + 1 of a window's outer rectangle: the same
// inclusive convention as captures, so x may equal the width.
bool IsPointInsideInclusive(const Rect& windowRect, int32_t x, int32_t y);
