#pragma once
// Where the main window goes: where the player left it (kept in the settings file as its top-left
// corner, used again only while it still shows on a monitor), or on a first start beside the
// browser window, off the page the game is on. Rectangles are screen rectangles, right and bottom
// exclusive.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "picture/geometry.h"

// "[GENERAL] WindowPlace:=x,y": the text and back; nothing for a text that is not two numbers.
std::string WindowPlaceText(Point topLeft);
std::optional<Point> ParseWindowPlace(std::string_view text);

// Whether a window of that size at that place can be taken hold of: a good part of its top edge
// (where the title bar is) lies in one of the work areas.
bool PlaceShowsOnMonitors(Point topLeft, int32_t width, int32_t height, const std::vector<Rect>& workAreas);

// Beside the browser window on the side of the work area with the most room, level with the
// browser's top (or its left edge above and below); nothing when no side has room for the window.
std::optional<Rect> PlaceBesideBrowser(const Rect& browser, int32_t width, int32_t height, const Rect& workArea);

// Where a window that has no room beside the browser covers the least of it: a corner of the
// work area.
Rect LeastCoveringCorner(const Rect& browser, int32_t width, int32_t height, const Rect& workArea);
