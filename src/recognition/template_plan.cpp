// What the fast template search learns from the template alone: its most distinctive pixels.
//
// A search is as fast as its keys are rare: on a flat background the template's first pixel may
// match at every offset, while a pixel of the drawn shape matches nowhere. Pixels unlike their
// neighbours are the shape's edges; one per colour is kept, so that noise does not fill the list
// with one colour, and each search then picks the rarest of them in its picture.

#include "recognition/template_plan.h"

#include <algorithm>
#include <cstdlib>

namespace {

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

struct Distinctive {
    int32_t x = 0;
    int32_t y = 0;
    const uint8_t* bgr = nullptr;  // The pixel's bytes in the template.
    int contrast = 0;
};

bool SimilarColors(const uint8_t* a, const uint8_t* b, int limit) {
    return std::abs(a[0] - b[0]) <= limit && std::abs(a[1] - b[1]) <= limit && std::abs(a[2] - b[2]) <= limit;
}

// The template pixels with the highest contrast, highest first, at most one among colours that
// differ by no more than similarLimit in every channel. A linear pass with a short ordered list:
// most pixels fall below the list's last entry and cost one test. A pixel like its neighbours is
// skipped: the edge of its patch stands for its colour. A template of one colour is represented
// by its first pixel.
std::vector<Distinctive> HighContrastPixels(const ImageBuffer& templ, int similarLimit) {
    const std::vector<int> contrast = NeighbourContrast(templ);
    std::vector<Distinctive> list;
    list.reserve(TemplatePlan::kMaxCandidates + 1);
    const int* c = contrast.data();
    for (int32_t y = 0; y < templ.Height(); ++y) {
        const uint8_t* p = templ.Row(y);
        for (int32_t x = 0; x < templ.Width(); ++x, ++c, p += 3) {
            if (*c == 0 || (list.size() == TemplatePlan::kMaxCandidates && *c <= list.back().contrast)) continue;
            auto twin = std::find_if(list.begin(), list.end(),
                                     [&](const Distinctive& k) { return SimilarColors(k.bgr, p, similarLimit); });
            if (twin != list.end()) {
                if (*c <= twin->contrast) continue;
                list.erase(twin);
            }
            auto at = std::find_if(list.begin(), list.end(), [c](const Distinctive& k) { return k.contrast < *c; });
            list.insert(at, Distinctive{x, y, p, *c});
            if (list.size() > TemplatePlan::kMaxCandidates) list.pop_back();
        }
    }
    if (list.empty()) list.push_back(Distinctive{0, 0, templ.Row(0), 0});
    return list;
}

}  // namespace

TemplatePlan::TemplatePlan(ImageBuffer picture, int32_t tolerance)
    : picture_(std::move(picture)), tolerance_(tolerance) {
    if (picture_.Empty() || tolerance < 0) return;  // Nothing to search for, or nothing can match.
    const int clamped = std::min(tolerance, 255);
    // Colours closer than the tolerance (or than faint noise) are one candidate.
    for (const Distinctive& d : HighContrastPixels(picture_, std::max(clamped, 8))) {
        KeyCandidate candidate;
        candidate.key = KeyAt(picture_, d.x, d.y, clamped);
        candidate.packedLow = PackLanes(candidate.key.low[0], candidate.key.low[1], candidate.key.low[2]);
        candidate.packedHigh = PackLanes(candidate.key.high[0], candidate.key.high[1], candidate.key.high[2]);
        candidates_.push_back(candidate);
    }
    for (KeyCandidate& candidate : candidates_)
        for (std::size_t j = 0; j < candidates_.size(); ++j) {
            const KeyPixel& other = candidates_[j].key;
            if (KeyMatches(candidate.key, picture_.Row(other.y) + 3 * other.x)) candidate.covers |= 1u << j;
        }
    const KeyPixel& first = candidates_.front().key;
    opposite_ = KeyAt(picture_, picture_.Width() - 1 - first.x, picture_.Height() - 1 - first.y, clamped);
}
