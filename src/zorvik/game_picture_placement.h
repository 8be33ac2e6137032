#pragma once
// Where the "Game pictures" window opens: beside the main window, never over the game.

#include <cstdint>

#include "picture/geometry.h"

// Rectangles are screen rectangles with right and bottom exclusive. The window goes to the right
// of the main window, else to its left, else below or above it: the first place that lies on the
// screen and leaves the game window free; failing those four, the free place on the screen nearest
// the main window that covers neither the game nor the main window. When there is none, a place on
// the screen that leaves the main window in view, covering the least of the game there.
Rect PlaceBesideMainWindow(const Rect& mainWindow, const Rect& gameWindow, int32_t width, int32_t height,
                           const Rect& screen);

// A window that can be made smaller (Statistics): at its usual size where that leaves the game
// free, else at its smallest size placed as above. overGame tells that even so it lies over the
// game (the screen has no room beside it), so that play waits while it is open.
struct WindowPlace {
    Rect rect;
    bool overGame = false;
};
WindowPlace PlaceOffTheGame(const Rect& mainWindow, const Rect& gameWindow, int32_t width, int32_t height,
                            int32_t smallestWidth, int32_t smallestHeight, const Rect& screen);
