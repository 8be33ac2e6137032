// Choosing the key pixels of the fast template search, and the full comparison at one offset.
//
// A search is as fast as its keys are rare: on a flat background the template's first pixel may
// match at every offset, while a pixel of the drawn shape matches nowhere. The setup runs on every
// call, so it stays small: a sample of at most 144 haystack pixels, a short list of candidate
// pixels, and no sorting of the whole template.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "recognition/template_search_scan.h"

namespace {

constexpr int32_t kMaxSampleSide = 12;       // The sample is a jittered grid of up to 12 x 12 pixels.
constexpr std::size_t kMaxCandidates = 16;  // Template pixels whose rarity is measured.

// Sample pixels packed for a branch-free range test: blue, green and red in 16-bit lanes, each
// with bit 8 set (kGuard), so that one subtraction compares all three channels without borrows.
constexpr uint64_t kGuard = 0x0000010001000100ull;

uint64_t PackLanes(int blue, int green, int red) {
    return static_cast<uint64_t>(blue) | static_cast<uint64_t>(green) << 16 | static_cast<uint64_t>(red) << 32;
}

struct HaystackSample {
    std::array<uint64_t, kMaxSampleSide * kMaxSampleSide> guarded{};  // PackLanes(pixel) | kGuard
    int count = 0;
};

// A grid side that keeps the sample small against the work it saves: about one sample pixel per
// 32 candidate offsets, 4 x 4 at least.
int32_t SampleSide(int64_t offsets) {
    int32_t side = 4;
    while (side < kMaxSampleSide && int64_t{side + 1} * (side + 1) * 32 <= offsets) ++side;
    return side;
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

// How unlike its four neighbours each template pixel is, row-major.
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
    const uint8_t* bgr = nullptr;  // The pixel's bytes in the template.
    int contrast = 0;
    int matches = 0;               // Sample pixels the candidate's colour matches.
};

bool SimilarColors(const uint8_t* a, const uint8_t* b, int limit) {
    return std::abs(a[0] - b[0]) <= limit && std::abs(a[1] - b[1]) <= limit && std::abs(a[2] - b[2]) <= limit;
}

// The template pixels with the highest contrast, highest first, at most one among colours that
// differ by no more than similarLimit in every channel, so that noise does not fill the list with
// one colour. A linear pass with a short ordered list: most pixels fall below the list's last
// entry and cost one test. A pixel like its neighbours is skipped: the edge of its patch stands
// for its colour. A template of one colour is represented by its first pixel.
std::vector<Candidate> HighContrastPixels(const ImageBuffer& templ, int similarLimit) {
    const std::vector<int> contrast = NeighbourContrast(templ);
    std::vector<Candidate> list;
    list.reserve(kMaxCandidates + 1);
    const int* c = contrast.data();
    for (int32_t y = 0; y < templ.Height(); ++y) {
        const uint8_t* p = templ.Row(y);
        for (int32_t x = 0; x < templ.Width(); ++x, ++c, p += 3) {
            if (*c == 0 || (list.size() == kMaxCandidates && *c <= list.back().contrast)) continue;
            auto twin = std::find_if(list.begin(), list.end(),
                                     [&](const Candidate& k) { return SimilarColors(k.bgr, p, similarLimit); });
            if (twin != list.end()) {
                if (*c <= twin->contrast) continue;
                list.erase(twin);
            }
            auto at = std::find_if(list.begin(), list.end(), [c](const Candidate& k) { return k.contrast < *c; });
            list.insert(at, Candidate{x, y, p, *c, 0});
            if (list.size() > kMaxCandidates) list.pop_back();
        }
    }
    if (list.empty()) list.push_back(Candidate{0, 0, templ.Row(0), 0, 0});
    return list;
}

// Sample pixels inside the key's range. In each lane, (value + 256) - low keeps bit 8 exactly when
// value >= low, and (high + 256) - value keeps it exactly when value <= high.
int CountMatches(const KeyPixel& key, const HaystackSample& sample) {
    const uint64_t low = PackLanes(key.low[0], key.low[1], key.low[2]);
    const uint64_t high = PackLanes(key.high[0], key.high[1], key.high[2]) | kGuard;
    int count = 0;
    for (int i = 0; i < sample.count; ++i) {
        const uint64_t guarded = sample.guarded[i];
        const uint64_t inside = (guarded - low) & (high - (guarded ^ kGuard)) & kGuard;
        count += inside == kGuard ? 1 : 0;
    }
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

    // Colours closer than the tolerance (or than faint noise) are one candidate.
    std::vector<Candidate> candidates = HighContrastPixels(templ, std::max<int>(tolerance, 8));
    const HaystackSample sample =
        SampleHaystack(haystack, SampleSide(int64_t{plan.columns} * int64_t{plan.rows}));
    for (Candidate& c : candidates) c.matches = CountMatches(KeyAt(templ, c.x, c.y, tolerance), sample);

    // The rarest pixel is the first key; among equally rare ones the higher contrast (earlier) wins.
    const auto first = std::min_element(candidates.begin(), candidates.end(),
                                        [](const Candidate& a, const Candidate& b) { return a.matches < b.matches; });
    plan.keys[0] = KeyAt(templ, first->x, first->y, tolerance);
    // The second key is the next rarest; on a tie a colour outside the first key's range wins, as
    // it is less likely to pass wherever the first does. A one-colour template falls back to the
    // opposite corner.
    const KeyPixel& key = plan.keys[0];
    auto rank = [&](const Candidate& c) {
        return 2 * c.matches + (KeyMatches(key, templ.Row(c.y) + 3 * c.x) ? 1 : 0);
    };
    auto second = candidates.end();
    for (auto c = candidates.begin(); c != candidates.end(); ++c)
        if (c != first && (second == candidates.end() || rank(*c) < rank(*second))) second = c;
    if (second != candidates.end())
        plan.keys[1] = KeyAt(templ, second->x, second->y, tolerance);
    else
        plan.keys[1] = KeyAt(templ, templ.Width() - 1 - first->x, templ.Height() - 1 - first->y, tolerance);

    for (int i = 0; i < kPatternBytes; ++i) {
        plan.lowPattern[i] = key.low[i % 3];
        plan.highPattern[i] = key.high[i % 3];
    }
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
