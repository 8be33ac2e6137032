// tavro_e2e.exe: the assistant plays the demo game for real.
//
//   tavro_e2e.exe --demo VantaDemo.exe --log game.log [--rounds N] [--no-replay] [--seed N]
//                 [--shots FOLDER] [--timeout SECONDS]
//
// The demo game runs as a separate process; the assistant's main window and controller run here,
// built exactly as Zorvik.exe builds them, so the run can read the assistant's own counters. A
// thread timer of this program switches AutoPlay on with the AutoPlay button once the game is
// located, waits for the rounds, takes screenshots along the way and closes the window. Then the
// game's log and the assistant's counters are compared; the exit code is 0 only when every check
// passes.

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win32_desktop_port.h"
#include "recognition/bmp_file.h"
#include "resource_ids.h"
#include "shell/base_template_dlg_win32.h"
#include "shell/zorvik_controller_win32.h"
#include "tests/e2e/e2e_report.h"

namespace {

struct Options {
    std::string demoExe;
    std::string logPath;
    std::string shotDir;
    int rounds = 3;
    bool alwaysPlayAgain = true;
    int seed = 7;
    int timeoutSeconds = 300;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--demo") o.demoExe = value();
        else if (a == "--log") o.logPath = value();
        else if (a == "--shots") o.shotDir = value();
        else if (a == "--rounds") o.rounds = std::atoi(value().c_str());
        else if (a == "--seed") o.seed = std::atoi(value().c_str());
        else if (a == "--timeout") o.timeoutSeconds = std::atoi(value().c_str());
        else if (a == "--no-replay") o.alwaysPlayAgain = false;
        else return false;
    }
    return !o.demoExe.empty() && !o.logPath.empty() && o.rounds > 0;
}

// The demo game's process, ended when the run is over.
class DemoProcess {
public:
    bool Start(const Options& o) {
        std::string command = "\"" + o.demoExe + "\" --log \"" + o.logPath + "\" --seed " + std::to_string(o.seed) +
                              " --x 300 --y 30";
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        std::vector<char> line(command.begin(), command.end());
        line.push_back('\0');
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_))
            return false;
        for (int i = 0; i < 200; ++i) {  // up to 20 s for the window
            if (FindWindowA("Chrome_WidgetWin_1", nullptr)) return true;
            Sleep(100);
        }
        return false;
    }
    ~DemoProcess() {
        if (!info_.hProcess) return;
        if (HWND game = FindWindowA("Chrome_WidgetWin_1", nullptr)) PostMessageA(game, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(info_.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(info_.hProcess, 1);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }

private:
    PROCESS_INFORMATION info_{};
};

class Driver {
public:
    Driver(const Options& options, CBaseTemplateDlg& window, ZorvikController& controller, SettingsRecord& settings)
        : options_(options), window_(window), controller_(controller), settings_(settings) {}

    void Tick() {
        const HWND hwnd = window_.Handle();
        if (!hwnd || !controller_.Loop()) return;
        const DWORD now = GetTickCount();
        if (start_ == 0) start_ = now;
        if (now - start_ > static_cast<DWORD>(options_.timeoutSeconds) * 1000u) return Finish("timed out");
        const PlayFlags& flags = window_.Flags();
        switch (phase_) {
            case Phase::WaitForGame:
                if (!controller_.Screen().IsPlayAreaLocated()) return;
                settings_.AlwaysPlayAgain = options_.alwaysPlayAgain;
                settings_.PlayTime = kNeverStopPlayTime;  // no play time: the replay rule stays as set
                Shot("1-located");
                PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_AUTOPLAY, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDC_AUTOPLAY)));
                autoPlayAt_ = now;
                phase_ = Phase::Playing;
                return;
            case Phase::Playing: {
                const int rounds = controller_.Loop()->Counters().Rounds();
                if (!tookPlayShot_ && controller_.State().locate.screenKind == 7 && now - autoPlayAt_ > 3000) {
                    Shot("2-playing");
                    tookPlayShot_ = true;
                }
                if (!options_.alwaysPlayAgain && now - autoPlayAt_ > 2000 && !flags.autoPlay) {
                    // AutoPlay stopped by itself; wait a little to see that no new round starts.
                    if (stoppedAt_ == 0) stoppedAt_ = now;
                    if (now - stoppedAt_ > 4000) Finish("");
                    return;
                }
                if (rounds >= options_.rounds) Finish("");
                return;
            }
            case Phase::Done: return;
        }
    }

    const std::string& Failure() const { return failure_; }
    double SecondsPlaying() const { return (endAt_ - autoPlayAt_) / 1000.0; }
    bool AutoPlayOnAtEnd() const { return autoPlayOnAtEnd_; }
    const std::vector<std::string>& Shots() const { return shots_; }

private:
    enum class Phase { WaitForGame, Playing, Done };

    void Finish(const std::string& failure) {
        failure_ = failure;
        phase_ = Phase::Done;
        endAt_ = GetTickCount();
        autoPlayOnAtEnd_ = window_.Flags().autoPlay;
        Shot("3-end");
        if (window_.Flags().autoPlay) controller_.OnAutoPlayButton();
        PostMessageA(window_.Handle(), WM_COMMAND, IDCANCEL, 0);
    }

    void Shot(const std::string& name) {
        if (options_.shotDir.empty()) return;
        Win32DesktopPort desktop;
        ImageBuffer screen;
        desktop.CaptureScreen({0, 0, desktop.ScreenWidth() - 1, desktop.ScreenHeight() - 1}, screen);
        const std::string path = options_.shotDir + "\\" + name + ".bmp";
        if (WriteBmpFile(path, screen)) shots_.push_back(path);
    }

    const Options& options_;
    CBaseTemplateDlg& window_;
    ZorvikController& controller_;
    SettingsRecord& settings_;
    Phase phase_ = Phase::WaitForGame;
    DWORD start_ = 0, autoPlayAt_ = 0, stoppedAt_ = 0, endAt_ = 0;
    bool tookPlayShot_ = false;
    bool autoPlayOnAtEnd_ = false;
    std::string failure_;
    std::vector<std::string> shots_;
};

// Thread timers carry no context; the one driver of this program is reached through this pointer.
Driver* activeDriver = nullptr;

void CALLBACK DriverTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (activeDriver) activeDriver->Tick();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: tavro_e2e --demo VantaDemo.exe --log FILE [--rounds N] [--no-replay] [--seed N] "
                     "[--shots DIR] [--timeout S]\n");
        return 2;
    }
    DemoProcess demo;
    if (!demo.Start(options)) {
        std::fprintf(stderr, "the demo game did not start\n");
        return 1;
    }

    SettingsRecord settings;
    CBaseTemplateDlg window(settings, GetModuleHandleA(nullptr));
    ZorvikController controller(window, settings);
    window.SetController(&controller);
    Driver driver(options, window, controller, settings);
    activeDriver = &driver;
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, DriverTimer);
    window.DoModal();
    KillTimer(nullptr, timer);
    activeDriver = nullptr;

    AssistantCounts assistant;
    if (ControlLoop* loop = controller.Loop()) {
        assistant.rounds = loop->Counters().Rounds();
        assistant.tokens = loop->Counters().TokensTotal();
        assistant.highScore = loop->Counters().HighScore();
    }
    assistant.autoPlayStillOn = driver.AutoPlayOnAtEnd();
    const GameLogSummary game = SummariseGameLog(ReadFile(options.logPath));

    std::printf("rounds: assistant %d, game %d (%d bonus)\n", assistant.rounds, game.rounds, game.bonusRounds);
    std::printf("clicks: %d (%d outside every target)\n", game.clicks, game.missedClicks);
    std::printf("tokens: assistant %lld, game %lld\n", static_cast<long long>(assistant.tokens),
                static_cast<long long>(game.tokens));
    std::printf("high score: assistant %lld, game %lld\n", static_cast<long long>(assistant.highScore),
                static_cast<long long>(game.highScore));
    if (game.rounds > 0)
        std::printf("time per round: %.1f s\n", driver.SecondsPlaying() / game.rounds);
    for (const std::string& shot : driver.Shots()) std::printf("screenshot: %s\n", shot.c_str());

    std::vector<std::string> failures = CheckRun(game, assistant, {options.rounds, options.alwaysPlayAgain});
    if (!driver.Failure().empty()) failures.insert(failures.begin(), driver.Failure());
    for (const std::string& f : failures) std::printf("FAILED: %s\n", f.c_str());
    std::fflush(stdout);
    return failures.empty() ? 0 : 1;
}
