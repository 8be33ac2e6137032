#include "window_kit/window_dpi_win32.h"

#include "window_kit/gdi_objects_win32.h"

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

// A function of a system library, or nullptr where this system lacks it. The detour through a
// function without arguments is the documented way to convert GetProcAddress's result.
template <typename Fn>
Fn SystemFunction(HMODULE library, const char* name) {
    if (!library) return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

GetDpiForWindowFn LoadGetDpiForWindow() {
    return SystemFunction<GetDpiForWindowFn>(GetModuleHandleA("user32.dll"), "GetDpiForWindow");
}

// shcore.dll stays loaded for the rest of the process once looked up.
GetDpiForMonitorFn LoadGetDpiForMonitor() {
    return SystemFunction<GetDpiForMonitorFn>(LoadLibraryA("shcore.dll"), "GetDpiForMonitor");
}

}  // namespace

int32_t SystemDpi() {
    const WindowDC screen(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int32_t WindowDpiOf(HWND window) {
    static const GetDpiForWindowFn forWindow = LoadGetDpiForWindow();
    if (forWindow) {
        if (const UINT dpi = forWindow(window); dpi > 0) return static_cast<int32_t>(dpi);
    }
    static const GetDpiForMonitorFn forMonitor = LoadGetDpiForMonitor();
    if (forMonitor) {
        UINT x = 0, y = 0;
        const HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
        if (monitor && SUCCEEDED(forMonitor(monitor, kEffectiveDpi, &x, &y)) && x > 0) return static_cast<int32_t>(x);
    }
    return SystemDpi();
}
