#pragma once
// Win32DesktopPort: the desktop port on the real Windows desktop, one system call per operation.
//
// The class is declared here without any Windows header so that portable code can name it; its
// definition lives in win32_desktop_port_win32.cpp and exists only in the Windows builds. Handles
// travel as WindowHandle (the HWND's value).
//
// Notes on the calls behind the operations:
// - TopLevelWindows is EnumWindows order (z-order, topmost first); ChildWindows is EnumChildWindows
//   order, which includes the children's children.
// - WindowTitle reads at most 249 characters, ClassName at most 99 (the buffers the program uses).
// - WindowDpi asks for the window's own scale where the system has the call, else its monitor's,
//   else the system's (window_dpi_win32.h).
// - CaptureScreen copies from the screen's device context, so it sees whatever is on top at the
//   rectangle, into one kept 32-bit bitmap (CaptureSurface), and converts that into the caller's
//   picture, reusing its memory when the size is unchanged.
// - SendMouseInput and SendKeyInput insert one input each, SendKeyChord its four in one call; the
//   result is SendInput's count. PlayerHeldInput asks GetAsyncKeyState about each modifier key
//   (left, right and either) and each mouse button.
// - PumpMessages dispatches every pending message of the calling thread. A quit request met on the
//   way is posted again and ends the pumping, so the loop that owns the thread still sees it.

#include <memory>

#include "platform/desktop.h"

class CaptureSurface;

class Win32DesktopPort final : public DesktopPort {
public:
    Win32DesktopPort();
    ~Win32DesktopPort() override;
    Win32DesktopPort(const Win32DesktopPort&) = delete;
    Win32DesktopPort& operator=(const Win32DesktopPort&) = delete;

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
    bool SetForeground(WindowHandle w) override;
    void SetTitle(WindowHandle w, const std::string& title) override;
    int32_t WindowDpi(WindowHandle w) override;

    bool CaptureScreen(const Rect& r, ImageBuffer& out) override;

    Point CursorPos() override;
    void SetCursorPos(Point p) override;
    int32_t ScreenWidth() override;
    int32_t ScreenHeight() override;
    Rect VirtualScreen() override;
    bool ButtonsSwapped() override;
    bool IsKeyDown(int virtualKey) override;
    bool PointerTakenElsewhere() override;
    uint32_t SendMouseInput(uint32_t flags, int32_t dx, int32_t dy) override;
    uint32_t SendKeyInput(int virtualKey, bool keyUp) override;
    uint32_t SendKeyChord(int modifier, int key) override;
    HeldInput PlayerHeldInput() override;

    uint32_t TickCount() override;
    void Sleep(uint32_t ms) override;
    LocalDateTime LocalTime() override;

    void PumpMessages() override;

private:
    std::unique_ptr<CaptureSurface> capture_;
};

std::unique_ptr<DesktopPort> MakeWin32DesktopPort();
