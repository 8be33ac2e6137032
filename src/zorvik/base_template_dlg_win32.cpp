#include "zorvik/base_template_dlg_win32.h"

#include <algorithm>
#include <iterator>

#include "engine/state_text.h"
#include "presentation/artwork_win32.h"
#include "resource_ids.h"
#include "window_kit/keep_on_top_win32.h"
#include "settings/load_settings.h"
#include "settings/startup_sound.h"
#include "ticker/ticker_window_win32.h"
#include "window_kit/window_dpi_win32.h"
#include "zorvik/main_window_layout.h"
#include "zorvik/monitor_areas_win32.h"
#include "zorvik/tray_icon_win32.h"
#include "zorvik/tray_model.h"

namespace {


// Menu commands that go to the controller (menus 129 and 137).
constexpr UINT kMenuCommands[] = {ID_PROGRAM_OPTIONS, ID_GAME_PICTURES,      ID_STATISTICS,      ID_REQUEST_FEATURE,
                                  ID_ABOUT,           ID_WEBSITE,            ID_BUG_REPORT,      ID_ROOM_VANTA,
                                  ID_INSTRUCTIONS,    ID_TRAY_RESTORE,       ID_TRAY_OPTIONS,    ID_TRAY_GAME_PICTURES,
                                  ID_TRAY_STATISTICS, ID_OWN_WINDOW};

RECT ChildRectInParent(HWND child, HWND parent) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

const MessageEntry<CBaseTemplateDlg> CBaseTemplateDlg::kMessages[15] = {
    OnMessage(WM_DPICHANGED, &CBaseTemplateDlg::OnDpiChanged),
    OnMessage(WM_SIZE, &CBaseTemplateDlg::OnMainSize),
    OnMessage(kApplyPendingDpi, &CBaseTemplateDlg::OnApplyPendingDpi),
    OnMessage(WM_SYSCOMMAND, &CBaseTemplateDlg::OnSysCommand),
    OnMessage(WM_PAINT, &CBaseTemplateDlg::OnMainPaint),
    OnMessage(WM_QUERYDRAGICON, &CBaseTemplateDlg::OnQueryDragIcon),
    OnMessage(tray::kCallbackMessage, &CBaseTemplateDlg::OnTrayNotify),
    OnMessage(WM_CLOSE, &CBaseTemplateDlg::OnClose),
    OnMessage(WM_TIMER, &CBaseTemplateDlg::OnTimer),
    OnCommand(IDC_AUTOPLAY, &CBaseTemplateDlg::OnAutoPlay),
    OnCommand(IDC_SHOW_HINT, &CBaseTemplateDlg::OnShowHint),
    OnCommand(IDC_PLAY_HINT, &CBaseTemplateDlg::OnPlayHint),
    OnCommand(IDC_COLLAPSE, &CBaseTemplateDlg::ToggleCollapse),
    OnCommand(ID_APP_EXIT, &CBaseTemplateDlg::OnAppExit),
    OnMessage(WM_COMMAND, &CBaseTemplateDlg::OnMenuCommand),
};

CBaseTemplateDlg::CBaseTemplateDlg(SettingsRecord& settings, CConfig& config, HINSTANCE module)
    : CSkinDialog(IDD_TAVRO_DIALOG, IDB_SKIN, module),
      settings_(settings),
      config_(config),
      display_(Module()),
      icon_(LoadIconA(Module(), MAKEINTRESOURCEA(IDR_MAINFRAME))) {}

void CBaseTemplateDlg::DoDataExchange(DataExchange& exchange) { CSkinDialog::DoDataExchange(exchange); }

MessageResult CBaseTemplateDlg::HandleMessage(UINT message, WPARAM w, LPARAM l) {
    if (const MessageResult r = DispatchMessageMap(*this, kMessages, message, w, l); r.handled) return r;
    return CSkinDialog::HandleMessage(message, w, l);
}

BOOL CBaseTemplateDlg::OnInitDialog() {
    // 1. The skinned dialog: buttons bound and given their pictures, expanded.
    CSkinDialog::OnInitDialog();
    // 2. The program icon, large and small; the small one (caption and tray) from the icons drawn
    // for the system's scale, at the size the system draws small icons.
    smallIcon_ = LoadArtworkIconSized(Module(), IDR_MAINFRAME, SystemDpi(), GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON));
    SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageA(Handle(), WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(smallIcon_ ? smallIcon_.get() : icon_));
    // 3. Control 1009 becomes the hint display.
    display_.Attach(Item(IDC_HINT_DISPLAY));
    // 4. The small icons of the options dialog's sound buttons.
    // At the start-up scale: an open options dialog may show them, so they stay for the run.
    browseIcon_ = LoadArtworkIcon(Module(), IDI_BROWSE, WindowDpiOf(Handle()), 16);
    playSoundIcon_ = LoadArtworkIcon(Module(), IDI_PLAY_SOUND, WindowDpiOf(Handle()), 16);
    // 5. The blank state text.
    blankStateText_ = ::BlankStateText();
    // 6. Nothing to seed: the click points draw from DesktopInput's own generator, which
    // FreshClickSeed seeds once per run.
    // 7-9. Settings, topmost state, start-up sound.
    settings_ = LoadSettings(config_);
    if (settings_.AlwaysOnTop) SetForegroundWindow(Handle());
    KeepOnTop(Handle(), settings_.AlwaysOnTop);
    PlayStartupSound(settings_);
    // 10. The control loop starts ready, with the AutoPlay clock hidden (its own initial state).
    // 11. The counters' panes.
    SetStatusText(2, "Rounds: 0", true);
    SetStatusText(4, "Level 1 only", true);
    // 12. The main window's handle is Handle(); the screen model asks for it to skip this window.
    // 13. The tray record; the tray adds the icon only when the window hides there.
    FillTrayRecord();
    // 14-16. The news ticker's anchor, the four buttons and the hint display at their places,
    // and the window's size, all for the window's display scale.
    ApplyDpi(WindowDpiOf(Handle()));
    // 17. The news ticker and the control loop's first timers.
    if (controller_) controller_->OnStart();
    return TRUE;
}

void CBaseTemplateDlg::FillTrayRecord() {
    tray_ = MakeTrayRecord(Handle(), smallIcon_ ? smallIcon_.get() : icon_);
}

void CBaseTemplateDlg::ApplyDpi(int32_t dpi) {
    const main_window::WindowLayout layout = main_window::LayoutAt(dpi, Skin().Expanded());
    SetDpi(layout.dpi);
    SkinModel().SetCollapseHeight(layout.collapseHeight);
    display_.SetDpi(layout.dpi);
    const main_window::Placement& d = layout.display;
    MoveWindow(Item(IDC_HINT_DISPLAY), d.x, d.y, d.width, d.height, TRUE);
    for (const main_window::ButtonPlace& b : layout.buttons) {
        MoveWindow(Item(b.id), b.place.x, b.place.y, b.place.width, b.place.height, TRUE);
    }
    FitClientArea(layout.clientWidth, layout.clientHeight);
    // The news strip's anchor sits at the bottom-right corner of the expanded client area;
    // collapsing does not move it.
    const main_window::Placement a = main_window::LayoutAt(layout.dpi, true).tickerAnchor;
    MoveWindow(Item(IDC_TICKER_ANCHOR), a.x, a.y, a.width, a.height, FALSE);
    // A news strip already up (made by the ticker's thread at the anchor's former place) follows;
    // asynchronously, so this thread does not wait on the ticker's.
    if (HWND strip = FindWindowExA(Handle(), nullptr, kTickerWindowClass, nullptr)) {
        SetWindowPos(strip, nullptr, a.x, a.y, a.width, a.height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
    }
}

// The frame (caption, menu bar, borders) takes what it takes at this scale; the window's outer
// size follows so that the client area is exactly the layout's. A menu bar that wraps or unwraps
// with the new width changes the frame again, hence the second look.
void CBaseTemplateDlg::FitClientArea(int32_t width, int32_t height) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        RECT client{};
        GetClientRect(Handle(), &client);
        if (client.right == width && client.bottom == height) return;
        RECT window{};
        GetWindowRect(Handle(), &window);
        SetWindowPos(Handle(), nullptr, 0, 0, window.right - window.left + width - client.right,
                     window.bottom - window.top + height - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

MessageResult CBaseTemplateDlg::OnDpiChanged(WPARAM w, LPARAM l) {
    // A minimised window has no client area to fit: the new scale waits for the restore.
    if (IsIconic(Handle())) {
        pendingDpi_ = LOWORD(w);
        return Handled(0);
    }
    // The window moved to a monitor of another scale: it stays where the system puts it and takes
    // the layout of the new scale.
    if (const auto* suggested = reinterpret_cast<const RECT*>(l)) {
        SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ApplyDpi(LOWORD(w));
    return Handled(0);
}

MessageResult CBaseTemplateDlg::OnMainSize(WPARAM w, LPARAM) {
    // Laid out once the restore is over, not inside its size message, which the skin still reads.
    if (w == SIZE_RESTORED && pendingDpi_ != 0) PostMessageA(Handle(), kApplyPendingDpi, 0, 0);
    return NotHandled();
}

MessageResult CBaseTemplateDlg::OnApplyPendingDpi(WPARAM, LPARAM) {
    if (pendingDpi_ != 0 && !IsIconic(Handle())) {
        const int32_t dpi = pendingDpi_;
        pendingDpi_ = 0;
        ApplyDpi(dpi);
    }
    return Handled(0);
}

void CBaseTemplateDlg::ToggleCollapse() {
    RECT window{};
    GetWindowRect(Handle(), &window);
    constexpr int kButtons[] = {IDC_AUTOPLAY, IDC_SHOW_HINT, IDC_PLAY_HINT, IDC_COLLAPSE};
    RECT places[std::size(kButtons)];
    for (size_t i = 0; i < std::size(kButtons); ++i) places[i] = ChildRectInParent(Item(kButtons[i]), Handle());

    const main_window::CollapseStep step =
        main_window::PlanCollapseStep(Skin().Expanded(), flags_.autoPlay, Skin().Dpi());
    SkinModel().SetCollapseHeight(main_window::LayoutAt(Skin().Dpi(), true).collapseHeight);
    ShowWindow(Item(IDC_HINT_DISPLAY), step.showDisplay ? SW_SHOW : SW_HIDE);
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const RECT& r = places[i];
        MoveWindow(Item(kButtons[i]), r.left, r.top + step.buttonShift, r.right - r.left, r.bottom - r.top, TRUE);
    }
    // A window that grows past the bottom of its work area (placed collapsed at the screen's foot)
    // moves up so that the whole of it stays in view.
    const int height = window.bottom - window.top + step.heightChange;
    const Rect work = WorkAreaOf(Handle());
    const int top = window.top + height > work.bottom ? std::max<int>(work.top, work.bottom - height) : window.top;
    SetWindowPos(Handle(), nullptr, window.left, top, window.right - window.left, height,
                 top == window.top ? SWP_NOMOVE | SWP_NOZORDER : SWP_NOZORDER);
    EnableWindow(Item(IDC_SHOW_HINT), step.showHintEnabled ? TRUE : FALSE);
    const std::string text(step.collapseText);
    SetWindowTextA(Item(IDC_COLLAPSE), text.c_str());
    SkinModel().SetExpanded(step.expandedAfter);
    ShowExpandedState(step.expandedAfter);
}

MessageResult CBaseTemplateDlg::OnSysCommand(WPARAM w, LPARAM) {
    if (controller_) controller_->OnSysCommand(static_cast<uint32_t>(w & 0xFFF0));
    return NotHandled();
}

MessageResult CBaseTemplateDlg::OnMainPaint(WPARAM w, LPARAM l) {
    if (!IsIconic(Handle())) return OnPaint(w, l);
    PaintScope paint(Handle());
    SendMessageA(Handle(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(paint.dc()), 0);
    RECT client{};
    GetClientRect(Handle(), &client);
    const Point at = main_window::CenteredIconOrigin(client.right, client.bottom, GetSystemMetrics(SM_CXICON),
                                                     GetSystemMetrics(SM_CYICON));
    DrawIcon(paint.dc(), at.x, at.y, icon_);
    return Handled();
}

MessageResult CBaseTemplateDlg::OnQueryDragIcon(WPARAM, LPARAM) { return Handled(reinterpret_cast<LRESULT>(icon_)); }

MessageResult CBaseTemplateDlg::OnTrayNotify(WPARAM w, LPARAM l) {
    if (!controller_) return Handled(0);
    return Handled(controller_->OnTrayNotify(static_cast<uintptr_t>(w), static_cast<intptr_t>(l)));
}

MessageResult CBaseTemplateDlg::OnClose(WPARAM, LPARAM) {
    if (controller_) controller_->OnClose();
    return NotHandled();  // the dialog's own handling cancels it, which ends the modal run
}

MessageResult CBaseTemplateDlg::OnTimer(WPARAM w, LPARAM) {
    if (controller_) controller_->OnTimer(static_cast<int>(w));
    return NotHandled();
}

MessageResult CBaseTemplateDlg::OnMenuCommand(WPARAM w, LPARAM) {
    const UINT id = LOWORD(w);
    if (HIWORD(w) > 1) return NotHandled();  // a control notification, not a command
    for (UINT command : kMenuCommands) {
        if (command == id) {
            if (controller_) controller_->OnMenuCommand(static_cast<int>(id));
            return Handled();
        }
    }
    return NotHandled();
}

void CBaseTemplateDlg::OnAutoPlay() {
    if (controller_) controller_->OnAutoPlayButton();
}

void CBaseTemplateDlg::OnShowHint() {
    if (controller_) controller_->OnShowHintButton();
}

void CBaseTemplateDlg::OnPlayHint() {
    if (controller_) controller_->OnPlayHintButton();
}

void CBaseTemplateDlg::OnAppExit() { SendMessageA(Handle(), WM_CLOSE, 0, 0); }
