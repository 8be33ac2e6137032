#include "recognition/scaled_sight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The screening of a position on a few points may pass a little more than the whole score does:
// a single point may sit on an edge the smoothing moved.
constexpr int kSampleTolerance = 40;
constexpr int kSampleGrid = 5;  // 5 x 5 points of the inside
// Lookalikes of a first picture each get their second picture looked for; a window full of them
// (a page of icons) is no game anyway.
constexpr size_t kMostFirstFinds = 16;

int ChannelDistance(const uint8_t* a, const uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The bilinear blend of the picture at a point given in its pixel coordinates (centres at whole
// numbers), edges repeated.
void Sample(const ImageBuffer& picture, double x, double y, uint8_t* out) {
    const int32_t w = picture.Width();
    const int32_t h = picture.Height();
    x = std::clamp(x, 0.0, static_cast<double>(w - 1));
    y = std::clamp(y, 0.0, static_cast<double>(h - 1));
    const auto x0 = static_cast<int32_t>(x);
    const auto y0 = static_cast<int32_t>(y);
    const int32_t x1 = std::min(x0 + 1, w - 1);
    const int32_t y1 = std::min(y0 + 1, h - 1);
    const double fx = x - x0;
    const double fy = y - y0;
    const uint8_t* top = picture.Row(y0);
    const uint8_t* bottom = picture.Row(y1);
    for (int c = 0; c < 3; ++c) {
        const double upper = top[3 * x0 + c] * (1 - fx) + top[3 * x1 + c] * fx;
        const double lower = bottom[3 * x0 + c] * (1 - fx) + bottom[3 * x1 + c] * fx;
        out[c] = static_cast<uint8_t>(std::lround(upper * (1 - fy) + lower * fy));
    }
}

}  // namespace

ImageBuffer ResamplePicture(const ImageBuffer& picture, double scale) {
    if (picture.Empty() || !(scale > 0)) return {};
    const auto width = static_cast<int32_t>(std::lround(picture.Width() * scale));
    const auto height = static_cast<int32_t>(std::lround(picture.Height() * scale));
    ImageBuffer out(width, height);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = out.Row(y);
        for (int32_t x = 0; x < width; ++x) Sample(picture, (x + 0.5) / scale - 0.5, (y + 0.5) / scale - 0.5, row + 3 * x);
    }
    return out;
}

const ScaledSight::Scaled& ScaledSight::Prepared(const ImageBuffer* picture, double scale) {
    for (const Scaled& s : prepared_)
        if (s.source == picture && s.scale == scale) return s;
    Scaled s;
    s.source = picture;
    s.scale = scale;
    s.picture = ResamplePicture(*picture, scale);
    // A pixel's width of border blends with the page around the picture: it is left out.
    const int32_t border = std::max(1, static_cast<int32_t>(std::ceil(scale)));
    s.inside = {border, border, s.picture.Width() - 1 - border, s.picture.Height() - 1 - border};
    if (s.inside.right < s.inside.left || s.inside.bottom < s.inside.top) s.inside = {0, 0, s.picture.Width() - 1, s.picture.Height() - 1};
    for (int gy = 0; gy < kSampleGrid; ++gy) {
        for (int gx = 0; gx < kSampleGrid; ++gx) {
            s.samples.push_back({s.inside.left + (s.inside.right - s.inside.left) * gx / (kSampleGrid - 1),
                                 s.inside.top + (s.inside.bottom - s.inside.top) * gy / (kSampleGrid - 1)});
        }
    }
    prepared_.push_back(std::move(s));
    return prepared_.back();
}

// The picture's centre at the positions, row by row, where its centre lies in `centres` (window
// pixels, inclusive) and its score passes; at most `limit` of them.
std::vector<Point> ScaledSight::Find(const ImageBuffer& window, const Scaled& s, const Rect& centres,
                                     size_t limit) const {
    std::vector<Point> found;
    const ImageBuffer& p = s.picture;
    if (p.Empty() || p.Width() > window.Width() || p.Height() > window.Height()) return found;
    const int32_t halfW = p.Width() / 2;
    const int32_t halfH = p.Height() / 2;
    const int32_t left = std::max(0, centres.left - halfW);
    const int32_t top = std::max(0, centres.top - halfH);
    const int32_t right = std::min(window.Width() - p.Width(), centres.right - halfW);
    const int32_t bottom = std::min(window.Height() - p.Height(), centres.bottom - halfH);
    const int64_t insideCount = int64_t{s.inside.right - s.inside.left + 1} * (s.inside.bottom - s.inside.top + 1);
    const int64_t budget = insideCount * 3 * kMeanTolerance;
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) {
            int screened = 0;
            int sum = 0;
            for (const Point& q : s.samples) {
                sum += ChannelDistance(window.Row(y + q.y) + 3 * (x + q.x), p.Row(q.y) + 3 * q.x);
                if (sum > ++screened * 3 * kSampleTolerance) break;
            }
            if (screened < static_cast<int>(s.samples.size()) || sum > screened * 3 * kSampleTolerance) continue;
            int64_t total = 0;
            for (int32_t py = s.inside.top; py <= s.inside.bottom && total <= budget; ++py) {
                const uint8_t* screen = window.Row(y + py) + 3 * x;
                const uint8_t* mine = p.Row(py);
                for (int32_t px = s.inside.left; px <= s.inside.right; ++px)
                    total += ChannelDistance(screen + 3 * px, mine + 3 * px);
            }
            if (total > budget) continue;
            found.push_back({x + halfW, y + halfH});
            if (found.size() == limit) return found;
            x += halfW;  // the same find a pixel or two on is no new place
        }
    }
    return found;
}

std::optional<ScaledSighting> ScaledSight::Look(const ImageBuffer& window, std::span<const SightPair> pairs,
                                                std::span<const double> scales) {
    const Rect everywhere{0, 0, window.Width() - 1, window.Height() - 1};
    for (const double scale : scales) {
        for (size_t i = 0; i < pairs.size(); ++i) {
            const SightPair& pair = pairs[i];
            if (!pair.first || !pair.second || pair.first->Empty() || pair.second->Empty()) continue;
            for (const Point first : Find(window, Prepared(pair.first, scale), everywhere, kMostFirstFinds)) {
                // Where the second picture's centre lies at this scale, a couple of pixels either way.
                const Rect near{first.x + static_cast<int32_t>(std::floor(pair.secondCentres.left * scale)) - 2,
                                first.y + static_cast<int32_t>(std::floor(pair.secondCentres.top * scale)) - 2,
                                first.x + static_cast<int32_t>(std::ceil(pair.secondCentres.right * scale)) + 2,
                                first.y + static_cast<int32_t>(std::ceil(pair.secondCentres.bottom * scale)) + 2};
                if (!Find(window, Prepared(pair.second, scale), near, 1).empty())
                    return ScaledSighting{i, first, scale};
            }
        }
    }
    return std::nullopt;
}
