#pragma once
// Sums of the record's figures that stop at the largest value instead of wrapping round: a file
// may hold any number a line can spell, and a total that turned negative would be a lie.

#include <cstdint>
#include <limits>

constexpr int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    int32_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

// Figures no round can really have (a misread screen, a hand-edited file): tokens or a score
// over a trillion, a round longer than a day. They are shown as they are, but charts and bars are
// scaled without them, so that one such line does not flatten every other bar to nothing.
inline constexpr int64_t kMostBelievableFigure = 1'000'000'000'000;
inline constexpr int64_t kMostBelievableSeconds = 24 * 60 * 60;
