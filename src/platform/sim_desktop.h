#pragma once
// SimDesktop: a desktop simulated in memory, for tests and benchmarks.
//
// Windows have rectangles, titles, classes, a z-order and optional parents; each window's pixels
// come from a renderer (a demo game, a test picture). A screen capture composes the visible
// top-level windows bottom to top over a plain background. Mouse input moves a virtual cursor and
// delivers button presses to the window under it; key input goes to the foreground window. Time is
// virtual: it moves only when a test advances it or someone sleeps, and pumping messages runs
// the pump handlers (the simulated timers) with the current time.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop.h"

struct SimMouseEvent {
    uint32_t flags = 0;
    int32_t dx = 0, dy = 0;
    Point cursor;                  // where the cursor was after the input
    WindowHandle target = kNoWindow;  // the window under the cursor for button inputs
};

struct SimKeyEvent {
    int virtualKey = 0;
    bool keyUp = false;
    WindowHandle target = kNoWindow;  // the foreground window
    // The act the input came in, counted from 1: the four inputs of one SendKeyChord share one,
    // every other key input has one of its own.
    int act = 0;
};

struct SimWindowSpec {
    std::string title;
    std::string className;
    Rect rect;  // outer rectangle in screen coordinates (right and bottom exclusive)
    WindowHandle parent = kNoWindow;  // a child window, inside its parent
    bool visible = true;
    bool minimized = false;
    WindowHandle owner = kNoWindow;   // a top-level window owned by another (a pop-up): Parent names it
    bool topmost = false;             // kept above every window that is not (always on top)
};

class SimDesktop : public DesktopPort {
public:
    // Paints the window's whole outer area; the picture handed in has the window's outer size.
    using Renderer = std::function<void(ImageBuffer& window)>;
    // A button press or release at a window-relative point; button 0 left, 1 right, 2 middle.
    using ClickHandler = std::function<void(Point windowPoint, int button, bool down)>;
    using KeyHandler = std::function<void(int virtualKey, bool keyUp)>;

    explicit SimDesktop(int32_t screenWidth = 1920, int32_t screenHeight = 1080);

    // Window management for tests. New top-level windows go on top of the z-order.
    WindowHandle AddWindow(const SimWindowSpec& window);
    void DestroyWindow(WindowHandle w);
    void MoveWindow(WindowHandle w, const Rect& r);
    void SetRenderer(WindowHandle w, Renderer renderer);
    void SetClickHandler(WindowHandle w, ClickHandler handler);
    void SetKeyHandler(WindowHandle w, KeyHandler handler);
    void SetMinimized(WindowHandle w, bool minimized);
    void SetVisible(WindowHandle w, bool visible);
    // Another program's window under the same handle (a browser of another make) and what its
    // profile holds.
    void SetClassName(WindowHandle w, const std::string& className);
    void SetBrowserPreference(WindowHandle w, const std::string& name, const std::string& value);
    void BringToTop(WindowHandle w);  // z-order only; the foreground window stays
    void SetBackground(Color c) { background_ = c; }
    void SetVirtualScreen(const Rect& r) { virtualScreen_ = r; }
    // Display scales: the system's (96 unless set), and monitors with their own. A window takes
    // the scale of the monitor it overlaps most, the system's when it overlaps none.
    void SetSystemDpi(int32_t dpi) { systemDpi_ = dpi; }
    void AddMonitor(const Rect& area, int32_t dpi) { monitors_.push_back({area, dpi}); }
    void SetButtonsSwapped(bool swapped) { buttonsSwapped_ = swapped; }
    // Holds a key or a mouse button down, or lets it go, as the player does: IsKeyDown and
    // PlayerHeldInput report it; no input event is made.
    void SetKeyDown(int virtualKey, bool down);
    // Makes captures fail (they still return a picture of the requested size, all black).
    void SetCaptureFails(bool fails) { captureFails_ = fails; }
    // A copy reaching beyond the virtual screen comes back all black, yet reports success (as a
    // screen copy across the edge does under wine).
    void SetEdgeCopiesBlack(bool black) { edgeCopiesBlack_ = black; }
    // Moves the physical cursor, as a user would, without any input event.
    void MoveCursorByUser(Point p) { cursor_ = p; }
    // The next mouse input is not inserted (as when a higher-privileged window blocks input).
    void BlockInput(bool blocked) { inputBlocked_ = blocked; }
    // Another program takes the pointer for itself (an open menu) or lets it go again; only
    // PointerTakenElsewhere reports it.
    void SetPointerTaken(bool taken) { pointerTaken_ = taken; }

    // Virtual time.
    void AdvanceTime(uint32_t ms);
    void SetLocalTime(const LocalDateTime& t) { localTime_ = t; }
    // Handlers run on every PumpMessages, in the order added; the returned id removes one.
    int AddPumpHandler(std::function<void()> handler);
    void RemovePumpHandler(int id);

    const std::vector<SimMouseEvent>& MouseEvents() const { return mouseEvents_; }
    const std::vector<SimKeyEvent>& KeyEvents() const { return keyEvents_; }
    void ClearEvents();
    int PumpCount() const { return pumpCount_; }
    int SleepCount() const { return sleepCount_; }

    // DesktopPort.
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
    WindowHandle DesktopWindow() override { return kDesktopHandle; }
    WindowHandle ForegroundWindow() override;
    WindowHandle WindowFromPoint(Point screen) override;
    bool SetForeground(WindowHandle w) override;
    void SetTitle(WindowHandle w, const std::string& title) override;
    int32_t WindowDpi(WindowHandle w) override;
    bool CaptureScreen(const Rect& r, ImageBuffer& out) override;
    Point CursorPos() override { return cursor_; }
    void SetCursorPos(Point p) override { cursor_ = p; }
    int32_t ScreenWidth() override { return screenWidth_; }
    int32_t ScreenHeight() override { return screenHeight_; }
    Rect VirtualScreen() override { return virtualScreen_; }
    bool ButtonsSwapped() override { return buttonsSwapped_; }
    bool IsKeyDown(int virtualKey) override;
    uint32_t SendMouseInput(uint32_t flags, int32_t dx, int32_t dy) override;
    uint32_t SendKeyInput(int virtualKey, bool keyUp) override;
    uint32_t SendKeyChord(int modifier, int key) override;
    HeldInput PlayerHeldInput() override;
    bool PointerTakenElsewhere() override { return pointerTaken_; }
    std::optional<std::string> BrowserPreference(WindowHandle w, const std::string& name) override;
    uint32_t TickCount() override { return now_; }
    void Sleep(uint32_t ms) override;
    LocalDateTime LocalTime() override { return localTime_; }
    void PumpMessages() override;

private:
    static constexpr WindowHandle kDesktopHandle = 0x10;

    struct Window {
        SimWindowSpec props;
        Renderer renderer;
        ClickHandler onClick;
        KeyHandler onKey;
        std::map<std::string, std::string> browserPreferences;  // of the profile behind the window
    };

    Window* Find(WindowHandle w);
    bool IsShown(const Window& w) const { return w.props.visible && !w.props.minimized; }
    WindowHandle TopLevelAt(Point screen);
    Point AbsoluteToScreen(uint32_t flags, int32_t dx, int32_t dy) const;
    void DeliverButton(uint32_t flags);
    void DeliverKey(int virtualKey, bool keyUp, int act);

    struct Monitor {
        Rect area;
        int32_t dpi;
    };

    int32_t screenWidth_;
    int32_t screenHeight_;
    Rect virtualScreen_;
    int32_t systemDpi_ = 96;
    std::vector<Monitor> monitors_;
    Color background_ = 0x703010;
    std::map<WindowHandle, Window> windows_;
    std::vector<WindowHandle> zOrder_;  // top-level windows, topmost first
    WindowHandle nextHandle_ = 0x100;
    WindowHandle foreground_ = kNoWindow;
    Point cursor_{};
    bool buttonsSwapped_ = false;
    bool captureFails_ = false;
    bool edgeCopiesBlack_ = false;
    bool inputBlocked_ = false;
    bool pointerTaken_ = false;
    std::set<int> keysDown_;
    uint32_t now_ = 1000;
    LocalDateTime localTime_{2026, 12, 12, 12, 0, 0};
    std::vector<std::pair<int, std::function<void()>>> pumpHandlers_;
    int nextPumpId_ = 1;
    int pumpCount_ = 0;
    int sleepCount_ = 0;
    std::vector<SimMouseEvent> mouseEvents_;
    std::vector<SimKeyEvent> keyEvents_;
    int keyActs_ = 0;
};
