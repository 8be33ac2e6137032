#pragma once
// The hint display's pictures, read straight from the engine's state: the item pictures and the
// play-area snapshot the state scan took, the target point the worker chose, and AlwaysHint.

#include "engine/engine_state.h"
#include "presentation/hint_display_source.h"
#include "settings/settings_record.h"

class EngineDisplaySource : public HintDisplaySource {
public:
    EngineDisplaySource(const EngineState& state, const SettingsRecord& settings)
        : state_(state), settings_(settings) {}

    const ImageBuffer& ItemPicture(int index) const override {
        static const ImageBuffer kNone;
        return index >= 0 && index < kSpotCount ? state_.scan.itemPictures[index] : kNone;
    }
    const ImageBuffer& PlayAreaSnapshot() const override { return state_.scan.playArea; }
    Rect SnapshotRect() const override { return state_.scan.playAreaRect; }
    Point TargetPoint() const override { return state_.targetPoint.Load(); }
    bool AlwaysHint() const override { return settings_.AlwaysHint; }

private:
    const EngineState& state_;
    const SettingsRecord& settings_;
};
