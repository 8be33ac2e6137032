#pragma once
// BrowserDesktopPort: the desktop port of the own-window mode. The engine sees the browser's
// page as the one window on a screen the size of the page: its pixels are the page's own frames
// (one pixel per CSS pixel), its clicks go to the page as the protocol's mouse events. The
// pointer and the keyboard of the desktop are never used: the cursor here is the port's own, no
// key goes anywhere, and what the player holds down does not matter to the page. (Chromium itself
// focuses its window for each mouse press it is sent, so on X11 the keyboard focus follows.)
//
// The page counts as the window in front while its tab is shown; a player who switches to
// another tab (or minimises the window, where the browser then hides the page) pauses play.
// Everything the engine asks is answered from what the connection last saw: no call waits on
// the browser.

#include <functional>
#include <memory>
#include <string>

#include "platform/browser_connection.h"
#include "platform/desktop.h"

class BrowserDesktopPort final : public DesktopPort {
public:
    // The page's window handle.
    static constexpr WindowHandle kPage = 1;
    // Its class name (no browser class: the page zoom is the profile's, no key resets it).
    static constexpr const char* kPageClass = "TavroBrowserPage";

    explicit BrowserDesktopPort(std::unique_ptr<BrowserConnection> connection);

    std::vector<WindowHandle> TopLevelWindows() override;
    std::vector<WindowHandle> ChildWindows(WindowHandle) override { return {}; }
    std::string WindowTitle(WindowHandle w) override;
    std::string ClassName(WindowHandle w) override;
    bool WindowRect(WindowHandle w, Rect& out) override;
    bool IsVisible(WindowHandle w) override;
    bool IsMinimized(WindowHandle) override { return false; }
    bool IsWindow(WindowHandle w) override;
    WindowHandle Parent(WindowHandle) override { return kNoWindow; }
    WindowHandle RootAncestor(WindowHandle w) override { return w; }
    WindowHandle DesktopWindow() override { return kDesktop; }
    WindowHandle ForegroundWindow() override;
    WindowHandle WindowFromPoint(Point screen) override;
    bool SetForeground(WindowHandle w) override;
    void SetTitle(WindowHandle, const std::string&) override {}
    int32_t WindowDpi(WindowHandle) override { return 96; }

    bool CaptureScreen(const Rect& r, ImageBuffer& out) override;

    Point CursorPos() override { return cursor_; }
    void SetCursorPos(Point p) override { cursor_ = p; }
    int32_t ScreenWidth() override { return frame_.Width(); }
    int32_t ScreenHeight() override { return frame_.Height(); }
    Rect VirtualScreen() override { return {0, 0, frame_.Width(), frame_.Height()}; }
    bool ButtonsSwapped() override { return false; }
    bool IsKeyDown(int) override { return false; }
    uint32_t SendMouseInput(uint32_t flags, int32_t dx, int32_t dy) override;
    uint32_t SendKeyInput(int, bool) override { return 0; }
    uint32_t SendKeyChord(int, int) override { return 0; }
    HeldInput PlayerHeldInput() override { return HeldInput::Nothing; }

    uint32_t TickCount() override;
    void Sleep(uint32_t ms) override;
    LocalDateTime LocalTime() override;

    // Takes the newest frame and facts and asks now and then whether the tab is shown. The window
    // list and the captures do this themselves, so a program whose timers run the engine without
    // pumping through the port (the Windows program's dialog loop) still sees the newest frame.
    void Refresh();
    // Refresh, then the pump hook.
    void PumpMessages() override;
    void SetPumpHook(std::function<void()> hook) { pumpHook_ = std::move(hook); }

    // What the connection last said, as of the last pump.
    const ConnectionFacts& Facts() const { return facts_; }
    // Milliseconds since the page last sent a frame (since the port began, before any frame).
    uint32_t MillisecondsSinceFrame();
    // How many clicks went to the page.
    int ClicksSent() const { return clicksSent_; }
    BrowserConnection& Connection() { return *connection_; }

private:
    static constexpr WindowHandle kDesktop = 2;

    bool PageThere() const { return facts_.page.attached && !facts_.ended && !frame_.Empty(); }

    std::unique_ptr<BrowserConnection> connection_;
    ConnectionFacts facts_;
    ImageBuffer frame_;
    Point cursor_{0, 0};
    uint32_t lastShownAsk_ = 0;
    int64_t startedAt_;
    int clicksSent_ = 0;
    std::function<void()> pumpHook_;
};
