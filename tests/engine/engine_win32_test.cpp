// The engine unchanged on the real Windows desktop: the built-in template pictures are the
// program's bitmap resources, and the engine finds VantaDemo.exe's window by itself, locates the
// game in it and clicks its way through the first screens with SendInput.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "demo/game_log.h"
#include "engine/engine.h"
#include "engine/game_screen.h"
#include "engine/template_library.h"
#include "platform/win32_desktop_port.h"
#include "recognition/bmp_file.h"

namespace {

// The build passes Unix paths; wine reaches them through drive Z:.
std::string WindowsPath(std::string path) {
    if (path.empty() || path[0] != '/') return path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return "Z:" + path;
}

TEST(EngineWin32Test, BuiltInTemplatesAreTheProgramsBitmapResources) {
    const std::unique_ptr<TemplateSource> builtIn = MakeBuiltInTemplates("");
    for (int id : {157, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 186, 187, 188, 189, 994,
                   995, 996, 997, 998}) {
        const std::optional<ImageBuffer> loaded = builtIn->Load(id);
        ASSERT_TRUE(loaded.has_value()) << id;
        const BmpReadResult file =
            ReadBmpFile(WindowsPath(TAVRO_SOURCE_DIR "/resources/templates/" + std::to_string(id) + ".bmp"));
        ASSERT_TRUE(file.image.has_value()) << file.error;
        EXPECT_EQ(*loaded, *file.image) << id;
    }
    EXPECT_FALSE(builtIn->Load(12345).has_value());
    EXPECT_FALSE(builtIn->Load(0).has_value());
    EXPECT_FALSE(builtIn->Load(70000).has_value());
}

TEST(EngineWin32Test, ExecutableDirectoryHoldsTheRunner) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string dir = ExecutableDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(std::string(self).rfind(dir, 0), 0u) << self;
}

// Polls until the condition holds: waiting for another process, not measuring it.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 15000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

// VantaDemo.exe as a child process with its log in the temp folder; closed when the test ends.
class DemoProcess {
public:
    DemoProcess() {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        logPath_ = std::string(temp) + "engine_demo_" + std::to_string(GetCurrentProcessId()) + ".log";
#ifdef TAVRO_VANTA_DEMO_EXE
        const std::string exe = WindowsPath(TAVRO_VANTA_DEMO_EXE);
#else
        const std::string exe = ExecutableDirectory() + "\\VantaDemo.exe";
#endif
        std::string command = "\"" + exe + "\" --log \"" + logPath_ +
                              "\" --seed 5 --x 30 --y 20 --width 1150 --height 860 --game-x 90 --game-y 105";
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        std::vector<char> line(command.begin(), command.end());
        line.push_back('\0');
        started_ = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_);
    }
    ~DemoProcess() {
        if (!started_) return;
        if (const HWND w = Window()) PostMessageA(w, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(info_.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(info_.hProcess, 1);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
        DeleteFileA(logPath_.c_str());
    }
    DemoProcess(const DemoProcess&) = delete;
    DemoProcess& operator=(const DemoProcess&) = delete;

    bool Started() const { return started_ != FALSE; }
    HWND Window() const {
        Search search{info_.dwProcessId, nullptr};
        EnumWindows(MatchProcess, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    std::vector<vanta::LogEvent> Events(const std::string& name) const {
        std::vector<vanta::LogEvent> events;
        std::ifstream in(logPath_);
        for (std::string line; std::getline(in, line);)
            if (auto e = vanta::ParseLogLine(line); e && e->name == name) events.push_back(*e);
        return events;
    }

private:
    struct Search {
        DWORD pid;
        HWND found;
    };
    static BOOL CALLBACK MatchProcess(HWND w, LPARAM param) {
        auto* search = reinterpret_cast<Search*>(param);
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid != search->pid || !IsWindowVisible(w)) return TRUE;
        search->found = w;
        return FALSE;
    }

    std::string logPath_;
    PROCESS_INFORMATION info_{};
    BOOL started_ = FALSE;
};

TEST(EngineWin32Test, PlaysTheFirstScreensOfTheDemoGameInARealWindow) {
    DemoProcess demo;
    ASSERT_TRUE(demo.Started());
    ASSERT_TRUE(WaitFor([&] { return demo.Window() != nullptr && !demo.Events("screen").empty(); }));
    const HWND window = demo.Window();
    SetForegroundWindow(window);

    const std::unique_ptr<DesktopPort> desktop = MakeWin32DesktopPort();
    CaptureState capture;
    EngineState state;
    ControlValues controls;
    controls.autoPlay = true;
    TemplateLibrary templates = MakeProgramTemplateLibrary("");
    GameScreen screen(*desktop, capture, state, templates, controls);
    Engine engine(state, controls);
    const Point cursorBefore = desktop->CursorPos();

    // Round 1 opens with every button screen; play through the first three of them.
    for (int step = 0; step < 60 && demo.Events("screen").size() < 4; ++step) {
        if (desktop->ForegroundWindow() != reinterpret_cast<WindowHandle>(window)) SetForegroundWindow(window);
        const HintList hints = engine.GetHintList(screen.ReadStateText());
        screen.PlayHintList(hints);
        desktop->Sleep(150);  // let the game repaint
    }
    EXPECT_EQ(screen.GameWindow(), reinterpret_cast<WindowHandle>(window));
    const auto screens = demo.Events("screen");
    ASSERT_GE(screens.size(), 4u);
    const auto clicks = demo.Events("click");
    ASSERT_GE(clicks.size(), 3u);
    for (const vanta::LogEvent& click : clicks) EXPECT_EQ(click.Text("hit"), "button");
    EXPECT_EQ(screens[1].Number("kind"), 2);
    // The cursor went back to where it was before the clicks.
    EXPECT_EQ(desktop->CursorPos(), cursorBefore);
}

}  // namespace
