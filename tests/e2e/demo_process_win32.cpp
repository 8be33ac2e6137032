#include "tests/e2e/demo_process_win32.h"

#include <vector>

HWND DemoProcess::Start(const std::string& commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_))
        return nullptr;
    for (int i = 0; i < 200; ++i) {  // up to 20 s for the window
        if ((game_ = FindWindowA("Chrome_WidgetWin_1", nullptr))) return game_;
        Sleep(100);
    }
    return nullptr;
}

DemoProcess::~DemoProcess() {
    if (!info_.hProcess) return;
    if (game_ && IsWindow(game_)) PostMessageA(game_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info_.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(info_.hProcess, 1);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}
