// Choosing the key pixels of the fast template search, and the full comparison at one offset.
//
// A search is as fast as its keys are rare: on a flat background the template's first pixel may
// match at every offset, while a pixel of the drawn shape matches nowhere. The setup runs on every
// call, so it stays small: a fixed sample of the haystack, a short list of candidate pixels, and
// no sorting of the whole template.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "recognition/template_search_scan.h"

namespace {

constexpr int kSampleSide = 16;      // The sample is a jittered grid of up to 16 x 16 pixels.
constexpr std::size_t kMaxCandidates = 24;  // Template pixels whose rarity is measured.

struct HaystackSample {
    std::array<uint8_t, kSampleSide * kSampleSide * 3> bgr{};
    int count = 0;
};

// One pixel in each cell of a grid over the haystack, at a pseudo-random place in its cell so that
// regular patterns in the picture do not line up with the grid.
HaystackSample SampleHaystack(const ImageBuffer& haystack) {
    HaystackSample sample;
    const int32_t width = haystack.Width();
    const int32_t height = haystack.Height();
    const int32_t columns = std::min(width, kSampleSide);
    const int32_t rows = std::min(height, kSampleSide);
    uint32_t state = 0x2545F491u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t top = r * height / rows;
        const int32_t cellHeight = (r + 1) * height / rows - top;
        for (int32_t c = 0; c < columns; ++c) {
            const int32_t left = c * width / columns;
            const int32_t cellWidth = (c + 1) * width / columns - left;
            const int32_t x = left + static_cast<int32_t>(next() % static_cast<uint32_t>(cellWidth));
            const int32_t y = top + static_cast<int32_t>(next() % static_cast<uint32_t>(cellHeight));
            std::copy_n(haystack.Row(y) + 3 * x, 3, sample.bgr.data() + 3 * sample.count);
            ++sample.count;
        }
    }
    return sample;
}

KeyPixel KeyAt(const ImageBuffer& templ, int32_t x, int32_t y, int tolerance) {
    KeyPixel key;
    key.x = x;
    key.y = y;
    const uint8_t* p = templ.Row(y) + 3 * x;
    for (int c = 0; c < 3; ++c) {
        key.low[c] = static_cast<uint8_t>(std::max(0, p[c] - tolerance));
        key.high[c] = static_cast<uint8_t>(std::min(255, p[c] + tolerance));
    }
    return key;
}

int ColorDistance(const uint8_t* a, const uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// How unlike its right and lower neighbours each template pixel is, row-major.
std::vector<int> NeighbourContrast(const ImageBuffer& templ) {
    const int32_t width = templ.Width();
    const int32_t height = templ.Height();
    std::vector<int> contrast(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = templ.Row(y);
        const uint8_t* below = y + 1 < height ? templ.Row(y + 1) : nullptr;
        int* here = contrast.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int32_t x = 0; x < width; ++x) {
            if (x + 1 < width) {
                const int d = ColorDistance(row + 3 * x, row + 3 * x + 3);
                here[x] += d;
                here[x + 1] += d;
            }
            if (below) {
                const int d = ColorDistance(row + 3 * x, below + 3 * x);
                here[x] += d;
                here[x + width] += d;
            }
        }
    }
    return contrast;
}

struct Candidate {
    int32_t x = 0;
    int32_t y = 0;
    int contrast = 0;
    int matches = 0;  // Sample pixels the candidate's colour matches.
};

bool SameColor(const ImageBuffer& templ, const Candidate& a, int32_t x, int32_t y) {
    return std::equal(templ.Row(a.y) + 3 * a.x, templ.Row(a.y) + 3 * a.x + 3, templ.Row(y) + 3 * x);
}

// The template pixels with the highest contrast, at most one per colour, highest first. A linear
// pass with a short ordered list: most pixels fall below the list's last entry and cost one test.
std::vector<Candidate> HighContrastPixels(const ImageBuffer& templ) {
    const std::vector<int> contrast = NeighbourContrast(templ);
    std::vector<Candidate> list;
    list.reserve(kMaxCandidates + 1);
    for (int32_t y = 0; y < templ.Height(); ++y) {
        for (int32_t x = 0; x < templ.Width(); ++x) {
            const int c = contrast[static_cast<std::size_t>(y) * static_cast<std::size_t>(templ.Width()) +
                                   static_cast<std::size_t>(x)];
            if (list.size() == kMaxCandidates && c <= list.back().contrast) continue;
            auto twin = std::find_if(list.begin(), list.end(),
                                     [&](const Candidate& k) { return SameColor(templ, k, x, y); });
            if (twin != list.end()) {
                if (c <= twin->contrast) continue;
                list.erase(twin);
            }
            auto at = std::find_if(list.begin(), list.end(), [c](const Candidate& k) { return k.contrast < c; });
            list.insert(at, Candidate{x, y, c, 0});
            if (list.size() > kMaxCandidates) list.pop_back();
        }
    }
    return list;
}

int CountMatches(const KeyPixel& key, const HaystackSample& sample) {
    int count = 0;
    for (int i = 0; i < sample.count; ++i) count += KeyMatches(key, sample.bgr.data() + 3 * i) ? 1 : 0;
    return count;
}

}  // namespace

SearchPlan MakeSearchPlan(const ImageBuffer& haystack, const ImageBuffer& templ, uint8_t tolerance) {
    SearchPlan plan;
    plan.haystack = &haystack;
    plan.templ = &templ;
    plan.tolerance = tolerance;
    plan.columns = haystack.Width() - templ.Width() + 1;
    plan.rows = haystack.Height() - templ.Height() + 1;

    std::vector<Candidate> candidates = HighContrastPixels(templ);
    const HaystackSample sample = SampleHaystack(haystack);
    for (Candidate& c : candidates) c.matches = CountMatches(KeyAt(templ, c.x, c.y, tolerance), sample);
    // Rarest first; among equally rare ones the list order (higher contrast) stays.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.matches < b.matches; });

    const Candidate& first = candidates.front();
    plan.keys[0] = KeyAt(templ, first.x, first.y, tolerance);
    // The second key is the next rarest; on a tie a colour outside the first key's range wins, as
    // it is less likely to pass wherever the first does. A one-colour template falls back to the
    // opposite corner.
    const KeyPixel& key = plan.keys[0];
    auto rank = [&](const Candidate& c) { return 2 * c.matches + (KeyMatches(key, templ.Row(c.y) + 3 * c.x) ? 1 : 0); };
    auto second = std::min_element(candidates.begin() + 1, candidates.end(),
                                   [&](const Candidate& a, const Candidate& b) { return rank(a) < rank(b); });
    if (second != candidates.end())
        plan.keys[1] = KeyAt(templ, second->x, second->y, tolerance);
    else
        plan.keys[1] = KeyAt(templ, templ.Width() - 1 - first.x, templ.Height() - 1 - first.y, tolerance);
    return plan;
}

bool TemplateMatchesAt(const SearchPlan& plan, int32_t x, int32_t y) {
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
