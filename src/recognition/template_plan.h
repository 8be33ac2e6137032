#pragma once
// TemplatePlan: a template picture prepared for the fast template search at one colour tolerance.
//
// The fast search tests two distinctive template pixels (its keys) at every candidate offset
// before it compares the whole template. Which pixels are distinctive follows from the template
// alone: the ones least like their neighbours, one per colour. A plan works them out once, so a
// template searched every step costs that work once per run; each search then only measures
// which of these candidates are rarest in its own picture.

#include <cstdint>
#include <vector>

#include "picture/image_buffer.h"

// A template pixel tested before the others, with the inclusive byte range each of its channels
// (blue, green, red) may take in the haystack.
struct KeyPixel {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t low[3] = {0, 0, 0};
    uint8_t high[3] = {0, 0, 0};
};

inline bool KeyMatches(const KeyPixel& key, const uint8_t* bgr) {
    return bgr[0] >= key.low[0] && bgr[0] <= key.high[0] && bgr[1] >= key.low[1] && bgr[1] <= key.high[1] &&
           bgr[2] >= key.low[2] && bgr[2] <= key.high[2];
}

// One template pixel that may become a key.
struct KeyCandidate {
    KeyPixel key;
    // The key's range in 16-bit lanes (blue, green, red), for a branch-free test of many pixels.
    uint64_t packedLow = 0;
    uint64_t packedHigh = 0;
    // Bit j is set when the colour of candidate j lies inside this candidate's key.
    uint32_t covers = 0;
};

class TemplatePlan {
public:
    // Most candidates a plan keeps.
    static constexpr std::size_t kMaxCandidates = 16;

    TemplatePlan() = default;  // An empty template: never found.
    // A negative tolerance gives a plan that matches nothing; above 255 it is 255.
    TemplatePlan(ImageBuffer picture, int32_t tolerance);

    const ImageBuffer& Picture() const { return picture_; }
    int32_t Tolerance() const { return tolerance_; }

    // The candidates, most distinctive first; empty for an empty template or a negative tolerance.
    const std::vector<KeyCandidate>& Candidates() const { return candidates_; }
    // The second key when there is a single candidate: the pixel opposite the first.
    const KeyPixel& OppositeKey() const { return opposite_; }

private:
    ImageBuffer picture_;
    int32_t tolerance_ = 0;
    std::vector<KeyCandidate> candidates_;
    KeyPixel opposite_;
};

// Packs blue, green and red into 16-bit lanes, with bit 8 of each lane clear.
inline uint64_t PackLanes(int blue, int green, int red) {
    return static_cast<uint64_t>(blue) | static_cast<uint64_t>(green) << 16 | static_cast<uint64_t>(red) << 32;
}
