#pragma once
// Engine: the hint decision. It turns a state text into a hint list: a button of a non-play screen
// is answered at once; on the play scene a worker thread picks the target point, the first click
// target of the scan, and the answer is the target spot. While the worker runs the answer is empty
// and the caller polls IsThinking().
//
// The worker is a std::thread that the Engine owns: it is joined before the next one starts and
// when the Engine is destroyed, so no thread outlives what it writes. It writes the target point
// and then clears the thinking flag with release order; a reader that sees the flag clear (acquire)
// sees the new point.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "engine/engine_controls.h"
#include "engine/engine_state.h"

class Engine {
public:
    // Starts a thread running the job. May throw std::system_error (no thread could be started) or
    // return a thread that is not joinable; either counts as a failed start.
    using ThreadLauncher = std::function<std::thread(std::function<void()> job)>;

    Engine(EngineState& state, EngineControls& controls, ThreadLauncher launcher = {});
    virtual ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    HintList GetHintList(const std::string& stateText);

    bool IsThinking() const { return thinking_.load(std::memory_order_acquire); }
    // Waits for the running worker, if any, to end.
    void JoinWorker();
    int32_t WorkersStarted() const { return workersStarted_; }

private:
    void StartWorker();
    void RunWorker();

    EngineState& state_;
    EngineControls& controls_;
    ThreadLauncher launcher_;

    std::atomic<bool> thinking_{false};
    TargetList targetsSnapshot_;  // read by the worker; changed only while no worker thinks
    TargetList decidedTargets_;
    std::string stateSnapshot_;
    std::string decidedStateText_;
    std::thread worker_;
    int32_t workersStarted_ = 0;
};
