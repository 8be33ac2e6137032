#include "platform/win32_desktop_port.h"

#include <windows.h>

#include <dwmapi.h>

#include "platform/capture_surface_win32.h"
#include "window_kit/gdi_objects_win32.h"
#include "window_kit/window_dpi_win32.h"

namespace {

HWND ToHwnd(WindowHandle w) { return reinterpret_cast<HWND>(w); }
WindowHandle FromHwnd(HWND w) { return reinterpret_cast<WindowHandle>(w); }

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<WindowHandle>*>(list)->push_back(FromHwnd(window));
    return TRUE;
}

}  // namespace

std::vector<WindowHandle> Win32DesktopPort::TopLevelWindows() {
    std::vector<WindowHandle> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<WindowHandle> Win32DesktopPort::ChildWindows(WindowHandle parent) {
    std::vector<WindowHandle> windows;
    EnumChildWindows(ToHwnd(parent), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::string Win32DesktopPort::WindowTitle(WindowHandle w) {
    char title[250];
    const int length = GetWindowTextA(ToHwnd(w), title, sizeof(title));
    return std::string(title, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::string Win32DesktopPort::ClassName(WindowHandle w) {
    char name[100];
    const int length = GetClassNameA(ToHwnd(w), name, sizeof(name));
    return std::string(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

bool Win32DesktopPort::WindowRect(WindowHandle w, Rect& out) {
    RECT r;
    if (!GetWindowRect(ToHwnd(w), &r)) return false;
    out = {r.left, r.top, r.right, r.bottom};
    return true;
}

// A cloaked window (on another virtual desktop, a suspended store app's frame) keeps its visible
// style but shows nothing: it neither shows the game nor covers it.
bool Win32DesktopPort::IsVisible(WindowHandle w) {
    if (IsWindowVisible(ToHwnd(w)) == FALSE) return false;
    DWORD cloaked = 0;
    return FAILED(DwmGetWindowAttribute(ToHwnd(w), DWMWA_CLOAKED, &cloaked, sizeof cloaked)) || cloaked == 0;
}
bool Win32DesktopPort::IsMinimized(WindowHandle w) { return IsIconic(ToHwnd(w)) != FALSE; }
bool Win32DesktopPort::IsWindow(WindowHandle w) { return ::IsWindow(ToHwnd(w)) != FALSE; }
WindowHandle Win32DesktopPort::Parent(WindowHandle w) { return FromHwnd(GetParent(ToHwnd(w))); }
WindowHandle Win32DesktopPort::RootAncestor(WindowHandle w) { return FromHwnd(GetAncestor(ToHwnd(w), GA_ROOT)); }
WindowHandle Win32DesktopPort::DesktopWindow() { return FromHwnd(GetDesktopWindow()); }
WindowHandle Win32DesktopPort::ForegroundWindow() { return FromHwnd(GetForegroundWindow()); }

WindowHandle Win32DesktopPort::WindowFromPoint(Point screen) {
    return FromHwnd(::WindowFromPoint(POINT{screen.x, screen.y}));
}

bool Win32DesktopPort::SetForeground(WindowHandle w) { return SetForegroundWindow(ToHwnd(w)) != FALSE; }

void Win32DesktopPort::SetTitle(WindowHandle w, const std::string& title) {
    SetWindowTextA(ToHwnd(w), title.c_str());
}

Win32DesktopPort::Win32DesktopPort() : capture_(std::make_unique<CaptureSurface>()) {}
Win32DesktopPort::~Win32DesktopPort() = default;

int32_t Win32DesktopPort::WindowDpi(WindowHandle w) { return WindowDpiOf(ToHwnd(w)); }

bool Win32DesktopPort::CaptureScreen(const Rect& r, ImageBuffer& out) {
    // The desktop window's whole-window context is the screen, with (0, 0) at the primary
    // monitor's corner, so rectangles on other monitors work with their negative coordinates.
    const WholeWindowDC screen(GetDesktopWindow());
    return capture_->Capture(screen.get(), r, out);
}

Point Win32DesktopPort::CursorPos() {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
}

void Win32DesktopPort::SetCursorPos(Point p) { ::SetCursorPos(p.x, p.y); }
int32_t Win32DesktopPort::ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int32_t Win32DesktopPort::ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

Rect Win32DesktopPort::VirtualScreen() {
    const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int32_t top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

bool Win32DesktopPort::ButtonsSwapped() { return GetSystemMetrics(SM_SWAPBUTTON) != 0; }

bool Win32DesktopPort::IsKeyDown(int virtualKey) {
    return (static_cast<uint16_t>(GetAsyncKeyState(virtualKey)) & 0x8000u) != 0;
}

// The thread of the window in front has an open menu (a context menu, the window menu), moves or
// sizes a window, or holds the mouse captured (a browser's own menus do): the next click goes to
// it wherever it lands, and closes that menu, instead of into the window under the point.
bool Win32DesktopPort::PointerTakenElsewhere() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(0, &info)) return false;
    constexpr DWORD kTaking = GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE | GUI_INMOVESIZE;
    return (info.flags & kTaking) != 0 || info.hwndCapture != nullptr || info.hwndMenuOwner != nullptr;
}

uint32_t Win32DesktopPort::SendMouseInput(uint32_t flags, int32_t dx, int32_t dy) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    return SendInput(1, &input, sizeof(INPUT));
}

uint32_t Win32DesktopPort::SendKeyInput(int virtualKey, bool keyUp) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(virtualKey);
    input.ki.dwFlags = keyUp ? KEYEVENTF_KEYUP : 0;
    return SendInput(1, &input, sizeof(INPUT));
}

uint32_t Win32DesktopPort::SendKeyChord(int modifier, int key) {
    // One SendInput call: the system inserts the four records together, and no input of the
    // player's or of another program comes between them.
    INPUT inputs[4]{};
    const int keys[4] = {modifier, key, key, modifier};
    for (int i = 0; i < 4; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = static_cast<WORD>(keys[i]);
        inputs[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    return SendInput(4, inputs, sizeof(INPUT));
}

HeldInput Win32DesktopPort::PlayerHeldInput() {
    for (int vk : virtual_keys::kModifierKeys)
        if (IsKeyDown(vk)) return HeldInput::ModifierKey;
    for (int vk : virtual_keys::kMouseButtons)
        if (IsKeyDown(vk)) return HeldInput::MouseButton;
    return HeldInput::Nothing;
}

uint32_t Win32DesktopPort::TickCount() { return GetTickCount(); }
void Win32DesktopPort::Sleep(uint32_t ms) { ::Sleep(ms); }

LocalDateTime Win32DesktopPort::LocalTime() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

void Win32DesktopPort::PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Dispatching would drop the quit request; leave it for the thread's own loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

std::unique_ptr<DesktopPort> MakeWin32DesktopPort() { return std::make_unique<Win32DesktopPort>(); }
