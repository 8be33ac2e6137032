#pragma once
// The page zoom that undoes the display scale.
//
// At a display scale above 100 % a browser draws every page pixel as several device pixels, and
// no template picture cut at 100 % matches any more. A page zoom of 1 / scale gives back exactly
// one device pixel per page pixel, where the browser has that zoom step: Ctrl+0 (zoom 100 %),
// then Ctrl+minus down the browser's own zoom steps to the one whose product with the scale is 1.
//
// Chrome, Edge and Chromium step 25, 33, 50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250,
// 300, 400, 500 % (33 and 67 exactly a third and two thirds): 125 % takes two presses (80 %),
// 150 % four (67 %), 200 % five (50 %), 300 % six (33 %), 400 % seven (25 %); 175, 225 and 250 %
// have no such step. Firefox steps in tenths (its toolkit.zoomManager.zoomValues, within
// zoom.minPercent and zoom.maxPercent: 30, 40, ... 90, 100, 110, ... 500 % by default), so 150 %
// has no exact step there, while 250 % has (40 %). Where no step fits, no press goes: the page
// would only be drawn at some other wrong scale, and the browser keeps that zoom for the site.
//
// Portable: the scale comes in as dots per inch (96 is 100 %), the keys go out as virtual-key
// chords for the desktop port to send, on every platform.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// The browsers whose zoom steps differ.
enum class BrowserKind {
    Chromium,  // Chrome, Edge, Chromium and the other browsers built on it
    Firefox,
};

// A page zoom step as an exact fraction of 100 %.
struct ZoomStep {
    int32_t numerator = 1;
    int32_t denominator = 1;
    friend bool operator==(const ZoomStep&, const ZoomStep&) = default;
};

// A browser and the zoom steps it moves through, ascending; Ctrl+minus and Ctrl+plus move one step.
struct BrowserZoom {
    BrowserKind browser = BrowserKind::Chromium;
    std::vector<ZoomStep> steps;
    friend bool operator==(const BrowserZoom&, const BrowserZoom&) = default;
};

// The browser a window of this class belongs to (the class names of the Windows builds, which the
// X11 port gives browser windows too): Firefox's MozillaWindowClass, else Chromium's family.
BrowserKind BrowserOfClass(std::string_view className);

// The browser's zoom steps as it ships them.
BrowserZoom DefaultBrowserZoom(BrowserKind browser);

// Firefox's steps from its preferences: the comma-separated zoomValues (".3,.5,1,1.5"), sorted,
// without those below minPercent or above maxPercent, as Firefox itself trims them. Nothing when
// the list cannot be read or holds no 100 % (Ctrl+0 would then land on no step of the list).
std::optional<BrowserZoom> FirefoxZoomFromPrefs(std::string_view zoomValues, int32_t minPercent = 30,
                                                int32_t maxPercent = 500);

// The keys for a window at this many dots per inch in this browser. A value of 0 or less counts
// as 96. Without a browser: Chromium's steps.
ZoomPlan PlanPageZoom(int32_t dpi, const BrowserZoom& zoom);
ZoomPlan PlanPageZoom(int32_t dpi);

// The scales (screen pixels per game pixel) scaled sight looks for the game at in a window of
// this many dots per inch whose page zoom is believed to be `believedZoom` (1 for 100 %): the
// product of the two, and the display scale alone (a page at 100 %: a new window, another tab).
// One screen pixel per game pixel is left out: the exact search finds the game there.
std::vector<double> ScaledSightScales(int32_t dpi, double believedZoom);

// The display scale in whole percent (dpi 120 is 125 %), and back (125 % is dpi 120).
int32_t ScalePercentOfDpi(int32_t dpi);
int32_t DpiOfScalePercent(int32_t percent);

// The scales Windows offers that the rule can match, ascending: 100, 125, 150, 200, 300, 400 for
// Chromium's steps (the default), 100, 125, 200, 250 for Firefox's.
std::vector<int32_t> SupportedScalePercents(const BrowserZoom& zoom);
std::vector<int32_t> SupportedScalePercents();

// For the player, when the game window's scale cannot be matched. The message names the scale
// and the scales that work, in one sentence (for Firefox, naming it and the browsers whose steps
// differ); the short texts say the same in pieces that each fit the main window's status pane,
// for showing one after another.
std::string UnsupportedScaleMessage(int32_t scalePercent, const BrowserZoom& zoom);
std::string UnsupportedScaleMessage(int32_t scalePercent);
std::vector<std::string> UnsupportedScaleTexts(int32_t scalePercent, const BrowserZoom& zoom);
std::vector<std::string> UnsupportedScaleTexts(int32_t scalePercent);
