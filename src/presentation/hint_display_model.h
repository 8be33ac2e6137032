#pragma once
// The hint display's decisions, free of any drawing: which picture a repaint shows, where the
// marker sits, and how the marker blinks and runs out over repaints. TavroDisplay (the Win32
// control) asks this model what to paint and only paints it.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/state_text.h"
#include "picture/geometry.h"

namespace hint_display {

inline constexpr int kMarkerSlots = 5;
inline constexpr int32_t kMaxShownWidth = 210;   // the snapshot is shown at most this size
inline constexpr int32_t kMaxShownHeight = 160;
inline constexpr Point kSnapshotOrigin{1, 6};    // top-left corner of the shown snapshot
inline constexpr int32_t kMarkerHalfSize = 12;   // the 23 x 23 marker is centred on its slot
inline constexpr int32_t kLastRepaintWithMarker = 5;  // repaint counts above this use the marker up

// Where item picture i (and the marker of spot i) is shown in the display.
Point SpotPoint(int index);

struct Size {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// The size the play-area snapshot is shown at: its own size, at most 210 x 160. The snapshot
// rectangle is in game-window pixels with right and bottom inclusive.
Size ShownSnapshotSize(const Rect& snapshotRect);

// The display point of the target point on the shrunken snapshot, or kNoPoint when there is no
// target point or the snapshot rectangle is empty.
Point MapTargetToDisplay(Point target, const Rect& snapshotRect);

}  // namespace hint_display

// What one repaint of the display shows, back to front.
struct DisplayPaintPlan {
    bool backgroundOnly = true;     // no state text yet: only the skin piece is shown
    int itemPicture = -1;           // index of the item picture drawn, -1 for none
    Point itemAt{};                 // its top-left corner
    bool snapshot = false;          // the play-area snapshot is drawn stretched
    hint_display::Size snapshotSize{};  // at kSnapshotOrigin
    std::vector<Point> markers;     // top-left corners of the marker pictures drawn
};

// The blink phase, the repaint counter and the markers of the previous ShowHint. One display
// exists, so the display owns this; it is a separate value so that it can be shared if a second
// display ever appears.
struct MarkerLife {
    bool blinkPhase = false;
    int32_t paintCounter = 0;
    std::array<Point, hint_display::kMarkerSlots> lastMarkers{};  // all (0, 0) at start
};

class HintDisplayModel {
public:
    HintDisplayModel();

    void SetStateText(std::string text) { stateText_ = std::move(text); }
    const std::string& StateText() const { return stateText_; }

    // Places the marker for the first entry of the hint list (later entries are not shown).
    // target and snapshotRect are the engine's target point and the snapshot's rectangle, used
    // only when that entry is the target spot.
    void ShowHint(std::span<const int32_t> hintList, Point target, const Rect& snapshotRect);

    // Decides what this repaint shows and moves the marker life on by one repaint.
    DisplayPaintPlan Paint(bool alwaysHint, const Rect& snapshotRect);

    const std::array<Point, hint_display::kMarkerSlots>& Markers() const { return markers_; }
    const MarkerLife& Life() const { return life_; }

private:
    bool StateAt(int32_t position) const { return IsPresentAt(stateText_, position); }

    std::string stateText_;
    std::array<Point, hint_display::kMarkerSlots> markers_;
    MarkerLife life_;
};
