// VantaDemo.exe as a real program: it opens a browser-like window of class "Chrome_WidgetWin_1"
// named after the game, paints exactly what the renderer draws, takes a real mouse click sent with
// SendInput and a Ctrl+0 chord, repaints, and writes all of it to its log file.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "demo/demo_game.h"
#include "demo/game_log.h"
#include "demo_process_win32.h"
#include "shell/window_test_support_win32.h"

namespace {

using namespace vanta;
using namespace demo_test;
using win32_test::CaptureWindowFromScreen;

constexpr int32_t kLeft = 50, kTop = 40, kWidth = 1200, kHeight = 900;
constexpr Point kWindowOffset{100, 110};
constexpr uint64_t kSeed = 3;

// The game's window where the test puts it, with its game area at kWindowOffset.
std::string Arguments() {
    return "--seed " + std::to_string(kSeed) + " --x " + std::to_string(kLeft) + " --y " + std::to_string(kTop) +
           " --width " + std::to_string(kWidth) + " --height " + std::to_string(kHeight) + " --game-x " +
           std::to_string(kWindowOffset.x) + " --game-y " + std::to_string(kWindowOffset.y);
}

ImageBuffer Expected(DemoGame& game) {
    ImageBuffer window(kWidth, kHeight);
    game.Render(window);
    return window;
}

void SendClick(Point screen) {
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (INPUT& in : inputs) in.type = INPUT_MOUSE;
    inputs[0].mi.dx = static_cast<LONG>(65535.0 / (cx - 1) * screen.x);
    inputs[0].mi.dy = static_cast<LONG>(65535.0 / (cy - 1) * screen.y);
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(3, inputs, sizeof(INPUT));
}

void SendCtrlZero() {
    const WORD keys[4] = {VK_CONTROL, '0', '0', VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = keys[i];
        in.ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
        SendInput(1, &in, sizeof(INPUT));
    }
}

TEST(VantaDemoProgram, OpensABrowserLikeWindowAndPaintsTheTitleScreen) {
    DemoProcess demo(Arguments(), "vanta_demo_test");
    ASSERT_TRUE(demo.Started()) << DemoExe();
    ASSERT_TRUE(WaitFor([&] { return demo.Window() != nullptr && demo.Logged("screen"); }));
    const HWND window = demo.Window();

    char name[100] = {};
    GetClassNameA(window, name, sizeof(name));
    EXPECT_STREQ(name, "Chrome_WidgetWin_1");
    char title[250] = {};
    GetWindowTextA(window, title, sizeof(title));
    EXPECT_NE(std::string(title).find("Vanta"), std::string::npos) << title;
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, kLeft);
    EXPECT_EQ(r.top, kTop);
    EXPECT_EQ(r.right - r.left, kWidth);
    EXPECT_EQ(r.bottom - r.top, kHeight);

    const auto start = ParseLogLine(demo.Log().front());
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->name, "start");
    EXPECT_EQ(start->PointValue("game"), kWindowOffset);

    DemoGame expected({kSeed, kWindowOffset}, [] { return 0u; });
    const ImageBuffer want = Expected(expected);
    EXPECT_TRUE(WaitFor([&] { return CaptureWindowFromScreen(window) == want; }, 5000))
        << "the window shows the renderer's picture";
}

TEST(VantaDemoProgram, SendInputClickOnTheButtonAdvancesTheLogAndTheWindow) {
    DemoProcess demo(Arguments(), "vanta_demo_test");
    ASSERT_TRUE(demo.Started()) << DemoExe();
    ASSERT_TRUE(WaitFor([&] { return demo.Window() != nullptr && demo.Logged("screen"); }));
    const HWND window = demo.Window();
    SetForegroundWindow(window);

    DemoGame expected({kSeed, kWindowOffset}, [] { return 0u; });
    const Scene& title = expected.CurrentScene();
    ASSERT_EQ(title.kind, kTitleScreen);
    const Rect button = At(title.anchor, ScreenLayout(kTitleScreen).button);
    const Point inWindow{(button.left + button.right) / 2 + kWindowOffset.x, (button.top + button.bottom) / 2 + kWindowOffset.y};
    const std::size_t before = demo.Log().size();

    SendClick({kLeft + inWindow.x, kTop + inWindow.y});
    ASSERT_TRUE(WaitFor([&] { return demo.Logged("screen round=1 kind=2"); })) << "log lines: " << demo.Log().size();
    EXPECT_GT(demo.Log().size(), before);
    bool clicked = false;
    for (const std::string& line : demo.Log()) {
        const auto e = ParseLogLine(line);
        if (!e || e->name != "click") continue;
        clicked = true;
        EXPECT_EQ(e->Text("hit"), "button");
        EXPECT_NEAR(e->Number("x"), inWindow.x - kWindowOffset.x, 1);
        EXPECT_NEAR(e->Number("y"), inWindow.y - kWindowOffset.y, 1);
        EXPECT_EQ(e->Number("button"), 0);
    }
    EXPECT_TRUE(clicked);

    expected.OnClick(inWindow, 0, true);
    ASSERT_EQ(expected.CurrentScene().kind, kTableScreen);
    const ImageBuffer want = Expected(expected);
    EXPECT_TRUE(WaitFor([&] { return CaptureWindowFromScreen(window) == want; }, 5000)) << "the window was repainted";

    SendCtrlZero();
    EXPECT_TRUE(WaitFor([&] { return demo.Logged("key chord=ctrl+0"); }));
}

}  // namespace
