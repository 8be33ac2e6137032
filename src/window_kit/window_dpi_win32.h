#pragma once
// The display scale a window is drawn at, in dots per inch (96 is 100 %).
//
// Windows 10 knows each window's scale (GetDpiForWindow), Windows 8.1 each monitor's
// (GetDpiForMonitor in shcore.dll); older systems have one scale for all (the screen's
// LOGPIXELSX). The newer calls are looked up at run time, so the program still starts where
// they are missing. For a program that is not per-monitor aware the system answers with the
// scale it pretends to the program, not the real one.

#include <windows.h>

#include <cstdint>

int32_t WindowDpiOf(HWND window);
// The system's scale: LOGPIXELSX of the screen.
int32_t SystemDpi();
