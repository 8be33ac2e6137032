#pragma once
// The monitors' work areas (the screen less the taskbar), where the program's windows are put.

#include <windows.h>

#include <vector>

#include "picture/geometry.h"

// Every monitor's work area, in screen coordinates (right and bottom exclusive).
std::vector<Rect> MonitorWorkAreas();
// The work area of the monitor the window is on (the nearest one when it is on none).
Rect WorkAreaOf(HWND window);
