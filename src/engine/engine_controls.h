#pragma once
// What the engine reads from the control loop and the settings: whether AutoPlay runs and why,
// the play speed, the round-end permission, and the options-changed signal. The application
// implements it over its own flags and settings record.

#include <cstdint>

// The play speed's unit: automatic actions are PlaySpeed steps of this apart, both within a hint
// list (the move player) and between two AutoPlay steps (the control loop).
inline constexpr int32_t kPlaySpeedStepMs = 301;

// The pause between two automatic actions for a play speed.
constexpr int32_t PlayPauseMilliseconds(int32_t playSpeed) { return playSpeed * kPlaySpeedStepMs; }

class EngineControls {
public:
    virtual ~EngineControls() = default;
    virtual bool AutoPlayOn() const = 0;
    virtual bool PlayHintOn() const = 0;        // the running AutoPlay was started by Play Hint
    virtual int32_t PlaySpeed() const = 0;      // pause between two actions, in kPlaySpeedStepMs
    virtual bool AlwaysPlayAgain() const = 0;   // round-end buttons may be clicked
    // True once after the options were changed: the next hint decision starts afresh.
    virtual bool TakeOptionsChanged() = 0;
};
