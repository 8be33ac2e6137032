// tavro_program_run.exe: Zorvik.exe as a player has it (installed by the setup program or
// unpacked from the zip), driven from outside through its windows only.
//
//   tavro_program_run.exe --program Zorvik.exe [--demo VantaDemo.exe --log FILE --rounds N]
//                         [--save-settings] [--expect-version V] [--timeout SECONDS]
//
// Starts the program in a process of its own and waits for its main window. --expect-version
// checks the window's title and the executable's version resource against V. --save-settings
// opens Options > Program options and presses OK, which writes the settings file. With --demo the
// demo game runs beside it: the game is brought to the front, AutoPlay is pressed until it is on
// (the button is refused while the game is not located yet; Play Hint is disabled while AutoPlay
// runs), and once the game's log shows N rounds AutoPlay is switched off. Then the program is
// closed as the window's close box closes it and must end with exit code 0. Prints what it saw;
// the exit code is 0 only when every check passed.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "resource_ids.h"
#include "tests/e2e/demo_process_win32.h"
#include "tests/e2e/e2e_report.h"

namespace {

struct Options {
    std::string program;
    std::string demoExe;
    std::string logPath;
    int rounds = 1;
    bool saveSettings = false;
    std::string version;
    int timeoutSeconds = 240;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--program") o.program = value();
        else if (a == "--demo") o.demoExe = value();
        else if (a == "--log") o.logPath = value();
        else if (a == "--rounds") o.rounds = std::atoi(value().c_str());
        else if (a == "--save-settings") o.saveSettings = true;
        else if (a == "--expect-version") o.version = value();
        else if (a == "--timeout") o.timeoutSeconds = std::atoi(value().c_str());
        else return false;
    }
    return !o.program.empty() && o.demoExe.empty() == o.logPath.empty() && o.rounds > 0 && o.timeoutSeconds > 0;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Polls until the condition holds or the time is up (in 100 ms steps); whether it held.
bool WaitFor(DWORD milliseconds, const std::function<bool()>& condition) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start >= milliseconds) return false;
        Sleep(100);
    }
    return true;
}

struct DialogSearch {
    DWORD processId;
    const char* title;  // any title when null
    HWND found;
};

// EnumWindows' callback, CALLBACK (stdcall in 32-bit builds) as the system calls it.
BOOL CALLBACK MatchDialog(HWND w, LPARAM l) {
    auto& s = *reinterpret_cast<DialogSearch*>(l);
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    char text[256] = {};
    char cls[32] = {};
    GetWindowTextA(w, text, sizeof(text));
    GetClassNameA(w, cls, sizeof(cls));
    if (owner == s.processId && IsWindowVisible(w) && std::string(cls) == "#32770" &&
        (!s.title || std::string(text) == s.title)) {
        s.found = w;
        return FALSE;
    }
    return TRUE;
}

// A shown dialog window of the process with this title.
HWND FindDialog(DWORD processId, const char* title) {
    DialogSearch search{processId, title, nullptr};
    EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string WindowText(HWND w) {
    char text[256] = {};
    GetWindowTextA(w, text, sizeof(text));
    return text;
}

// One string of the executable's version resource (US English, Windows-1252); empty without one.
std::string VersionString(const std::string& file, const char* name) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
    if (size == 0) return {};
    std::vector<char> data(size);
    if (!GetFileVersionInfoA(file.c_str(), 0, size, data.data())) return {};
    char* value = nullptr;
    UINT length = 0;
    const std::string key = std::string("\\StringFileInfo\\040904E4\\") + name;
    if (!VerQueryValueA(data.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) || length == 0) return {};
    return std::string(value, strnlen(value, length));
}

void ClickButton(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// While AutoPlay runs the main window disables Play Hint.
bool AutoPlayOn(HWND mainWindow) { return !IsWindowEnabled(GetDlgItem(mainWindow, IDC_PLAY_HINT)); }

class ProgramProcess {
public:
    ~ProgramProcess() {
        if (!info_.hProcess) return;
        if (WaitForSingleObject(info_.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(info_.hProcess, 1);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    // Started in its own folder, as its Start menu shortcut starts it.
    bool Start(const std::string& program) {
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        std::string command = "\"" + program + "\"";
        const std::string folder = program.substr(0, program.find_last_of("\\/"));
        return CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                              &info_) != FALSE;
    }
    DWORD Id() const { return info_.dwProcessId; }
    // The exit code once the process ended within the time; STILL_ACTIVE when it did not.
    DWORD WaitForExit(DWORD milliseconds) {
        if (WaitForSingleObject(info_.hProcess, milliseconds) != WAIT_OBJECT_0) return STILL_ACTIVE;
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION info_{};
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: tavro_program_run --program Zorvik.exe [--demo VantaDemo.exe --log FILE --rounds N] "
                     "[--save-settings] [--expect-version V] [--timeout S]\n");
        return 2;
    }
    std::vector<std::string> failures;
    const DWORD deadline = GetTickCount() + static_cast<DWORD>(o.timeoutSeconds) * 1000u;
    const auto left = [&] { return static_cast<DWORD>(std::max<long long>(0, static_cast<long long>(deadline) - GetTickCount())); };

    DemoProcess demo;
    HWND game = nullptr;
    if (!o.demoExe.empty()) {
        game = demo.Start("\"" + o.demoExe + "\" --log \"" + o.logPath + "\" --seed 7 --x 300 --y 30 --width 1200 --height 900");
        if (!game) {
            std::printf("FAILED: the demo game did not start\n");
            return 1;
        }
    }

    ProgramProcess program;
    const DWORD started = GetTickCount();
    if (!program.Start(o.program)) {
        std::printf("FAILED: %s could not be started (error %lu)\n", o.program.c_str(), GetLastError());
        return 1;
    }
    // The main window is the program's first dialog; the one shown is the one whose title is the
    // program's (a note about refused pictures would be another dialog).
    HWND window = nullptr;
    if (!WaitFor(std::min<DWORD>(left(), 30000), [&] {
            window = FindDialog(program.Id(), nullptr);
            return window && WindowText(window).rfind("Flerin Tavro ", 0) == 0;
        })) {
        std::printf("FAILED: the program's main window did not appear%s\n",
                    window ? (" (a window \"" + WindowText(window) + "\" did)").c_str() : "");
        return 1;
    }
    std::printf("main window: \"%s\" after %.1f s\n", WindowText(window).c_str(), (GetTickCount() - started) / 1000.0);

    if (!o.version.empty()) {
        const std::string title = "Flerin Tavro " + o.version + " - Vanta version";
        if (WindowText(window) != title) failures.push_back("the main window's title is not \"" + title + "\"");
        const std::string fileVersion = VersionString(o.program, "FileVersion");
        const std::string productVersion = VersionString(o.program, "ProductVersion");
        std::printf("version resource: FileVersion \"%s\", ProductVersion \"%s\"\n", fileVersion.c_str(),
                    productVersion.c_str());
        if (fileVersion != o.version || productVersion != o.version)
            failures.push_back("the version resource does not say " + o.version);
    }

    if (o.saveSettings) {
        // Options > Program options, then OK: the dialog writes every setting.
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(ID_PROGRAM_OPTIONS, 0), 0);
        HWND options = nullptr;
        if (!WaitFor(std::min<DWORD>(left(), 15000), [&] { return (options = FindDialog(program.Id(), "Program options")); })) {
            failures.push_back("Options > Program options did not open");
        } else {
            ClickButton(options, IDOK);
            if (!WaitFor(std::min<DWORD>(left(), 15000), [&] { return !IsWindow(options); }))
                failures.push_back("the options dialog did not close on OK");
            else
                std::printf("settings: OK pressed in Program options\n");
        }
    }

    if (game) {
        // The player looks at the game: its window comes to the front once the program is up.
        SetForegroundWindow(game);
        DWORD autoPlayAt = 0;
        int presses = 0;
        GameLogSummary log;
        while (left() > 0) {
            log = SummariseGameLog(ReadFile(o.logPath));
            if (log.rounds >= o.rounds) break;
            if (!AutoPlayOn(window)) {
                // Refused while the game is not located yet: pressed again every 2 s.
                ClickButton(window, IDC_AUTOPLAY);
                ++presses;
                WaitFor(2000, [&] { return AutoPlayOn(window); });
                if (AutoPlayOn(window) && autoPlayAt == 0) autoPlayAt = GetTickCount();
                continue;
            }
            Sleep(500);
        }
        if (autoPlayAt == 0) failures.push_back("AutoPlay never came on");
        else std::printf("AutoPlay on %.1f s after start (%d presses)\n", (autoPlayAt - started) / 1000.0, presses);
        if (AutoPlayOn(window)) {
            ClickButton(window, IDC_AUTOPLAY);
            if (!WaitFor(5000, [&] { return !AutoPlayOn(window); })) failures.push_back("AutoPlay did not switch off");
        }
        log = SummariseGameLog(ReadFile(o.logPath));
        std::printf("rounds: game %d; clicks %d (%d outside every target); items taken %d\n", log.rounds, log.clicks,
                    log.missedClicks, log.itemsTaken);
        if (log.rounds < o.rounds)
            failures.push_back("the game counted " + std::to_string(log.rounds) + " rounds, not " + std::to_string(o.rounds));
        if (log.missedClicks > 0) failures.push_back(std::to_string(log.missedClicks) + " clicks hit nothing");
        for (const std::string& p : log.problems) failures.push_back("game log: " + p);
    }

    // The close box: the program removes its tray icon, stops the news and ends.
    PostMessageA(window, WM_CLOSE, 0, 0);
    const DWORD code = program.WaitForExit(15000);
    if (code == STILL_ACTIVE) failures.push_back("the program did not end on WM_CLOSE");
    else if (code != 0) failures.push_back("the program ended with exit code " + std::to_string(code));
    else std::printf("closed: exit code 0\n");

    for (const std::string& f : failures) std::printf("FAILED: %s\n", f.c_str());
    std::fflush(stdout);
    return failures.empty() ? 0 : 1;
}
