#pragma once
// What the engine keeps from one step to the next: the game on the screen (window, anchor, spots),
// the tracked game window, the locate step's search state, the state scan's results and the
// target point the hint worker writes.
//
// The application owns one EngineState and hands it to its GameScreen and Engine; tests make a
// fresh one. Everything here is touched on the user-interface thread only, except the target
// point, which the hint worker writes (see AtomicPoint).

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/spot_layout.h"
#include "engine/state_text.h"
#include "engine/zoom_rule.h"
#include "platform/desktop.h"
#include "platform/desktop_input.h"
#include "picture/geometry.h"
#include "picture/image_buffer.h"

// The screens the locate step tells apart. There is no kind 3.
namespace screen_kind {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kPlayScene = 7;
inline constexpr int32_t kRoundEnd = 8;
}  // namespace screen_kind

// One click target of the play scene, window-relative; (-1, -1) when new.
struct mainType {
    int32_t x = -1;
    int32_t y = -1;
    friend bool operator==(const mainType&, const mainType&) = default;
};
using TargetList = std::vector<mainType>;

// A point written by one thread and read by another. Both halves travel in one 64-bit word so a
// reader never sees x of one write and y of another; ordering against other data comes from the
// thinking flag the writer releases after storing.
class AtomicPoint {
public:
    explicit AtomicPoint(Point p = kNoPoint) : bits_(Pack(p)) {}
    Point Load() const { return Unpack(bits_.load(std::memory_order_relaxed)); }
    void Store(Point p) { bits_.store(Pack(p), std::memory_order_relaxed); }

private:
    static uint64_t Pack(Point p) {
        return (uint64_t{static_cast<uint32_t>(p.x)} << 32) | static_cast<uint32_t>(p.y);
    }
    static Point Unpack(uint64_t bits) {
        return {static_cast<int32_t>(static_cast<uint32_t>(bits >> 32)), static_cast<int32_t>(static_cast<uint32_t>(bits))};
    }
    std::atomic<uint64_t> bits_;
};

// The game on the screen as the last locate step left it. Points and spots are relative to the
// top-left corner of the game window's outer rectangle.
struct GameOnScreen {
    WindowHandle window = kNoWindow;  // the browser window that shows the game
    Point anchor;                     // centre of the anchor picture found; (0, 0) while not located
    bool anchorKnown = false;         // the last step found the anchor: the next one searches near it
    SpotRectangles spots = kUnsetSpots;  // laid out around the anchor, some moved by the scan
};

// A window met as the game window, remembered while it exists: when it was first seen (at its
// present display scale) and whether its page zoom was set, and for which scale, so going
// through the candidates and back again neither restarts its settling time nor sets its zoom
// twice, while a move to a monitor of another scale sets it anew.
struct SeenWindow {
    WindowHandle window = kNoWindow;
    uint32_t firstSeen = 0;
    bool zoomReset = false;   // the one Ctrl+0 of a new window has gone
    int32_t zoomDpi = 0;      // the display scale the page zoom was set for
    // The page zoom believed in force in the window's page, 1 for 100 % (after the Ctrl+0).
    double believedZoom = 1;  // 0 when not known (zoom keys cut off part way)
    // The scale scaled sight last saw the game at when the zoom keys went for it; 0 once the game
    // was located after them. The keys go once per change of what the window shows.
    double keysSentAtScale = 0;
    // The browser the window belongs to and its zoom steps, read once when the window is met.
    BrowserZoom zoom;
    // After the presses the game must be found exact in the window within a while; if it is
    // not, the page goes back to 100 % (Ctrl+0) and no more presses go to it at this scale.
    bool zoomChecking = false;
    uint32_t zoomCheckStart = 0;
    int32_t zoomPutBackScale = 0;  // the display scale in percent the presses failed at; 0: none
};

// The game seen by scaled sight, drawn at a scale other than one screen pixel per game pixel.
struct ScaledSeen {
    WindowHandle window = kNoWindow;
    double scale = 1;
};

// Following the game window from one locate step to the next.
struct WindowTracking {
    WindowHandle pinnedWindow = kNoWindow;  // where the game was last confirmed
    WindowHandle lastWindow = kNoWindow;    // the game window of the previous step
    Rect lastRect;                          // its outer rectangle then
    Rect currentRect;                       // the outer rectangle read by this step
    bool settling = false;                  // a new window waits for its page zoom
    bool zoomTimerStarted = false;
    uint32_t zoomTimerStart = 0;            // tick count when the current window was first seen
    std::vector<SeenWindow> seenWindows;

    // Going through the candidate windows while no window is pinned: the one searched now, and
    // whether a whole cycle of search phases failed in it, so the next step tries the next one.
    WindowHandle candidate = kNoWindow;
    bool advanceCandidate = false;
    // Every candidate was searched through a whole cycle since the game was last located.
    bool searchedEveryCandidate = false;
    // The window the game was last located in (kept while it exists), to tell the player why the
    // game is gone: minimised, hidden or behind another window.
    WindowHandle lastGameWindow = kNoWindow;
    int32_t unsupportedScale = 0;           // the window's scale in percent when no zoom undoes it
    int32_t zoomPutBackScale = 0;           // the game window's page put back after presses that failed
    // Where scaled sight last saw the game while it was not located; cleared once it is located,
    // when the window goes, and when the zoom keys have gone for it.
    ScaledSeen scaledSeen;
    // The candidate window last seen come to the front: the player's turning to a window is the
    // best hint of where the game is, so the search goes there at once, and looks for it at
    // other scales on the first step.
    WindowHandle cameToFront = kNoWindow;
    bool lookScaledNow = false;  // ... not done yet for the window that came to the front
};

// The locate step's memory.
struct LocateMemory {
    int32_t screenKind = screen_kind::kNone;  // what the last step found; valid until the next step
    int32_t searchPhase = 0;                  // 1..6 cycle while searching, 7 near the anchor
    bool leftThird = false;                   // a round-end screen with its anchor in the left third
};

// The state scan's results.
struct ScanMemory {
    std::string lastStateText = BlankStateText();
    TargetList targets;                  // click points of the play scene, in priority order
    bool longWait = false;               // items 16 to 18 were seen: wait longer after a target click
    bool groupDSeen = false;             // the long-wait clock has been started
    uint32_t longWaitClock = 0;
    std::array<ImageBuffer, kSpotCount> itemPictures;  // taken once, the first time each position shows
    ImageBuffer playArea;                // the play area of the last play-scene scan
    // Another window lay over something the last scan read (a button, a probe, an item, a
    // counter): that part is unseen, neither present nor absent. The windows, topmost first.
    bool unseen = false;
    std::vector<WindowHandle> coveredBy;
    Rect playAreaRect;                   // window-relative, right and bottom inclusive
};

// Key chords that were due but could not go out (the player held a modifier key or a mouse
// button, or their window was not in front), oldest first: the next locate step sends them before
// anything else, each into the window it was meant for and in order within that window.
struct PendingChord {
    WindowHandle window = kNoWindow;
    KeyChord chord;
};
struct PendingKeys {
    std::vector<PendingChord> chords;
    ChordRefusal why = ChordRefusal::None;  // why the oldest could not go at the last try
    // Why the presses for a game seen at another scale could not go at the last try (they are
    // never kept waiting: see GameScreen::ZoomForScaledSight).
    ChordRefusal pressesWait = ChordRefusal::None;
};

struct EngineState {
    GameOnScreen game;
    WindowTracking window;
    PendingKeys keys;
    LocateMemory locate;
    ScanMemory scan;
    // Written by the hint worker, reset by the decision and by the scan; valid when x, y >= 0.
    AtomicPoint targetPoint{kNoPoint};
};
