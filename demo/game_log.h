#pragma once
// The demo game's log: one event per line, written as it happens, for tests to check an assistant
// against from outside.
//
// Format: an event word, then fields as key=value separated by single spaces; values hold no
// spaces. Coordinates are game-area pixels (a window point minus the game area's corner, mapped
// back through the display scale and page zoom), points are "x,y", lists are comma-separated.
//
//   start seed=<n> game=<x>,<y> scale=<percent>
//       The game began; game= is the game area's top-left corner in the window at 100 %, scale=
//       the display scale the window is drawn at.
//   page game=<x>,<y>
//       The window was resized and the page moved the game area to keep it centred: game= is the
//       new top-left corner in the window (later clicks are relative to it).
//   screen round=<r> kind=<k> anchor=<x>,<y> emblem=<id> button=<id> [board=<name> items=<ids>] [over=1]
//       A new screen is shown. kind is the screen kind (1, 2, 4, 5, 6, 7, 8, 9, 10), anchor the
//       centre of its emblem, emblem and button the pictures shown. The play table (kind 7) adds
//       its board (A, B, C, D, DX, E, F, G, H, J) and the items laid out; over=1 when the round
//       has ended on the table and PLAY AGAIN is shown there.
//   click x=<x> y=<y> button=<b> hit=<what>
//       A mouse button went down (b: 0 left, 1 right, 2 middle). what: "button" (the screen's
//       button was pressed), "item:<id>" (an item was taken), "busy:<id>" (the item is already
//       going), "none" (nothing there, or not the left button: the click is ignored).
//   gone item=<id>
//       An item left the table (at once, or two seconds after the click for items 16, 17, 18).
//   round n=<r> tokens=<t> score=<s> end=<table|screen> placement=<centre|left>
//       Round r ended and its counters show t and s; end tells where PLAY AGAIN is offered, and
//       placement=left marks a bonus round whose round-end screen sits at the left.
//   key chord=<chord>
//       A key went down; chord names the held modifiers and the key, e.g. ctrl+0, ctrl+minus,
//       ctrl+shift+a.
//   zoom percent=<z> scale=<s> exact=<0|1>
//       A zoom key changed the page zoom to z % (a browser's step); s is the display scale, and
//       exact=1 when z times s is 1, so the page is drawn one device pixel per game pixel.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "picture/geometry.h"

namespace vanta {

struct LogEvent {
    std::string name;
    std::map<std::string, std::string> fields;

    bool Has(const std::string& key) const { return fields.count(key) != 0; }
    std::string Text(const std::string& key) const;
    // The field as a number (0 when missing or not a number).
    int64_t Number(const std::string& key) const;
    // The field as "x,y" ((0, 0) when missing or malformed).
    Point PointValue(const std::string& key) const;
};

// Splits one line; nothing for an empty line or a field without '='.
std::optional<LogEvent> ParseLogLine(std::string_view line);

// The chord name of a key with the held modifiers: "ctrl+0", "ctrl+minus", "shift+f5", "vk186".
std::string ChordName(bool ctrl, bool shift, bool alt, int virtualKey);

}  // namespace vanta
