// The fast template search: plan the keys, then run the best scanner this processor has.

#include "recognition/template_search.h"
#include "recognition/template_search_scan.h"

#include <algorithm>

namespace {

bool CandidateMatches(const SearchPlan& plan, const uint8_t* key0Row, const uint8_t* key1Row, int32_t x,
                      int32_t y) {
    return KeyMatches(plan.keys[0], key0Row + 3 * x) && KeyMatches(plan.keys[1], key1Row + 3 * x) &&
           TemplateMatchesAt(plan, x, y);
}

SimdLevel BestSimdLevel() {
    if (SimdSupported(SimdLevel::Avx2)) return SimdLevel::Avx2;
    if (SimdSupported(SimdLevel::Sse2)) return SimdLevel::Sse2;
    return SimdLevel::Scalar;
}

}  // namespace

bool ScanRowScalar(const SearchPlan& plan, int32_t y, int32_t first, Point& found) {
    const ImageBuffer& haystack = *plan.haystack;
    const uint8_t* key0Row = haystack.Row(y + plan.keys[0].y) + 3 * plan.keys[0].x;
    const uint8_t* key1Row = haystack.Row(y + plan.keys[1].y) + 3 * plan.keys[1].x;
    for (int32_t x = first; x < plan.columns; ++x) {
        if (CandidateMatches(plan, key0Row, key1Row, x, y)) {
            found = {x, y};
            return true;
        }
    }
    return false;
}

bool ScanScalar(const SearchPlan& plan, Point& found) {
    for (int32_t y = 0; y < plan.rows; ++y)
        if (ScanRowScalar(plan, y, 0, found)) return true;
    return false;
}

bool SimdSupported(SimdLevel level) {
    switch (level) {
        case SimdLevel::Scalar:
            return true;
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
        case SimdLevel::Sse2:
            return __builtin_cpu_supports("sse2");
        case SimdLevel::Avx2:
            return __builtin_cpu_supports("avx2");
#endif
        default:
            return false;
    }
}

bool FindTemplateOffsetWith(SimdLevel level, const ImageBuffer& haystack, const ImageBuffer& templ,
                            int32_t tolerance, Point& found) {
    if (tolerance < 0) return false;  // No channel difference is at most a negative bound.
    const SearchPlan plan = MakeSearchPlan(haystack, templ, static_cast<uint8_t>(std::min(tolerance, 255)));
    switch (level) {
        case SimdLevel::Avx2:
            return ScanAvx2(plan, found);
        case SimdLevel::Sse2:
            return ScanSse2(plan, found);
        default:
            return ScanScalar(plan, found);
    }
}

std::optional<Point> FindTemplateOffsetFast(const ImageBuffer& haystack, const ImageBuffer& templ,
                                            int32_t tolerance) {
    static const SimdLevel level = BestSimdLevel();
    Point found;
    if (!FindTemplateOffsetWith(level, haystack, templ, tolerance, found)) return std::nullopt;
    return found;
}
