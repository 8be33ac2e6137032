#pragma once
// The page zoom that undoes the display scale.
//
// At a display scale above 100 % a browser draws every page pixel as several device pixels, and
// no template picture cut at 100 % matches any more. A page zoom of 1 / scale gives back exactly
// one device pixel per page pixel, where the browser has that zoom step: Ctrl+0 (zoom 100 %),
// then Ctrl+minus down the browser's zoom steps (25, 33, 50, 67, 75, 80, 90, 100, 110, 125, 150,
// 175, 200, 250, 300, 400, 500 %) to the one whose product with the scale is 1. So 125 % takes
// two presses (80 %), 150 % four (67 %), 200 % five (50 %), 300 % six (33 %), 400 % seven
// (25 %). A scale without such a step (175, 225, 250 %) cannot be matched this way.
//
// Portable: the scale comes in as dots per inch (96 is 100 %), the keys go out as virtual-key
// chords for the desktop port to send, on every platform.

#include <cstdint>
#include <string>
#include <vector>

// One key pressed while a modifier is held: modifier down, key down, key up, modifier up.
struct KeyChord {
    int modifier = 0;  // virtual key
    int key = 0;       // virtual key
    friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

inline constexpr int32_t kDefaultDpi = 96;  // the display scale 100 %

struct ZoomPlan {
    int32_t scalePercent = 100;    // the display scale, rounded to a whole percent
    bool supported = true;         // some zoom step gives one device pixel per page pixel
    int32_t zoomPercent = 100;     // the zoom the keys leave the page at (the step's rounded percent)
    std::vector<KeyChord> chords;  // Ctrl+0 first, then the steps; Ctrl+0 alone when unsupported
    friend bool operator==(const ZoomPlan&, const ZoomPlan&) = default;
};

// The keys for a window at this many dots per inch. A value of 0 or less counts as 96.
ZoomPlan PlanPageZoom(int32_t dpi);

// The scales (screen pixels per game pixel) scaled sight looks for the game at in a window of
// this many dots per inch whose page zoom is believed to be `believedZoom` (1 for 100 %): the
// product of the two, and the display scale alone (a page at 100 %: a new window, another tab).
// One screen pixel per game pixel is left out: the exact search finds the game there.
std::vector<double> ScaledSightScales(int32_t dpi, double believedZoom);

// The display scale in whole percent (dpi 120 is 125 %), and back (125 % is dpi 120).
int32_t ScalePercentOfDpi(int32_t dpi);
int32_t DpiOfScalePercent(int32_t percent);

// The scales Windows offers that the rule can match, ascending: 100, 125, 150, 200, 300, 400.
std::vector<int32_t> SupportedScalePercents();

// For the player, when the game window's scale cannot be matched. The message names the scale
// and the scales that work, in one sentence; the short texts say the same in pieces that each fit
// the main window's status pane, for showing one after another.
std::string UnsupportedScaleMessage(int32_t scalePercent);
std::vector<std::string> UnsupportedScaleTexts(int32_t scalePercent);
