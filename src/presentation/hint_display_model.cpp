#include "presentation/hint_display_model.h"

#include <algorithm>
#include <climits>

namespace hint_display {

Point SpotPoint(int index) {
    switch (index) {
        case 0: return {60, 60};
        case 5: return {60, 45};
        case 8: return {60, 60};
        default: return {60, 80};
    }
}

Size ShownSnapshotSize(const Rect& r) {
    return {std::min(InclusiveWidth(r), kMaxShownWidth), std::min(InclusiveHeight(r), kMaxShownHeight)};
}

Point MapTargetToDisplay(Point target, const Rect& r) {
    if (target == kNoPoint) return kNoPoint;
    const double width = InclusiveWidth(r);
    const double height = InclusiveHeight(r);
    if (width <= 0 || height <= 0) return kNoPoint;  // no snapshot: nothing to map onto
    const Size shown = ShownSnapshotSize(r);
    // The ratios in double precision; truncation toward zero after the offset is added.
    const double x = (target.x - r.left) * (shown.width / width) + kSnapshotOrigin.x;
    const double y = (target.y - r.top) * (shown.height / height) + kSnapshotOrigin.y;
    auto toInt = [](double v) {
        return static_cast<int32_t>(std::clamp(v, double{INT32_MIN}, double{INT32_MAX}));
    };
    return {toInt(x), toInt(y)};
}

}  // namespace hint_display

using namespace hint_display;

HintDisplayModel::HintDisplayModel() { markers_.fill(kNoPoint); }

void HintDisplayModel::ShowHint(std::span<const int32_t> hintList, Point target, const Rect& snapshotRect) {
    life_.paintCounter = 0;
    markers_.fill(kNoPoint);
    if (!hintList.empty()) {
        const int32_t spot = hintList.front();
        if (spot == kTargetSpot) {
            markers_[0] = MapTargetToDisplay(target, snapshotRect);
        } else if (spot >= 0 && spot < kSpotCount) {
            markers_[0] = SpotPoint(spot);
        }
        // Any other number names no spot and shows no marker.
    }
    // A moved marker starts visible; an unchanged one keeps blinking in step.
    for (int i = 0; i < kMarkerSlots; ++i) {
        if (!PointsEqual(markers_[i].x, markers_[i].y, life_.lastMarkers[i].x, life_.lastMarkers[i].y)) {
            life_.blinkPhase = false;
        }
    }
    life_.lastMarkers = markers_;
}

DisplayPaintPlan HintDisplayModel::Paint(bool alwaysHint, const Rect& snapshotRect) {
    DisplayPaintPlan plan;
    if (stateText_.empty()) return plan;  // the marker is neither drawn nor used up
    plan.backgroundOnly = false;

    for (int32_t i = 0; i < kButtonPositions; ++i) {
        if (StateAt(i)) {
            plan.itemPicture = i;
            break;
        }
    }
    // Picture 9 only goes with its own marker.
    if (plan.itemPicture < 0 && StateAt(9) && markers_[0] == SpotPoint(9)) plan.itemPicture = 9;
    if (plan.itemPicture >= 0) {
        plan.itemAt = SpotPoint(plan.itemPicture);
    } else {
        plan.snapshot = true;
        plan.snapshotSize = ShownSnapshotSize(snapshotRect);
    }

    for (Point& slot : markers_) {
        if (slot.x <= -1 || slot.y <= -1) continue;
        if (!life_.blinkPhase || !alwaysHint) {
            plan.markers.push_back({slot.x - kMarkerHalfSize, slot.y - kMarkerHalfSize});
        }
        if (life_.paintCounter > kLastRepaintWithMarker || !alwaysHint) slot = kNoPoint;
    }
    // The counter only matters up to 6; stopping at the top keeps it from overflowing.
    if (life_.paintCounter < INT32_MAX) ++life_.paintCounter;
    life_.blinkPhase = !life_.blinkPhase;
    return plan;
}
