#pragma once
// GameScreen: the program's model of the game on the screen.
//
// It finds and tracks the browser window that shows the game, locates the game in it (the anchor
// point and the screen kind), lays out the spot rectangles around the anchor, reads the state
// text and the click targets, reads the counters, and plays hint lists with the mouse. Every
// point it keeps is relative to the top-left corner of the game window's outer rectangle.
//
// It sees the desktop only through the desktop port, so the same code runs on Windows and on the
// simulated desktop. What outlives one call lives in the EngineState the application hands in
// (the game on the screen among it) and in the capturer it owns; the flags and settings it obeys
// come through EngineControls. Everything runs on the user-interface thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/cover_map.h"
#include "engine/engine_controls.h"
#include "engine/engine_state.h"
#include "engine/game_sight.h"
#include "engine/screen_tables.h"
#include "engine/spot_layout.h"
#include "engine/template_library.h"
#include "engine/zoom_rule.h"
#include "platform/desktop.h"
#include "platform/desktop_input.h"
#include "recognition/capture.h"
#include "recognition/pixel_search.h"
#include "recognition/text_recog.h"

struct GameScreenOptions {
    WindowHandle ownWindow = kNoWindow;  // the program's main window: never the game window
    TemplateSearchPath searchPath = TemplateSearchPath::Fast;
    // Fixes the click points and hold times, for repeatable tests; none: a fresh seed.
    std::optional<uint32_t> clickSeed;
    // Every step captures the whole window into fresh memory: the previous way, kept as the
    // benchmarks' reference. Otherwise a step captures only what it reads.
    bool captureWholeWindow = false;
};

// Its parts: game_screen.cpp (construction, template search), window_discovery.cpp, page_zoom.cpp
// (the page zoom for the window's display scale), locate.cpp, state_scan.cpp, move_player.cpp;
// what a step captures: scan_area.cpp.
class GameScreen {
public:
    GameScreen(DesktopPort& desktop, EngineState& state, TemplateLibrary& templates, EngineControls& controls,
               GameScreenOptions options = {});
    virtual ~GameScreen() = default;
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // Window discovery.
    bool FindGameWindow();
    void TrackGameWindow();
    bool IsGameWindowFound() const { return game_.window != kNoWindow; }
    bool IsPlayAreaLocated() const { return IsGameWindowFound() && game_.anchor.x != 0 && game_.anchor.y != 0; }
    bool IsGameForeground();
    bool BringGameToForeground();
    // Where the game is: located, or why not (for the player).
    GameSight Sight();
    // The game window's display scale in percent when no page zoom can undo it, else 0.
    int32_t UnsupportedScale() const { return state_.window.unsupportedScale; }
    // The display scale in percent at which the zoom keys did not show the game exact in the game
    // window, whose page was put back to 100 % for it; 0 otherwise.
    int32_t ZoomPutBackScale() const { return state_.window.zoomPutBackScale; }
    // The browser of the game window and its zoom steps (Chromium's while there is none).
    BrowserZoom GameBrowserZoom();
    // The scale in percent scaled sight sees the game at in the game window while it is not
    // located, else 0.
    int32_t SeenScalePercent() const;
    // Looks now, not only at the end of a search cycle, for the game drawn at another scale in
    // the window the last locate step searched; the scale in percent it is seen at, else 0.
    int32_t LookForScaledGameNow();
    // Why key chords that are due still wait (the player holds a modifier key or a mouse button,
    // their window is not in front); None while none waits.
    ChordRefusal WaitingKeys() const;
    int32_t ListCandidateWindows(std::vector<WindowHandle>& out);
    // The next step searches this window, from its first phase, when it is a candidate.
    void SearchNextIn(WindowHandle window);
    // A candidate window that has just come to the front is searched next, from its first phase.
    void FollowPlayerToFront(const std::vector<WindowHandle>& candidates);
    // A browser window among the candidates lies partly (a tenth or more) under one other window
    // (not the assistant's own).
    bool BrowserWindowCovered();
    // The program's main window or one it owns.
    bool IsOwnWindow(WindowHandle w);
    // One of the program's own windows lies over the game window (or the one the game was last in).
    bool CoveredByOwnWindow();
    WindowHandle FindChildByTitle(WindowHandle parent, const std::vector<std::string>& required,
                                  const std::vector<std::string>& forbidden, bool caseSensitive);

    // The locate step and the spot layout.
    bool LocateGame();
    void FillSpotRectangles();

    // The state scan and the counters.
    std::string ReadStateText();
    int32_t ReadUpperNumber();
    int32_t ReadLowerNumber();
    // Whether another window lay over something the last scan read: its state text says absent
    // where it could not see. Whether one lies over the counters of the screen last scanned.
    bool LastScanUnseen() const { return state_.scan.unseen; }
    bool CountersCovered() const;
    // The windows over the game window, as the last scan found them.
    const CoverMap& Cover() const { return cover_; }
    // Who covers what the last scan read, for the player: empty when nothing did.
    std::string CoveringText();
    void CapturePlayArea(const Rect& r);
    void CaptureItemPictures(const std::string& stateText);

    // The move player. Always true.
    bool PlayHintList(const HintList& hints);
    // What kept the last action of the move player from clicking; None once a click was made.
    PlayObstacle LastObstacle() const { return obstacle_; }
    // Whether what the located screen is read and clicked at lies in the game window and on the
    // screen: OutsideWindow or OutsideScreen when part of it does not, so that play would stall
    // there (a button below the window's edge); None otherwise, and while nothing is located.
    PlayObstacle ViewObstacle();
    const ClickTally& Clicks() const { return clicks_; }

    // A template picture by resource id searched in a window-relative rectangle of the snapshot
    // (screen rectangle for the desktop window); out is the match centre in the same terms.
    bool FindResourceBitmapInRect(WindowHandle window, int32_t id, const Rect& r, int32_t tolerance, Point& out);

    WindowHandle GameWindow() const { return game_.window; }
    Point Anchor() const { return game_.anchor; }
    const SpotRectangles& Spots() const { return game_.spots; }
    void SetOwnWindow(WindowHandle own) { options_.ownWindow = own; }
    DesktopInput& Input() { return input_; }
    Capturer& Capture() { return capturer_; }

private:
    // Locating.
    bool SearchTemplates(const ImageBuffer& region, const Rect& regionRect, std::span<const int32_t> ids,
                         int32_t tolerance, Point& found);
    bool PassesRoundEndTests(Point found, int32_t tolerance);
    int32_t FindAnchorKind(const ImageBuffer& region, const Rect& regionRect, Point& found);
    void LookInOtherCandidates(int32_t phase);
    bool LocateFailed();
    void TakeStepSnapshot(const Rect& regionRect, int32_t expectedKind);
    const ImageBuffer& SearchRegionPicture(const Rect& r);
    bool SendsZoomReset();
    WindowHandle ChooseCandidate(const std::vector<WindowHandle>& candidates);
    SeenWindow& RememberWindow(WindowHandle window, uint32_t now);
    BrowserZoom BrowserZoomOf(WindowHandle window);
    int32_t FollowDisplayScale(uint32_t now);
    void SendChord(const KeyChord& chord);
    void SendPendingChords();
    void LookForScaledGame();
    void ZoomForScaledSight(int32_t dpi, uint32_t now);
    void CheckZoomResult(uint32_t now);

    // Scanning.
    void RunButtonTest(int32_t kind);
    void RunPlaySceneTests();
    void RunItemTest(int32_t item);
    void RunItemTests(std::span<const int32_t> items);
    bool ProbeMatches(const Probe& probe);
    int32_t ReadCounter(const Rect& offsets, Color text, Color back);
    // Whether another window lies over r (window-relative, inclusive); marks the scan unseen.
    bool Unseen(const Rect& r);
    Rect CounterRect(const Rect& offsets) const;

    // Playing.
    bool PlayOne(int32_t action);
    void ClickAt(const Rect& r, uint32_t delayAfter, uint32_t delayBefore);
    PlayObstacle TargetObstacle(const Rect& corners, const Rect& r);
    bool ShowsGameAt(const Rect& r);
    void Skip(PlayObstacle why);

    DesktopPort& desktop_;
    EngineState& state_;
    GameOnScreen& game_;  // within state_
    TemplateLibrary& templates_;
    EngineControls& controls_;
    GameScreenOptions options_;
    Capturer capturer_;
    DesktopInput input_;
    TextRecog textRecog_;
    ImageBuffer otherRegion_;   // another candidate's region, read from the screen
    ImageBuffer searchRegion_;  // the locate step's region when cut from a larger snapshot, kept
    CoverMap cover_;            // of the last scan
    ImageBuffer freshPlayArea_;  // the play area as captured, before covered parts are left out
    PlayObstacle obstacle_ = PlayObstacle::None;
    ClickTally clicks_;
};
