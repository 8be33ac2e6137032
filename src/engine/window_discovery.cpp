// Finding the window that shows the game, following it from step to step, and the browser's zoom
// reset once per new window.

#include "engine/game_screen.h"
#include "engine/window_filter.h"

namespace {

// The browser gets Ctrl+0 (page zoom back to 100 %) this long after a new window was first seen.
constexpr uint32_t kZoomResetDelay = 3000;

}  // namespace

int32_t GameScreen::ListCandidateWindows(std::vector<WindowHandle>& out) {
    out.clear();
    for (WindowHandle w : desktop_.TopLevelWindows()) {
        WindowFacts facts;
        facts.visible = desktop_.IsVisible(w);
        if (!facts.visible) continue;
        facts.minimized = desktop_.IsMinimized(w);
        if (facts.minimized) continue;
        facts.title = desktop_.WindowTitle(w);
        facts.className = desktop_.ClassName(w);
        if (!desktop_.WindowRect(w, facts.rect)) continue;  // vanished meanwhile
        if (IsCandidateWindow(facts)) out.push_back(w);
    }
    return static_cast<int32_t>(out.size());
}

bool GameScreen::FindGameWindow() {
    gameWindow_ = kNoWindow;
    WindowTracking& track = state_.window;
    const WindowHandle pinned = track.pinnedWindow;
    if (pinned != kNoWindow && desktop_.IsWindow(pinned) && desktop_.IsVisible(pinned) &&
        !desktop_.IsMinimized(pinned) && pinned != desktop_.DesktopWindow()) {
        gameWindow_ = pinned;
        return true;
    }

    std::vector<WindowHandle> candidates;
    ListCandidateWindows(candidates);
    const bool anchorSet = anchor_.x != 0 || anchor_.y != 0;
    for (WindowHandle entry : candidates) {
        if (entry == options_.ownWindow) continue;
        if (entry == desktop_.DesktopWindow() || gameWindow_ != kNoWindow) continue;
        gameWindow_ = entry;
        if (anchorSet && track.pinnedWindow == kNoWindow) {
            // Pin the window only when it really is the one visible where the game was found.
            const Point screen = input_.WindowPointToScreen(entry, anchor_.x, anchor_.y);
            if (input_.TopLevelWindow(desktop_.WindowFromPoint(screen)) == entry) track.pinnedWindow = entry;
        }
        if (anchorSet && track.pinnedWindow != gameWindow_) {
            track.pinnedWindow = kNoWindow;
            gameWindow_ = kNoWindow;
            return false;
        }
    }
    return gameWindow_ != kNoWindow;
}

void GameScreen::TrackGameWindow() {
    WindowTracking& track = state_.window;
    Rect current;
    if (!desktop_.WindowRect(gameWindow_, current)) current = {};  // vanished: no size, search again
    track.currentRect = current;
    if (OuterWidth(current) != OuterWidth(track.lastRect) || OuterHeight(current) != OuterHeight(track.lastRect))
        state_.locate.anchorKnown = false;
    track.lastRect = current;

    const uint32_t now = desktop_.TickCount();
    if (!track.zoomTimerStarted) {
        track.zoomTimerStarted = true;
        track.zoomTimerStart = now;
    }
    if (gameWindow_ != track.lastWindow) {
        state_.locate.anchorKnown = false;
        if (gameWindow_ != kNoWindow) {
            track.settling = true;
            track.zoomTimerStart = now;
        }
    }
    if (track.settling && desktop_.ForegroundWindow() == gameWindow_ && now - track.zoomTimerStart >= kZoomResetDelay) {
        track.settling = false;
        if (SendsZoomReset()) {
            desktop_.SendKeyInput(virtual_keys::kControl, false);
            desktop_.SendKeyInput(virtual_keys::kDigit0, false);
            desktop_.SendKeyInput(virtual_keys::kDigit0, true);
            desktop_.SendKeyInput(virtual_keys::kControl, true);
        }
    }
    track.lastWindow = gameWindow_;
}

bool GameScreen::SendsZoomReset() {
    switch (ClassifyBrowser(desktop_.ClassName(gameWindow_))) {
        case BrowserClass::Browser: return true;
        case BrowserClass::EdgeFrame: return FindChildByTitle(gameWindow_, {"Microsoft Edge"}, {}, false) != kNoWindow;
        case BrowserClass::None: return false;
    }
    return false;
}

WindowHandle GameScreen::FindChildByTitle(WindowHandle parent, const std::vector<std::string>& required,
                                          const std::vector<std::string>& forbidden, bool caseSensitive) {
    for (WindowHandle child : desktop_.ChildWindows(parent)) {
        const std::string title = desktop_.WindowTitle(child);
        if (title.empty()) continue;
        bool passes = true;
        for (const std::string& part : required) passes = passes && ContainsText(title, part, caseSensitive);
        for (const std::string& part : forbidden) passes = passes && !ContainsText(title, part, caseSensitive);
        if (passes) return child;
    }
    return kNoWindow;
}

bool GameScreen::IsGameForeground() {
    return IsPlayAreaLocated() && desktop_.ForegroundWindow() == gameWindow_;
}

bool GameScreen::BringGameToForeground() { return desktop_.SetForeground(gameWindow_); }
