#pragma once
// The ticker's strip window (Windows builds): its class, timers and painting.

#include <windows.h>

#include "window_kit/gdi_objects_win32.h"
#include "window_kit/window_class_win32.h"
#include "ticker/ticker_session.h"

inline constexpr const char* kTickerWindowClass = "MyStatusBarClass";
inline constexpr UINT_PTR kRepaintTimer = 1;
inline constexpr UINT kRepaintMilliseconds = 150;
inline constexpr UINT_PTR kSecondsTimer = 2;
inline constexpr UINT kSecondsMilliseconds = 1000;

// The window class for one ticker thread, its background brush in the ticker's colour. The class
// owns the brush once registered; it is unregistered (and the brush freed) when this ends, unless
// a window of the class still exists. A failed registration (the class already there) is ignored.
class TickerWindowClass {
public:
    explicit TickerWindowClass(COLORREF background);

private:
    explicit TickerWindowClass(UniqueBrush brush);

    WindowClass class_;
};

// One paint of the strip: the session's paint string in `textColor`, one line, left aligned and
// vertically centred, over the background the class brush erased.
void PaintTicker(HWND window, TickerSession& session, COLORREF textColor);
