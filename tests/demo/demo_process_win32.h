#pragma once
// VantaDemo.exe as a child process of a Windows test: started with the test's command line and a
// log file of its own in the temporary folder, closed (or, failing that, ended) and its log
// deleted when the test is done.

#include <windows.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "demo/game_log.h"
#include "test_paths.h"

namespace demo_test {

// A path the Windows side can open: the build passes a Unix path, which wine reaches through Z:.
inline std::string WindowsPath(std::string path) {
    if (path.empty() || path[0] != '/') return path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return "Z:" + path;
}

// The demo game's program: where the build says, else beside the test runner.
inline std::string DemoExe() {
    if (const std::string built = test_paths::VantaDemoExe(); !built.empty()) return WindowsPath(built);
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string folder(self);
    return folder.substr(0, folder.find_last_of("\\/") + 1) + "VantaDemo.exe";
}

// Polls until the condition holds: waiting for another process, not measuring it.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 15000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

class DemoProcess {
public:
    // `arguments` follow --log on the command line; `logName` names the log file.
    DemoProcess(const std::string& arguments, const std::string& logName) {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        logPath_ = std::string(temp) + logName + "_" + std::to_string(GetCurrentProcessId()) + ".log";
        std::string command = "\"" + DemoExe() + "\" --log \"" + logPath_ + "\" " + arguments;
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

    // The game's visible window, or nullptr while it has none.
    HWND Window() const {
        Search search{info_.dwProcessId, nullptr};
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
    std::vector<vanta::LogEvent> Events(const std::string& name) const {
        std::vector<vanta::LogEvent> events;
        for (const std::string& line : Log())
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

}  // namespace demo_test
