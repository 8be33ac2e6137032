// The hint decision with real worker threads, and with a launcher that holds the worker until the
// test lets it run or that fails to start it.

#include "engine/engine.h"
#include "engine/state_text_support.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <system_error>

#include "engine/control_values.h"

namespace {

// Starts real threads whose job waits until Release().
class GatedLauncher {
public:
    Engine::ThreadLauncher Launcher() {
        return [this](std::function<void()> job) {
            return std::thread([this, job = std::move(job)] {
                std::unique_lock lock(mutex_);
                released_.wait(lock, [this] { return open_; });
                lock.unlock();
                job();
            });
        };
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        released_.notify_all();
    }

    // Declared after the Engine, it opens the gate before the Engine joins its worker, so a failed
    // expectation never leaves the test waiting.
    struct OpenOnExit {
        GatedLauncher& gate;
        ~OpenOnExit() { gate.Release(); }
    };

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
};

class HintDecisionTest : public ::testing::Test {
protected:
    EngineState state;
    ControlValues controls;
};

TEST_F(HintDecisionTest, LowestButtonWinsAtOnce) {
    Engine engine(state, controls);
    EXPECT_EQ(engine.GetHintList(StateWith({3, 8})), (HintList{3}));
    EXPECT_EQ(engine.GetHintList(StateWith({8, 20})), (HintList{8}));
    EXPECT_EQ(engine.WorkersStarted(), 0);
    EXPECT_FALSE(engine.IsThinking());
}

TEST_F(HintDecisionTest, PlaySceneTargetComesFromTheWorker) {
    Engine engine(state, controls);
    state.scan.targets = {{100, 200}, {300, 400}};
    const std::string text = StateWith({15, 16});
    const HintList first = engine.GetHintList(text);
    engine.JoinWorker();
    EXPECT_FALSE(engine.IsThinking());
    EXPECT_EQ(state.targetPoint.Load(), (Point{100, 200}));
    EXPECT_TRUE(first.empty() || first == HintList{kTargetSpot});  // the worker may already be done
    EXPECT_EQ(engine.GetHintList(text), (HintList{kTargetSpot}));
    EXPECT_EQ(engine.WorkersStarted(), 1);
}

TEST_F(HintDecisionTest, OneWorkerPerChangedSituation) {
    Engine engine(state, controls);
    // Nothing on screen, no targets: one worker, which finds no point.
    EXPECT_TRUE(engine.GetHintList(BlankStateText()).empty());
    engine.JoinWorker();
    EXPECT_EQ(state.targetPoint.Load(), kNoPoint);
    EXPECT_TRUE(engine.GetHintList(BlankStateText()).empty());
    EXPECT_EQ(engine.WorkersStarted(), 1);

    // New targets with the same state text are a change; the same list again is not.
    state.scan.targets = {{50, 60}};
    engine.GetHintList(BlankStateText());
    engine.JoinWorker();
    EXPECT_EQ(engine.GetHintList(BlankStateText()), (HintList{kTargetSpot}));
    EXPECT_EQ(engine.WorkersStarted(), 2);
    state.scan.targets = {{50, 61}};
    engine.GetHintList(BlankStateText());
    engine.JoinWorker();
    EXPECT_EQ(engine.WorkersStarted(), 3);
    EXPECT_EQ(state.targetPoint.Load(), (Point{50, 61}));

    // The options flag forces one more and is cleared.
    controls.optionsChanged = true;
    engine.GetHintList(BlankStateText());
    engine.JoinWorker();
    EXPECT_EQ(engine.WorkersStarted(), 4);
    EXPECT_FALSE(controls.optionsChanged);
    engine.GetHintList(BlankStateText());
    EXPECT_EQ(engine.WorkersStarted(), 4);
}

TEST_F(HintDecisionTest, ButtonWinsWhileTheWorkerRunsAndResetsTheTarget) {
    GatedLauncher gate;
    Engine engine(state, controls, gate.Launcher());
    GatedLauncher::OpenOnExit openOnExit{gate};
    state.scan.targets = {{70, 80}};
    EXPECT_TRUE(engine.GetHintList(StateWith({20})).empty());
    EXPECT_TRUE(engine.IsThinking());
    // Still thinking: the same answer, no second worker, even for a new situation.
    state.scan.targets = {{90, 90}};
    EXPECT_TRUE(engine.GetHintList(StateWith({21})).empty());
    EXPECT_EQ(engine.WorkersStarted(), 1);

    state.targetPoint.Store({1, 1});
    EXPECT_EQ(engine.GetHintList(StateWith({5})), (HintList{5}));
    EXPECT_EQ(state.targetPoint.Load(), kNoPoint);

    // The worker still writes the point it was given afterwards.
    gate.Release();
    engine.JoinWorker();
    EXPECT_FALSE(engine.IsThinking());
    EXPECT_EQ(state.targetPoint.Load(), (Point{70, 80}));

    // After a button the first play-scene decision is always a new one, even for the state text
    // and targets of the last decision.
    state.scan.targets = {{70, 80}};
    engine.GetHintList(StateWith({20}));
    engine.JoinWorker();
    EXPECT_EQ(engine.WorkersStarted(), 2);
    EXPECT_EQ(engine.GetHintList(StateWith({20})), (HintList{kTargetSpot}));
    EXPECT_EQ(engine.WorkersStarted(), 2);
}

TEST_F(HintDecisionTest, FailedThreadStartClearsTheFlag) {
    int attempts = 0;
    Engine engine(state, controls, [&](std::function<void()>) -> std::thread {
        ++attempts;
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    state.scan.targets = {{10, 20}};
    EXPECT_TRUE(engine.GetHintList(StateWith({12})).empty());
    EXPECT_FALSE(engine.IsThinking());
    EXPECT_EQ(engine.WorkersStarted(), 0);
    // Tried again only when the situation changes.
    EXPECT_TRUE(engine.GetHintList(StateWith({12})).empty());
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(engine.GetHintList(StateWith({13})).empty());
    EXPECT_EQ(attempts, 2);

    Engine empty(state, controls, [](std::function<void()>) { return std::thread(); });
    EXPECT_TRUE(empty.GetHintList(StateWith({14})).empty());
    EXPECT_FALSE(empty.IsThinking());
}

TEST_F(HintDecisionTest, DestroyingTheEngineWaitsForItsWorker) {
    GatedLauncher gate;
    std::thread releaser;
    {
        Engine engine(state, controls, gate.Launcher());
        state.scan.targets = {{5, 6}};
        engine.GetHintList(StateWith({10}));
        EXPECT_TRUE(engine.IsThinking());
        releaser = std::thread([&] { gate.Release(); });
    }  // joins the worker, which runs once released: it has written its point
    releaser.join();
    EXPECT_EQ(state.targetPoint.Load(), (Point{5, 6}));
}

TEST_F(HintDecisionTest, ConstructionResetsTheTargetPoint) {
    state.targetPoint.Store({3, 4});
    Engine engine(state, controls);
    EXPECT_EQ(state.targetPoint.Load(), kNoPoint);
}

}  // namespace
