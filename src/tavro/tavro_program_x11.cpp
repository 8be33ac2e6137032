#include "tavro/tavro_program.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "engine/template_library.h"
#include "engine/zoom_rule.h"
#include "platform/poll_timers.h"
#include "platform/x11_desktop_port.h"
#include "platform/program_location.h"
#include "settings/config.h"
#include "settings/load_settings.h"
#include "shell/assistant.h"
#include "tavro/desktop_notices.h"
#include "tavro/desktop_session.h"
#include "tavro/own_window.h"
#include "tavro/page_freeze_watch.h"
#include "tavro/terminal_view.h"

namespace {

// The poll loop wakes at least this often, so the program's own checks run between timers.
constexpr int kLongestSleepMs = 100;
// How often a covered game window is brought forward while the game cannot be located.
constexpr uint32_t kForwardInterval = 3000;
// How long the search goes without any browser window before a Wayland session is named as the
// likely reason.
constexpr uint32_t kWaylandNoticeDelay = 2000;

// SIGINT and SIGTERM as a readable descriptor: the poll loop sees Ctrl+C like any other input,
// with no handler and no global flag. The signals stay blocked for the program's life.
class StopSignals {
public:
    StopSignals() {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        sigaddset(&set, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        fd_ = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
        if (fd_ < 0) throw std::runtime_error("cannot watch for Ctrl+C");
    }
    ~StopSignals() { close(fd_); }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    int Fd() const { return fd_; }
    // The stop asked for, in words: Ctrl+C in the terminal, or another program's SIGTERM.
    const char* Reason() const {
        signalfd_siginfo info{};
        if (read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info) && info.ssi_signo == SIGTERM)
            return "stopped (SIGTERM)";
        return "stopped (Ctrl+C)";
    }

private:
    int fd_ = -1;
};

}  // namespace

struct TavroProgram::Parts {
    Parts(const TavroOptions& o, std::ostream& stream, TerminalKind kind)
        : options(o),
          out(stream),
          config(SettingsPath()),
          own(o.ownWindow ? StartOwnWindow(o.browser, o.address, config, o.hidden) : OwnWindow{}),
          x11(o.ownWindow ? nullptr : std::make_unique<X11DesktopPort>(o.display)),
          desktop(own.port ? static_cast<DesktopPort&>(*own.port) : *x11),
          timers([this] { return desktop.TickCount(); }, [this](int id) { OnTimer(id); }),
          view(stream, [this] { return desktop.TickCount(); }, kind),
          stored(LoadSettings(config)),
          settings(stored),
          assistant({desktop, timers, view, settings, flags}, PictureSetup::FromSystem(config, TavroPicturesFolder(ProgramFolder(), TAVRO_TEMPLATES_DIR)),
                    RecordSetup::FromSystem()),
          loop(assistant.Loop()),
          screen(assistant.Screen()),
          game(assistant.Game()) {
        if (options.alwaysPlayAgain) settings.AlwaysPlayAgain = true;
        if (options.playTime) settings.PlayTime = *options.playTime;
        RepairSettings(settings);
        // The rounds asked for end AutoPlay at the last one's end, before another is started.
        if (options.rounds > 0) loop.StopAfterRounds(options.rounds);
        // This program has no Game pictures window: the player's own pictures go in a folder.
        loop.SetTeachWhere(TeachWhere(UserTemplatesFolder()));
        // A page of its own is drawn one pixel per game pixel at any display scale.
        loop.SetScaleFreeWay("play in a browser window of tavro's own, exact at any scale: tavro --own-window");
        if (own.port) {
            own.port->SetPumpHook([this] { timers.DeliverDue(); });
        } else {
            x11->SetPumpHook([this] { timers.DeliverDue(); });
            // The engine zooms the page for the window's scale; a scale given on the command line
            // stands for the display's.
            if (options.scale) x11->SetDisplayDpi(static_cast<int32_t>(*options.scale * kDefaultDpi + 0.5));
        }
        if (LoadStopNotices(config)) view.SetNotifier([this](const std::string& sentence) { notices.Show("Flerin Tavro", sentence); });
    }

    static std::string SettingsPath() {
        const std::string path = TavroSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
        if (path.empty()) return program_files::kSettingsFile;  // no home: the current folder
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        return path;
    }

    void OnTimer(int id) { loop.OnTimer(id); }
    void AfterPass();
    void WatchOwnWindow();
    void Summary(const char* reason);

    TavroOptions options;
    std::ostream& out;
    CConfig config;
    // The player's screen (X11), or a browser page of tavro's own (the own-window mode).
    OwnWindow own;
    std::unique_ptr<X11DesktopPort> x11;
    DesktopPort& desktop;
    PollTimers timers;
    DesktopNotices notices;
    TerminalView view;
    SettingsRecord stored;    // as read from the file: what is written back
    SettingsRecord settings;  // this run's: the command line's changes and the loop's
    PlayFlags flags;
    Assistant assistant;
    ControlLoop& loop;
    GameScreen& screen;
    LoopGame& game;

    bool waylandSession = DesktopSession::FromEnvironment().IsWayland();
    bool waylandSaid = false;
    bool autoPlayStarted = false;
    bool roundEndSeen = false;
    std::optional<uint32_t> firstLocated;
    uint32_t started = 0;
    uint32_t lastBroughtForward = 0;
    const char* endReason = nullptr;
    std::string endWords;  // endReason's text when it is made at run time
    bool pageShown = true;
    bool pageSeen = false;
    PageFreezeWatch freezeWatch;
    int crashesSaid = 0;
};

// The own-window mode's own checks after each pass: the browser gone, the page gone or hidden.
void TavroProgram::Parts::WatchOwnWindow() {
    const ConnectionFacts& facts = own.port->Facts();
    if (facts.page.attached && !pageSeen) {
        pageSeen = true;
        view.Line("tavro: the game's page is open in " + own.browser + " (profile " + own.profile + ")");
    }
    if (facts.ended) {
        endWords = facts.endReason;
        // A browser that ends before it showed a page could not start: its own words say why.
        if (!pageSeen && own.process->HasEnded()) {
            const std::string said = own.process->LastOutput();
            endWords = "the browser ended before it showed the game's page" + (said.empty() ? "" : ": " + said);
        }
        endReason = endWords.c_str();
        return;
    }
    if (facts.page.crashes > crashesSaid) {
        crashesSaid = facts.page.crashes;
        view.Line("tavro: the game's tab crashed; it is reloaded");
    }
    switch (freezeWatch.Look(desktop.TickCount(), facts.changes, flags.autoPlay, facts.page.shown)) {
        case PageFreezeWatch::Verdict::Fine: break;
        case PageFreezeWatch::Verdict::Reload:
            view.Line("tavro: the game's page showed no change for two minutes: it is reloaded");
            own.port->Connection().Command([](PageProtocol& s, PageProtocol::Commands& out) { s.Reload(out); });
            break;
        case PageFreezeWatch::Verdict::GiveUp:
            endReason = "AutoPlay stopped: the game's page shows no change for two minutes, even after a reload";
            return;
    }
    if (facts.page.attached && facts.page.shown != pageShown) {
        pageShown = facts.page.shown;
        view.Line(pageShown ? "tavro: the game's tab is shown again"
                            : "tavro: the game's tab is hidden (another tab is shown, or the window is minimised); "
                              "play waits until it is shown");
    }
}

void TavroProgram::Parts::AfterPass() {
    if (own.port) {
        WatchOwnWindow();
        if (endReason) return;
    }
    if (!firstLocated && game.IsPlayAreaLocated()) {
        firstLocated = desktop.TickCount() - started;
        view.Line("Game located after " + std::to_string(*firstLocated / 1000.0).substr(0, 5) + " s");
    }
    if (ShowsRoundEnd(assistant.State().scan.lastStateText)) roundEndSeen = true;
    // A browser that runs as a Wayland program is not among X11's windows at all.
    if (x11 && waylandSession && !waylandSaid && !screen.IsGameWindowFound() &&
        desktop.TickCount() - started >= kWaylandNoticeDelay) {
        waylandSaid = true;
        view.Line(WaylandBrowserUnseenMessage());
    }

    if (options.rounds > 0 && loop.Counters().Rounds() >= options.rounds) {
        endReason = "the rounds asked for are played";
        return;
    }
    if (!options.autoPlay || flags.autoPlay || !loop.IsReady()) return;
    if (autoPlayStarted && roundEndSeen && !settings.AlwaysPlayAgain) {
        endReason = "AutoPlay stopped at the round end";
        return;
    }
    // With AutoPlay asked for, the game's window is brought forward when another window covers
    // it before the game could be located (AutoPlay keeps it in front once on).
    const uint32_t now = desktop.TickCount();
    if (screen.IsGameWindowFound() && !game.IsPlayAreaLocated() &&
        desktop.ForegroundWindow() != screen.GameWindow() && now - lastBroughtForward >= kForwardInterval) {
        lastBroughtForward = now;
        screen.BringGameToForeground();
    }
    // AutoPlay comes on once the game is located, and again after the game was lost for a while.
    if (game.IsPlayAreaLocated()) {
        loop.ToggleAutoPlay();
        autoPlayStarted = autoPlayStarted || flags.autoPlay;
    }
}

void TavroProgram::Parts::Summary(const char* reason) {
    const uint32_t elapsed = desktop.TickCount() - started;
    char line[256];
    view.Finish();
    std::snprintf(line, sizeof line, "tavro: %s. Rounds %d, Tokens %d, HiScore %d, %.1f s",
                  reason, loop.Counters().Rounds(), loop.Counters().TokensTotal(), loop.Counters().HighScore(),
                  elapsed / 1000.0);
    out << line;
    if (firstLocated) {
        std::snprintf(line, sizeof line, ", game first located after %.1f s", *firstLocated / 1000.0);
        out << line;
    }
    out << std::endl;
}

TavroProgram::TavroProgram(const TavroOptions& options, std::ostream& out, TerminalKind kind)
    : parts_(std::make_unique<Parts>(options, out, kind)) {}

// The assistant ends the hint worker before anything it writes goes.
TavroProgram::~TavroProgram() = default;

int TavroProgram::Run() {
    Parts& p = *parts_;
    StopSignals stop;
    // A file-size limit then fails a write with an error the settings save reports, instead of
    // ending the program before it can say so.
    std::signal(SIGXFSZ, SIG_IGN);
    p.started = p.desktop.TickCount();
    if (p.x11)
        p.view.Line("tavro: settings " + p.config.Path() + ", display scale " +
                    std::to_string(ScalePercentOfDpi(p.desktop.WindowDpi(kNoWindow))) + " %" +
                    ", " + p.x11->CaptureWay());
    else
        p.view.Line("tavro: settings " + p.config.Path() + ", own window: " + p.own.browser +
                    " through " + p.own.transport + "; the pointer is not moved and no key is sent");
    if (!p.assistant.Recorder().Path().empty())
        p.view.Line("tavro: rounds are recorded in " + p.assistant.Recorder().Path() + " (tavro --stats shows them)");
    // The player's own pictures that cannot be used, one line each, as the Windows program lists them.
    for (const std::string& refused : p.assistant.RefusedPictures()) p.view.Line("tavro: " + refused);
    p.loop.Start();
    while (!p.endReason) {
        p.desktop.PumpMessages();
        p.AfterPass();
        if (p.endReason) break;
        int timeout = p.timers.MillisecondsToNext();
        if (timeout < 0 || timeout > kLongestSleepMs) timeout = kLongestSleepMs;
        // The own-window mode has no display connection to wake on: the browser's frames are
        // taken at each pass.
        pollfd fds[2] = {{stop.Fd(), POLLIN, 0}, {p.x11 ? p.x11->ConnectionFd() : -1, POLLIN, 0}};
        if (poll(fds, 2, timeout) > 0 && (fds[0].revents & POLLIN)) p.endReason = stop.Reason();
    }
    if (p.flags.autoPlay) p.loop.ToggleAutoPlay();
    // The browser is the program's game window: it closes with the program (its profile stays).
    if (p.own.port) p.own.port->Connection().CloseBrowser();
    p.assistant.JoinWorker();
    const ProfileWriteResult saved = SaveSettings(p.stored, p.config);
    p.Summary(p.firstLocated ? p.endReason : (std::string(p.endReason) + " before the game was ever found").c_str());
    if (!saved) {
        std::cerr << "tavro: the settings were not saved: " << saved.error << "\n";
        return tavro_exit::kTrouble;
    }
    return p.firstLocated ? tavro_exit::kEnded : tavro_exit::kGameNeverFound;
}
