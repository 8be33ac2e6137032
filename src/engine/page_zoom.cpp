// The page zoom for the game window's display scale: which keys the browser gets (zoom_rule.h),
// and settling again when the window moves to a monitor of another scale.

#include "engine/game_screen.h"
#include "engine/zoom_rule.h"

int32_t GameScreen::FollowDisplayScale(uint32_t now) {
    WindowTracking& track = state_.window;
    if (game_.window == kNoWindow) {
        track.unsupportedScale = 0;
        return kDefaultDpi;
    }
    const int32_t dpi = desktop_.WindowDpi(game_.window);
    const ZoomPlan plan = PlanPageZoom(dpi);
    track.unsupportedScale = plan.supported ? 0 : plan.scalePercent;
    // The browser keeps its zoom on the new monitor, where it no longer undoes the scale: search
    // afresh and send the keys for the new scale once the window has settled there.
    SeenWindow& seen = RememberWindow(game_.window, now);
    if (!track.settling && seen.zoomReset && dpi != seen.zoomDpi) {
        seen.zoomReset = false;
        seen.firstSeen = now;
        track.settling = true;
        track.zoomTimerStart = now;
        game_.anchorKnown = false;
    }
    return dpi;
}

void GameScreen::SendPageZoomKeys(int32_t dpi) {
    for (const KeyChord& chord : PlanPageZoom(dpi).chords) {
        desktop_.SendKeyInput(chord.modifier, false);
        desktop_.SendKeyInput(chord.key, false);
        desktop_.SendKeyInput(chord.key, true);
        desktop_.SendKeyInput(chord.modifier, true);
    }
}
