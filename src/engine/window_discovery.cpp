// GameScreen: window discovery. Finding the window that shows the game, following it from step to
// step, and setting the browser's page zoom for the window's display scale once per new window
// (page_zoom.cpp).

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/game_screen.h"
#include "engine/window_filter.h"
#include "engine/zoom_rule.h"

namespace {

// The browser gets its zoom keys this long after a new window was first seen (or after it moved
// to a monitor of another scale).
constexpr uint32_t kZoomResetDelay = 3000;

}  // namespace

// The program's main window, and every window it owns (Statistics, Game pictures, its dialogs):
// however large and titled, none of them shows the game.
bool GameScreen::IsOwnWindow(WindowHandle w) {
    if (options_.ownWindow == kNoWindow) return false;
    for (int depth = 0; depth < 8 && w != kNoWindow; ++depth, w = desktop_.Parent(w))
        if (w == options_.ownWindow) return true;
    return false;
}

bool GameScreen::CoveredByOwnWindow() {
    const WindowHandle last = IsGameWindowFound() ? game_.window : state_.window.lastGameWindow;
    if (last == kNoWindow || !desktop_.IsWindow(last)) return false;
    // The map must outlive the loop: a range over a temporary's member list dangles.
    const CoverMap covers = CoverMap::Of(desktop_, last);
    for (const CoveringWindow& c : covers.Windows())
        if (IsOwnWindow(c.window)) return true;
    return false;
}

int32_t GameScreen::ListCandidateWindows(std::vector<WindowHandle>& out) {
    out.clear();
    for (WindowHandle w : desktop_.TopLevelWindows()) {
        if (IsOwnWindow(w)) continue;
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
    std::erase_if(candidates,
                  [&](WindowHandle w) { return w == options_.ownWindow || w == desktop_.DesktopWindow(); });
    FollowPlayerToFront(candidates);
    const WindowHandle entry = ChooseCandidate(candidates);
    if (entry == kNoWindow) return false;
    game_.window = entry;
    const bool anchorSet = game_.anchor.x != 0 || game_.anchor.y != 0;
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
    return true;
}

// The candidate to search in this step: the one searched before, until a whole cycle of search
// phases has found no game in it; then the next one in z-order, and after the last the first
// again. A candidate that went away hands over to the topmost.
WindowHandle GameScreen::ChooseCandidate(const std::vector<WindowHandle>& candidates) {
    WindowTracking& track = state_.window;
    const bool advance = std::exchange(track.advanceCandidate, false);
    if (candidates.empty()) {
        track.candidate = kNoWindow;
        return kNoWindow;
    }
    const auto current = std::find(candidates.begin(), candidates.end(), track.candidate);
    std::size_t index = 0;
    if (current != candidates.end()) {
        index = static_cast<std::size_t>(current - candidates.begin());
        if (advance && ++index == candidates.size()) {
            index = 0;
            track.searchedEveryCandidate = true;
        }
    }
    if (candidates[index] != track.candidate) {
        track.candidate = candidates[index];
        state_.locate.searchPhase = 0;  // a whole cycle for the new candidate, from its first phase
    }
    return track.candidate;
}

void GameScreen::FollowPlayerToFront(const std::vector<WindowHandle>& candidates) {
    WindowTracking& track = state_.window;
    const WindowHandle front = desktop_.ForegroundWindow();
    if (front == track.cameToFront) return;
    track.cameToFront = kNoWindow;
    if (std::find(candidates.begin(), candidates.end(), front) == candidates.end()) return;
    track.cameToFront = front;
    if (track.candidate != front) {
        track.candidate = front;
        track.advanceCandidate = false;
        state_.locate.searchPhase = 0;
    }
    track.lookScaledNow = true;
}

void GameScreen::SearchNextIn(WindowHandle window) {
    std::vector<WindowHandle> candidates;
    ListCandidateWindows(candidates);
    if (window == options_.ownWindow || std::find(candidates.begin(), candidates.end(), window) == candidates.end())
        return;
    WindowTracking& track = state_.window;
    track.candidate = window;
    track.advanceCandidate = false;
    state_.locate.searchPhase = 0;
}

void GameScreen::TrackGameWindow() {
    // Chords that could not go at an earlier step go first, once nothing stops them.
    SendPendingChords();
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
            const SeenWindow& seen = RememberWindow(game_.window, now);
            track.settling = !seen.zoomReset;
            track.zoomTimerStart = seen.firstSeen;
        }
    }
    const int32_t dpi = FollowDisplayScale(now);
    if (track.settling && desktop_.ForegroundWindow() == game_.window && now - track.zoomTimerStart >= kZoomResetDelay) {
        track.settling = false;
        SeenWindow& seen = RememberWindow(game_.window, now);
        seen.zoomReset = true;
        seen.zoomDpi = dpi;
        // The one Ctrl+0 of a new window. The presses beyond it wait until scaled sight sees the
        // game in this window (ZoomForScaledSight): a window of the browser's class may show any
        // page, or be another program altogether.
        if (SendsZoomReset()) {
            SendChord(PlanPageZoom(dpi, seen.zoom).chords.front());
            seen.believedZoom = 1;
            // The page is drawn anew at its new zoom: what the search cycles before it found no
            // longer holds, so every candidate gets a whole cycle again at full pace.
            track.searchedEveryCandidate = false;
            state_.locate.searchPhase = 0;
        }
    }
    ZoomForScaledSight(dpi, now);
    CheckZoomResult(now);
    track.lastWindow = game_.window;
}

// The record of a window met as the game window; a window not met before is seen first now.
// Records of windows that no longer exist are dropped on the way.
SeenWindow& GameScreen::RememberWindow(WindowHandle window, uint32_t now) {
    std::vector<SeenWindow>& seen = state_.window.seenWindows;
    std::erase_if(seen, [&](const SeenWindow& s) { return s.window != window && !desktop_.IsWindow(s.window); });
    for (SeenWindow& s : seen)
        if (s.window == window) return s;
    SeenWindow added;
    added.window = window;
    added.firstSeen = now;
    added.zoom = BrowserZoomOf(window);
    seen.push_back(added);
    return seen.back();
}

// Firefox's steps are the profile's when it has its own (the player may have set them in
// about:config); every other browser's are the ones it ships.
BrowserZoom GameScreen::BrowserZoomOf(WindowHandle window) {
    const BrowserKind browser = BrowserOfClass(desktop_.ClassName(window));
    if (browser != BrowserKind::Firefox) return DefaultBrowserZoom(browser);
    const auto values = desktop_.BrowserPreference(window, "toolkit.zoomManager.zoomValues");
    if (!values) return DefaultBrowserZoom(browser);
    const auto percent = [&](const char* name, int32_t otherwise) {
        const auto text = desktop_.BrowserPreference(window, name);
        char* end = nullptr;
        const long value = text ? std::strtol(text->c_str(), &end, 10) : 0;
        return text && end != text->c_str() && *end == '\0' && value > 0 && value <= 10000 ? static_cast<int32_t>(value)
                                                                                           : otherwise;
    };
    return FirefoxZoomFromPrefs(*values, percent("zoom.minPercent", 30), percent("zoom.maxPercent", 500))
        .value_or(DefaultBrowserZoom(browser));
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

// Only a window the game was confirmed in comes to the front: the located game window, the
// pinned one while something covers the game in it, or one scaled sight sees the game in (its
// zoom can be set only in front). A candidate still being searched stays where the player left it.
bool GameScreen::BringGameToForeground() {
    if (IsPlayAreaLocated()) return desktop_.SetForeground(game_.window);
    const WindowHandle seen = state_.window.scaledSeen.window;
    if (seen != kNoWindow && desktop_.IsWindow(seen)) return desktop_.SetForeground(seen);
    if (game_.window == kNoWindow || game_.window != state_.window.pinnedWindow) return false;
    return desktop_.SetForeground(game_.window);
}

GameSight GameScreen::Sight() {
    if (IsPlayAreaLocated()) return GameSight::Located;
    WindowTracking& track = state_.window;
    if (track.scaledSeen.window != kNoWindow && !desktop_.IsWindow(track.scaledSeen.window)) track.scaledSeen = {};
    if (track.scaledSeen.window != kNoWindow && desktop_.ForegroundWindow() != track.scaledSeen.window)
        return GameSight::SeenScaled;
    const WindowHandle last = track.lastGameWindow;
    if (last != kNoWindow && !desktop_.IsWindow(last)) track.lastGameWindow = kNoWindow;
    if (track.lastGameWindow != kNoWindow) {
        if (desktop_.IsMinimized(last)) return GameSight::Minimised;
        if (!desktop_.IsVisible(last)) return GameSight::Hidden;
        // Not in front is not behind: the player may be at the assistant's own window, or at
        // one beside the game.
        if (desktop_.ForegroundWindow() != last && !CoverMap::Of(desktop_, last).Empty()) return GameSight::Behind;
    }
    if (!IsGameWindowFound() && track.candidate == kNoWindow) return GameSight::NoWindow;
    if (!track.searchedEveryCandidate) return GameSight::Searching;
    // A browser window partly under another one may hide the game from a search of the screen:
    // the fix then is to bring it forward, not to teach the program pictures.
    return BrowserWindowCovered() ? GameSight::BrowserCovered : GameSight::NotInAnyWindow;
}

bool GameScreen::BrowserWindowCovered() {
    std::vector<WindowHandle> candidates;
    ListCandidateWindows(candidates);
    const std::vector<WindowHandle> order = desktop_.TopLevelWindows();  // topmost first
    for (WindowHandle candidate : candidates) {
        Rect below;
        if (ClassifyBrowser(desktop_.ClassName(candidate)) == BrowserClass::None || !desktop_.WindowRect(candidate, below))
            continue;
        const int64_t area = int64_t{OuterWidth(below)} * OuterHeight(below);
        for (WindowHandle above : order) {
            if (above == candidate) break;
            Rect r;
            // The assistant's own window is where the player reads this: it is not the one to move.
            if (IsOwnWindow(above) || !desktop_.IsVisible(above) || desktop_.IsMinimized(above) ||
                !desktop_.WindowRect(above, r))
                continue;
            const int64_t w = std::min(r.right, below.right) - std::max(r.left, below.left);
            const int64_t h = std::min(r.bottom, below.bottom) - std::max(r.top, below.top);
            // A tenth of the window is enough to hide a game drawn in it (the game is smaller
            // than the page, and its middle is what the search looks at).
            if (w > 0 && h > 0 && 10 * w * h >= area) return true;
        }
    }
    return false;
}
