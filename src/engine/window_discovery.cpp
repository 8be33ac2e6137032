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
    game_.window = kNoWindow;
    WindowTracking& track = state_.window;
    const WindowHandle pinned = track.pinnedWindow;
    if (pinned != kNoWindow && desktop_.IsWindow(pinned) && desktop_.IsVisible(pinned) &&
        !desktop_.IsMinimized(pinned) && pinned != desktop_.DesktopWindow()) {
        game_.window = pinned;
        return true;
    }

    std::vector<WindowHandle> candidates;
    ListCandidateWindows(candidates);
    const bool anchorSet = game_.anchor.x != 0 || game_.anchor.y != 0;
    for (WindowHandle entry : candidates) {
        if (entry == options_.ownWindow) continue;
        if (entry == desktop_.DesktopWindow() || game_.window != kNoWindow) continue;
        game_.window = entry;
        if (anchorSet && track.pinnedWindow == kNoWindow) {
            // Pin the window only when it really is the one visible where the game was found.
            const Point screen = input_.WindowPointToScreen(entry, game_.anchor.x, game_.anchor.y);
            if (input_.TopLevelWindow(desktop_.WindowFromPoint(screen)) == entry) track.pinnedWindow = entry;
        }
        if (anchorSet && track.pinnedWindow != game_.window) {
            track.pinnedWindow = kNoWindow;
            game_.window = kNoWindow;
            return false;
        }
    }
    return game_.window != kNoWindow;
}

void GameScreen::TrackGameWindow() {
    WindowTracking& track = state_.window;
    Rect current;
    if (!desktop_.WindowRect(game_.window, current)) current = {};  // vanished: no size, search again
    track.currentRect = current;
    if (OuterWidth(current) != OuterWidth(track.lastRect) || OuterHeight(current) != OuterHeight(track.lastRect))
        game_.anchorKnown = false;
    track.lastRect = current;

    const uint32_t now = desktop_.TickCount();
    if (!track.zoomTimerStarted) {
        track.zoomTimerStarted = true;
        track.zoomTimerStart = now;
    }
    if (game_.window != track.lastWindow) {
        game_.anchorKnown = false;
        if (game_.window != kNoWindow) {
            track.settling = true;
            track.zoomTimerStart = now;
        }
    }
    if (track.settling && desktop_.ForegroundWindow() == game_.window && now - track.zoomTimerStart >= kZoomResetDelay) {
        track.settling = false;
        if (SendsZoomReset()) {
            desktop_.SendKeyInput(virtual_keys::kControl, false);
            desktop_.SendKeyInput(virtual_keys::kDigit0, false);
            desktop_.SendKeyInput(virtual_keys::kDigit0, true);
            desktop_.SendKeyInput(virtual_keys::kControl, true);
        }
    }
    track.lastWindow = game_.window;
}

bool GameScreen::SendsZoomReset() {
    switch (ClassifyBrowser(desktop_.ClassName(game_.window))) {
        case BrowserClass::Browser: return true;
        case BrowserClass::EdgeFrame: return FindChildByTitle(game_.window, {"Microsoft Edge"}, {}, false) != kNoWindow;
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
    return IsPlayAreaLocated() && desktop_.ForegroundWindow() == game_.window;
}

bool GameScreen::BringGameToForeground() { return desktop_.SetForeground(game_.window); }
