#pragma once
// What the hint display shows comes from the game side: the item pictures and the play-area
// snapshot that the state scan captures, the snapshot's rectangle, the engine's target point and
// the AlwaysHint setting. The display reads them through this interface while it paints or
// places a marker.

#include "picture/geometry.h"
#include "picture/image_buffer.h"

class HintDisplaySource {
public:
    virtual ~HintDisplaySource() = default;
    // Item picture 0..30; an empty picture when none has been captured.
    virtual const ImageBuffer& ItemPicture(int index) const = 0;
    virtual const ImageBuffer& PlayAreaSnapshot() const = 0;
    // The snapshot's rectangle in game-window pixels, right and bottom inclusive.
    virtual Rect SnapshotRect() const = 0;
    // The engine's chosen click point in game-window pixels; kNoPoint when none.
    virtual Point TargetPoint() const = 0;
    virtual bool AlwaysHint() const = 0;
};
