// GameScreen: the page zoom step. Which keys the browser gets for the game window's display scale
// (zoom_rule.h), settling again when the window moves to a monitor of another scale, and scaled
// sight, which tells when the keys beyond a new window's Ctrl+0 may go: only into a window it sees
// the game in.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/game_screen.h"
#include "engine/game_sight_pairs.h"
#include "engine/zoom_rule.h"
#include "recognition/scaled_sight.h"

namespace {

// How long the exact search has after the presses to find the game: a whole search cycle of the
// window at full pace (3 s) and as long again for a slow page to draw at its new zoom.
constexpr uint32_t kZoomCheckTime = 8000;

}  // namespace

int32_t GameScreen::FollowDisplayScale(uint32_t now) {
    WindowTracking& track = state_.window;
    if (game_.window == kNoWindow) {
        track.unsupportedScale = 0;
        return kDefaultDpi;
    }
    const int32_t dpi = desktop_.WindowDpi(game_.window);
    SeenWindow& seen = RememberWindow(game_.window, now);
    const ZoomPlan plan = PlanPageZoom(dpi, seen.zoom);
    track.unsupportedScale = plan.supported ? 0 : plan.scalePercent;
    // The browser keeps its zoom on the new monitor, where it no longer undoes the scale: search
    // afresh and send the keys for the new scale once the window has settled there.
    if (!track.settling && seen.zoomReset && dpi != seen.zoomDpi) {
        seen.zoomReset = false;
        seen.zoomChecking = false;
        seen.zoomPutBackScale = 0;
        seen.firstSeen = now;
        track.settling = true;
        track.zoomTimerStart = now;
        game_.anchorKnown = false;
    }
    return dpi;
}

// Looks at the whole game window for the game drawn at the scales the window's page may be at.
// Run once per search cycle of a window in which the exact search found nothing.
void GameScreen::LookForScaledGame() {
    WindowTracking& track = state_.window;
    const int32_t dpi = desktop_.WindowDpi(game_.window);
    const std::vector<double> scales = ScaledSightScales(dpi, RememberWindow(game_.window, desktop_.TickCount()).believedZoom);
    std::optional<ScaledSighting> seen;
    if (!scales.empty()) {
        capturer_.DropSnapshot();
        capturer_.TakeWindowSnapshot(game_.window);
        const std::vector<SightPair> pairs = GameSightPairs(templates_);
        seen = ScaledSight().Look(capturer_.Snapshot(), pairs, scales);
    }
    if (seen)
        track.scaledSeen = {game_.window, seen->scale};
    else if (track.scaledSeen.window == game_.window)
        track.scaledSeen = {};
}

// The keys that undo the scale the game was seen at, into the window it was seen in while that
// window is in front, once per change of what the window shows. After the window's own Ctrl+0 a
// page seen at the display scale is at 100 %, and the presses alone undo it; any other scale is a
// zoom of the player's or of another page, so the Ctrl+0 goes first.
void GameScreen::ZoomForScaledSight(int32_t dpi, uint32_t now) {
    WindowTracking& track = state_.window;
    if (game_.window == kNoWindow || track.scaledSeen.window != game_.window || track.settling) return;
    if (desktop_.ForegroundWindow() != game_.window) {
        // Not a refusal to report: the game seen behind other windows is pane 0's news itself.
        state_.keys.pressesWait = ChordRefusal::None;
        return;
    }
    SeenWindow& seen = RememberWindow(game_.window, now);
    const double scale = track.scaledSeen.scale;
    const ZoomPlan plan = PlanPageZoom(dpi, seen.zoom);
    if (seen.keysSentAtScale == scale || seen.zoomPutBackScale != 0 || !plan.supported || !SendsZoomReset()) return;
    // Keys still waiting for this window (its Ctrl+0) go first.
    const auto waiting = [&](const PendingChord& p) { return p.window == game_.window; };
    if (std::any_of(state_.keys.chords.begin(), state_.keys.chords.end(), waiting)) return;
    const bool atHundred = seen.believedZoom == 1 && std::abs(scale - dpi / static_cast<double>(kDefaultDpi)) < 0.02;
    // The presses go now or not at all: kept waiting, they could reach whatever page the window
    // shows once the player lets go of a key (Ctrl+Tab shows another tab). Not sent, they are
    // tried again at the next step, while the game is still seen.
    const std::vector<KeyChord>& chords = plan.chords;
    const size_t first = atHundred ? 1 : 0;
    size_t sent = first;
    while (sent < chords.size() && input_.SendChord(game_.window, chords[sent].modifier, chords[sent].key)) ++sent;
    state_.keys.pressesWait = sent < chords.size() ? input_.LastChordRefusal() : ChordRefusal::None;
    if (sent == first && sent < chords.size()) return;
    // Cut off part way (the player pressed a key meanwhile), the page's zoom is not known: the
    // next keys for it start with Ctrl+0.
    const bool whole = sent == chords.size();
    seen.keysSentAtScale = whole ? scale : 0;
    seen.believedZoom = whole ? plan.zoomPercent / 100.0 : 0;
    seen.zoomDpi = dpi;
    seen.zoomChecking = whole && sent > first;
    seen.zoomCheckStart = now;
    track.scaledSeen = {};
    // The page is drawn anew at its new zoom: every candidate gets a whole cycle again.
    track.searchedEveryCandidate = false;
    state_.locate.searchPhase = 0;
}

BrowserZoom GameScreen::GameBrowserZoom() {
    if (game_.window == kNoWindow || !desktop_.IsWindow(game_.window)) return DefaultBrowserZoom(BrowserKind::Chromium);
    return RememberWindow(game_.window, desktop_.TickCount()).zoom;
}

// The presses are right when the exact search finds the game in the window soon after them. When
// it does not (a browser whose steps are not the ones the rule knows, a page that scales itself),
// the page zoom they left would stay with the site in the browser: Ctrl+0 puts it back, once, in
// front, and the player is told.
void GameScreen::CheckZoomResult(uint32_t now) {
    WindowTracking& track = state_.window;
    track.zoomPutBackScale = 0;
    if (game_.window == kNoWindow) return;
    SeenWindow& seen = RememberWindow(game_.window, now);
    track.zoomPutBackScale = seen.zoomPutBackScale;
    if (!seen.zoomChecking) return;
    if (IsPlayAreaLocated()) {
        seen.zoomChecking = false;
        return;
    }
    if (now - seen.zoomCheckStart < kZoomCheckTime || desktop_.ForegroundWindow() != game_.window) return;
    seen.zoomChecking = false;
    seen.zoomPutBackScale = ScalePercentOfDpi(seen.zoomDpi);
    seen.believedZoom = 1;
    seen.keysSentAtScale = 0;
    track.zoomPutBackScale = seen.zoomPutBackScale;
    SendChord({virtual_keys::kControl, virtual_keys::kDigit0});
    track.searchedEveryCandidate = false;
    state_.locate.searchPhase = 0;
}

int32_t GameScreen::LookForScaledGameNow() {
    if (game_.window != kNoWindow && desktop_.IsWindow(game_.window) && !IsPlayAreaLocated()) LookForScaledGame();
    return SeenScalePercent();
}

int32_t GameScreen::SeenScalePercent() const {
    const ScaledSeen& seen = state_.window.scaledSeen;
    if (seen.window == kNoWindow || IsPlayAreaLocated()) return 0;
    return static_cast<int32_t>(std::lround(seen.scale * 100));
}

// A chord for the game window goes behind any that still wait, so the keys keep their order.
void GameScreen::SendChord(const KeyChord& chord) {
    state_.keys.chords.push_back({game_.window, chord});
    SendPendingChords();
}

// Each waiting chord goes as one act into its window, if that window is in front and the player
// holds no modifier key and no mouse button right then. A chord that cannot go keeps its place,
// and so do the later ones for its window; those for a window that is gone are dropped.
void GameScreen::SendPendingChords() {
    PendingKeys& keys = state_.keys;
    std::vector<PendingChord> waiting;
    std::vector<WindowHandle> stopped;
    ChordRefusal why = ChordRefusal::None;
    for (const PendingChord& p : keys.chords) {
        if (!desktop_.IsWindow(p.window)) continue;
        const bool behindRefused = std::find(stopped.begin(), stopped.end(), p.window) != stopped.end();
        if (!behindRefused && input_.SendChord(p.window, p.chord.modifier, p.chord.key)) continue;
        if (!behindRefused) {
            stopped.push_back(p.window);
            if (why == ChordRefusal::None) why = input_.LastChordRefusal();
        }
        waiting.push_back(p);
    }
    keys.chords = std::move(waiting);
    keys.why = why;
}

ChordRefusal GameScreen::WaitingKeys() const {
    if (!state_.keys.chords.empty()) return state_.keys.why;
    return state_.window.scaledSeen.window != kNoWindow ? state_.keys.pressesWait : ChordRefusal::None;
}
