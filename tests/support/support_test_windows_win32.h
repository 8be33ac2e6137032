#pragma once
// Helpers for the support library's tests under the real window manager: a stand-in for the
// program's main window whose timer drives a test while the library runs its own message loop,
// searches of the top-level windows as the program's game monitor makes them, and a scratch folder.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "picture/image_buffer.h"

namespace support_test {

// A top-level window, hidden unless asked (under wine without a window manager, hiding or destroying
// a shown window waits for the X server for up to two seconds). With Drive(), its WM_TIMER calls the step function every 30 ms until
// the function returns true, as the program's timers do while a modal loop of the library runs.
// A step function that never finishes is stopped after 10 s, and whatever windows of the library
// are still open are then closed, so a failing test does not hang.
class TimerWindow {
public:
    explicit TimerWindow(const char* title, bool visible = false);
    ~TimerWindow();
    TimerWindow(const TimerWindow&) = delete;
    TimerWindow& operator=(const TimerWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    std::uintptr_t handle() const { return reinterpret_cast<std::uintptr_t>(hwnd_); }

    using Step = std::function<bool(int tick)>;
    void Drive(Step step);
    int ticks() const { return ticks_; }
    bool timedOut() const { return timedOut_; }
    void Forget() { hwnd_ = nullptr; }  // the test destroyed the window itself

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void OnTimer();

    HWND hwnd_ = nullptr;
    Step step_;
    int ticks_ = 0;
    bool timedOut_ = false;
};

std::string ClassNameOf(HWND w);
std::string TitleOf(HWND w);

// Top-level windows of this process, found as the game monitor finds them (EnumWindows).
std::vector<HWND> TopLevelWindows(const std::string& className, const std::string& title);
HWND TopLevelWindow(const std::string& className, const std::string& title);
// The bug report window ("libBRDlg", "Send Bug Report"), or null.
HWND ReportWindow();
// A message box owned by the window, or null.
HWND MessageBoxOwnedBy(HWND owner);
// The texts of a window's static controls, joined with line ends.
std::string StaticTexts(HWND parent);
// Closes every report window and message box of this process (the last resort of a failing test).
void CloseLibraryWindows();

// A picture of the window: its caption as the system draws it (DrawCaption), above its client area
// as the screen shows it. (Under wine without a window manager no frame is on the screen.)
ImageBuffer CaptureWindowFromScreen(HWND window);

// A new, empty folder under the temporary folder, removed with its contents at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

std::string ReadWholeFile(const std::string& path);

}  // namespace support_test
