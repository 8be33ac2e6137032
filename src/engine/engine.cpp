#include <algorithm>
#include <system_error>

#include "engine/engine.h"

Engine::Engine(EngineState& state, EngineControls& controls, ThreadLauncher launcher)
    : state_(state), controls_(controls), launcher_(std::move(launcher)) {
    if (!launcher_) launcher_ = [](std::function<void()> job) { return std::thread(std::move(job)); };
    state_.targetPoint.Store(kNoPoint);
}

Engine::~Engine() { JoinWorker(); }

void Engine::JoinWorker() {
    if (worker_.joinable()) worker_.join();
}

HintList Engine::GetHintList(const std::string& stateText) {
    if (!IsThinking()) {
        targetsSnapshot_ = state_.scan.targets;
        stateSnapshot_ = stateText;
    }
    // Read and clear the options flag whatever else decides.
    const bool optionsChanged = controls_.TakeOptionsChanged();
    const bool changed = decidedStateText_ != stateSnapshot_ || targetsSnapshot_ != decidedTargets_ || optionsChanged;

    const std::size_t buttons = std::min<std::size_t>(kButtonPositions, stateText.size());
    for (std::size_t i = 0; i < buttons; ++i) {
        if (stateText[i] != kPresent) continue;
        // A button always wins, and the next play-scene decision starts afresh.
        decidedStateText_.clear();
        state_.targetPoint.Store(kNoPoint);
        return {static_cast<int32_t>(i)};
    }

    if (!IsThinking() && changed) {
        decidedStateText_ = stateSnapshot_;
        decidedTargets_ = targetsSnapshot_;
        state_.targetPoint.Store(kNoPoint);
        StartWorker();
    }
    const Point target = state_.targetPoint.Load();
    if (target.x >= 0 && target.y >= 0) return {kTargetSpot};
    return {};
}

void Engine::StartWorker() {
    JoinWorker();  // the previous worker has cleared the flag; let its thread end
    thinking_.store(true, std::memory_order_relaxed);
    try {
        worker_ = launcher_([this] { RunWorker(); });
    } catch (const std::system_error&) {
        worker_ = std::thread();
    }
    if (!worker_.joinable()) {
        thinking_.store(false, std::memory_order_release);
        return;
    }
    ++workersStarted_;
}

void Engine::RunWorker() {
    const mainType first = targetsSnapshot_.empty() ? mainType{} : targetsSnapshot_.front();
    state_.targetPoint.Store({first.x, first.y});
    thinking_.store(false, std::memory_order_release);
}
