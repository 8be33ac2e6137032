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
#include "platform/win32_desktop_port.h"

namespace {

using namespace vanta;

constexpr int32_t kLeft = 50, kTop = 40, kWidth = 1200, kHeight = 900;
constexpr Point kOffset{100, 110};
constexpr uint64_t kSeed = 3;

// A path the Windows side can open: the build passes a Unix path, which wine reaches through Z:.
std::string WindowsPath(std::string path) {
    if (path.empty() || path[0] != '/') return path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return "Z:" + path;
}

std::string DemoExe() {
#ifdef TAVRO_VANTA_DEMO_EXE
    return WindowsPath(TAVRO_VANTA_DEMO_EXE);
#else
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder(self);
    return folder.substr(0, folder.find_last_of("\\/") + 1) + "VantaDemo.exe";
#endif
}

// Polls until the condition holds; waiting for another process, not measuring it.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 15000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

struct FindByProcess {
    DWORD pid;
    HWND found = nullptr;
};

BOOL CALLBACK MatchProcess(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<FindByProcess*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The game as a child process, closed (or, failing that, ended) when the test is done.
class DemoProcess {
public:
    DemoProcess() {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        logPath_ = std::string(temp) + "vanta_demo_test_" + std::to_string(GetCurrentProcessId()) + ".log";
        std::string command = "\"" + DemoExe() + "\" --log \"" + logPath_ + "\" --seed " + std::to_string(kSeed) +
                              " --x " + std::to_string(kLeft) + " --y " + std::to_string(kTop) + " --width " +
                              std::to_string(kWidth) + " --height " + std::to_string(kHeight) + " --game-x " +
                              std::to_string(kOffset.x) + " --game-y " + std::to_string(kOffset.y);
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        std::vector<char> line(command.begin(), command.end());
        line.push_back('\0');
        started_ = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_);
    }
    ~DemoProcess() {
        if (!started_) return;
        if (HWND w = Window()) PostMessageA(w, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(info_.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(info_.hProcess, 1);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
        DeleteFileA(logPath_.c_str());
    }
    DemoProcess(const DemoProcess&) = delete;
    DemoProcess& operator=(const DemoProcess&) = delete;

    bool Started() const { return started_ != FALSE; }
    HWND Window() const {
        FindByProcess search{info_.dwProcessId};
        EnumWindows(MatchProcess, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        std::ifstream in(logPath_);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    bool Logged(const std::string& prefix) const {
        for (const std::string& line : Log())
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }

private:
    std::string logPath_;
    PROCESS_INFORMATION info_{};
    BOOL started_ = FALSE;
};

ImageBuffer Expected(DemoGame& game) {
    ImageBuffer window(kWidth, kHeight);
    game.Render(window);
    return window;
}

ImageBuffer CaptureWindow(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    Win32DesktopPort desktop;
    ImageBuffer shot;
    desktop.CaptureScreen({r.left, r.top, r.right - 1, r.bottom - 1}, shot);
    return shot;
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
    DemoProcess demo;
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
    EXPECT_EQ(start->PointValue("game"), kOffset);

    DemoGame expected({kSeed, kOffset}, [] { return 0u; });
    const ImageBuffer want = Expected(expected);
    EXPECT_TRUE(WaitFor([&] { return CaptureWindow(window) == want; }, 5000)) << "the window shows the renderer's picture";
}

TEST(VantaDemoProgram, SendInputClickOnTheButtonAdvancesTheLogAndTheWindow) {
    DemoProcess demo;
    ASSERT_TRUE(demo.Started()) << DemoExe();
    ASSERT_TRUE(WaitFor([&] { return demo.Window() != nullptr && demo.Logged("screen"); }));
    const HWND window = demo.Window();
    SetForegroundWindow(window);

    DemoGame expected({kSeed, kOffset}, [] { return 0u; });
    const Scene& title = expected.CurrentScene();
    ASSERT_EQ(title.kind, kTitleScreen);
    const Rect button = At(title.anchor, ScreenLayout(kTitleScreen).button);
    const Point inWindow{(button.left + button.right) / 2 + kOffset.x, (button.top + button.bottom) / 2 + kOffset.y};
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
        EXPECT_NEAR(e->Number("x"), inWindow.x - kOffset.x, 1);
        EXPECT_NEAR(e->Number("y"), inWindow.y - kOffset.y, 1);
        EXPECT_EQ(e->Number("button"), 0);
    }
    EXPECT_TRUE(clicked);

    expected.OnClick(inWindow, 0, true);
    ASSERT_EQ(expected.CurrentScene().kind, kTableScreen);
    const ImageBuffer want = Expected(expected);
    EXPECT_TRUE(WaitFor([&] { return CaptureWindow(window) == want; }, 5000)) << "the window was repainted";

    SendCtrlZero();
    EXPECT_TRUE(WaitFor([&] { return demo.Logged("key chord=ctrl+0"); }));
}

}  // namespace
