// The desktop port against the real window manager: windows made here, captured from the screen,
// clicked and typed at through SendInput. Waits poll with a bound (PumpUntil) instead of sleeping,
// because window managers and wine deliver paint, focus and input asynchronously.

#include "platform/win32_desktop_port.h"
#include "window_kit/window_dpi_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "recognition/capture.h"
#include "platform/desktop_input.h"
#include "window_kit/gdi_objects_win32.h"
#include "window_kit/window_class_win32.h"
#include "zorvik/modal_driver_win32.h"

namespace {

constexpr char kClassName[] = "TavroPortTestWindow";

struct WindowEvent {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// What a test window received, and what it paints: a background and optionally a picture at a
// point of its client area.
struct WindowLog {
    std::vector<WindowEvent> events;
    const ImageBuffer* picture = nullptr;
    POINT picturePos{};
    int paints = 0;

    std::vector<WindowEvent> Matching(const std::vector<UINT>& messages) const {
        std::vector<WindowEvent> out;
        for (const WindowEvent& e : events)
            if (std::find(messages.begin(), messages.end(), e.message) != messages.end()) out.push_back(e);
        return out;
    }
};

bool IsRecorded(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEMOVE) ||
           message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP ||
           message == WM_TIMER || message == WM_APP;
}

void Paint(HWND hwnd, const WindowLog& log) {
    const PaintScope paint(hwnd);
    const HDC dc = paint.dc();
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, UniqueBrush(CreateSolidBrush(RGB(40, 90, 160))).get());
    if (const ImageBuffer* picture = log.picture) {
        // The picture's stored rows are a bottom-up 24-bit DIB already.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = picture->Width();
        info.bmiHeader.biHeight = picture->Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, log.picturePos.x, log.picturePos.y, picture->Width(), picture->Height(), 0, 0, 0,
                          picture->Height(), picture->StoredBytes().data(), &info, DIB_RGB_COLORS);
    }
}

LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* log = reinterpret_cast<WindowLog*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (log) {
        if (IsRecorded(message)) log->events.push_back({message, wParam, lParam});
        if (message == WM_ERASEBKGND) return 1;
        if (message == WM_PAINT) {
            Paint(hwnd, *log);
            ++log->paints;
            return 0;
        }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void RegisterTestClass(const char* name) {
    RegisterWindowClassOnce({.name = name, .procedure = TestWindowProc});
}

// A window of the test class that records its messages; destroyed with the object.
class TestWindow {
public:
    TestWindow(const char* title, DWORD style, RECT r, HWND parent = nullptr, const char* className = kClassName) {
        RegisterTestClass(className);
        hwnd = CreateWindowExA(0, className, title, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                               parent, nullptr, GetModuleHandleA(nullptr), &log);
    }
    ~TestWindow() {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    WindowHandle Handle() const { return reinterpret_cast<WindowHandle>(hwnd); }

    WindowLog log;  // before hwnd: it must exist when the window is created
    HWND hwnd = nullptr;
};

// A picture no background repeats: pseudo-random colours.
ImageBuffer PatternPicture(int32_t width, int32_t height) {
    ImageBuffer picture(width, height);
    uint32_t state = 12345;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            picture.SetPixel(x, y, (state >> 8) & 0xFFFFFF);
        }
    return picture;
}

class Win32DesktopPortTest : public ::testing::Test {
protected:
    // Pumps this thread's messages until done() holds, for at most timeoutMs.
    bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 2000) {
        const DWORD start = GetTickCount();
        for (;;) {
            port.PumpMessages();
            if (done()) return true;
            if (GetTickCount() - start >= timeoutMs) return false;
            Sleep(10);
        }
    }

    // Shows a top-level window above all others, in front, and waits until it has painted.
    bool ShowInFront(TestWindow& window) {
        ShowWindow(window.hwnd, SW_SHOW);
        SetWindowPos(window.hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        port.SetForeground(window.Handle());
        UpdateWindow(window.hwnd);
        return PumpUntil([&] { return window.log.paints > 0 && GetForegroundWindow() == window.hwnd; });
    }

    // The client area's corner relative to the window's outer corner.
    static Point ClientOrigin(HWND hwnd) {
        RECT outer;
        GetWindowRect(hwnd, &outer);
        POINT client{0, 0};
        ClientToScreen(hwnd, &client);
        return {client.x - outer.left, client.y - outer.top};
    }

    // Moves the cursor away from the test windows' way and waits until it is there.
    bool ParkCursor(Point p) {
        port.SetCursorPos(p);
        return PumpUntil([&] { return port.CursorPos() == p; });
    }

    Win32DesktopPort port;
};

TEST_F(Win32DesktopPortTest, WindowSnapshotFindsThePaintedPictureAtItsWindowRelativePlace) {
    const ImageBuffer picture = PatternPicture(24, 16);
    TestWindow window("Capture target", WS_OVERLAPPEDWINDOW, {180, 140, 600, 440});
    window.log.picture = &picture;
    window.log.picturePos = {37, 23};
    ASSERT_TRUE(ShowInFront(window));

    const Point client = ClientOrigin(window.hwnd);
    const Point corner{client.x + 37, client.y + 23};
    Rect outer;
    ASSERT_TRUE(port.WindowRect(window.Handle(), outer));

    Capturer capturer(port);
    Point found = kNoPoint;
    // The window system may show the painting a little later than WM_PAINT ran.
    ASSERT_TRUE(PumpUntil([&] {
        capturer.TakeWindowSnapshot(window.Handle());
        return capturer.FindBitmapInRect(window.Handle(), picture, {0, 0, OuterWidth(outer), OuterHeight(outer)}, 0,
                                         found);
    }));
    EXPECT_EQ(found, (Point{corner.x + 12, corner.y + 8}));  // the centre, window-relative
    EXPECT_EQ(capturer.Snapshot().Width(), OuterWidth(outer));  // exactly the window
    EXPECT_EQ(capturer.Snapshot().Height(), OuterHeight(outer));
}

// A window across the screen's right and bottom edges: the part on the screen is captured and
// searched (a copy reaching beyond the edge may come back all black), the rest reads as black.
TEST_F(Win32DesktopPortTest, AWindowAcrossTheScreenEdgeIsSearchedWhereItShows) {
    const ImageBuffer picture = PatternPicture(24, 16);
    const int32_t screenRight = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int32_t screenBottom = GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    TestWindow window("Capture target", WS_POPUP, {screenRight - 200, screenBottom - 150, screenRight + 100, screenBottom + 50});
    window.log.picture = &picture;
    window.log.picturePos = {120, 90};
    ASSERT_TRUE(ShowInFront(window));
    Rect outer;
    ASSERT_TRUE(port.WindowRect(window.Handle(), outer));
    ASSERT_GT(outer.right, screenRight) << "the window system kept the window inside the screen";

    Capturer capturer(port);
    Point found = kNoPoint;
    ASSERT_TRUE(PumpUntil([&] {
        capturer.TakeWindowSnapshot(window.Handle());
        return capturer.FindBitmapInRect(window.Handle(), picture, {0, 0, OuterWidth(outer) - 1, OuterHeight(outer) - 1},
                                         0, found);
    }));
    EXPECT_EQ(found, (Point{120 + 12, 90 + 8}));
    EXPECT_EQ(capturer.SnapshotArea(), (Rect{0, 0, screenRight - outer.left - 1, screenBottom - outer.top - 1}));
    const ImageBuffer beyond = capturer.CaptureRect(window.Handle(), {screenRight - outer.left, 0, OuterWidth(outer) - 1, 9});
    EXPECT_EQ(CountColorPixels(beyond, 0, 0), beyond.Width() * beyond.Height());
}

TEST_F(Win32DesktopPortTest, ScreenCapturesHoldExactlyTheRequestedPixels) {
    const ImageBuffer picture = PatternPicture(24, 16);
    TestWindow window("Capture target", WS_POPUP, {300, 260, 500, 400});
    window.log.picture = &picture;
    window.log.picturePos = {10, 20};
    ASSERT_TRUE(ShowInFront(window));
    const Point screen{300 + 10, 260 + 20};  // a popup's client area is its outer rectangle

    struct Case {
        const char* name;
        Rect inPicture;  // right and bottom inclusive
    };
    const Case cases[] = {
        {"whole picture", {0, 0, 23, 15}},
        {"top-left pixel", {0, 0, 0, 0}},
        {"bottom-right pixel", {23, 15, 23, 15}},
        {"odd-width strip", {5, 3, 7, 12}},
    };
    const WindowHandle desktop = port.DesktopWindow();
    Capturer capturer(port);
    ASSERT_TRUE(PumpUntil([&] {
        return capturer.CaptureRect(desktop, OffsetRect(cases[0].inPicture, screen.x, screen.y)) == picture;
    }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageBuffer captured;
        EXPECT_TRUE(port.CaptureScreen(OffsetRect(c.inPicture, screen.x, screen.y), captured));
        EXPECT_EQ(captured, picture.Cut(c.inPicture));
    }
    // One picture kept across captures of every size, smallest first, so that the port's kept
    // bitmap grows and is then read at sizes smaller than itself.
    ImageBuffer kept;
    for (int round = 0; round < 2; ++round) {
        for (auto c = std::rbegin(cases); c != std::rend(cases); ++c) {
            SCOPED_TRACE(std::string("kept picture, ") + c->name);
            EXPECT_TRUE(port.CaptureScreen(OffsetRect(c->inPicture, screen.x, screen.y), kept));
            EXPECT_EQ(kept, picture.Cut(c->inPicture));
        }
    }

    ImageBuffer none;
    EXPECT_FALSE(port.CaptureScreen({10, 10, 9, 20}, none));  // right left of left: nothing to copy
    EXPECT_TRUE(none.Empty());
}

// The number of GDI objects this process holds, or -1 when the system cannot tell: wine's
// GetGuiResources is a stub that always answers 0. Trusted only when making one bitmap shows.
long GdiObjectCount() {
    const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    DWORD with = 0;
    {
        const UniqueBitmap probe(CreateBitmap(1, 1, 1, 1, nullptr));
        with = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    }
    return with == before + 1 ? static_cast<long>(before) : -1;
}

// Where the object count is not available, the room left for GDI objects is: fill the handle
// table (or the process quota) with bitmaps, free `room` of them, and count later how many can be
// made again. A capture that leaked even one object per call would eat that room.
class GdiRoom {
public:
    explicit GdiRoom(int room) {
        for (HBITMAP b; (b = CreateBitmap(1, 1, 1, 1, nullptr)) != nullptr && filler_.size() < kLimit;)
            filler_.emplace_back(b);
        for (int i = 0; i < room && !filler_.empty(); ++i) filler_.pop_back();
    }

    bool Filled() const { return filler_.size() < kLimit; }  // the table did run full
    int FreeNow() {
        std::vector<UniqueBitmap> extra;
        for (HBITMAP b; (b = CreateBitmap(1, 1, 1, 1, nullptr)) != nullptr;) extra.emplace_back(b);
        return static_cast<int>(extra.size());
    }

private:
    static constexpr std::size_t kLimit = 1 << 20;
    std::vector<UniqueBitmap> filler_;
};

TEST_F(Win32DesktopPortTest, AThousandCapturesLeaveNoGdiObjectBehind) {
    const Rect area{100, 100, 163, 147};
    ImageBuffer captured;
    ASSERT_TRUE(port.CaptureScreen(area, captured));  // first use may set up lasting system objects

    if (const long before = GdiObjectCount(); before >= 0) {
        for (int i = 0; i < 1000; ++i) ASSERT_TRUE(port.CaptureScreen(area, captured)) << "capture " << i;
        EXPECT_EQ(GdiObjectCount(), before);
        return;
    }
    constexpr int kRoom = 64;
    GdiRoom room(kRoom);
    ASSERT_TRUE(room.Filled());
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(port.CaptureScreen(area, captured)) << "capture " << i;
    EXPECT_EQ(room.FreeNow(), kRoom);
}

// The pixels of an axis worth aiming at: both ends densely (where a mapping that is off by a
// fraction shows first), the middle sparsely.
std::vector<int32_t> AxisSamples(int32_t first, int32_t end) {
    std::vector<int32_t> samples;
    for (int32_t v = first; v < end; v += (v - first < 64 || end - v <= 64) ? 1 : 7) samples.push_back(v);
    return samples;
}

TEST_F(Win32DesktopPortTest, MoveMouseToLandsOnTheAimedPixel) {
    DesktopInput input(port);
    const Rect screen = port.VirtualScreen();
    std::vector<int32_t> missedX, missedY;
    for (int32_t x : AxisSamples(screen.left, screen.right)) {
        ASSERT_EQ(input.MoveMouseTo(x, screen.top + 5), 1u);
        if (port.CursorPos().x != x) missedX.push_back(x);
    }
    for (int32_t y : AxisSamples(screen.top, screen.bottom)) {
        ASSERT_EQ(input.MoveMouseTo(screen.left + 7, y), 1u);
        if (port.CursorPos().y != y) missedY.push_back(y);
    }
    EXPECT_TRUE(missedX.empty()) << missedX.size() << " columns missed, the first " << missedX.front();
    EXPECT_TRUE(missedY.empty()) << missedY.size() << " rows missed, the first " << missedY.front();
}

TEST_F(Win32DesktopPortTest, ClickArrivesAtTheAimedClientPointDownThenUp) {
    TestWindow window("Click target", WS_OVERLAPPEDWINDOW, {240, 180, 640, 480});
    ASSERT_TRUE(ShowInFront(window));
    const Point client = ClientOrigin(window.hwnd);
    const Rect target{client.x + 50, client.y + 40, client.x + 90, client.y + 70};  // window-relative

    struct Case {
        int button;
        UINT down, up;
    };
    const Case cases[] = {
        {0, WM_LBUTTONDOWN, WM_LBUTTONUP},
        {1, WM_RBUTTONDOWN, WM_RBUTTONUP},
        {2, WM_MBUTTONDOWN, WM_MBUTTONUP},
    };
    DesktopInput input(port);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        window.log.events.clear();
        ASSERT_TRUE(input.Click(window.Handle(), target, c.button, false, 0, 0));
        ASSERT_TRUE(PumpUntil([&] { return !window.log.Matching({c.up}).empty(); }));

        const auto buttons = window.log.Matching({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP,
                                                  WM_MBUTTONDOWN, WM_MBUTTONUP});
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0].message, c.down);
        EXPECT_EQ(buttons[1].message, c.up);
        const Point aimed = input.LastClickPoint();
        EXPECT_TRUE(ContainsExclusive(target, aimed.x, aimed.y));
        for (const WindowEvent& e : buttons) {
            EXPECT_EQ(static_cast<short>(LOWORD(e.lParam)), aimed.x - client.x);
            EXPECT_EQ(static_cast<short>(HIWORD(e.lParam)), aimed.y - client.y);
        }
    }
}

// A window in front that holds the mouse captured (as a browser's own menus do) or has a menu
// open takes the next click wherever it lands: the click is refused as covered, nothing is sent.
TEST_F(Win32DesktopPortTest, APointerTakenByTheWindowInFrontRefusesTheClick) {
    TestWindow window("Menu holder", WS_OVERLAPPEDWINDOW, {240, 180, 640, 480});
    ASSERT_TRUE(ShowInFront(window));
    ASSERT_TRUE(ParkCursor({100, 100}));
    const Point client = ClientOrigin(window.hwnd);
    const Rect target{client.x + 50, client.y + 40, client.x + 90, client.y + 70};
    DesktopInput input(port);
    EXPECT_FALSE(port.PointerTakenElsewhere());

    SetCapture(window.hwnd);
    EXPECT_TRUE(port.PointerTakenElsewhere());
    window.log.events.clear();
    EXPECT_FALSE(input.Click(window.Handle(), target, 0, false, 0, 0));
    EXPECT_EQ(input.LastRefusal(), ClickRefusal::Covered);
    PumpUntil([] { return false; }, 100);
    EXPECT_TRUE(window.log.Matching({WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
    ReleaseCapture();
    EXPECT_FALSE(port.PointerTakenElsewhere());

    // A popup menu's own loop: asked from inside it, the pointer is taken.
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "Reload");
    bool takenInMenu = false;
    win32_test::ModalDriver driver(
        [&](int tick) {
            if (tick < 3) return false;
            takenInMenu = port.PointerTakenElsewhere();
            EndMenu();
            return true;
        },
        [] { EndMenu(); });
    TrackPopupMenu(menu, TPM_RETURNCMD, 300, 250, 0, window.hwnd, nullptr);
    DestroyMenu(menu);
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(takenInMenu);
    EXPECT_FALSE(port.PointerTakenElsewhere());
}

TEST_F(Win32DesktopPortTest, ClickWithRestoreBringsTheCursorBack) {
    TestWindow window("Click target", WS_POPUP, {240, 180, 640, 480});
    ASSERT_TRUE(ShowInFront(window));
    const Point parked{900, 700};
    ASSERT_TRUE(ParkCursor(parked));
    DesktopInput input(port);
    ASSERT_TRUE(input.Click(window.Handle(), {10, 10, 30, 30}, 0, true, 0, 0));
    EXPECT_EQ(port.CursorPos(), parked);
    EXPECT_TRUE(PumpUntil([&] { return !window.log.Matching({WM_LBUTTONUP}).empty(); }));
}

TEST_F(Win32DesktopPortTest, ClickOnADestroyedWindowSendsNothing) {
    // A witness covers the place the click would go to if the dead window's rectangle were taken
    // as screen coordinates.
    TestWindow witness("Witness", WS_POPUP, {0, 0, 700, 500});
    ASSERT_TRUE(ShowInFront(witness));
    HWND dead = TestWindow("Doomed", WS_POPUP | WS_VISIBLE, {100, 100, 300, 300}).hwnd;
    ASSERT_FALSE(IsWindow(dead));

    const Point parked{400, 300};
    ASSERT_TRUE(ParkCursor(parked));
    witness.log.events.clear();
    DesktopInput input(port);
    EXPECT_FALSE(input.Click(reinterpret_cast<WindowHandle>(dead), {100, 100, 140, 130}, 0, true, 0, 0));
    PumpUntil([] { return false; }, 200);  // give stray input time to arrive
    EXPECT_EQ(port.CursorPos(), parked);
    EXPECT_TRUE(witness.log.events.empty());
}

TEST_F(Win32DesktopPortTest, CtrlZeroChordArrivesAsFourKeyEventsAtTheForegroundWindow) {
    TestWindow window("Browser", WS_OVERLAPPEDWINDOW, {200, 200, 600, 500});
    ASSERT_TRUE(ShowInFront(window));
    SetFocus(window.hwnd);
    ASSERT_EQ(port.ForegroundWindow(), window.Handle());

    EXPECT_EQ(port.SendKeyInput(virtual_keys::kControl, false), 1u);
    EXPECT_TRUE(PumpUntil([&] { return port.IsKeyDown(virtual_keys::kControl); }));
    EXPECT_EQ(port.SendKeyInput(virtual_keys::kDigit0, false), 1u);
    EXPECT_EQ(port.SendKeyInput(virtual_keys::kDigit0, true), 1u);
    EXPECT_EQ(port.SendKeyInput(virtual_keys::kControl, true), 1u);
    EXPECT_TRUE(PumpUntil([&] { return !port.IsKeyDown(virtual_keys::kControl); }));

    const std::vector<UINT> keys{WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP};
    ASSERT_TRUE(PumpUntil([&] { return window.log.Matching(keys).size() >= 4; }));
    const auto events = window.log.Matching(keys);
    const std::vector<std::pair<UINT, WPARAM>> expected{
        {WM_KEYDOWN, 0x11}, {WM_KEYDOWN, 0x30}, {WM_KEYUP, 0x30}, {WM_KEYUP, 0x11}};
    std::vector<std::pair<UINT, WPARAM>> got;
    for (const WindowEvent& e : events) got.emplace_back(e.message, e.wParam);
    EXPECT_EQ(got, expected);
}

// A chord goes as one act (one SendInput of its four keys) into the window in front. While the
// player holds a modifier key or a mouse button, or while another window is in front, it is
// refused and nothing is sent.
TEST_F(Win32DesktopPortTest, ChordGoesAsOneActOnlyIntoTheWindowInFrontWithNothingHeld) {
    TestWindow window("Browser", WS_OVERLAPPEDWINDOW, {200, 200, 600, 500});
    ASSERT_TRUE(ParkCursor({400, 350}));  // a button held goes down over the window itself
    ASSERT_TRUE(ShowInFront(window));
    SetFocus(window.hwnd);
    DesktopInput input(port);
    const std::vector<UINT> keyMessages{WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP};
    const auto keysOf = [&](const TestWindow& w) {
        std::vector<std::pair<UINT, WPARAM>> got;
        for (const WindowEvent& e : w.log.Matching(keyMessages)) got.emplace_back(e.message, e.wParam);
        return got;
    };

    // Held by the player (injected input stands in for the hands).
    struct Held {
        const char* what;
        INPUT down, up;
        ChordRefusal why;
    };
    const auto key = [](WORD vk, bool up) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        return in;
    };
    const auto button = [](DWORD flag) {
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = flag;
        return in;
    };
    const Held held[] = {
        {"right Ctrl", key(VK_RCONTROL, false), key(VK_RCONTROL, true), ChordRefusal::ModifierHeld},
        {"left Shift", key(VK_LSHIFT, false), key(VK_LSHIFT, true), ChordRefusal::ModifierHeld},
        {"left button", button(MOUSEEVENTF_LEFTDOWN), button(MOUSEEVENTF_LEFTUP), ChordRefusal::ButtonHeld},
    };
    for (const Held& h : held) {
        SCOPED_TRACE(h.what);
        INPUT down = h.down, up = h.up;
        // Pressed again until it shows: wine may set the keyboard's state anew from the X
        // server's (on focus and pointer events), which drops an injected key held from before.
        ASSERT_TRUE(PumpUntil([&] {
            SendInput(1, &down, sizeof(INPUT));
            return port.PlayerHeldInput() != HeldInput::Nothing;
        }));
        EXPECT_FALSE(input.SendChord(window.Handle(), virtual_keys::kControl, virtual_keys::kDigit0));
        EXPECT_EQ(input.LastChordRefusal(), h.why);
        ASSERT_EQ(SendInput(1, &up, sizeof(INPUT)), 1u);
        ASSERT_TRUE(PumpUntil([&] { return port.PlayerHeldInput() == HeldInput::Nothing; }));
    }
    PumpUntil([] { return false; }, 100);  // the held keys' own messages arrive
    window.log.events.clear();

    ASSERT_TRUE(input.SendChord(window.Handle(), virtual_keys::kControl, virtual_keys::kDigit0));
    const std::vector<std::pair<UINT, WPARAM>> chord{
        {WM_KEYDOWN, 0x11}, {WM_KEYDOWN, 0x30}, {WM_KEYUP, 0x30}, {WM_KEYUP, 0x11}};
    ASSERT_TRUE(PumpUntil([&] { return keysOf(window).size() >= 4; }));
    EXPECT_EQ(keysOf(window), chord);
    EXPECT_EQ(port.SendKeyChord(virtual_keys::kControl, virtual_keys::kDigit0), 4u);
    ASSERT_TRUE(PumpUntil([&] { return keysOf(window).size() >= 8; }));

    // Another window in front: refused, nothing sent anywhere.
    TestWindow other("Mail", WS_OVERLAPPEDWINDOW, {300, 260, 700, 560});
    ASSERT_TRUE(ShowInFront(other));
    SetFocus(other.hwnd);
    window.log.events.clear();
    EXPECT_FALSE(input.SendChord(window.Handle(), virtual_keys::kControl, virtual_keys::kDigit0));
    EXPECT_EQ(input.LastChordRefusal(), ChordRefusal::NotInFront);
    PumpUntil([] { return false; }, 200);  // give stray input time to arrive
    EXPECT_TRUE(keysOf(window).empty());
    EXPECT_TRUE(keysOf(other).empty());
}

TEST_F(Win32DesktopPortTest, ButtonStateFollowsInjectedInput) {
    TestWindow window("Button state", WS_POPUP, {240, 180, 640, 480});
    ASSERT_TRUE(ShowInFront(window));
    DesktopInput input(port);
    ASSERT_EQ(input.MoveMouseTo(300, 250), 1u);
    EXPECT_FALSE(input.IsMouseButtonDown());
    // The physical button that carries the primary one.
    const bool swapped = port.ButtonsSwapped();
    ASSERT_EQ(port.SendMouseInput(swapped ? mouse_flags::kRightDown : mouse_flags::kLeftDown, 0, 0), 1u);
    EXPECT_TRUE(PumpUntil([&] { return input.IsMouseButtonDown(); }));
    ASSERT_EQ(port.SendMouseInput(swapped ? mouse_flags::kRightUp : mouse_flags::kLeftUp, 0, 0), 1u);
    EXPECT_TRUE(PumpUntil([&] { return !input.IsMouseButtonDown(); }));
}

TEST_F(Win32DesktopPortTest, WindowFromPointAndTopLevelWindowOnChildren) {
    TestWindow top("Parent", WS_OVERLAPPEDWINDOW, {260, 200, 700, 540});
    TestWindow child("Child", WS_CHILD | WS_VISIBLE, {20, 20, 220, 170}, top.hwnd);
    TestWindow grandchild("Grandchild", WS_CHILD | WS_VISIBLE, {10, 10, 70, 50}, child.hwnd);
    ASSERT_TRUE(ShowInFront(top));

    DesktopInput input(port);
    struct Case {
        const char* name;
        HWND relativeTo;
        Point inWindow;  // window-relative
        HWND expected;
    };
    const Case cases[] = {
        {"grandchild", grandchild.hwnd, {30, 20}, grandchild.hwnd},
        {"child beside the grandchild", child.hwnd, {150, 100}, child.hwnd},
        {"parent's client beside the child", child.hwnd, {250, 100}, top.hwnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowHandle relative = reinterpret_cast<WindowHandle>(c.relativeTo);
        const Point screen = input.WindowPointToScreen(relative, c.inWindow.x, c.inWindow.y);
        const WindowHandle hit = port.WindowFromPoint(screen);
        EXPECT_EQ(hit, reinterpret_cast<WindowHandle>(c.expected));
        EXPECT_EQ(input.TopLevelWindow(hit), top.Handle());
    }
    EXPECT_EQ(port.Parent(grandchild.Handle()), child.Handle());
    EXPECT_EQ(port.Parent(top.Handle()), kNoWindow);
    EXPECT_EQ(input.TopLevelWindow(top.Handle()), top.Handle());
    EXPECT_EQ(input.TopLevelWindow(kNoWindow), kNoWindow);

    // EnumChildWindows reaches the children's children too.
    auto children = port.ChildWindows(top.Handle());
    std::sort(children.begin(), children.end());
    std::vector<WindowHandle> expected{child.Handle(), grandchild.Handle()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(children, expected);
}

// A pop-up owned by the game window names it as its parent (GetParent), yet it is a top-level
// window of its own: a click over it would land on it, not on the game.
TEST_F(Win32DesktopPortTest, AnOwnedPopupIsItsOwnRootAndCoversItsOwner) {
    TestWindow owner("Owner", WS_OVERLAPPEDWINDOW, {260, 200, 700, 540});
    ASSERT_TRUE(ShowInFront(owner));
    TestWindow popup("Pop-up", WS_POPUP | WS_VISIBLE, {400, 300, 520, 380}, owner.hwnd);
    ASSERT_TRUE(IsWindow(popup.hwnd));
    EXPECT_EQ(port.Parent(popup.Handle()), owner.Handle());
    EXPECT_EQ(port.RootAncestor(popup.Handle()), popup.Handle());
    DesktopInput input(port, 0x5EED);
    EXPECT_EQ(input.TopLevelWindow(popup.Handle()), popup.Handle());

    const WindowHandle ownerHandle = owner.Handle();
    ParkCursor({100, 100});
    SetForegroundWindow(owner.hwnd);
    ASSERT_TRUE(PumpUntil([&] { return port.ForegroundWindow() == ownerHandle; }));
    // Window-relative: the pop-up's middle, seen from the owner's outer corner.
    EXPECT_FALSE(input.Click(ownerHandle, {190, 130, 200, 140}, 0, true, 0, 0));
    EXPECT_EQ(input.LastRefusal(), ClickRefusal::Covered);
    EXPECT_TRUE(popup.log.Matching({WM_LBUTTONDOWN}).empty());
}

TEST_F(Win32DesktopPortTest, WindowQueries) {
    const std::string longTitle(300, 't');
    const std::string longClass = std::string(150, 'C');
    TestWindow lower("Lower", WS_POPUP, {50, 60, 250, 160});
    TestWindow upper(longTitle.c_str(), WS_POPUP, {70, 80, 270, 180}, nullptr, longClass.c_str());
    ASSERT_TRUE(ShowInFront(lower));
    ASSERT_TRUE(ShowInFront(upper));

    EXPECT_EQ(port.WindowTitle(lower.Handle()), "Lower");
    EXPECT_EQ(port.WindowTitle(upper.Handle()), longTitle.substr(0, 249));
    EXPECT_EQ(port.ClassName(lower.Handle()), kClassName);
    EXPECT_EQ(port.ClassName(upper.Handle()), longClass.substr(0, 99));
    Rect r;
    ASSERT_TRUE(port.WindowRect(lower.Handle(), r));
    EXPECT_EQ(r, (Rect{50, 60, 250, 160}));

    // z-order, topmost first: the window shown last is above the other.
    const auto windows = port.TopLevelWindows();
    const auto upperAt = std::find(windows.begin(), windows.end(), upper.Handle());
    const auto lowerAt = std::find(windows.begin(), windows.end(), lower.Handle());
    ASSERT_NE(upperAt, windows.end());
    ASSERT_NE(lowerAt, windows.end());
    EXPECT_LT(upperAt, lowerAt);

    EXPECT_EQ(port.ForegroundWindow(), upper.Handle());
    EXPECT_TRUE(port.SetForeground(lower.Handle()));
    EXPECT_TRUE(PumpUntil([&] { return port.ForegroundWindow() == lower.Handle(); }));

    DesktopInput(port).ShowPointInTitle(lower.Handle(), 12, -3);
    EXPECT_EQ(port.WindowTitle(lower.Handle()), "12 , -3");

    EXPECT_TRUE(port.IsVisible(lower.Handle()));
    EXPECT_FALSE(port.IsMinimized(lower.Handle()));
    ShowWindow(lower.hwnd, SW_MINIMIZE);
    EXPECT_TRUE(port.IsMinimized(lower.Handle()));
    ShowWindow(lower.hwnd, SW_HIDE);
    EXPECT_FALSE(port.IsVisible(lower.Handle()));

    const WindowHandle gone = upper.Handle();
    DestroyWindow(upper.hwnd);
    EXPECT_FALSE(port.IsWindow(gone));
    EXPECT_FALSE(port.WindowRect(gone, r));
    EXPECT_TRUE(port.IsWindow(port.DesktopWindow()));
}

TEST_F(Win32DesktopPortTest, PumpingDispatchesPendingMessagesAndKeepsAQuitRequest) {
    TestWindow window("Pump", WS_POPUP, {10, 10, 60, 60});
    PostMessageA(window.hwnd, WM_APP, 7, 0);
    port.PumpMessages();
    ASSERT_EQ(window.log.Matching({WM_APP}).size(), 1u);

    PostQuitMessage(3);
    PostMessageA(window.hwnd, WM_APP, 8, 0);
    port.PumpMessages();
    EXPECT_EQ(window.log.Matching({WM_APP}).size(), 2u);  // dispatched ahead of the quit request
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);

    // WaitPumping runs the thread's timers while it waits.
    SetTimer(window.hwnd, 1, 10, nullptr);
    const uint32_t start = port.TickCount();
    DesktopInput(port).WaitPumping(120);
    KillTimer(window.hwnd, 1);
    EXPECT_GE(port.TickCount() - start, 120u);
    EXPECT_FALSE(window.log.Matching({WM_TIMER}).empty());
}

TEST_F(Win32DesktopPortTest, WindowDpiIsTheWindowsOwnScaleOrTheSystems) {
    // One monitor and one scale here: a window's scale is the system's, and no window at all
    // falls back to it too.
    const int32_t system = SystemDpi();
    EXPECT_GE(system, 96);
    Win32DesktopPort port;
    EXPECT_EQ(port.WindowDpi(port.DesktopWindow()), system);
    EXPECT_EQ(port.WindowDpi(kNoWindow), system);
}

TEST_F(Win32DesktopPortTest, ScreenMetricsAndLocalTime) {
    const Rect virtualScreen = port.VirtualScreen();
    EXPECT_GT(port.ScreenWidth(), 0);
    EXPECT_GT(port.ScreenHeight(), 0);
    // The primary screen lies inside the virtual screen, with its corner at (0, 0).
    EXPECT_LE(virtualScreen.left, 0);
    EXPECT_LE(virtualScreen.top, 0);
    EXPECT_GE(virtualScreen.right, port.ScreenWidth());
    EXPECT_GE(virtualScreen.bottom, port.ScreenHeight());

    const LocalDateTime now = port.LocalTime();
    EXPECT_GE(now.year, 2020);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12);
    EXPECT_TRUE(now.day >= 1 && now.day <= 31);
    EXPECT_TRUE(now.hour >= 0 && now.hour <= 23);
}

}  // namespace
