// Choosing the keys of one fast template search, and the full comparison at one offset.
//
// The template plan names the candidates; what makes one a good key depends on the picture
// searched: the rarest colour there. A small sample of the haystack measures that. The sample
// grows with the search, at most one sample pixel per 2048 candidate offsets, so it costs a small
// fixed share of the scan (each sample pixel is tested against at most 16 candidates, where the
// scan tests about ten offsets per vector step); a search too small for 16 sample pixels takes
// the candidates in the plan's order.

#include <algorithm>
#include <array>
#include <cstdlib>

#include "recognition/template_search_scan.h"

namespace {

constexpr int32_t kMaxSampleSide = 12;  // The sample is a jittered grid of up to 12 x 12 pixels.
constexpr int32_t kMinSampleSide = 4;
constexpr int64_t kOffsetsPerSample = 2048;

// Sample pixels packed for a branch-free range test: blue, green and red in 16-bit lanes, each
// with bit 8 set (kGuard), so that one subtraction compares all three channels without borrows.
constexpr uint64_t kGuard = 0x0000010001000100ull;

struct HaystackSample {
    std::array<uint64_t, kMaxSampleSide * kMaxSampleSide> guarded{};  // PackLanes(pixel) | kGuard
    int count = 0;
};

// The grid side for a search over that many offsets; 0 when the search is too small to sample.
int32_t SampleSide(int64_t offsets) {
    int32_t side = 0;
    while (side < kMaxSampleSide && int64_t{side + 1} * (side + 1) * kOffsetsPerSample <= offsets) ++side;
    return side < kMinSampleSide ? 0 : side;
}

// One pixel in each cell of a grid over the haystack, at a pseudo-random place in its cell so that
// regular patterns in the picture do not line up with the grid.
HaystackSample SampleHaystack(const ImageBuffer& haystack, int32_t side) {
    HaystackSample sample;
    const int32_t width = haystack.Width();
    const int32_t height = haystack.Height();
    const int32_t columns = std::min(width, side);
    const int32_t rows = std::min(height, side);
    uint32_t state = 0x2545F491u;
    auto within = [&state](int32_t first, int32_t end) {  // first .. end - 1
        state = state * 1664525u + 1013904223u;
        return first + static_cast<int32_t>((uint64_t{state >> 16} * static_cast<uint64_t>(end - first)) >> 16);
    };
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t top = r * height / rows;
        const int32_t bottom = (r + 1) * height / rows;
        for (int32_t c = 0; c < columns; ++c) {
            const int32_t x = within(c * width / columns, (c + 1) * width / columns);
            const uint8_t* p = haystack.Row(within(top, bottom)) + 3 * x;
            sample.guarded[sample.count++] = PackLanes(p[0], p[1], p[2]) | kGuard;
        }
    }
    return sample;
}

// Sample pixels inside the candidate's range. In each lane, (value + 256) - low keeps bit 8
// exactly when value >= low, and (high + 256) - value keeps it exactly when value <= high.
int CountMatches(const KeyCandidate& candidate, const HaystackSample& sample) {
    const uint64_t low = candidate.packedLow;
    const uint64_t high = candidate.packedHigh | kGuard;
    int count = 0;
    for (int i = 0; i < sample.count; ++i) {
        const uint64_t guarded = sample.guarded[i];
        const uint64_t inside = (guarded - low) & (high - (guarded ^ kGuard)) & kGuard;
        count += inside == kGuard ? 1 : 0;
    }
    return count;
}

}  // namespace

SearchPlan MakeSearchPlan(const ImageBuffer& haystack, const TemplatePlan& templ) {
    SearchPlan plan;
    const ImageBuffer& picture = templ.Picture();
    plan.haystack = &haystack;
    plan.templ = &picture;
    plan.tolerance = static_cast<uint8_t>(std::clamp(templ.Tolerance(), 0, 255));
    plan.columns = haystack.Width() - picture.Width() + 1;
    plan.rows = haystack.Height() - picture.Height() + 1;

    const std::vector<KeyCandidate>& candidates = templ.Candidates();
    const int count = static_cast<int>(candidates.size());
    std::array<int, TemplatePlan::kMaxCandidates> matches{};
    const int32_t side = count > 1 ? SampleSide(int64_t{plan.columns} * int64_t{plan.rows}) : 0;
    if (side > 0) {
        const HaystackSample sample = SampleHaystack(haystack, side);
        for (int i = 0; i < count; ++i) matches[i] = CountMatches(candidates[i], sample);
    }

    // The rarest candidate is the first key; among equally rare ones the higher contrast (earlier)
    // wins.
    const int first = static_cast<int>(std::min_element(matches.begin(), matches.begin() + count) - matches.begin());
    plan.keys[0] = candidates[first].key;
    // The second key is the next rarest; on a tie a colour outside the first key's range wins, as
    // it is less likely to pass wherever the first does. A single candidate leaves the opposite
    // corner.
    const uint32_t covered = candidates[first].covers;
    auto rank = [&](int c) { return 2 * matches[c] + ((covered >> c) & 1u ? 1 : 0); };
    int second = -1;
    for (int c = 0; c < count; ++c)
        if (c != first && (second < 0 || rank(c) < rank(second))) second = c;
    plan.keys[1] = second >= 0 ? candidates[second].key : templ.OppositeKey();
    for (int c = 0; c < count; ++c)
        if (c != first && c != second) plan.others[plan.otherCount++] = candidates[c].key;

    const KeyPixel& key = plan.keys[0];
    for (int i = 0; i < kPatternBytes; ++i) {
        plan.lowPattern[i] = key.low[i % 3];
        plan.highPattern[i] = key.high[i % 3];
    }
    return plan;
}

SearchPlan MakeSearchPlan(const ImageBuffer& haystack, const ImageBuffer& templ, uint8_t tolerance) {
    SearchPlan plan = MakeSearchPlan(haystack, TemplatePlan(templ, tolerance));
    plan.templ = &templ;
    return plan;
}

bool TemplateMatchesAt(const SearchPlan& plan, int32_t x, int32_t y) {
    for (int i = 0; i < plan.otherCount; ++i) {
        const KeyPixel& key = plan.others[i];
        if (!KeyMatches(key, plan.haystack->Row(y + key.y) + 3 * (x + key.x))) return false;
    }
    const ImageBuffer& templ = *plan.templ;
    const int32_t bytes = 3 * templ.Width();
    const int tolerance = plan.tolerance;
    for (int32_t ty = 0; ty < templ.Height(); ++ty) {
        const uint8_t* h = plan.haystack->Row(y + ty) + 3 * x;
        const uint8_t* t = templ.Row(ty);
        for (int32_t i = 0; i < bytes; ++i)
            if (std::abs(h[i] - t[i]) > tolerance) return false;
    }
    return true;
}
