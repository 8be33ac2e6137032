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
// The halved window blurs what the browser's smoothing left sharp: the screening there allows
// this much more per channel.
constexpr int kHalvingRoom = 10;
// The mean difference per channel a first picture may show when it must count alone.
constexpr int kCloseMeanTolerance = 6;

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

// Each pixel the mean of a 2 x 2 square of the picture (a last odd row or column is dropped).
ImageBuffer Halved(const ImageBuffer& picture) {
    ImageBuffer out(picture.Width() / 2, picture.Height() / 2);
    for (int32_t y = 0; y < out.Height(); ++y) {
        const uint8_t* upper = picture.Row(2 * y);
        const uint8_t* lower = picture.Row(2 * y + 1);
        uint8_t* row = out.Row(y);
        for (int32_t x = 0; x < 3 * out.Width(); ++x) {
            const int c = x % 3;
            const int at = 6 * (x / 3) + c;
            row[x] = static_cast<uint8_t>((upper[at] + upper[at + 3] + lower[at] + lower[at + 3] + 2) / 4);
        }
    }
    return out;
}

}  // namespace

ScaledSight::Level ScaledSight::MakeLevel(ImageBuffer picture, int32_t border) {
    Level level;
    level.picture = std::move(picture);
    const int32_t w = level.picture.Width();
    const int32_t h = level.picture.Height();
    level.inside = {border, border, w - 1 - border, h - 1 - border};
    if (level.inside.right < level.inside.left || level.inside.bottom < level.inside.top) level.inside = {0, 0, w - 1, h - 1};
    const Rect& in = level.inside;
    for (int gy = 0; gy < kSampleGrid; ++gy) {
        for (int gx = 0; gx < kSampleGrid; ++gx)
            level.samples.push_back({in.left + (in.right - in.left) * gx / (kSampleGrid - 1),
                                     in.top + (in.bottom - in.top) * gy / (kSampleGrid - 1)});
    }
    return level;
}

// Whether the level's picture, with its top-left at (x, y) of the window, passes: first on its
// sample points, then over its whole inside.
bool ScaledSight::Passes(const ImageBuffer& window, const Level& level, int32_t x, int32_t y, int sampleTolerance,
                         int meanTolerance) {
    int screened = 0;
    int sum = 0;
    for (const Point& q : level.samples) {
        sum += ChannelDistance(window.Row(y + q.y) + 3 * (x + q.x), level.picture.Row(q.y) + 3 * q.x);
        if (sum > ++screened * 3 * sampleTolerance) return false;
    }
    const Rect& in = level.inside;
    const int64_t budget = int64_t{in.right - in.left + 1} * (in.bottom - in.top + 1) * 3 * meanTolerance;
    int64_t total = 0;
    for (int32_t py = in.top; py <= in.bottom && total <= budget; ++py) {
        const uint8_t* screen = window.Row(y + py) + 3 * x;
        const uint8_t* mine = level.picture.Row(py);
        for (int32_t px = in.left; px <= in.right; ++px) total += ChannelDistance(screen + 3 * px, mine + 3 * px);
    }
    return total <= budget;
}

ImageBuffer ResamplePicture(const ImageBuffer& picture, double scale, Smoothing smoothing) {
    if (picture.Empty() || !(scale > 0)) return {};
    const auto width = static_cast<int32_t>(std::lround(picture.Width() * scale));
    const auto height = static_cast<int32_t>(std::lround(picture.Height() * scale));
    ImageBuffer out(width, height);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = out.Row(y);
        for (int32_t x = 0; x < width; ++x) {
            const double px = (x + 0.5) / scale - 0.5;
            const double py = (y + 0.5) / scale - 0.5;
            if (smoothing == Smoothing::Bilinear) {
                Sample(picture, px, py, row + 3 * x);
            } else {
                const int32_t sx = std::clamp(static_cast<int32_t>(std::lround(px)), 0, picture.Width() - 1);
                const int32_t sy = std::clamp(static_cast<int32_t>(std::lround(py)), 0, picture.Height() - 1);
                std::copy_n(picture.Row(sy) + 3 * sx, 3, row + 3 * x);
            }
        }
    }
    return out;
}

const ScaledSight::Scaled& ScaledSight::Prepared(const ImageBuffer* picture, double scale, Smoothing smoothing) {
    for (const Scaled& s : prepared_)
        if (s.source == picture && s.scale == scale && s.smoothing == smoothing) return s;
    Scaled s;
    s.source = picture;
    s.scale = scale;
    s.smoothing = smoothing;
    ImageBuffer resampled = ResamplePicture(*picture, scale, smoothing);
    s.half = MakeLevel(Halved(resampled), std::max(1, static_cast<int32_t>(std::ceil(scale / 2))));
    s.full = MakeLevel(std::move(resampled), std::max(1, static_cast<int32_t>(std::ceil(scale))));
    prepared_.push_back(std::move(s));
    return prepared_.back();
}

// The picture's centre at the positions, row by row, where its centre lies in `centres` (window
// pixels, inclusive) and it passes; at most `limit` of them. Screened on the halved window, with
// more room for the halving's blur, then compared at full size around each position that passed.
std::vector<Point> ScaledSight::Find(const Window& window, const Scaled& s, const Rect& centres, size_t limit) const {
    std::vector<Point> found;
    const ImageBuffer& full = s.full.picture;
    const ImageBuffer& half = s.half.picture;
    if (full.Empty() || half.Empty() || full.Width() > window.full.Width() || full.Height() > window.full.Height())
        return found;
    const int32_t halfW = full.Width() / 2;
    const int32_t halfH = full.Height() / 2;
    const int32_t left = std::max(0, centres.left - halfW);
    const int32_t top = std::max(0, centres.top - halfH);
    const int32_t right = std::min(window.full.Width() - full.Width(), centres.right - halfW);
    const int32_t bottom = std::min(window.full.Height() - full.Height(), centres.bottom - halfH);
    const int32_t coarseRight = std::min(window.half.Width() - half.Width(), right / 2 + 1);
    const int32_t coarseBottom = std::min(window.half.Height() - half.Height(), bottom / 2 + 1);
    for (int32_t cy = std::max(0, top / 2 - 1); cy <= coarseBottom; ++cy) {
        for (int32_t cx = std::max(0, left / 2 - 1); cx <= coarseRight; ++cx) {
            if (!Passes(window.half, s.half, cx, cy, kSampleTolerance + kHalvingRoom, kMeanTolerance + kHalvingRoom))
                continue;
            for (int32_t y = std::max(top, 2 * cy - 1); y <= std::min(bottom, 2 * cy + 2); ++y) {
                for (int32_t x = std::max(left, 2 * cx - 1); x <= std::min(right, 2 * cx + 2); ++x) {
                    if (!Passes(window.full, s.full, x, y, kSampleTolerance, kMeanTolerance)) continue;
                    found.push_back({x + halfW, y + halfH});
                    if (found.size() == limit) return found;
                    // The same find a pixel or two on is no new place.
                    cx += halfW / 2;
                    y = bottom + 1;
                    break;
                }
            }
        }
    }
    return found;
}

bool ScaledSight::MatchesClosely(const ImageBuffer& window, const Scaled& s, Point centre) {
    const int32_t x = centre.x - s.full.picture.Width() / 2;
    const int32_t y = centre.y - s.full.picture.Height() / 2;
    return Passes(window, s.full, x, y, kSampleTolerance / 2, kCloseMeanTolerance);
}

std::optional<ScaledSighting> ScaledSight::Look(const ImageBuffer& picture, std::span<const SightPair> pairs,
                                                std::span<const double> scales) {
    const Window window{picture, Halved(picture)};
    for (const double scale : scales) {
        // A page is drawn smooth; a canvas of pixel art may be drawn with its pixels repeated,
        // which differs from smooth most at whole scales (200 %, 300 %).
        const bool whole = std::abs(scale - std::round(scale)) < 0.01;
        for (const Smoothing smoothing : {Smoothing::Bilinear, Smoothing::Nearest}) {
            if (smoothing == Smoothing::Nearest && !whole) continue;
            if (const auto seen = LookAt(window, pairs, scale, smoothing)) return seen;
        }
    }
    return std::nullopt;
}

std::optional<ScaledSighting> ScaledSight::LookAt(const Window& window, std::span<const SightPair> pairs, double scale,
                                                  Smoothing smoothing) {
    const Rect everywhere{0, 0, window.full.Width() - 1, window.full.Height() - 1};
    for (size_t i = 0; i < pairs.size(); ++i) {
        const SightPair& pair = pairs[i];
        if (!pair.first || !pair.second || pair.first->Empty() || pair.second->Empty()) continue;
        const Scaled& first = Prepared(pair.first, scale, smoothing);
        for (const Point centre : Find(window, first, everywhere, kMostFirstFinds)) {
            // Where the second picture's centre lies at this scale, a couple of pixels either way.
            const Rect near{centre.x + static_cast<int32_t>(std::floor(pair.secondCentres.left * scale)) - 2,
                            centre.y + static_cast<int32_t>(std::floor(pair.secondCentres.top * scale)) - 2,
                            centre.x + static_cast<int32_t>(std::ceil(pair.secondCentres.right * scale)) + 2,
                            centre.y + static_cast<int32_t>(std::ceil(pair.secondCentres.bottom * scale)) + 2};
            const Scaled& second = Prepared(pair.second, scale, smoothing);
            if (!Find(window, second, near, 1).empty()) return ScaledSighting{i, centre, scale};
            // A page drawn large may not fit its window: where the second picture's place is cut
            // by the window's edge, the first one alone counts, matched much more closely.
            const int32_t halfW = second.full.picture.Width() / 2 + 1;
            const int32_t halfH = second.full.picture.Height() / 2 + 1;
            const Rect secondArea{near.left - halfW, near.top - halfH, near.right + halfW, near.bottom + halfH};
            if (!ContainsInclusive(everywhere, secondArea) && MatchesClosely(window.full, first, centre))
                return ScaledSighting{i, centre, scale};
        }
    }
    return std::nullopt;
}
