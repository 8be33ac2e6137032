#include "platform/win32_timers.h"

#include <windows.h>

void Win32Timers::SetTimer(int id, uint32_t periodMs) {
    ::SetTimer(reinterpret_cast<HWND>(window_), static_cast<UINT_PTR>(id), periodMs, nullptr);
}

void Win32Timers::KillTimer(int id) { ::KillTimer(reinterpret_cast<HWND>(window_), static_cast<UINT_PTR>(id)); }
