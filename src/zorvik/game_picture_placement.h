#pragma once
// Where the "Game pictures" window opens: beside the main window, never over the game.

#include <cstdint>

#include "picture/geometry.h"

// Rectangles are screen rectangles with right and bottom exclusive. The window goes to the right
// of the main window, else to its left, else below or above it: the first place that lies on the
// screen and leaves the game window free. When none does, the place that covers least of the game
// (pushed onto the screen).
Rect PlaceBesideMainWindow(const Rect& mainWindow, const Rect& gameWindow, int32_t width, int32_t height,
                           const Rect& screen);
