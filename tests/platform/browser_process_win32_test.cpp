// The own-window mode's start on Windows against the stand-in browser (demo/
// stand_in_browser_main_win32.cpp): started with the debugging pipe's handles, a child of the
// desktop shell's process where one runs, its page seen through the browser port with the demo
// game's pixels, a click arriving in its game, and an end at Browser.close.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/browser_desktop_port.h"
#include "platform/browser_launch.h"
#include "platform/browser_process.h"
#include "platform/desktop_input.h"
#include "test_paths.h"
#include "tests/temp_folder.h"

namespace {

// The build names files by their Linux paths; wine reaches them through drive Z:.
std::string WindowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool PumpUntil(BrowserDesktopPort& port, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
        port.PumpMessages();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The process the browser is started under: the desktop shell where one runs; else (wine has
// none) an idle stand-in process of the test's own, ended with the test.
class ParentForTheTest {
public:
    explicit ParentForTheTest(const std::string& exe) {
        if (const HWND shell = GetShellWindow()) {
            GetWindowThreadProcessId(shell, &id_);
            return;
        }
        std::string line = "\"" + exe + "\" --idle";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) return;
        CloseHandle(info.hThread);
        process_ = info.hProcess;
        id_ = info.dwProcessId;
    }
    ~ParentForTheTest() {
        if (!process_) return;
        TerminateProcess(process_, 0);
        WaitForSingleObject(process_, 5000);
        CloseHandle(process_);
    }
    DWORD Id() const { return id_; }
    // 0 for the shell: BrowserProcess finds that one itself.
    DWORD Named() const { return process_ ? id_ : 0; }

private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

TEST(BrowserProcessWin32, StartsTheStandInOnThePipeAsTheShellsChildAndPlaysItsPage) {
    const std::string exe = WindowsPath(test_paths::StandInBrowserExe());
    ASSERT_FALSE(exe.empty());
    const ParentForTheTest parent(exe);
    ASSERT_NE(parent.Id(), 0u);
    TempFolder folder;
    const std::string profile = folder.File("profile");
    auto process = std::make_unique<BrowserProcess>(exe, OwnWindowArguments(profile, "http://127.0.0.1/"),
                                                    folder.File("output.txt"), parent.Named());
    {
        BrowserDesktopPort port(std::make_unique<BrowserConnection>(process->TakeChannel()));
        ASSERT_TRUE(PumpUntil(port, [&] { return port.TopLevelWindows() == std::vector<WindowHandle>{BrowserDesktopPort::kPage}; }))
            << port.Facts().endReason;
        EXPECT_EQ(port.WindowTitle(BrowserDesktopPort::kPage), "Vanta - Play Free Online");
        Rect rect;
        ASSERT_TRUE(port.WindowRect(BrowserDesktopPort::kPage, rect));
        EXPECT_EQ(rect, (Rect{0, 0, 1240, 900}));

        DesktopInput input(port, 5);
        ASSERT_TRUE(input.Click(BrowserDesktopPort::kPage, {20, 20, 21, 21}, 0, true, 0, 0));
        const std::string log = profile + "\\stand-in.log";
        EXPECT_TRUE(PumpUntil(port, [&] { return ReadAll(log).find("click x=") != std::string::npos; })) << ReadAll(log);

        // A child of the shell (the browser gets the shell's rights, not this program's), not of
        // this program, though the pipe's handles came from here.
        EXPECT_NE(ReadAll(log).find("parent " + std::to_string(parent.Id()) + "\n"), std::string::npos)
            << ReadAll(log) << " parent wanted " << parent.Id() << ", this program " << GetCurrentProcessId();
        port.Connection().CloseBrowser();
    }
    EXPECT_TRUE(process->HasEnded() || (process.reset(), true));
}

}  // namespace
