#pragma once
// The game as the control loop sees it, over the engine's real objects: the screen model for the
// window, the screen and the mouse, the hint decision for the hint lists and the worker.
// Also the engine's view of the loop: the AutoPlay and Play Hint flags and the settings.

#include "engine/engine.h"
#include "engine/engine_controls.h"
#include "engine/game_screen.h"
#include "settings/settings_record.h"
#include "shell/control_loop.h"
#include "shell/control_loop_ports.h"

class EngineLoopGame : public LoopGame {
public:
    EngineLoopGame(GameScreen& screen, Engine& engine, EngineState& state)
        : screen_(screen), engine_(engine), state_(state) {}

    bool IsGameWindowFound() override { return screen_.IsGameWindowFound(); }
    bool IsPlayAreaLocated() override { return screen_.IsPlayAreaLocated(); }
    bool LocateGame() override { return screen_.LocateGame(); }
    bool IsGameForeground() override { return screen_.IsGameForeground(); }
    void BringGameToForeground() override { screen_.BringGameToForeground(); }
    bool IsSettling() override { return state_.window.settling; }
    int32_t UnsupportedScale() override { return screen_.UnsupportedScale(); }
    BrowserZoom GameBrowserZoom() override { return screen_.GameBrowserZoom(); }
    int32_t ZoomPutBackScale() override { return screen_.ZoomPutBackScale(); }
    int32_t SeenScalePercent() override { return screen_.SeenScalePercent(); }
    int32_t LookForScaledGameNow() override { return screen_.LookForScaledGameNow(); }
    std::string ReadStateText() override { return screen_.ReadStateText(); }
    HintList GetHintList(const std::string& stateText) override { return engine_.GetHintList(stateText); }
    bool IsThinking() override { return engine_.IsThinking(); }
    Point TargetPoint() override { return state_.targetPoint.Load(); }
    bool PlayHintList(const HintList& hints) override { return screen_.PlayHintList(hints); }
    int32_t ReadUpperNumber() override { return screen_.ReadUpperNumber(); }
    int32_t ReadLowerNumber() override { return screen_.ReadLowerNumber(); }
    bool IsRoundEndInLeftThird() override { return state_.locate.leftThird; }
    bool LastScanUnseen() override { return screen_.LastScanUnseen(); }
    bool CountersCovered() override { return screen_.CountersCovered(); }
    std::string CoveringText() override { return screen_.CoveringText(); }
    bool CoveredByOwnWindow() override { return screen_.CoveredByOwnWindow(); }
    GameSight Sight() override { return screen_.Sight(); }
    PlayObstacle LastObstacle() override { return screen_.LastObstacle(); }
    PlayObstacle ViewObstacle() override { return screen_.ViewObstacle(); }
    ChordRefusal WaitingKeys() override { return screen_.WaitingKeys(); }

private:
    GameScreen& screen_;
    Engine& engine_;
    EngineState& state_;
};

// The flags and settings the engine obeys, read from the loop's flags and the settings record.
// The options dialog's OK raises the options-changed flag; the next hint decision takes it.
class LoopEngineControls : public EngineControls {
public:
    LoopEngineControls(const PlayFlags& flags, const SettingsRecord& settings) : flags_(flags), settings_(settings) {}

    bool AutoPlayOn() const override { return flags_.autoPlay; }
    bool PlayHintOn() const override { return flags_.playHint; }
    int32_t PlaySpeed() const override { return settings_.PlaySpeed; }
    bool AlwaysPlayAgain() const override { return settings_.AlwaysPlayAgain; }
    bool TakeOptionsChanged() override {
        const bool changed = optionsChanged_;
        optionsChanged_ = false;
        return changed;
    }
    void RaiseOptionsChanged() { optionsChanged_ = true; }

private:
    const PlayFlags& flags_;
    const SettingsRecord& settings_;
    bool optionsChanged_ = false;  // user-interface thread only
};
