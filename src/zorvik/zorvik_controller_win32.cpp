#include "zorvik/zorvik_controller_win32.h"

#include "resource_ids.h"
#include "settings/load_settings.h"
#include "ticker/ticker_source.h"
#include "engine/window_filter.h"
#include "zorvik/main_window_place.h"
#include "zorvik/monitor_areas_win32.h"
#include "zorvik/tray_model.h"

namespace {

constexpr uint32_t kTrayHideDelay = 100;
// Shows the note about the player's refused pictures once the main window is up.
constexpr int kTemplateNoteTimer = 120;
constexpr COLORREF kTickerText = 0xFFFFFF;
constexpr COLORREF kTickerBackground = 0x0000FF;

}  // namespace

void MainWindowLoopView::SetStatusText(int pane, const std::string& text) {
    window_.SetStatusText(static_cast<unsigned>(pane), text, true);
}
void MainWindowLoopView::SetStatusTip(int pane, const std::string& tip) {
    if (pane == 0) {
        tip0_ = tip;
        window_.SetStatusTip(0, StatusTip0());
        UpdateTrayTip();
        return;
    }
    window_.SetStatusTip(static_cast<unsigned>(pane), tip);
}
void MainWindowLoopView::ShowRecordTrouble(const std::string& text) {
    recordTrouble_ = text;
    window_.SetStatusTip(0, StatusTip0());
}
std::string MainWindowLoopView::StatusTip0() const {
    if (recordTrouble_.empty()) return tip0_;
    return tip0_.empty() ? recordTrouble_ : tip0_ + "\n" + recordTrouble_;
}
// The totals are the high score pane's tooltip and the tray icon's tip, with pane 0's why below
// them: a player who hid the window sees there why the game is not played.
void MainWindowLoopView::ShowTotals(const std::string& totals) {
    window_.SetStatusTip(3, totals);
    totals_ = totals;
    UpdateTrayTip();
}
void MainWindowLoopView::UpdateTrayTip() {
    if (tray_) tray_->SetTip(tray::TrayTipText(totals_, tip0_));
}
void MainWindowLoopView::TellPlayer(const PlayerNotice& notice) {
    const HWND main = window_.Handle();
    if (noticesShown_ && tray_) tray_->ShowBalloon("Flerin Tavro", notice.sentence);
    if (main && GetForegroundWindow() != main) {
        FLASHWINFO flash{};
        flash.cbSize = sizeof(flash);
        flash.hwnd = main;
        flash.dwFlags = FLASHW_TRAY | FLASHW_TIMERNOFG;
        FlashWindowEx(&flash);
    }
}
void MainWindowLoopView::RefuseButton(LoopButton button, const std::string& why) {
    const int id = button == LoopButton::AutoPlay   ? IDC_AUTOPLAY
                   : button == LoopButton::ShowHint ? IDC_SHOW_HINT
                                                    : IDC_PLAY_HINT;
    balloon_.Show(GetDlgItem(window_.Handle(), id), why);
}
void MainWindowLoopView::SetStateText(const std::string& stateText) { window_.Display().SetStateText(stateText); }
void MainWindowLoopView::ShowHint(const HintList& hints) { window_.Display().ShowHint(hints); }
void MainWindowLoopView::ShowAutoPlayState(bool on) { window_.ShowAutoPlayState(on); }

ZorvikController::ZorvikController(CBaseTemplateDlg& window, SettingsRecord& settings, CConfig& config,
                                   PictureSetup pictures, const RecordSetup& record)
    : window_(window),
      settings_(settings),
      config_(config),
      own_(StartOwnWindowIfChosen(config)),
      view_(window, tray_),
      assistant_({GamePort(), timers_, view_, settings, window.Flags()}, pictures, record),
      displaySource_(assistant_.State(), settings),
      support_(SupportLibrary::BesideProgram()),
      pictureFolders_(std::move(pictures.folders)),
      recordClock_(record.clock) {
    // Waits that pump in the own-window mode still dispatch the main window's messages.
    if (own_.port) own_.port->SetPumpHook([this] { desktop_.PumpMessages(); });
}

// The assistant ends the hint worker first; nothing else here is written by it.
ZorvikController::~ZorvikController() = default;

void ZorvikController::OnStart() {
    const HWND hwnd = window_.Handle();
    GameScreen& screen = assistant_.Screen();
    screen.SetOwnWindow(reinterpret_cast<WindowHandle>(hwnd));
    window_.Display().SetSource(&displaySource_);
    tray_.emplace(window_.TrayRecord());
    view_.SetNoticesShown(LoadStopNotices(config_));
    menus_.emplace(hwnd, settings_, config_, support_, *tray_, [this] { OptionsChanged(); });
    menus_->SetGameWindowSource([this] { return static_cast<std::uintptr_t>(assistant_.Screen().GameWindow()); });
    menus_->SetOptionsIcons({window_.SmallPlaySoundIcon(), window_.SmallBrowseIcon()});
    menus_->SetGamePicturesOpener([this] { OpenGamePictures(); });
    menus_->SetStatisticsOpener([this] { OpenStatistics(); });
    menus_->ShowOwnWindowChoice();
    PlaceMainWindow();
    StartTicker();
    CheckPlayerTemplates();
    timers_.SetWindow(reinterpret_cast<WindowHandle>(hwnd));
    ControlLoop& loop = assistant_.Loop();
    loop.SetAutoPlayButton(reinterpret_cast<WindowHandle>(GetDlgItem(hwnd, IDC_AUTOPLAY)));
    loop.Start();
    started_ = true;
}

void ZorvikController::OpenGamePictures() {
    if (pictures_ && pictures_->IsOpen()) {
        SetForegroundWindow(pictures_->Handle());
        return;
    }
    // The game window the monitor last found (looked for now when it has found none yet, so the
    // window opens off it); the window asks again whenever it needs it.
    GameScreen& screen = assistant_.Screen();
    if (!screen.IsGameWindowFound()) screen.FindGameWindow();
    GamePicturesWindow::Context context{desktop_, assistant_.Templates(), [this] { return PictureSourceWindow(); }, pictureFolders_};
    pictures_ = std::make_unique<GamePicturesWindow>(std::move(context));
    pictures_->Open(window_.Handle());
}

void ZorvikController::OpenStatistics() {
    if (!statistics_) {
        const PlayRecorder& recorder = assistant_.Recorder();
        statistics_ = std::make_unique<StatisticsWindow>(StatisticsWindow::Source{
            recorder.Path(), recorder.RunName(), recordClock_ ? recordClock_ : SystemWallTime});
    }
    // Opened beside the main window and off the game, so that AutoPlay goes on uncovered.
    RECT game{};
    if (const GameScreen& screen = assistant_.Screen(); screen.IsGameWindowFound())
        GetWindowRect(reinterpret_cast<HWND>(screen.GameWindow()), &game);
    statistics_->Open(window_.Handle(), game);
}

WindowHandle ZorvikController::PictureSourceWindow() {
    const GameScreen& screen = assistant_.Screen();
    if (screen.IsPlayAreaLocated()) return screen.GameWindow();
    // Until the game is located, the monitor goes through every candidate window in turn, this
    // program's own among them: the candidate of the moment is no answer.
    const auto ours = [this](HWND w) { return !w || GetAncestor(w, GA_ROOTOWNER) == window_.Handle(); };
    POINT pointer{};
    GetCursorPos(&pointer);
    if (HWND under = GetAncestor(WindowFromPoint(pointer), GA_ROOT); !ours(under)) {
        lastPictureSource_ = under;
        return reinterpret_cast<WindowHandle>(under);
    }
    if (lastPictureSource_ && IsWindow(lastPictureSource_)) return reinterpret_cast<WindowHandle>(lastPictureSource_);
    const auto candidate = reinterpret_cast<HWND>(screen.GameWindow());
    return ours(candidate) ? kNoWindow : screen.GameWindow();
}

void ZorvikController::StartTicker() {
    // Holding Ctrl at start-up runs the program without the news.
    if (GetAsyncKeyState(VK_CONTROL) != 0) return;
    ticker_.Configure(window_.Handle(), IDC_TICKER_ANCHOR, TickerUrl(), {"ALL", "FLERIN", "MIRDO", "VANTA"},
                      kTickerText, kTickerBackground);
    ticker_.Start();
}

void ZorvikController::CheckPlayerTemplates() {
    templateNote_ = TemplateNotesText(assistant_.RefusedPictures());
    if (!own_.trouble.empty()) templateNote_ = own_.trouble + (templateNote_.empty() ? "" : "\n\n" + templateNote_);
    if (!templateNote_.empty()) SetTimer(window_.Handle(), kTemplateNoteTimer, 1, nullptr);
}

void ZorvikController::OnAutoPlayButton() {
    if (started_) assistant_.Loop().ToggleAutoPlay();
}
void ZorvikController::OnShowHintButton() {
    if (started_) assistant_.Loop().ShowHint();
}
void ZorvikController::OnPlayHintButton() {
    if (started_) assistant_.Loop().PlayHint();
}

void ZorvikController::WatchOwnWindow() {
    if (!own_.port || ownWindowClosedSaid_) return;
    own_.port->Refresh();
    if (!own_.port->Facts().ended) return;
    ownWindowClosedSaid_ = true;
    if (started_ && window_.Flags().autoPlay) assistant_.Loop().ToggleAutoPlay();
    view_.SetStatusText(0, own_.port->Facts().endReason);
}

void ZorvikController::OnTimer(int id) {
    WatchOwnWindow();
    if (id == kTemplateNoteTimer) {
        KillTimer(window_.Handle(), static_cast<UINT_PTR>(id));
        MessageBoxA(window_.Handle(), templateNote_.c_str(), "Zorvik", MB_OK | MB_ICONWARNING);
        return;
    }
    if (id == loop_timers::kTrayHide) {
        KillTimer(window_.Handle(), static_cast<UINT_PTR>(id));
        if (tray_) tray_->HideToTray();
        return;
    }
    if (started_) assistant_.Loop().OnTimer(id);
    if (id == loop_timers::kGameMonitor) {
        if (!placeKept_) MoveOffTheGame();
        KeepMainWindowPlace();
    }
}

void ZorvikController::PlaceMainWindow() {
    const HWND main = window_.Handle();
    RECT r{};
    GetWindowRect(main, &r);
    const int32_t width = r.right - r.left, height = r.bottom - r.top;
    if (const auto kept = ParseWindowPlace(config_.GetString(settings_keys::kGeneral, settings_keys::kWindowPlace, ""));
        kept && PlaceShowsOnMonitors(*kept, width, height, MonitorWorkAreas())) {
        SetWindowPos(main, nullptr, kept->x, kept->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        placeKept_ = true;
        return;
    }
    // A first start: beside the topmost browser window, the likeliest to show the game.
    std::vector<WindowHandle> candidates;
    assistant_.Screen().ListCandidateWindows(candidates);
    for (WindowHandle w : candidates) {
        const HWND browser = reinterpret_cast<HWND>(w);
        if (ClassifyBrowser(desktop_.ClassName(w)) == BrowserClass::None || browser == main) continue;
        RECT b{};
        GetWindowRect(browser, &b);
        const Rect browserRect{b.left, b.top, b.right, b.bottom};
        const Rect area = WorkAreaOf(browser);
        if (const auto beside = PlaceBesideBrowser(browserRect, width, height, area)) {
            SetWindowPos(main, nullptr, beside->left, beside->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return;
        }
        // No room beside it: the small form, in the corner that covers the least of it.
        if (!window_.IsCollapsed()) window_.ToggleCollapse();
        GetWindowRect(main, &r);
        const Rect corner = LeastCoveringCorner(browserRect, r.right - r.left, r.bottom - r.top, area);
        SetWindowPos(main, nullptr, corner.left, corner.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
}

void ZorvikController::MoveOffTheGame() {
    const GameScreen& screen = assistant_.Screen();
    if (!screen.IsPlayAreaLocated()) return;
    placeKept_ = true;  // once: from now on the window stays where the player puts it
    const HWND main = window_.Handle();
    RECT m{}, g{};
    GetWindowRect(main, &m);
    GetWindowRect(reinterpret_cast<HWND>(screen.GameWindow()), &g);
    RECT over{};
    if (!IntersectRect(&over, &m, &g)) return;
    const Rect game{g.left, g.top, g.right, g.bottom};
    const Rect area = WorkAreaOf(reinterpret_cast<HWND>(screen.GameWindow()));
    if (const auto beside = PlaceBesideBrowser(game, m.right - m.left, m.bottom - m.top, area))
        SetWindowPos(main, nullptr, beside->left, beside->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Written once the window has moved and is let go of, not only at the end: Esc ends the modal run
// without a close, and a program that is killed keeps its place too.
void ZorvikController::KeepMainWindowPlace() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(window_.Handle(), &placement)) return;
    const RECT& r = placement.rcNormalPosition;  // where it comes back to, minimised or hidden in the tray
    const std::string place = WindowPlaceText({r.left, r.top});
    if (place == keptPlace_ || (GetAsyncKeyState(VK_LBUTTON) & 0x8000)) return;
    keptPlace_ = place;  // tried once per place: a file that cannot be written is not tried every tick
    config_.WriteString(settings_keys::kGeneral, settings_keys::kWindowPlace, place);
}

void ZorvikController::OnMenuCommand(int id) {
    if (menus_) menus_->Execute(id);
}

void ZorvikController::OnSysCommand(uint32_t command) {
    if ((command & 0xFFF0) == SC_MINIMIZE && settings_.MinimizeToTray)
        SetTimer(window_.Handle(), loop_timers::kTrayHide, kTrayHideDelay, nullptr);
}

intptr_t ZorvikController::OnTrayNotify(uintptr_t iconId, intptr_t mouseMessage) {
    return tray_ ? tray_->OnNotify(iconId, mouseMessage) : 0;
}

void ZorvikController::OnClose() {
    KeepMainWindowPlace();
    if (tray_) tray_->Remove();
    ticker_.Stop();
}
