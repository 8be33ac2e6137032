#pragma once
// Scaled sight: seeing the game in a window whose page is drawn larger or smaller than one screen
// pixel per game pixel (a display scale the page zoom does not undo yet, another tab's zoom, a
// page the player zoomed). The game's pictures are resampled to the scale looked for, found with
// a score that tolerates the browser's smoothing of the page, and a find counts only when a second
// picture of the same screen lies at its distance from the first, so a lookalike is not taken for
// the game (or, where that place lies beyond the window, when the first matches much more
// closely). It tells which window shows the game and at what scale; it never drives the play,
// which stays pixel-exact.

#include <cstddef>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "picture/geometry.h"
#include "picture/image_buffer.h"

// Two pictures of one game screen: where the second one's centre may lie is given in game pixels
// from the first one's centre (as the screen's layout places them).
struct SightPair {
    const ImageBuffer* first = nullptr;
    const ImageBuffer* second = nullptr;
    Rect secondCentres;  // inclusive, game pixels from the first picture's centre
};

struct ScaledSighting {
    size_t pair = 0;          // which pair was seen
    Point firstCentre;        // the first picture's centre in the window, screen pixels
    double scale = 1;         // screen pixels per game pixel it was seen at
};

// How a browser fills the device pixels of a page pixel: blended smoothly (a page, an image), or
// with the nearest page pixel repeated (a canvas drawn with "image-rendering: pixelated").
enum class Smoothing { Bilinear, Nearest };

// Resamples a picture by a factor, as a browser draws a page at that many device pixels per page
// pixel: each new pixel takes the page pixels around its centre, blended or the nearest one.
ImageBuffer ResamplePicture(const ImageBuffer& picture, double scale, Smoothing smoothing = Smoothing::Bilinear);

class ScaledSight {
public:
    // Looks for any pair in the window at each scale given (the first that is seen wins). The
    // resampled pictures are kept for the next look at the same scales.
    std::optional<ScaledSighting> Look(const ImageBuffer& window, std::span<const SightPair> pairs,
                                       std::span<const double> scales);

    // The mean difference per colour channel a resampled picture may show against the screen
    // (over its inside; the border pixels blend with what lies around it on the page).
    static constexpr int kMeanTolerance = 18;

private:
    // A picture as it is compared: its pixels, the inside its score is taken over (a pixel's
    // width of border blends with what lies around it on the page), and the few inside points
    // every position is screened on first.
    struct Level {
        ImageBuffer picture;
        Rect inside;  // inclusive
        std::vector<Point> samples;
    };
    // One picture at one scale, at full size and halved: positions are screened on the halved
    // window first, and only the few that pass are compared at full size.
    struct Scaled {
        const ImageBuffer* source = nullptr;
        double scale = 1;
        Smoothing smoothing = Smoothing::Bilinear;
        Level full;
        Level half;
    };
    struct Window {
        const ImageBuffer& full;
        ImageBuffer half;
    };
    static Level MakeLevel(ImageBuffer picture, int32_t border);
    static bool Passes(const ImageBuffer& window, const Level& level, int32_t x, int32_t y, int sampleTolerance,
                       int meanTolerance);
    const Scaled& Prepared(const ImageBuffer* picture, double scale, Smoothing smoothing);
    std::optional<ScaledSighting> LookAt(const Window& window, std::span<const SightPair> pairs, double scale,
                                         Smoothing smoothing);
    static bool MatchesClosely(const ImageBuffer& window, const Scaled& picture, Point centre);
    std::vector<Point> Find(const Window& window, const Scaled& picture, const Rect& centres, size_t limit) const;

    std::deque<Scaled> prepared_;  // a deque: a picture prepared later moves none prepared before
};
