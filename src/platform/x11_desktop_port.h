#pragma once
// X11DesktopPort: the desktop port on an X11 display (the Linux program and its tests).
//
// Declared without any X header so that portable code can name it; the definition lives in the
// files ending _x11.cpp, built only in native builds with the X libraries. Handles are X window ids.
//
// How the operations map onto X11:
// - TopLevelWindows: the window manager's _NET_CLIENT_LIST_STACKING when one runs, or its
//   _NET_CLIENT_LIST sorted by the root's stacking order where it keeps only that; the root's
//   mapped children without one (each as the client it holds, override-redirect pop-ups left
//   out); either way topmost first. DesktopWindow is the root window.
// - WindowTitle: _NET_WM_NAME (UTF-8), WM_NAME otherwise. ClassName: WM_CLASS, browsers mapped
//   to the class names of their Windows builds (window_class_map.h).
// - WindowRect: the window in root coordinates, grown by the frame the window manager drew
//   around it (_NET_FRAME_EXTENTS), or by its border without one.
// - WindowFromPoint: the topmost mapped child of the root that holds the point, in the server's
//   stacking order of every window on the screen: an override-redirect pop-up (a context menu, a
//   tooltip, the address bar's suggestions, a notification) over the game is what shows there.
//   A frame of the window manager stands for the client inside it.
// - ForegroundWindow: _NET_ACTIVE_WINDOW, the input focus's top-level window without a window
//   manager. SetForeground asks the window manager (or raises and focuses without one).
// - CaptureScreen: MIT-SHM when the server offers it on a local display, XGetImage otherwise,
//   converted once into the 24-bit picture. Where the root window cannot be read (XWayland), the
//   picture is put together from the mapped top-level windows' own pixels, bottom to top, so
//   that a window over another covers it as on the screen.
// - Input: XTEST (absolute moves over the screen, buttons, keys by virtual-key code); a chord's
//   four key events leave in one flush. PlayerHeldInput reads the keyboard's keys bound to any
//   modifier but Lock, and the pointer's first three buttons. PointerTakenElsewhere asks for a
//   pointer grab dated ahead of the server's clock, which is refused as AlreadyGrabbed while
//   another client (an open menu) holds the pointer and is never granted otherwise.
// - Time: the monotonic clock. PumpMessages drains X events and runs the pump hook (the
//   program's timers), so waits that pump run timer handlers as on Windows.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/desktop.h"

struct X11Display;

// The X display could not be opened (none named, or the server is not there).
class NoXDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class X11DesktopPort final : public DesktopPort {
public:
    // Opens the display by name (empty: $DISPLAY). Throws NoXDisplayError when it cannot, and
    // std::runtime_error when the server lacks the XTEST extension.
    explicit X11DesktopPort(const std::string& displayName = {});
    ~X11DesktopPort() override;
    X11DesktopPort(const X11DesktopPort&) = delete;
    X11DesktopPort& operator=(const X11DesktopPort&) = delete;

    std::vector<WindowHandle> TopLevelWindows() override;
    std::vector<WindowHandle> ChildWindows(WindowHandle parent) override;
    std::string WindowTitle(WindowHandle w) override;
    std::string ClassName(WindowHandle w) override;
    bool WindowRect(WindowHandle w, Rect& out) override;
    bool IsVisible(WindowHandle w) override;
    bool IsMinimized(WindowHandle w) override;
    bool IsWindow(WindowHandle w) override;
    WindowHandle Parent(WindowHandle w) override;
    WindowHandle RootAncestor(WindowHandle w) override;
    WindowHandle DesktopWindow() override;
    WindowHandle ForegroundWindow() override;
    WindowHandle WindowFromPoint(Point screen) override;
    // Every mapped root child above the window's, pop-ups the window manager never lists included.
    std::vector<WindowHandle> WindowsAbove(WindowHandle w) override;
    bool SetForeground(WindowHandle w) override;
    void SetTitle(WindowHandle w, const std::string& title) override;
    // X has one scale for every window: the X resources' Xft.dpi (96 when unset), read when the
    // connection opens, or the one SetDisplayDpi gave; but a Firefox whose profile sets
    // layout.css.devPixelsPerPx, and a Chromium started with --force-device-scale-factor, draw at
    // that scale whatever the display's.
    int32_t WindowDpi(WindowHandle w) override;

    bool CaptureScreen(const Rect& r, ImageBuffer& out) override;

    Point CursorPos() override;
    void SetCursorPos(Point p) override;
    int32_t ScreenWidth() override;
    int32_t ScreenHeight() override;
    Rect VirtualScreen() override;
    bool ButtonsSwapped() override;
    bool IsKeyDown(int virtualKey) override;
    uint32_t SendMouseInput(uint32_t flags, int32_t dx, int32_t dy) override;
    uint32_t SendKeyInput(int virtualKey, bool keyUp) override;
    uint32_t SendKeyChord(int modifier, int key) override;
    HeldInput PlayerHeldInput() override;
    bool PointerTakenElsewhere() override;
    // Firefox windows only: the profile the window's process runs with (its command line, else
    // profiles.ini), its user.js before its prefs.js.
    std::optional<std::string> BrowserPreference(WindowHandle w, const std::string& name) override;

    uint32_t TickCount() override;
    void Sleep(uint32_t ms) override;
    LocalDateTime LocalTime() override;

    void PumpMessages() override;

    // What PumpMessages runs after draining the X events: the program's due timers.
    void SetPumpHook(std::function<void()> hook) { pumpHook_ = std::move(hook); }
    // The connection's file descriptor, for the program's poll loop.
    int ConnectionFd() const;
    // True while an EWMH window manager runs on the display.
    bool HasWindowManager();
    bool UsesSharedMemory() const;
    // How the screen is read, in words: through shared memory, plainly, or window by window where
    // the root window cannot be read (XWayland).
    const char* CaptureWay() const;
    // The display scale from the X resources (Xft.dpi / 96); 1 when unset.
    double ResourceScale();
    // The scale every window is drawn at from now on, in dots per inch, in place of Xft.dpi: for a
    // browser that scales by a setting of its own (Chromium's device scale factor). 0 or less: 96.
    void SetDisplayDpi(int32_t dpi) { dpi_ = dpi > 0 ? dpi : 96; }

private:
    bool IsManagedClient(WindowHandle w);
    // The scale a browser window's own setting gives it in dots per inch, 0 without one; read once
    // per window.
    int32_t BrowserOwnDpi(WindowHandle w);
    // The process that made the window (_NET_WM_PID), 0 when it does not say.
    unsigned long ProcessOf(WindowHandle w);

    std::unique_ptr<X11Display> x_;
    std::function<void()> pumpHook_;
    int32_t dpi_ = 96;
    std::map<WindowHandle, int32_t> browserDpi_;
};
