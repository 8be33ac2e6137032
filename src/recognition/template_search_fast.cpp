// The fast template search: plan the keys, then walk the rows with the best row filter this
// processor has and compare the columns it hands back in full.

#include "recognition/template_search.h"
#include "recognition/template_search_scan.h"

namespace {

// Offsets times template pixels up to which the plain search runs instead: its worst case is then
// a few microseconds, no more than planning the keys would cost.
constexpr int64_t kPlainWorkLimit = 4096;

struct FilterChoice {
    RowFilter filter;
    int loadBytes;  // Widest load the filter makes at a candidate column.
};

FilterChoice FilterFor(SimdLevel level) {
    switch (level) {
        case SimdLevel::Avx2:
            return {FilterRowAvx2, 32};
        case SimdLevel::Sse2:
            return {FilterRowSse2, 16};
        default:
            return {FilterRowScalar, 3};
    }
}

SimdLevel BestSimdLevel() {
    if (SimdSupported(SimdLevel::Avx2)) return SimdLevel::Avx2;
    if (SimdSupported(SimdLevel::Sse2)) return SimdLevel::Sse2;
    return SimdLevel::Scalar;
}

SimdLevel BestLevel() {
    static const SimdLevel level = BestSimdLevel();
    return level;
}

// True when the plain search's worst case is within kPlainWorkLimit.
bool IsSmallSearch(const ImageBuffer& haystack, const ImageBuffer& templ) {
    const int64_t offsets = int64_t{haystack.Width() - templ.Width() + 1} * (haystack.Height() - templ.Height() + 1);
    return offsets * templ.Width() * templ.Height() <= kPlainWorkLimit;
}

// Candidate columns at which a load of loadBytes from row + 3 * x stays inside the haystack's
// bytes. Only the top picture row, stored last, can run out; the others are followed by the next.
int32_t LoadableColumns(const ImageBuffer& haystack, const uint8_t* row, int32_t columns, int loadBytes) {
    const std::ptrdiff_t left = haystack.StoredBytes().data() + haystack.StoredBytes().size() - row;
    if (left < loadBytes) return 0;
    return static_cast<int32_t>(std::min<std::ptrdiff_t>(columns, (left - loadBytes) / 3 + 1));
}

RowScan RowAt(const SearchPlan& plan, int32_t y, int loadBytes) {
    const ImageBuffer& haystack = *plan.haystack;
    const KeyPixel& key0 = plan.keys[0];
    const KeyPixel& key1 = plan.keys[1];
    RowScan row;
    row.key0 = haystack.Row(y + key0.y) + 3 * key0.x;
    row.key1 = haystack.Row(y + key1.y) + 3 * key1.x;
    row.ahead = haystack.Row(std::min(y + kPrefetchRows, plan.rows - 1) + key0.y) + 3 * key0.x;
    row.columns = plan.columns;
    row.vectorEnd = LoadableColumns(haystack, row.key0, plan.columns, loadBytes);
    return row;
}

bool FirstFullMatch(const SearchPlan& plan, const int32_t* hits, int count, int32_t y, Point& found) {
    for (int i = 0; i < count; ++i) {
        if (TemplateMatchesAt(plan, hits[i], y)) {
            found = {hits[i], y};
            return true;
        }
    }
    return false;
}

bool Scan(const SearchPlan& plan, const FilterChoice& choice, Point& found) {
    int32_t hits[kRowHits];
    for (int32_t y = 0; y < plan.rows; ++y) {
        RowScan row = RowAt(plan, y, choice.loadBytes);
        int32_t x = 0;
        do {
            const int count = choice.filter(plan, row, x, hits);
            if (FirstFullMatch(plan, hits, count, y, found)) return true;
        } while (x < row.vectorEnd);
        // The last columns of the top row, where a vector load would leave the picture.
        row.vectorEnd = row.columns;
        while (x < row.columns) {
            const int count = FilterRowScalar(plan, row, x, hits);
            if (FirstFullMatch(plan, hits, count, y, found)) return true;
        }
    }
    return false;
}

}  // namespace

int FilterRowScalar(const SearchPlan& plan, const RowScan& row, int32_t& x, int32_t* hits) {
    int count = 0;
    for (; x < row.vectorEnd && count < kRowHits; ++x)
        if (KeyMatches(plan.keys[0], row.key0 + 3 * x) && KeyMatches(plan.keys[1], row.key1 + 3 * x)) hits[count++] = x;
    return count;
}

bool SimdSupported(SimdLevel level) {
    switch (level) {
        case SimdLevel::Scalar:
            return true;
#if defined(TAVRO_X86_SIMD)
        case SimdLevel::Sse2:
            return __builtin_cpu_supports("sse2");
        case SimdLevel::Avx2:
            // Every processor with AVX2 so far also has BMI1 and BMI2; the filter uses all three.
            return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
#endif
        default:
            return false;
    }
}

bool FindTemplateOffsetWith(SimdLevel level, const ImageBuffer& haystack, const TemplatePlan& templ, Point& found) {
    if (templ.Tolerance() < 0) return false;  // No channel difference is at most a negative bound.
    return Scan(MakeSearchPlan(haystack, templ), FilterFor(level), found);
}

bool FindTemplateOffsetWith(SimdLevel level, const ImageBuffer& haystack, const ImageBuffer& templ,
                            int32_t tolerance, Point& found) {
    if (tolerance < 0) return false;
    const SearchPlan plan = MakeSearchPlan(haystack, templ, static_cast<uint8_t>(std::min(tolerance, 255)));
    return Scan(plan, FilterFor(level), found);
}

std::optional<Point> FindTemplateOffsetFast(const ImageBuffer& haystack, const TemplatePlan& templ) {
    const ImageBuffer& picture = templ.Picture();
    if (IsSmallSearch(haystack, picture)) return FindTemplateOffsetPlain(haystack, picture, templ.Tolerance());
    Point found;
    if (!FindTemplateOffsetWith(BestLevel(), haystack, templ, found)) return std::nullopt;
    return found;
}

std::optional<Point> FindTemplateOffsetFast(const ImageBuffer& haystack, const ImageBuffer& templ,
                                            int32_t tolerance) {
    if (IsSmallSearch(haystack, templ)) return FindTemplateOffsetPlain(haystack, templ, tolerance);
    Point found;
    if (!FindTemplateOffsetWith(BestLevel(), haystack, templ, tolerance, found)) return std::nullopt;
    return found;
}
