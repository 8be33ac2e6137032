#pragma once
// HintPictures: what the hint display shows, as plain values that a test sets.

#include <array>

#include "picture/geometry.h"
#include "picture/image_buffer.h"
#include "presentation/hint_display_source.h"

struct HintPictures : HintDisplaySource {
    std::array<ImageBuffer, 31> items;
    ImageBuffer snapshot;
    Rect snapshotRect{0, 0, -1, -1};
    Point target = kNoPoint;
    bool alwaysHint = true;

    const ImageBuffer& ItemPicture(int index) const override {
        static const ImageBuffer kNone;
        return index >= 0 && index < static_cast<int>(items.size()) ? items[index] : kNone;
    }
    const ImageBuffer& PlayAreaSnapshot() const override { return snapshot; }
    Rect SnapshotRect() const override { return snapshotRect; }
    Point TargetPoint() const override { return target; }
    bool AlwaysHint() const override { return alwaysHint; }
};
