#pragma once
// "Always on top" for a window: in the topmost band or back out of it, without moving or sizing
// the window. The main window applies the user's AlwaysOnTop choice through this at start-up
// and after the options dialog.

#include <windows.h>

inline void KeepOnTop(HWND window, bool onTop) {
    SetWindowPos(window, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
