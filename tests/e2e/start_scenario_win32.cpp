#include "tests/e2e/start_scenario_win32.h"

#include <algorithm>

namespace {

constexpr DWORD kBrowserFrontMs = 15000;    // the blank window stays in front this long once tried
constexpr DWORD kBrowserGiveUpMs = 30000;   // the blank window was never tried: go on regardless
constexpr DWORD kGameTimeoutMs = 120000;    // the game never located after AutoPlay: the scenario fails
constexpr std::size_t kPane0Lines = 16;     // pane 0's texts noted, at most

RECT OuterRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// Over the game window's left part and beyond its top and left edges, kept on the screen: the
// game's page shows beside it.
RECT OverlappingLeftPart(HWND game) {
    const RECT g = OuterRect(game);
    return {std::max(0L, g.left - 40), std::max(0L, g.top + 40), g.left + (g.right - g.left) * 3 / 5, g.bottom - 40};
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : " ") + n;
    return text.empty() ? "none" : text;
}

std::string Ms(DWORD ms) { return std::to_string(ms) + " ms"; }

// The title of the window in front, for the summary.
std::string ForegroundTitle() {
    char title[128] = "";
    if (const HWND front = GetForegroundWindow()) GetWindowTextA(front, title, sizeof(title));
    return title;
}

}  // namespace

StartScenario::StartScenario(Mode mode, HWND game) : mode_(mode), game_(game) {
    if (mode_ != Mode::BrowserInFront) return;
    ProbeWindow::Kind browser;
    browser.className = "Chrome_WidgetWin_1";
    browser_ = std::make_unique<ProbeWindow>("New Tab - Browser", OverlappingLeftPart(game), browser);
    seen_.push_back("blank browser window in front of the game, overlapping its left part");
}

bool StartScenario::ReadyForAutoPlay(DWORD now, const GameScreen& screen, const std::string& pane0) {
    if (startAt_ == 0) {
        startAt_ = now;
        // The player looks at the browser window in front of the game (the assistant's window
        // took the front at its start).
        if (browser_) SetForegroundWindow(browser_->Handle());
    }
    NotePane0(now, pane0);
    if (mode_ == Mode::AutoPlayAtOnce) {
        seen_.push_back("AutoPlay pressed as soon as the assistant's window was up");
        return true;
    }
    if (!gameBroughtByDriver_) BrowserWaits(now, screen);
    if (!gameBroughtByDriver_ || !screen.IsPlayAreaLocated()) return false;
    // Located in the blank window behind the game: what its place on the screen shows is the
    // game's window in front of it. Noted; the run waits for the game in its own window.
    if (screen.GameWindow() != reinterpret_cast<WindowHandle>(game_)) {
        if (!locatedElsewhere_)
            seen_.push_back("pane 0 at " + Ms(now - startAt_) + ": game located in window " +
                            std::to_string(screen.GameWindow()) + ", not the game's" +
                            (screen.GameWindow() == reinterpret_cast<WindowHandle>(browser_->Handle())
                                 ? " (the blank browser window behind it)"
                                 : ""));
        locatedElsewhere_ = true;
        return false;
    }
    return true;
}

// The blank browser window in front: searched for the game first, then left in front for a while
// so that its Ctrl+0 (three seconds after it is first seen) and any later key would reach it. Then
// the player brings the game's window to the front.
void StartScenario::BrowserWaits(DWORD now, const GameScreen& screen) {
    const HWND browser = browser_->Handle();
    if (browserTriedAt_ == 0 && reinterpret_cast<WindowHandle>(browser) == screen.GameWindow()) browserTriedAt_ = now;
    if (screen.IsPlayAreaLocated()) Fail("the game was located while the blank browser window was in front");
    const bool shownLongEnough = browserTriedAt_ != 0 && now - browserTriedAt_ >= kBrowserFrontMs;
    if (!shownLongEnough && now - startAt_ < kBrowserGiveUpMs) return;
    if (browserTriedAt_ == 0) Fail("the blank browser window in front was never searched for the game");
    seen_.push_back("blank browser window in front for " + Ms(now - startAt_) + ", keys received by then: " +
                    Joined(browser_->KeyNames()) + "; the player brings the game to the front");
    SetWindowPos(game_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(game_);
    gameBroughtByDriver_ = true;
    gameFrontAt_ = now;
}

bool StartScenario::Play(DWORD now, const GameScreen& screen, const std::string& pane0, bool autoPlay) {
    if (done_) return true;
    NotePane0(now, pane0);
    if (mode_ == Mode::BrowserInFront) {
        seen_.push_back("game located " + Ms(now - gameFrontAt_) + " after it came to the front");
        done_ = true;
        return true;
    }
    const DWORD sincePress = now - startAt_;
    if (autoPlay && !autoPlaySeenOn_) autoPlaySeenOn_ = true;
    if (gameFrontAt_ == 0 && GetForegroundWindow() == game_) {
        gameFrontAt_ = now;
        seen_.push_back("game window brought to the front by the assistant " + Ms(sincePress) +
                        " after AutoPlay was pressed");
    }
    if (screen.IsPlayAreaLocated()) {
        seen_.push_back("AutoPlay pressed to first located game: " + Ms(sincePress));
        done_ = true;
    } else if (sincePress > kGameTimeoutMs) {
        Fail("the game was not located " + Ms(sincePress) + " after AutoPlay was pressed (AutoPlay " +
             (autoPlay ? "on" : "off") + ", pane 0: \"" + pane0 + "\")");
        done_ = true;
        gaveUp_ = true;
    }
    return done_;
}

// Each new text of pane 0 with its time from the start and the window then in front, for the
// run's summary.
void StartScenario::NotePane0(DWORD now, const std::string& pane0) {
    if (pane0 == lastPane0_) return;
    lastPane0_ = pane0;
    if (seen_.size() < kPane0Lines)
        seen_.push_back("pane 0 at " + Ms(now - startAt_) + ": \"" + pane0 + "\" (in front: \"" + ForegroundTitle() +
                        "\")");
}

std::vector<std::string> StartScenario::Failures() const {
    std::vector<std::string> all = failures_;
    if (mode_ == Mode::AutoPlayAtOnce) {
        if (!autoPlaySeenOn_) all.push_back("AutoPlay, pressed before the game was located, never went on");
        if (gameFrontAt_ == 0) all.push_back("the assistant never brought the game's window to the front");
    }
    if (browser_) {
        const std::vector<std::string>& keys = browser_->KeyNames();
        const auto count = [&](const std::string& name) { return std::count(keys.begin(), keys.end(), name); };
        const std::ptrdiff_t resets = count("ctrl+0"), minus = count("ctrl+minus");
        if (resets > 1) all.push_back("the blank browser window received " + std::to_string(resets) + " Ctrl+0");
        if (minus > 0) all.push_back("the blank browser window received " + std::to_string(minus) + " Ctrl+minus");
        if (static_cast<std::ptrdiff_t>(keys.size()) != resets + minus)
            all.push_back("the blank browser window received other keys: " + Joined(keys));
        if (browser_->Presses() != 0)
            all.push_back("the blank browser window received " + std::to_string(browser_->Presses()) + " clicks");
    }
    if (!done_) all.push_back("the start scenario did not finish");
    return all;
}

std::string StartScenario::BrowserKeys() const { return browser_ ? Joined(browser_->KeyNames()) : ""; }
