#pragma once
// What a step reads, so that it captures only that: the rectangles around the anchor that the
// scan of each screen kind reads, and around a search region every pixel the locate step may read.
// All rectangles here have right and bottom inclusive.

#include <cstdint>

#include "picture/geometry.h"

// Anchor-relative: every pixel the scan of that screen kind reads once the anchor is found. The
// button test's spot and where a found button moves it, the round-end checks of the round-end
// screen, the play scene's probes, item spots and play area, and the counters that are read when
// a round has ended. An empty rectangle for a kind without a scan.
Rect ScanReadOffsets(int32_t kind);

// Relative to a round-end picture found: the dark bar and the orange marks its checks count.
Rect RoundEndCheckOffsets();

// Every rectangle `offsets` reaches from any point of `region`.
inline Rect ReachFrom(const Rect& region, const Rect& offsets) {
    return {region.left + offsets.left, region.top + offsets.top, region.right + offsets.right,
            region.bottom + offsets.bottom};
}

// What a locate step searching `region` reads before it knows what it found: the region, and the
// round-end checks around any picture found in it. With an expected screen kind (the one the last
// step found), also that kind's scan around any anchor in the region, so that a step which finds
// the same screen again needs no second capture.
Rect LocateReadArea(const Rect& region, int32_t expectedKind);
