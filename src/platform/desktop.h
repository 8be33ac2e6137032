#pragma once
// The desktop port: everything the engine needs from the operating system, in one interface small
// enough to implement three times: Win32DesktopPort (the Windows program's, one system call per
// operation), X11DesktopPort (tavro's, on an X server) and SimDesktop (windows, pixels, input and
// time simulated in memory for tests).
//
// Coordinates are screen pixels unless a name says otherwise. Rectangles of windows are outer
// rectangles with right and bottom exclusive, as the system reports them; capture rectangles are
// inclusive.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture/geometry.h"
#include "picture/image_buffer.h"

// A window handle. On Windows it is the HWND's value; 0 is no window.
using WindowHandle = std::uintptr_t;
inline constexpr WindowHandle kNoWindow = 0;

// Flags of one mouse input, as the system's mouse input record carries them.
namespace mouse_flags {
inline constexpr uint32_t kMove = 0x0001;
inline constexpr uint32_t kLeftDown = 0x0002;
inline constexpr uint32_t kLeftUp = 0x0004;
inline constexpr uint32_t kRightDown = 0x0008;
inline constexpr uint32_t kRightUp = 0x0010;
inline constexpr uint32_t kMiddleDown = 0x0020;
inline constexpr uint32_t kMiddleUp = 0x0040;
inline constexpr uint32_t kVirtualDesk = 0x4000;
inline constexpr uint32_t kAbsolute = 0x8000;
}  // namespace mouse_flags

// Virtual-key codes the program uses.
namespace virtual_keys {
inline constexpr int kLeftButton = 0x01;
inline constexpr int kRightButton = 0x02;
inline constexpr int kMiddleButton = 0x04;
inline constexpr int kXButton1 = 0x05;
inline constexpr int kXButton2 = 0x06;
inline constexpr int kShift = 0x10;
inline constexpr int kControl = 0x11;
inline constexpr int kAlt = 0x12;
inline constexpr int kDigit0 = 0x30;
inline constexpr int kLeftWindows = 0x5B;
inline constexpr int kRightWindows = 0x5C;
inline constexpr int kLeftShift = 0xA0;
inline constexpr int kRightShift = 0xA1;
inline constexpr int kLeftControl = 0xA2;
inline constexpr int kRightControl = 0xA3;
inline constexpr int kLeftAlt = 0xA4;
inline constexpr int kRightAlt = 0xA5;  // AltGr on keyboards that have it
inline constexpr int kOemPlus = 0xBB;   // the key with '=' and '+' on the main keyboard
inline constexpr int kOemMinus = 0xBD;  // the key with '-' on the main keyboard

// The keys that change what another key does (either side, and the codes for both sides), and
// the mouse buttons: while the player holds one, no key chord of the program's goes out.
inline constexpr int kModifierKeys[] = {kShift,       kControl,      kAlt,      kLeftShift,   kRightShift,
                                        kLeftControl, kRightControl, kLeftAlt,  kRightAlt,    kLeftWindows,
                                        kRightWindows};
inline constexpr int kMouseButtons[] = {kLeftButton, kRightButton, kMiddleButton, kXButton1, kXButton2};
}  // namespace virtual_keys

// What the player holds down right now that a key chord sent now would mix with.
// (Not "None": X11's headers define that name as a macro.)
enum class HeldInput {
    Nothing,
    ModifierKey,  // Shift, Ctrl, Alt, AltGr or a Windows key, left or right
    MouseButton,
};

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class DesktopPort {
public:
    virtual ~DesktopPort() = default;

    // Windows.
    virtual std::vector<WindowHandle> TopLevelWindows() = 0;  // z-order, topmost first
    virtual std::vector<WindowHandle> ChildWindows(WindowHandle parent) = 0;
    virtual std::string WindowTitle(WindowHandle w) = 0;  // at most 249 characters
    virtual std::string ClassName(WindowHandle w) = 0;    // at most 99 characters
    // The outer rectangle; false when the window does not exist.
    virtual bool WindowRect(WindowHandle w, Rect& out) = 0;
    virtual bool IsVisible(WindowHandle w) = 0;
    virtual bool IsMinimized(WindowHandle w) = 0;
    virtual bool IsWindow(WindowHandle w) = 0;
    // The parent, or for a top-level window its owner (a pop-up's owner), as GetParent reports.
    virtual WindowHandle Parent(WindowHandle w) = 0;
    // The top-level window the window belongs to by parent links only: an owned pop-up is its own
    // root, however its owner is set (GetAncestor with GA_ROOT).
    virtual WindowHandle RootAncestor(WindowHandle w) = 0;
    virtual WindowHandle DesktopWindow() = 0;
    virtual WindowHandle ForegroundWindow() = 0;
    virtual WindowHandle WindowFromPoint(Point screen) = 0;
    // The windows stacked above w that may show over it, topmost first: the top-level windows
    // before it in the stacking order, and where the port knows them, pop-ups that no window list
    // holds (menus, tooltips).
    virtual std::vector<WindowHandle> WindowsAbove(WindowHandle w) {
        std::vector<WindowHandle> above;
        for (WindowHandle t : TopLevelWindows()) {
            if (t == w) break;
            above.push_back(t);
        }
        return above;
    }
    virtual bool SetForeground(WindowHandle w) = 0;
    virtual void SetTitle(WindowHandle w, const std::string& title) = 0;
    // The display scale the window is drawn at, in dots per inch (96 is 100 %): its monitor's,
    // or the system's where the system knows no other.
    virtual int32_t WindowDpi(WindowHandle w) = 0;

    // Pixels: a rectangle of the screen (right and bottom inclusive). False when the copy failed;
    // out still holds a picture of the rectangle's size then.
    virtual bool CaptureScreen(const Rect& r, ImageBuffer& out) = 0;

    // Input.
    virtual Point CursorPos() = 0;
    virtual void SetCursorPos(Point p) = 0;
    virtual int32_t ScreenWidth() = 0;   // the primary screen
    virtual int32_t ScreenHeight() = 0;
    virtual Rect VirtualScreen() = 0;    // every monitor: left, top, right (exclusive), bottom (exclusive)
    virtual bool ButtonsSwapped() = 0;
    virtual bool IsKeyDown(int virtualKey) = 0;  // down right now
    // One mouse input; the return value is the number of inputs the system inserted.
    virtual uint32_t SendMouseInput(uint32_t flags, int32_t dx, int32_t dy) = 0;
    virtual uint32_t SendKeyInput(int virtualKey, bool keyUp) = 0;
    // One key chord as one act: modifier down, key down, key up, modifier up, handed to the
    // system together so that no other input comes between them. The number of inputs inserted:
    // 4, or 0 when none was (the input was blocked, or the system has no such key).
    virtual uint32_t SendKeyChord(int modifier, int key) = 0;
    // What the player holds down right now: a modifier key or a mouse button, or nothing.
    virtual HeldInput PlayerHeldInput() = 0;
    // True while another program has taken the pointer for itself (an open menu, a drag): a click
    // now goes to that program wherever it lands (and closes the menu) instead of into the window
    // under it. A port that cannot tell answers false.
    virtual bool PointerTakenElsewhere() { return false; }
    // A preference of the browser that shows window w as its profile keeps it (Firefox's user.js
    // and prefs.js), where the port can tell which profile that is; nothing otherwise.
    virtual std::optional<std::string> BrowserPreference(WindowHandle, const std::string&) { return std::nullopt; }

    // Time.
    virtual uint32_t TickCount() = 0;  // milliseconds, wraps after 49.7 days
    virtual void Sleep(uint32_t ms) = 0;
    virtual LocalDateTime LocalTime() = 0;

    // Messages: dispatch everything pending for this thread, once.
    virtual void PumpMessages() = 0;
};
