#pragma once
// ControlValues: the engine's controls as plain values that a test (or a benchmark) sets.

#include <cstdint>

#include "engine/engine_controls.h"

struct ControlValues : EngineControls {
    bool autoPlay = false;
    bool playHint = false;
    int32_t playSpeed = 1;
    bool alwaysPlayAgain = false;
    bool optionsChanged = false;

    bool AutoPlayOn() const override { return autoPlay; }
    bool PlayHintOn() const override { return playHint; }
    int32_t PlaySpeed() const override { return playSpeed; }
    bool AlwaysPlayAgain() const override { return alwaysPlayAgain; }
    bool TakeOptionsChanged() override {
        const bool changed = optionsChanged;
        optionsChanged = false;
        return changed;
    }
};
