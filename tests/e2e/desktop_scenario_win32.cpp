#include "tests/e2e/desktop_scenario_win32.h"

#include <algorithm>

#include "engine/screen_tables.h"

namespace {

constexpr DWORD kStepTimeoutMs = 90000;  // an effect that never shows fails after this
constexpr DWORD kCoveredShownMs = 1500;  // pane 0 says "covered" this long before the pop-up goes
constexpr int kPopupWidth = 60, kPopupHeight = 40;
constexpr DWORD kStalledMs = 5000;  // a stalled game is watched this long

RECT OuterRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// The spot the button of a screen kind is clicked in; -1 for the play scene and unknown kinds.
int ButtonSpot(int32_t kind) {
    if (kind == screen_kind::kRoundEnd) return 8;
    for (const ButtonTest& test : kButtonTests)
        if (test.kind == kind && kind != screen_kind::kPlayScene) return test.position;
    return -1;
}

}  // namespace

DesktopScenario::DesktopScenario(Mode mode, HWND game, LogReader readLog, int minimiseSeconds)
    : mode_(mode), game_(game), readLog_(std::move(readLog)), minimiseMs_(static_cast<DWORD>(minimiseSeconds) * 1000) {
    if (mode_ == Mode::Small) {
        // Below the window's edge, where the game's lower part would be: no click may land there.
        const RECT g = OuterRect(game_);
        const RECT below{g.left, g.bottom, g.right, GetSystemMetrics(SM_CYSCREEN)};
        ProbeWindow::Kind under;
        under.activate = false;
        other_ = std::make_unique<ProbeWindow>("Below the game window", below, under);
        seen_.push_back("a window below the game window's bottom edge");
        return;
    }
    if (mode_ != Mode::Blank) return;
    // Beside the game, as on a second monitor or a wide screen, and in front of it.
    const RECT g = OuterRect(game_);
    const RECT beside{g.right, g.top, GetSystemMetrics(SM_CXSCREEN), g.bottom};
    ProbeWindow::Kind browser;
    browser.className = "Chrome_WidgetWin_1";
    other_ = std::make_unique<ProbeWindow>("New Tab - Browser", beside, browser);
    seen_.push_back("blank browser window beside the game, in front of it");
}

bool DesktopScenario::ReadyForAutoPlay(DWORD now, const GameScreen& screen, const EngineState& state) {
    if (mode_ != Mode::Popup || other_) return true;
    if (stepAt_ == 0) stepAt_ = now;
    const int spot = ButtonSpot(state.locate.screenKind);
    if (!screen.IsPlayAreaLocated() || spot < 0) return now - stepAt_ > kStepTimeoutMs;
    // A small pop-up of the game window over the far corner of the button's click area: the
    // button itself stays in sight, so the assistant wants to click it, and must not.
    const Rect r = screen.Spots()[static_cast<std::size_t>(spot)];
    const RECT g = OuterRect(game_);
    const RECT at{g.left + r.right - kPopupWidth / 2, g.top + r.bottom - kPopupHeight / 2,
                  g.left + r.right + kPopupWidth / 2, g.top + r.bottom + kPopupHeight / 2};
    ProbeWindow::Kind popup;
    popup.className = "TavroGamePopup";
    popup.owner = game_;
    popup.activate = false;
    other_ = std::make_unique<ProbeWindow>("Allow notifications?", at, popup);
    seen_.push_back("pop-up owned by the game window over the button of screen kind " +
                    std::to_string(state.locate.screenKind));
    stepAt_ = 0;
    return true;
}

bool DesktopScenario::Play(DWORD now, const std::string& pane0, int rounds, bool autoPlay) {
    if (done_) return true;
    if (stepAt_ == 0) stepAt_ = now;
    const std::string text = pane0.substr(0, pane0.find('\n'));
    switch (mode_) {
        case Mode::Blank: done_ = true; break;
        case Mode::Popup: PlayPopup(now, text); break;
        case Mode::Minimise: PlayMinimise(now, pane0, rounds, autoPlay); break;
        case Mode::Small: PlaySmall(now, text); break;
    }
    if (!done_ && now - stepAt_ > kStepTimeoutMs) {
        Fail("the desktop scenario was stuck at its stage " + std::to_string(stage_) + " (pane 0: \"" + text + "\")");
        done_ = true;
    }
    return done_;
}

// Pane 0 says the game does not fit; the round ends on the table with its button below the
// window's edge, and play stalls there for a while without a click beyond the window.
void DesktopScenario::PlaySmall(DWORD now, const std::string& pane0) {
    constexpr const char* kUnfit = "Game does not fit";
    if (stage_ == 0) {
        if (pane0 != kUnfit) return;
        seen_.push_back("pane 0: \"" + pane0 + "\" after " + std::to_string(now - stepAt_) + " ms of play");
        stage_ = 1;
        stepAt_ = now;
        return;
    }
    if (stage_ == 1) {
        if (readLog_().rounds < 1) return;
        stage_ = 2;
        stepAt_ = now;
        clicksBefore_ = readLog_().clicks;
        return;
    }
    if (now - stepAt_ < kStalledMs) return;
    if (pane0 != kUnfit) Fail("pane 0 said \"" + pane0 + "\" while play stalled at the round end");
    seen_.push_back("round over, its button beyond the window: " + std::to_string(readLog_().clicks - clicksBefore_) +
                    " clicks in " + std::to_string(now - stepAt_) + " ms; pane 0: \"" + pane0 + "\"");
    done_ = true;
}

void DesktopScenario::PlayPopup(DWORD now, const std::string& pane0) {
    if (stage_ == 0 && !other_) {
        Fail("the pop-up was never shown");
        done_ = true;
        return;
    }
    if (stage_ == 0) {
        if (pane0 != "Game covered: waiting") return;
        if (firstSeenAt_ == 0) firstSeenAt_ = now;
        if (now - firstSeenAt_ < kCoveredShownMs) return;
        seen_.push_back("pane 0: \"" + pane0 + "\"; the pop-up closes");
        otherPresses_ += other_->Presses();
        other_.reset();  // the player answers the pop-up
        clicksBefore_ = readLog_().clicks;
        stage_ = 1;
        stepAt_ = now;
        return;
    }
    if (readLog_().clicks > clicksBefore_ && pane0 != "Game covered: waiting") {
        seen_.push_back("pop-up closed: clicks went on after " + std::to_string(now - stepAt_) + " ms");
        done_ = true;
    }
}

void DesktopScenario::PlayMinimise(DWORD now, const std::string& pane0, int rounds, bool autoPlay) {
    switch (stage_) {
        case 0:  // a round played first, then the player minimises the game
            if (rounds < 1) return;
            ShowWindow(game_, SW_MINIMIZE);
            stage_ = 1;
            stepAt_ = now;
            return;
        case 1:
            // The pane keeps its own words; why the game is not found is its tooltip.
            if (pane0.find("The game window is minimised.") != std::string::npos && firstSeenAt_ == 0) firstSeenAt_ = now;
            if (now - stepAt_ < minimiseMs_) return;
            if (!autoPlay) Fail("AutoPlay stopped while the game was minimised");
            if (firstSeenAt_ == 0) Fail("pane 0's tooltip never said the game window was minimised");
            seen_.push_back("game minimised for " + std::to_string(now - stepAt_) + " ms; pane 0 said so" +
                            (firstSeenAt_ ? " " + std::to_string(firstSeenAt_ - stepAt_) + " ms after" : " never"));
            ShowWindow(game_, SW_RESTORE);
            SetForegroundWindow(game_);
            clicksBefore_ = readLog_().clicks;
            stage_ = 2;
            stepAt_ = now;
            return;
        default:
            if (!autoPlay) {
                Fail("AutoPlay was off after the game came back");
                done_ = true;
                return;
            }
            if (readLog_().clicks <= clicksBefore_) return;
            seen_.push_back("restored: AutoPlay went on by itself, the first click " + std::to_string(now - stepAt_) +
                            " ms after");
            done_ = true;
            return;
    }
}

std::vector<std::string> DesktopScenario::Failures() const {
    std::vector<std::string> all = failures_;
    const int presses = otherPresses_ + (other_ ? other_->Presses() : 0);
    if (presses != 0) all.push_back("the other window received " + std::to_string(presses) + " clicks");
    if (!done_) all.push_back("the desktop scenario did not finish");
    return all;
}
