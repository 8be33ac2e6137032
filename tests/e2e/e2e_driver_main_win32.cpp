// tavro_e2e.exe: the assistant plays the demo game for real.
//
//   tavro_e2e.exe --demo VantaDemo.exe --log game.log [--rounds N] [--no-replay] [--seed N]
//                 [--shots FOLDER] [--timeout SECONDS] [--windows] [--ticker served|down]
//                 [--window X,Y,W,H] [--game-offset X,Y] [--desktop blank|popup|minimise|small]
//                 [--minimise-seconds N] [--start autoplay-at-once|browser-in-front]
//
// The demo game runs as a separate process; the assistant's main window and controller run here,
// built exactly as Zorvik.exe builds them, so the run can read the assistant's own counters. A
// thread timer of this program switches AutoPlay on with the AutoPlay button once the game is
// located, waits for the rounds, takes screenshots along the way and closes the window. Then the
// game's log and the assistant's counters are compared; the exit code is 0 only when every check
// passes.
//
// --teach first teaches the assistant the game's pictures (picture_teaching_win32.h): the game
// shows its second artwork set, the built-in pictures are hidden by the settings switch, and a
// first run of the assistant's window teaches all of them in the "Game pictures" window into
// folders under FOLDER of --shots; the saved files must hold exactly the pixels the game drew.
// Then a second run, with only those files, plays the rounds as usual, checked against the part
// of the game's log it played.
//
// --windows adds the window-handling scenario (window_scenario_win32.h): a larger window in front
// at start, then the game window moved, widened and covered during play. --ticker serves a ticker
// file on 127.0.0.1 for the news strip, or points the strip at a server that is down
// (ticker_watch_win32.h). --window places the game window (the screen's edges, a window too
// small for the game) and --game-offset the game inside it; --desktop adds one of the real-desktop
// scenarios of desktop_scenario_win32.h. --start plays how a new player starts (start_scenario_win32.h):
// AutoPlay pressed as soon as the assistant's window is up, or a blank browser window in front of
// the game; neither brings the game to the front for the assistant first. --others opens
// Statistics and Game pictures during AutoPlay: they must open off the main window (and say how
// much of the game window they cover where the screen has no room), and AutoPlay must go on
// clicking while they are open, or, where they lie over the game, pane 0 must say that it waits.

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win32_desktop_port.h"
#include "window_kit/window_dpi_win32.h"
#include "picture/bmp_file.h"
#include "resource_ids.h"
#include "zorvik/base_template_dlg_win32.h"
#include "zorvik/main_window_layout.h"
#include "zorvik/zorvik_controller_win32.h"
#include "tests/e2e/demo_process_win32.h"
#include "tests/e2e/desktop_scenario_win32.h"
#include "demo/second_artwork.h"
#include "demo/template_cut.h"
#include "settings/load_settings.h"
#include "tests/e2e/e2e_report.h"
#include "tests/e2e/picture_teaching_win32.h"
#include "tests/e2e/start_scenario_win32.h"
#include "tests/e2e/ticker_watch_win32.h"
#include "tests/e2e/window_scenario_win32.h"

namespace {

struct Options {
    std::string demoExe;
    std::string logPath;
    std::string shotDir;
    int rounds = 3;
    bool alwaysPlayAgain = true;
    int seed = 7;
    int timeoutSeconds = 300;
    bool windows = false;
    std::string ticker;  // "served", "down" or empty (the default address, unreachable here)
    std::string window = "300,30,1200,900";  // the game window: x, y, width, height
    std::string gameOffset;                  // the game area in the window: x, y (empty: the game's own)
    std::string desktop;                     // a desktop scenario, or empty
    int minimiseSeconds = 20;
    bool teach = false;
    std::string start;                       // a start scenario, or empty
    bool others = false;                     // Statistics and Game pictures opened during AutoPlay
};

// "a,b,c" into numbers; false unless exactly count of them.
bool ParseNumbers(const std::string& text, std::size_t count, std::vector<int>& out) {
    out.clear();
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string part = text.substr(at, comma - at);
        if (part.empty() || part.find_first_not_of("-0123456789") != std::string::npos) return false;
        out.push_back(std::atoi(part.c_str()));
        at = comma + 1;
    }
    return out.size() == count;
}

std::optional<DesktopScenario::Mode> DesktopMode(const std::string& name) {
    if (name == "blank") return DesktopScenario::Mode::Blank;
    if (name == "popup") return DesktopScenario::Mode::Popup;
    if (name == "minimise") return DesktopScenario::Mode::Minimise;
    if (name == "small") return DesktopScenario::Mode::Small;
    return std::nullopt;
}

std::optional<StartScenario::Mode> StartMode(const std::string& name) {
    if (name == "autoplay-at-once") return StartScenario::Mode::AutoPlayAtOnce;
    if (name == "browser-in-front") return StartScenario::Mode::BrowserInFront;
    return std::nullopt;
}

bool ParseOptions(int argc, char** argv, Options& o) {
    bool windowGiven = false;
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
        else if (a == "--windows") o.windows = true;
        else if (a == "--ticker") o.ticker = value();
        else if (a == "--window") o.window = value(), windowGiven = true;
        else if (a == "--game-offset") o.gameOffset = value(), windowGiven = true;
        else if (a == "--desktop") o.desktop = value();
        else if (a == "--minimise-seconds") o.minimiseSeconds = std::atoi(value().c_str());
        else if (a == "--teach") o.teach = true;
        else if (a == "--others") o.others = true;
        else if (a == "--start") o.start = value();
        else return false;
    }
    if (o.teach && !windowGiven) {
        // Taught, the game leaves room on its left for the assistant and the Game pictures window.
        o.window = "590,30,1010,850";
        o.gameOffset = "5,110";
    }
    const bool tickerKnown = o.ticker.empty() || o.ticker == "served" || o.ticker == "down";
    std::vector<int> numbers;
    const bool placed = ParseNumbers(o.window, 4, numbers) && (o.gameOffset.empty() || ParseNumbers(o.gameOffset, 2, numbers));
    const bool desktopKnown = o.desktop.empty() || DesktopMode(o.desktop).has_value();
    const bool startKnown = o.start.empty() || StartMode(o.start).has_value();
    return !o.demoExe.empty() && !o.logPath.empty() && o.rounds > 0 && tickerKnown && placed && desktopKnown &&
           startKnown && (!o.teach || !o.shotDir.empty());
}

// The demo game's command line: its log, its seed, its window's place and, for --teach, the second
// artwork set.
std::string DemoCommand(const Options& o) {
    std::vector<int> at, offset;
    ParseNumbers(o.window, 4, at);
    // The browser's frame grows with the display scale; the page below it keeps its height.
    at[3] += 80 * (SystemDpi() - USER_DEFAULT_SCREEN_DPI) / USER_DEFAULT_SCREEN_DPI;
    std::string command = "\"" + o.demoExe + "\" --log \"" + o.logPath + "\" --seed " + std::to_string(o.seed) +
                          " --x " + std::to_string(at[0]) + " --y " + std::to_string(at[1]) + " --width " +
                          std::to_string(at[2]) + " --height " + std::to_string(at[3]);
    if (ParseNumbers(o.gameOffset, 2, offset))
        command += " --game-x " + std::to_string(offset[0]) + " --game-y " + std::to_string(offset[1]);
    // The second artwork set: pictures the program does not have built in.
    if (o.teach) command += " --artwork 2";
    return command;
}

// A picture of the whole screen as <folder>\\<name>.bmp; the path, or nothing.
std::optional<std::string> TakeShot(const std::string& folder, const std::string& name) {
    if (folder.empty()) return std::nullopt;
    Win32DesktopPort desktop;
    ImageBuffer screen;
    desktop.CaptureScreen({0, 0, desktop.ScreenWidth() - 1, desktop.ScreenHeight() - 1}, screen);
    const std::string path = folder + "\\" + name + ".bmp";
    if (!WriteBmpFile(path, screen)) return std::nullopt;
    return path;
}

class Driver {
public:
    Driver(const Options& options, HWND gameWindow, CBaseTemplateDlg& window, ZorvikController& controller,
           SettingsRecord& settings, WindowScenario* scenario, DesktopScenario* desktop, StartScenario* start,
           TickerWatch* ticker)
        : options_(options),
          gameWindow_(gameWindow),
          window_(window),
          controller_(controller),
          settings_(settings),
          scenario_(scenario),
          desktop_(desktop),
          startScenario_(start),
          ticker_(ticker) {}

    void Tick() {
        const HWND hwnd = window_.Handle();
        if (!hwnd || !controller_.Loop()) return;
        const DWORD now = GetTickCount();
        if (start_ == 0) start_ = now;
        if (now - start_ > static_cast<DWORD>(options_.timeoutSeconds) * 1000u) return Finish("timed out");
        if (ticker_) ticker_->Tick(now, hwnd);
        switch (phase_) {
            case Phase::WaitForGame: return WaitForGame(now, hwnd);
            case Phase::Playing: return Play(now);
            case Phase::Done: return;
        }
    }

    const std::string& Failure() const { return failure_; }
    const std::vector<std::string>& LayoutFaults() const { return layoutFaults_; }
    double SecondsPlaying() const { return (endAt_ - autoPlayAt_) / 1000.0; }
    bool AutoPlayOnAtEnd() const { return autoPlayOnAtEnd_; }
    const std::vector<std::string>& Shots() const { return shots_; }
    // From the start of the run to the first located game; negative when it never was.
    double SecondsToLocated() const { return locatedAt_ ? (locatedAt_ - start_) / 1000.0 : -1.0; }

private:
    enum class Phase { WaitForGame, Playing, Done };

    // Once the game is located: AutoPlay on with the AutoPlay button (at once, located or not, for
    // a start scenario that presses it so).
    void WaitForGame(DWORD now, HWND hwnd) {
        if (!checkedLayout_) {
            checkedLayout_ = true;
            CheckLayout(hwnd, "at start");
        }
        const bool raisesWindows = scenario_ || (startScenario_ && !startScenario_->PressesAutoPlayAtOnce());
        if (raisesWindows && settings_.AlwaysOnTop) {
            // Wine without a window manager raises a window on the X display only when it becomes
            // the very top window, which an always-on-top assistant would prevent.
            settings_.AlwaysOnTop = false;
            SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        if (scenario_ && !scenario_->ReadyForGame(now, controller_.Screen())) return;
        if (!scenario_ && !desktop_ && !startScenario_ && !broughtGameToFront_) {
            // The player looks at the game: its browser window comes to the front once, after the
            // assistant's window took the front at its start.
            broughtGameToFront_ = true;
            SetForegroundWindow(gameWindow_);
        }
        if (startScenario_ &&
            !startScenario_->ReadyForAutoPlay(now, controller_.Screen(), window_.Skin().StatusText(0)))
            return;
        const bool atOnce = startScenario_ && startScenario_->PressesAutoPlayAtOnce();
        if (!atOnce && !controller_.Screen().IsPlayAreaLocated()) return;
        if (locatedAt_ == 0 && controller_.Screen().IsPlayAreaLocated()) locatedAt_ = now;
        if (desktop_ && !desktop_->ReadyForAutoPlay(now, controller_.Screen(), controller_.State())) return;
        settings_.AlwaysPlayAgain = options_.alwaysPlayAgain;
        settings_.PlayTime = kNeverStopPlayTime;  // no play time: the replay rule stays as set
        Shot(atOnce ? "1-autoplay-pressed" : "1-located");
        PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_AUTOPLAY, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDC_AUTOPLAY)));
        autoPlayAt_ = now;
        phase_ = Phase::Playing;
    }

    // During AutoPlay: the playing screenshot, and the end of the run when its rounds are played
    // and its scenario and news watch are over (or, without replay, once AutoPlay stopped).
    void Play(DWORD now) {
        if (locatedAt_ == 0 && controller_.Screen().IsPlayAreaLocated()) locatedAt_ = now;
        // The play scene's picture once the assistant has read it for a while, so the hint
        // display shows the table's snapshot with its marker.
        if (controller_.State().locate.screenKind != 7) playSceneSince_ = 0;
        else if (playSceneSince_ == 0) playSceneSince_ = now;
        if (!tookPlayShot_ && playSceneSince_ != 0 && now - playSceneSince_ > 1500 && now - autoPlayAt_ > 3000) {
            Shot("2-playing");
            tookPlayShot_ = true;
        }
        if (options_.others) WatchOtherWindows(now);
        if (!options_.alwaysPlayAgain && now - autoPlayAt_ > 2000 && !window_.Flags().autoPlay) {
            // AutoPlay stopped by itself; wait a little to see that no new round starts.
            if (stoppedAt_ == 0) stoppedAt_ = now;
            if (now - stoppedAt_ > 4000) Finish("");
            return;
        }
        const int rounds = controller_.Loop()->Counters().Rounds();
        const bool desktopDone =
            !desktop_ || desktop_->Play(now, window_.Skin().StatusText(0) + "\n" + window_.StatusTip(0), rounds,
                                        window_.Flags().autoPlay);
        const bool startDone =
            !startScenario_ ||
            startScenario_->Play(now, controller_.Screen(), window_.Skin().StatusText(0), window_.Flags().autoPlay);
        if (startScenario_ && startScenario_->GaveUp()) return Finish("");
        const bool scenarioDone =
            desktopDone && startDone && (!scenario_ || scenario_->Play(now, controller_.Screen(), controller_.State()));
        const bool tickerDone = !ticker_ || ticker_->Done();
        const bool roundsDone =
            controller_.Loop()->Counters().Rounds() >= options_.rounds || (desktop_ && desktop_->EndsTheRun());
        if (roundsDone && scenarioDone && tickerDone) Finish("");
    }

    // A player opens Statistics and Game pictures during AutoPlay: they open off the game and
    // off the main window, and AutoPlay goes on clicking while they are open; then they close.
    void WatchOtherWindows(DWORD now) {
        if (!tookPlayShot_) return;
        if (othersOpenedAt_ == 0) {
            othersOpenedAt_ = now;
            clicksAtOpen_ = controller_.Screen().Clicks().made;
            controller_.OpenStatistics();
            controller_.OpenGamePictures();
            RECT game{}, main{};
            GetWindowRect(gameWindow_, &game);
            GetWindowRect(window_.Handle(), &main);
            const struct {
                const char* name;
                HWND window;
            } others[] = {{"Statistics", controller_.Statistics() ? controller_.Statistics()->Handle() : nullptr},
                          {"Game pictures", controller_.GamePictures() ? controller_.GamePictures()->Handle() : nullptr}};
            for (const auto& other : others) {
                RECT r{}, over{};
                if (!other.window || !GetWindowRect(other.window, &r)) {
                    layoutFaults_.push_back(std::string(other.name) + " did not open");
                    continue;
                }
                std::printf("%s opened at %ld,%ld %ld x %ld\n", other.name, r.left, r.top, r.right - r.left, r.bottom - r.top);
                // Over the game window only where the screen has no room beside it (then play goes
                // on where the window leaves the game's pictures free); never over the main window.
                if (IntersectRect(&over, &r, &game)) {
                    othersOverGame_ = true;
                    std::printf("%s lies over %ld x %ld of the game window\n", other.name, over.right - over.left,
                                over.bottom - over.top);
                }
                if (IntersectRect(&over, &r, &main)) layoutFaults_.push_back(std::string(other.name) + " opened over the main window");
            }
            Shot("2b-others-open");
            return;
        }
        if (window_.Skin().StatusText(0) == "Game covered: waiting" ||
            window_.StatusTip(0).find("lies over the game") != std::string::npos)
            othersSaidWaiting_ = true;
        if (othersClosed_ || now - othersOpenedAt_ < 8000) return;
        othersClosed_ = true;
        const int32_t clicks = controller_.Screen().Clicks().made - clicksAtOpen_;
        std::printf("clicks while Statistics and Game pictures were open: %d\n", static_cast<int>(clicks));
        // With no room off the game, play may wait for them, and pane 0 says so.
        if (clicks == 0 && !(othersOverGame_ && othersSaidWaiting_))
            layoutFaults_.push_back("AutoPlay made no click while Statistics and Game pictures were open, and did not say it waits");
        if (StatisticsWindow* st = controller_.Statistics()) PostMessageA(st->Handle(), WM_CLOSE, 0, 0);
        if (GamePicturesWindow* gp = controller_.GamePictures()) PostMessageA(gp->Handle(), WM_COMMAND, IDCANCEL, 0);
    }

    // Every shown control of the main window, the news strip included, lies inside its client
    // area, whatever the display scale, and the client area is the size of the scale's layout (the
    // 100 % window times the scale).
    void CheckLayout(HWND hwnd, const std::string& when) {
        RECT client{};
        GetClientRect(hwnd, &client);
        const int32_t dpi = WindowDpiOf(hwnd);
        const main_window::WindowLayout layout = main_window::LayoutAt(dpi, window_.Skin().Expanded());
        if (client.right != layout.clientWidth || client.bottom != layout.clientHeight) {
            char line[200];
            std::snprintf(line, sizeof(line), "%s: client area %ld x %ld at %d dpi, the scale's layout is %d x %d",
                          when.c_str(), client.right, client.bottom, static_cast<int>(dpi),
                          static_cast<int>(layout.clientWidth), static_cast<int>(layout.clientHeight));
            layoutFaults_.push_back(line);
        }
        RECT outer{};
        GetWindowRect(hwnd, &outer);
        std::printf("main window %s: %ld x %ld device pixels (client area %ld x %ld) at %d dpi\n", when.c_str(),
                    outer.right - outer.left, outer.bottom - outer.top, client.right, client.bottom,
                    static_cast<int>(dpi));
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (!IsWindowVisible(child)) continue;
            RECT r{};
            GetWindowRect(child, &r);
            MapWindowPoints(HWND_DESKTOP, hwnd, reinterpret_cast<POINT*>(&r), 2);
            if (r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom) continue;
            char line[200];
            std::snprintf(line, sizeof(line), "%s: control %d at (%ld, %ld)-(%ld, %ld) outside the client area %ld x %ld",
                          when.c_str(), GetDlgCtrlID(child), r.left, r.top, r.right, r.bottom, client.right,
                          client.bottom);
            layoutFaults_.push_back(line);
        }
    }

    void Finish(const std::string& failure) {
        CheckLayout(window_.Handle(), "at the end");
        failure_ = failure;
        phase_ = Phase::Done;
        endAt_ = GetTickCount();
        autoPlayOnAtEnd_ = window_.Flags().autoPlay;
        Shot("3-end");
        if (window_.Flags().autoPlay) controller_.OnAutoPlayButton();
        PostMessageA(window_.Handle(), WM_COMMAND, IDCANCEL, 0);
    }

    void Shot(const std::string& name) {
        if (const auto path = TakeShot(options_.shotDir, name)) shots_.push_back(*path);
    }

    const Options& options_;
    HWND gameWindow_;
    CBaseTemplateDlg& window_;
    ZorvikController& controller_;
    SettingsRecord& settings_;
    WindowScenario* scenario_;
    DesktopScenario* desktop_;
    StartScenario* startScenario_;
    TickerWatch* ticker_;
    Phase phase_ = Phase::WaitForGame;
    DWORD locatedAt_ = 0;
    DWORD start_ = 0, autoPlayAt_ = 0, stoppedAt_ = 0, endAt_ = 0, playSceneSince_ = 0;
    bool tookPlayShot_ = false;
    bool checkedLayout_ = false;
    bool broughtGameToFront_ = false;
    std::vector<std::string> layoutFaults_;
    DWORD othersOpenedAt_ = 0;
    int32_t clicksAtOpen_ = 0;
    bool othersClosed_ = false;
    bool othersOverGame_ = false;    // the screen had no room for them off the game
    bool othersSaidWaiting_ = false;  // pane 0 said play waits while they were open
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

std::size_t CountLines(const std::string& text) {
    std::size_t n = 0;
    for (const char c : text) n += c == '\n';
    return n;
}

// The text after its first `lines` lines.
std::string LinesFrom(const std::string& text, std::size_t lines) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < lines && at != std::string::npos; ++n) {
        at = text.find('\n', at);
        if (at != std::string::npos) ++at;
    }
    return at == std::string::npos ? std::string() : text.substr(at);
}

// The teaching run: the assistant's window, the Game pictures window and the player's hands.
class TeachDriver {
public:
    TeachDriver(const Options& options, CBaseTemplateDlg& window, PictureTeaching& teaching)
        : options_(options), window_(window), teaching_(teaching) {}

    void Tick() {
        const HWND hwnd = window_.Handle();
        if (!hwnd || done_) return;
        const DWORD now = GetTickCount();
        if (start_ == 0) {
            start_ = now;
            // Top left, so that the Game pictures window finds room beside it, off the game.
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        const bool timedOut = now - start_ > static_cast<DWORD>(options_.timeoutSeconds) * 1000u;
        if (timedOut) failure_ = "teaching timed out";
        if (teaching_.Tick(now) || timedOut) {
            done_ = true;
            PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
        }
    }
    const std::string& Failure() const { return failure_; }

private:
    const Options& options_;
    CBaseTemplateDlg& window_;
    PictureTeaching& teaching_;
    DWORD start_ = 0;
    bool done_ = false;
    std::string failure_;
};

TeachDriver* activeTeacher = nullptr;

void CALLBACK TeachTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (activeTeacher) activeTeacher->Tick();
}

// Folders of their own under the run's output folder, emptied first, and the settings switch
// that hides the built-in pictures, read from a settings file of the run.
PictureSetup TeachingSetup(const Options& o) {
    PictureSetup setup;
    setup.folders = {o.shotDir + "\\beside\\templates", o.shotDir + "\\own\\templates"};
    std::error_code ignored;
    std::filesystem::remove_all(o.shotDir + "\\beside", ignored);
    std::filesystem::remove_all(o.shotDir + "\\own", ignored);
    CConfig config(o.shotDir + "\\Zorvik.ini");
    config.WriteInt(settings_keys::kPictures, settings_keys::kHideBuiltIn, 1);
    setup.hideBuiltIn = LoadHideBuiltInPictures(config);
    return setup;
}

struct TeachingResult {
    std::vector<std::string> failures;
    std::vector<std::string> seen;
};

TeachingResult RunTeaching(const Options& o, HWND game, const PictureSetup& setup) {
    TeachingResult result;
    if (!setup.hideBuiltIn) result.failures.push_back("the settings switch did not hide the built-in pictures");
    SettingsRecord settings;
    CConfig config;
    CBaseTemplateDlg window(settings, config, GetModuleHandleA(nullptr));
    // Teaching plays no round: nothing to record.
    ZorvikController controller(window, settings, config, setup, RecordSetup{});
    window.SetController(&controller);
    PictureTeaching teaching(game, controller, [&] { return ReadFile(o.logPath); },
                             [&](const std::string& name) {
                                 if (const auto path = TakeShot(o.shotDir, name)) result.seen.push_back("screenshot: " + *path);
                             });
    TeachDriver driver(o, window, teaching);
    activeTeacher = &driver;
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, TeachTimer);
    window.DoModal();
    KillTimer(nullptr, timer);
    activeTeacher = nullptr;

    char line[128];
    std::snprintf(line, sizeof(line), "teaching: %zu of %zu pictures in %.1f s", teaching.Taught(),
                  GamePictures().size(), teaching.SecondsTeaching());
    result.seen.push_back(line);
    if (!driver.Failure().empty()) result.failures.push_back(driver.Failure());
    result.failures.insert(result.failures.end(), teaching.Failures().begin(), teaching.Failures().end());

    // Every saved file holds exactly what the game drew (the player's own folder is read first).
    for (const auto& [id, drawn] : vanta::CutPictures(vanta::Renderer(vanta::kSecondArtwork))) {
        BmpReadResult file = ReadBmpFile(GamePictureStore::FileFor(setup.folders.own, id));
        if (!file.image) file = ReadBmpFile(GamePictureStore::FileFor(setup.folders.beside, id));
        if (!file.image)
            result.failures.push_back("picture " + std::to_string(id) + " was not saved");
        else if (!(*file.image == drawn))
            result.failures.push_back("picture " + std::to_string(id) + " differs from what the game drew");
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: tavro_e2e --demo VantaDemo.exe --log FILE [--rounds N] [--no-replay] [--seed N] "
                     "[--shots DIR] [--timeout S] [--windows] [--ticker served|down] [--window X,Y,W,H] "
                     "[--game-offset X,Y] [--desktop blank|popup|minimise|small] [--minimise-seconds N] "
                     "[--start autoplay-at-once|browser-in-front]\n");
        return 2;
    }
    // The ticker's address must be in place before the main window starts its ticker.
    std::unique_ptr<TickerWatch> ticker;
    if (!options.ticker.empty())
        ticker = std::make_unique<TickerWatch>(options.ticker == "served" ? TickerWatch::Mode::Served
                                                                         : TickerWatch::Mode::ServerDown);
    DemoProcess demo;
    const HWND gameWindow = demo.Start(DemoCommand(options));
    if (!gameWindow) {
        std::fprintf(stderr, "the demo game did not start\n");
        return 1;
    }
    std::unique_ptr<WindowScenario> scenario;
    if (options.windows)
        scenario = std::make_unique<WindowScenario>(gameWindow, [&] { return SummariseGameLog(ReadFile(options.logPath)); });
    std::unique_ptr<DesktopScenario> desktop;
    if (const auto mode = DesktopMode(options.desktop))
        desktop = std::make_unique<DesktopScenario>(*mode, gameWindow, [&] { return SummariseGameLog(ReadFile(options.logPath)); },
                                                    options.minimiseSeconds);
    std::unique_ptr<StartScenario> start;
    if (const auto mode = StartMode(options.start)) start = std::make_unique<StartScenario>(*mode, gameWindow);

    std::optional<PictureSetup> pictures;
    TeachingResult teachingResult;
    std::size_t playedFrom = 0;  // the log lines before the assistant's own play
    if (options.teach) {
        pictures = TeachingSetup(options);
        teachingResult = RunTeaching(options, gameWindow, *pictures);
        playedFrom = CountLines(ReadFile(options.logPath));
    }

    // The run's record of play lies beside its game log, so the two can be compared.
    const std::string roundLogPath = (std::filesystem::path(options.logPath).parent_path() / "rounds.csv").string();
    std::error_code noOldLog;
    std::filesystem::remove(roundLogPath, noOldLog);
    SettingsRecord settings;
    CConfig config;
    CBaseTemplateDlg window(settings, config, GetModuleHandleA(nullptr));
    ZorvikController controller(window, settings, config, pictures ? *pictures : PictureSetup::FromSystem(config),
                                RecordSetup{roundLogPath, SystemWallTime});
    window.SetController(&controller);
    Driver driver(options, gameWindow, window, controller, settings, scenario.get(), desktop.get(), start.get(),
                  ticker.get());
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
    const GameLogSummary game = SummariseGameLog(LinesFrom(ReadFile(options.logPath), playedFrom));
    for (const std::string& line : teachingResult.seen) std::printf("%s\n", line.c_str());

    const int32_t dpi = WindowDpiOf(gameWindow);
    std::string keys;
    for (const std::string& k : game.keys) keys += (keys.empty() ? "" : " ") + k;
    std::printf("display: %d dpi, game drawn at %d %%, page zoom %d %% at the end%s\n", dpi, game.scalePercent,
                game.zoomPercent, game.pageExact ? " (one device pixel per game pixel)" : "");
    std::printf("zoom keys received: %s\n", keys.empty() ? "none" : keys.c_str());
    if (start && !start->BrowserKeys().empty())
        std::printf("keys received by the blank browser window: %s\n", start->BrowserKeys().c_str());
    std::printf("rounds: assistant %d, game %d (%d bonus)\n", assistant.rounds, game.rounds, game.bonusRounds);
    std::printf("clicks: %d (%d outside every target); refused clicks: %d\n", game.clicks, game.missedClicks,
                controller.Screen().Clicks().refused);
    std::printf("first located game: %.1f s after start\n", driver.SecondsToLocated());
    std::printf("items taken: %d (%d out of priority order)\n", game.itemsTaken, game.itemsOutOfOrder);
    std::printf("tokens: assistant %lld, game %lld\n", static_cast<long long>(assistant.tokens),
                static_cast<long long>(game.tokens));
    std::printf("high score: assistant %lld, game %lld\n", static_cast<long long>(assistant.highScore),
                static_cast<long long>(game.highScore));
    if (game.rounds > 0)
        std::printf("time per round: %.1f s\n", driver.SecondsPlaying() / game.rounds);
    if (scenario)
        for (const std::string& line : scenario->Seen()) std::printf("%s\n", line.c_str());
    if (desktop)
        for (const std::string& line : desktop->Seen()) std::printf("%s\n", line.c_str());
    if (start)
        for (const std::string& line : start->Seen()) std::printf("%s\n", line.c_str());
    if (ticker) std::printf("%s\n", ticker->Seen().c_str());
    std::printf("record of play: %s\n", roundLogPath.c_str());
    for (const std::string& shot : driver.Shots()) std::printf("screenshot: %s\n", shot.c_str());

    const bool playedThrough = !desktop || !desktop->EndsTheRun();
    std::vector<std::string> failures =
        CheckRun(game, assistant, {options.rounds, options.alwaysPlayAgain, playedThrough, ZoomKeyNames(dpi)});
    if (playedThrough) {
        for (const std::string& f : CheckRoundLog(game, ReadFile(roundLogPath))) failures.push_back("round log: " + f);
    }
    if (!driver.Failure().empty()) failures.insert(failures.begin(), driver.Failure());
    failures.insert(failures.begin(), teachingResult.failures.begin(), teachingResult.failures.end());
    failures.insert(failures.end(), driver.LayoutFaults().begin(), driver.LayoutFaults().end());
    for (const auto& more : {scenario ? scenario->Failures() : std::vector<std::string>{},
                             desktop ? desktop->Failures() : std::vector<std::string>{},
                             start ? start->Failures() : std::vector<std::string>{},
                             ticker ? ticker->Failures() : std::vector<std::string>{}})
        failures.insert(failures.end(), more.begin(), more.end());
    for (const std::string& f : failures) std::printf("FAILED: %s\n", f.c_str());
    std::fflush(stdout);
    return failures.empty() ? 0 : 1;
}
