#include "tests/e2e/window_scenario_win32.h"

#include <algorithm>

namespace {

constexpr DWORD kProbeShownMs = 4500;    // the assistant's search cycles through the probe window
constexpr DWORD kProbeGiveUpMs = 15000;  // the probe window was never tried: go on regardless
constexpr DWORD kLockWatchMs = 1500;     // after a move, the lock must hold this long
constexpr DWORD kStepTimeoutMs = 30000;  // a step whose effect never shows fails after this
constexpr DWORD kGraceMinMs = 2500;      // the foreground keeper waits 3 s before it acts
constexpr int kMoveX = -60, kMoveY = 40;
constexpr int kWiden = 80;  // the page keeps the game centred: it moves by half of this

RECT OuterRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// A rectangle larger than the game window on every side, kept on the screen.
RECT LargerThan(HWND game) {
    const RECT g = OuterRect(game);
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    return {std::max(0L, g.left - 50), std::max(0L, g.top - 20), std::min<LONG>(screenW, g.right + 60),
            std::min<LONG>(screenH, g.bottom + 70)};
}

// Has the game paint its window at once. A window system with a compositor shows a moved window
// with its picture straight away; on the test's bare X display the moved window is blank until
// its program repaints it, and a capture in between would see no game.
void RepaintNow(HWND window) {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

std::string PointText(Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

}  // namespace

WindowScenario::WindowScenario(HWND game, LogReader readLog)
    : game_(game), readLog_(std::move(readLog)), probe_("Notes - Vanta strategy", LargerThan(game)) {}

bool WindowScenario::ReadyForGame(DWORD now, const GameScreen& screen) {
    if (step_ != Step::ProbeInFront) return true;
    if (stepAt_ == 0) stepAt_ = now;
    const HWND probe = probe_.Handle();
    if (reinterpret_cast<WindowHandle>(probe) == screen.GameWindow()) probeTried_ = true;
    if (screen.IsPlayAreaLocated())
        Fail("the game was located while the larger window covered it (in window " +
             std::to_string(screen.GameWindow()) + ")");
    const DWORD shown = now - stepAt_;
    if ((probeTried_ && shown >= kProbeShownMs) || shown >= kProbeGiveUpMs) {
        if (!probeTried_) Fail("the larger window in front was never tried");
        seen_.push_back("larger window in front: tried first, no game found in it for " + std::to_string(shown) +
                        " ms, dropped when the game came to the front");
        // The player brings the game to the front; the probe window goes behind it.
        SetWindowPos(probe, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetWindowPos(game_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(game_);
        Next(Step::Move, now);
        return true;
    }
    return false;
}

bool WindowScenario::Play(DWORD now, const GameScreen& screen, const EngineState& state) {
    switch (step_) {
        case Step::ProbeInFront: return false;
        case Step::Move:
            if (now - stepAt_ > 3000 && ShowsPlayScene(screen, state) && state.locate.searchPhase == 7 &&
                state.window.pinnedWindow == screen.GameWindow())
                StartMove(now, screen);
            break;
        case Step::CheckMove: CheckMove(now, screen, state); break;
        case Step::Resize:
            if (now - stepAt_ > 1000 && ShowsPlayScene(screen, state) && state.locate.searchPhase == 7)
                StartResize(now, screen);
            break;
        case Step::CheckResize: CheckResize(now, screen, state); break;
        case Step::Cover:
            if (now - stepAt_ > 1000 && ShowsPlayScene(screen, state)) StartCover(now);
            break;
        case Step::Covered: CheckCovered(now); break;
        case Step::Done: return true;
    }
    if (step_ != Step::Done && stepAt_ != 0 && now - stepAt_ > kStepTimeoutMs) {
        Fail("the window scenario was stuck at its step " + std::to_string(static_cast<int>(step_)));
        CloseCover();
        step_ = Step::Done;
    }
    return step_ == Step::Done;
}

bool WindowScenario::ShowsPlayScene(const GameScreen& screen, const EngineState& state) const {
    return screen.IsPlayAreaLocated() && state.locate.screenKind == screen_kind::kPlayScene &&
           screen.GameWindow() == reinterpret_cast<WindowHandle>(game_);
}

void WindowScenario::StartMove(DWORD now, const GameScreen& screen) {
    anchorBefore_ = screen.Anchor();
    clicksBefore_ = readLog_().clicks;
    lockSamples_ = 0;
    const RECT r = OuterRect(game_);
    SetWindowPos(game_, nullptr, r.left + kMoveX, r.top + kMoveY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RepaintNow(game_);
    Next(Step::CheckMove, now);
}

// The lock holds: the same pinned window, and every play-scene step right after the move found the
// anchor at the same window-relative point by the search near it (phase 7). Then a click lands.
void WindowScenario::CheckMove(DWORD now, const GameScreen& screen, const EngineState& state) {
    if (state.window.pinnedWindow != reinterpret_cast<WindowHandle>(game_)) {
        Fail("moving the game window lost the pinned window");
        return Next(Step::Resize, now);
    }
    if (now - stepAt_ <= kLockWatchMs || lockSamples_ == 0) {
        if (!ShowsPlayScene(screen, state)) return;
        ++lockSamples_;
        if (screen.Anchor() != anchorBefore_ || state.locate.searchPhase != 7) {
            Fail("moving the game window lost the lock: anchor " + PointText(anchorBefore_) + " became " +
                 PointText(screen.Anchor()) + " in search phase " + std::to_string(state.locate.searchPhase));
            return Next(Step::Resize, now);
        }
        return;
    }
    if (readLog_().clicks <= clicksBefore_) return;
    seen_.push_back("window moved: lock kept (" + std::to_string(lockSamples_) + " checks at anchor " +
                    PointText(anchorBefore_) + ", found near it), clicks went on");
    Next(Step::Resize, now);
}

void WindowScenario::StartResize(DWORD now, const GameScreen& screen) {
    anchorBefore_ = screen.Anchor();
    expectedAnchor_ = {anchorBefore_.x + kWiden / 2, anchorBefore_.y};
    clicksBefore_ = readLog_().clicks;
    const RECT r = OuterRect(game_);
    SetWindowPos(game_, nullptr, 0, 0, r.right - r.left + kWiden, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Next(Step::CheckResize, now);
}

// The game moved 40 pixels within the window, beyond the reach of the search near the last
// anchor: finding it at its new place means the assistant searched again.
void WindowScenario::CheckResize(DWORD now, const GameScreen& screen, const EngineState& state) {
    if (!ShowsPlayScene(screen, state) || screen.Anchor() != expectedAnchor_) return;
    const GameLogSummary log = readLog_();
    if (log.pageMoves == 0) {
        Fail("the demo game did not move its game area when the window was resized");
        return Next(Step::Cover, now);
    }
    if (log.clicks <= clicksBefore_) return;
    seen_.push_back("window widened: game found again at " + PointText(expectedAnchor_) + " (was " +
                    PointText(anchorBefore_) + ") after " + std::to_string(now - stepAt_) + " ms, clicks went on");
    Next(Step::Cover, now);
}

void WindowScenario::StartCover(DWORD now) {
    cover_ = std::make_unique<ProbeWindow>("Notes - covering the game", OuterRect(game_));
    if (GetForegroundWindow() != cover_->Handle()) Fail("the covering window did not come to the front");
    Next(Step::Covered, now);
}

void WindowScenario::CheckCovered(DWORD now) {
    if (GetForegroundWindow() != game_) return;
    const DWORD after = now - stepAt_;
    if (after < kGraceMinMs)
        Fail("the game was brought back " + std::to_string(after) + " ms after it was covered, before the grace period");
    seen_.push_back("window over the game: brought back to the front after " + std::to_string(after) + " ms");
    CloseCover();  // the player closes the window that covered the game
    Next(Step::Done, now);
}

void WindowScenario::CloseCover() {
    if (cover_) coverPresses_ += cover_->Presses();
    cover_.reset();
}

std::vector<std::string> WindowScenario::Failures() const {
    std::vector<std::string> all = failures_;
    auto require = [&](bool ok, const std::string& what) {
        if (!ok) all.push_back(what);
    };
    require(probe_.Presses() == 0, "the larger window received " + std::to_string(probe_.Presses()) + " clicks");
    require(probe_.Keys() == 0, "the larger window received " + std::to_string(probe_.Keys()) + " key presses");
    const int coverPresses = coverPresses_ + (cover_ ? cover_->Presses() : 0);
    require(coverPresses == 0, "the window over the game received " + std::to_string(coverPresses) + " clicks");
    require(step_ == Step::Done, "the window scenario did not finish");
    return all;
}
