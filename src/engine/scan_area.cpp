#include "engine/scan_area.h"

#include "engine/engine_state.h"
#include "engine/screen_tables.h"
#include "engine/spot_layout.h"
#include "engine/state_text.h"

namespace {

void Include(Rect& area, const Rect& r) { area = IsEmptyInclusive(area) ? r : BoundingBox(area, r); }

constexpr Rect kNothing{0, 0, -1, -1};

// The button test of the kind: its spot, where a found button moves the spot, and the round-end
// checks made around a round-end button.
Rect ButtonTestOffsets(int32_t kind) {
    const ButtonTest* test = FindButtonTest(kind);
    if (!test) return kNothing;
    const SpotRectangles spots = LayOutSpots({0, 0});
    const Rect spot = kind == screen_kind::kRoundEnd ? kRoundEndSearchSpot : spots[static_cast<std::size_t>(test->position)];
    Rect area = spot;  // a button found lies inside the spot searched
    if (test->movedSpot) Include(area, ReachFrom(spot, *test->movedSpot));
    if (kind == screen_kind::kRoundEnd) Include(area, ReachFrom(spot, RoundEndCheckOffsets()));
    return area;
}

Rect PlaySceneOffsets() {
    Rect area = kPlayArea;
    for (const Probe& probe : {kProbeA, kProbeB, kProbeC, kProbeD1, kProbeD2, kProbeE, kProbeF, kProbeG, kProbeH,
                               kProbeJ})
        Include(area, probe.area);
    const SpotRectangles spots = LayOutSpots({0, 0});
    for (int32_t item = 0; item < kSpotCount; ++item)
        if (FindItemTest(item)) Include(area, spots[static_cast<std::size_t>(item)]);
    return area;
}

}  // namespace

Rect RoundEndCheckOffsets() { return BoundingBox(kDarkBarArea, BoundingBox(kOrangeAreaBelow, kOrangeAreaAbove)); }

Rect ScanReadOffsets(int32_t kind) {
    Rect area = ButtonTestOffsets(kind);
    if (kind == screen_kind::kPlayScene) Include(area, PlaySceneOffsets());
    // The counters are read while the state text shows a round end: the play scene's round-end
    // button or the round-end screen's.
    if (kind == screen_kind::kPlayScene || kind == screen_kind::kRoundEnd) {
        Include(area, kUpperCounter);
        Include(area, kLowerCounter);
    }
    return area;
}

Rect LocateReadArea(const Rect& region, int32_t expectedKind) {
    Rect area = BoundingBox(region, ReachFrom(region, RoundEndCheckOffsets()));
    const Rect scan = ScanReadOffsets(expectedKind);
    if (!IsEmptyInclusive(scan)) area = BoundingBox(area, ReachFrom(region, scan));
    return area;
}
