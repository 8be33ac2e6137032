#pragma once
// What the engine reads from the control loop and the settings: whether AutoPlay runs and why,
// the play speed, the round-end permission, and the options-changed signal. The application
// implements it over its own flags and settings record; ControlValues is a plain implementation.

#include <cstdint>

class EngineControls {
public:
    virtual ~EngineControls() = default;
    virtual bool AutoPlayOn() const = 0;
    virtual bool PlayHintOn() const = 0;        // the running AutoPlay was started by Play Hint
    virtual int32_t PlaySpeed() const = 0;      // pause between two actions, in units of 301 ms
    virtual bool AlwaysPlayAgain() const = 0;   // round-end buttons may be clicked
    // True once after the options were changed: the next hint decision starts afresh.
    virtual bool TakeOptionsChanged() = 0;
};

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
