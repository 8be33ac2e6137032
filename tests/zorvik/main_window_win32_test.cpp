// The main window made from the program's own resources, on a real (wine) desktop.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "presentation/bitmap_button_model.h"
#include "picture/bmp_file.h"
#include "resource_ids.h"
#include "settings/config.h"
#include "shell/status_texts.h"
#include "ticker/ticker_window_win32.h"
#include "zorvik/base_template_dlg_win32.h"
#include "zorvik/main_window_layout.h"
#include "zorvik/zorvik_controller_win32.h"
#include "shell/window_test_support_win32.h"
#include "test_paths.h"

using namespace win32_test;

namespace {

// Records what the main window hands over; may post keys at the end of start-up.
struct RecordingController : MainWindowController {
    std::vector<std::string> calls;
    std::vector<int> timers;
    HWND window = nullptr;
    WPARAM keyAtStart = 0;  // posted to the window when start-up ends

    void OnStart() override {
        calls.push_back("start");
        if (keyAtStart) PostMessageA(window, WM_KEYDOWN, keyAtStart, 0);
    }
    void OnAutoPlayButton() override { calls.push_back("autoplay"); }
    void OnShowHintButton() override { calls.push_back("showhint"); }
    void OnPlayHintButton() override { calls.push_back("playhint"); }
    void OnTimer(int id) override { timers.push_back(id); }
    void OnMenuCommand(int id) override { calls.push_back("menu " + std::to_string(id)); }
    void OnSysCommand(uint32_t) override {}
    intptr_t OnTrayNotify(uintptr_t, intptr_t) override { return 0; }
    void OnClose() override { calls.push_back("close"); }

    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
};

std::string WindowText(HWND w) {
    char text[256] = {};
    GetWindowTextA(w, text, sizeof(text));
    return text;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialog_.SetController(&controller_);
        ASSERT_TRUE(dialog_.Create(nullptr));
        controller_.window = dialog_.Handle();
        PumpFor(std::chrono::milliseconds(100), &dialog_);
    }
    HWND Item(int id) const { return dialog_.Item(id); }

    SettingsRecord settings_;
    CConfig config_;
    RecordingController controller_;
    CBaseTemplateDlg dialog_{settings_, config_};
};

// A button that cannot act says why in a balloon at the button; a stop the player did not ask
// for is a balloon from the tray icon while the window is hidden there, and the tray tip says
// why the game is not played.
TEST_F(MainWindowTest, RefusedButtonsAndStopsAreToldWhereThePlayerLooks) {
    std::optional<TrayIcon> tray;
    MainWindowLoopView view(dialog_, tray);
    view.RefuseButton(LoopButton::PlayHint, "Open the game in your browser first");
    PumpPending();
    ASSERT_TRUE(view.Balloon().IsShown());
    RECT balloon{}, button{};
    GetWindowRect(view.Balloon().Window(), &balloon);
    GetWindowRect(GetDlgItem(dialog_.Handle(), IDC_PLAY_HINT), &button);
    EXPECT_LE(std::abs((balloon.left + balloon.right) / 2 - (button.left + button.right) / 2), 120) << "at the button";
    char text[128]{};
    TTTOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = dialog_.Handle();
    tool.uId = 1;
    tool.lpszText = text;
    SendMessageA(view.Balloon().Window(), TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, "Open the game in your browser first");
    view.Balloon().Hide();
    EXPECT_FALSE(view.Balloon().IsShown());

    tray.emplace(dialog_.TrayRecord());
    if (tray->Add()) {
        view.TellPlayer(StopNotice(AutoPlayReason::GameGone));
        tray->Remove();
    }
    view.ShowTotals("Flerin Tavro - Rounds 3, Tokens 40, HiScore 900");
    view.SetStatusTip(0, "The game window is minimised.");
    EXPECT_EQ(std::string(tray->Record().szTip), "Flerin Tavro - Rounds 3, Tokens 40, HiScore 900\nThe game window is minimised.");
}

}  // namespace

TEST_F(MainWindowTest, OpensFromItsResourcesLaidOutInPixels) {
    HWND w = dialog_.Handle();
    EXPECT_EQ(WindowText(w), "Flerin Tavro 1.0 - Vanta version");
    EXPECT_TRUE(IsWindowVisible(w));
    const LONG_PTR style = GetWindowLongPtrA(w, GWL_STYLE);
    for (DWORD bit : {DWORD{WS_CAPTION}, DWORD{WS_SYSMENU}, DWORD{WS_MINIMIZEBOX}, DWORD{WS_POPUP}})
        EXPECT_TRUE(style & bit) << bit;
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);

    RECT client{};
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 227);
    EXPECT_EQ(client.bottom, 328);

    for (const main_window::ButtonPlace& b : main_window::kButtonPlaces) {
        const RECT r = ChildRect(Item(b.id));
        EXPECT_EQ(r.left, b.place.x) << b.id;
        EXPECT_EQ(r.top, b.place.y) << b.id;
        EXPECT_EQ(r.right - r.left, 104) << b.id;
        EXPECT_EQ(r.bottom - r.top, 31) << b.id;
        const LONG_PTR buttonStyle = GetWindowLongPtrA(Item(b.id), GWL_STYLE);
        EXPECT_EQ(buttonStyle & BS_TYPEMASK, BS_OWNERDRAW) << b.id;
        EXPECT_FALSE(buttonStyle & WS_TABSTOP) << b.id;
    }
    EXPECT_EQ(WindowText(Item(IDC_AUTOPLAY)), "AutoPlay");
    EXPECT_EQ(WindowText(Item(IDC_SHOW_HINT)), "Show Hint");
    EXPECT_EQ(WindowText(Item(IDC_PLAY_HINT)), "Play Hint");
    EXPECT_EQ(WindowText(Item(IDC_COLLAPSE)), "Collapse");

    const RECT display = ChildRect(Item(IDC_HINT_DISPLAY));
    EXPECT_TRUE(SameRect(display, RECT{8, 11, 220, 188}));
    EXPECT_EQ(dialog_.Display().Handle(), Item(IDC_HINT_DISPLAY));
    const RECT anchor = ChildRect(Item(IDC_TICKER_ANCHOR));
    EXPECT_TRUE(SameRect(anchor, RECT{152, 311, 223, 325}));
    EXPECT_FALSE(IsWindowVisible(Item(IDC_TICKER_ANCHOR)));

    // The menu bar of menu 129.
    HMENU menu = GetMenu(w);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    char title[64] = {};
    GetMenuStringA(menu, 1, title, sizeof(title), MF_BYPOSITION);
    EXPECT_STREQ(title, "Rooms");

    // Start-up's own values.
    EXPECT_EQ(dialog_.BlankStateText(), std::string(31, '.'));
    EXPECT_NE(dialog_.SmallPlaySoundIcon(), nullptr);
    EXPECT_NE(dialog_.SmallBrowseIcon(), nullptr);
    EXPECT_EQ(dialog_.TrayRecord().hWnd, w);
    EXPECT_EQ(dialog_.TrayRecord().uID, 1u);
    EXPECT_EQ(dialog_.TrayRecord().uCallbackMessage, static_cast<UINT>(WM_USER + 25));
    EXPECT_EQ(dialog_.TrayRecord().uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_STREQ(dialog_.TrayRecord().szTip, "Flerin Tavro");
    EXPECT_EQ(dialog_.TrayRecord().cbSize, sizeof(NOTIFYICONDATAA));
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(w, WM_QUERYDRAGICON, 0, 0)), dialog_.ProgramIcon());
    EXPECT_EQ(controller_.Count("start"), 1);
}

TEST_F(MainWindowTest, PanesShowTheirStartUpTextsInWhite) {
    EXPECT_EQ(dialog_.Skin().StatusText(0), "");
    EXPECT_EQ(dialog_.Skin().StatusText(1), "");
    EXPECT_EQ(dialog_.Skin().StatusText(2), "Rounds: 0");
    EXPECT_EQ(dialog_.Skin().StatusText(3), "");
    EXPECT_EQ(dialog_.Skin().StatusText(4), "Level 1 only");
    EXPECT_FALSE(dialog_.SetStatusText(5, "nothing", true));
    ASSERT_TRUE(dialog_.SetStatusText(0, "Game Not Found", true));
    RedrawWindow(dialog_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpFor(std::chrono::milliseconds(50), &dialog_);

    // The skin has no pure white: white pixels inside a pane are its text.
    const ImageBuffer shot = CaptureClient(dialog_.Handle());
    ASSERT_EQ(shot.Width(), 227);
    auto whiteIn = [&](unsigned pane) {
        const Rect& r = dialog_.Skin().PaneRect(pane);
        int count = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) count += shot.PixelAt(x, y) == kWhite;
        return count;
    };
    EXPECT_GT(whiteIn(0), 20);
    EXPECT_EQ(whiteIn(1), 0);
    EXPECT_GT(whiteIn(2), 20);
    EXPECT_EQ(whiteIn(3), 0);
    EXPECT_GT(whiteIn(4), 20);
}

TEST_F(MainWindowTest, CollapseThenExpandRestoresEveryPlace) {
    HWND w = dialog_.Handle();
    const int ids[] = {IDC_AUTOPLAY, IDC_SHOW_HINT, IDC_PLAY_HINT, IDC_COLLAPSE};
    RECT before[4], window{};
    for (int i = 0; i < 4; ++i) before[i] = ChildRect(Item(ids[i]));
    GetWindowRect(w, &window);

    SendMessageA(Item(IDC_COLLAPSE), BM_CLICK, 0, 0);
    PumpPending(&dialog_);
    RECT collapsedWindow{};
    GetWindowRect(w, &collapsedWindow);
    EXPECT_EQ(collapsedWindow.left, window.left);
    EXPECT_EQ(collapsedWindow.top, window.top);
    EXPECT_EQ(collapsedWindow.bottom, window.bottom - 232);
    for (int i = 0; i < 4; ++i) {
        const RECT r = ChildRect(Item(ids[i]));
        EXPECT_EQ(r.top, before[i].top - 232) << ids[i];
        EXPECT_EQ(r.left, before[i].left) << ids[i];
        EXPECT_EQ(r.bottom - r.top, 31) << ids[i];
    }
    EXPECT_FALSE(IsWindowVisible(Item(IDC_HINT_DISPLAY)));
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_SHOW_HINT)));
    EXPECT_EQ(WindowText(Item(IDC_COLLAPSE)), "Expand");
    EXPECT_FALSE(dialog_.Skin().Expanded());
    EXPECT_EQ(dialog_.Skin().SourceRow(), 232);
    EXPECT_EQ(dialog_.CollapseButton().Pictures(), button_pictures::kCollapseCollapsed);
    EXPECT_EQ(dialog_.Skin().PaneRect(0).top, 96 - 20) << "panes follow the shorter client area";

    // Collapsing stops nothing but Show Hint: Enter no longer presses it.
    PostMessageA(w, WM_KEYDOWN, VK_RETURN, 0);
    PumpPending(&dialog_);
    EXPECT_EQ(controller_.Count("showhint"), 0);

    SendMessageA(Item(IDC_COLLAPSE), BM_CLICK, 0, 0);
    PumpPending(&dialog_);
    RECT after{};
    GetWindowRect(w, &after);
    EXPECT_TRUE(SameRect(after, window));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameRect(ChildRect(Item(ids[i])), before[i])) << ids[i];
    EXPECT_TRUE(IsWindowVisible(Item(IDC_HINT_DISPLAY)));
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_SHOW_HINT)));
    EXPECT_EQ(WindowText(Item(IDC_COLLAPSE)), "Collapse");
    EXPECT_TRUE(dialog_.Skin().Expanded());
    EXPECT_EQ(dialog_.Skin().SourceRow(), 0);
    EXPECT_EQ(dialog_.CollapseButton().Pictures(), button_pictures::kCollapseExpanded);
}

// Collapsed at the foot of the screen (where a first start with no room beside the browser puts
// it), the window grows upwards when expanded, so none of it goes below the work area.
TEST_F(MainWindowTest, ExpandingAtTheScreensFootKeepsTheWindowInView) {
    HWND w = dialog_.Handle();
    dialog_.ToggleCollapse();
    RECT collapsed{};
    GetWindowRect(w, &collapsed);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(w, nullptr, 20, work.bottom - (collapsed.bottom - collapsed.top), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PumpPending(&dialog_);

    dialog_.ToggleCollapse();
    RECT expanded{};
    GetWindowRect(w, &expanded);
    EXPECT_EQ(expanded.left, 20);
    EXPECT_EQ(expanded.bottom, work.bottom) << "the bottom edge stays where it was";
    EXPECT_GT(expanded.bottom - expanded.top, collapsed.bottom - collapsed.top);
    EXPECT_GE(expanded.top, work.top);
}

TEST_F(MainWindowTest, AutoPlayLookAndShowHintWhileCollapsed) {
    dialog_.Flags().autoPlay = true;
    dialog_.ShowAutoPlayState(true);
    EXPECT_EQ(dialog_.AutoPlayButton().Pictures(), button_pictures::kAutoPlayRunning);
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_SHOW_HINT)));
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_PLAY_HINT)));
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_AUTOPLAY)));

    dialog_.ToggleCollapse();
    dialog_.ToggleCollapse();
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_SHOW_HINT))) << "expanding during AutoPlay keeps Show Hint off";

    dialog_.ToggleCollapse();
    dialog_.Flags().autoPlay = false;
    dialog_.ShowAutoPlayState(false);
    EXPECT_EQ(dialog_.AutoPlayButton().Pictures(), button_pictures::kAutoPlayIdle);
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_SHOW_HINT))) << "no Show Hint while collapsed";
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_PLAY_HINT)));
    dialog_.ToggleCollapse();
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_SHOW_HINT)));
}

TEST_F(MainWindowTest, ButtonsMenusAndTimersReachTheController) {
    SendMessageA(Item(IDC_AUTOPLAY), BM_CLICK, 0, 0);
    SendMessageA(Item(IDC_SHOW_HINT), BM_CLICK, 0, 0);
    SendMessageA(Item(IDC_PLAY_HINT), BM_CLICK, 0, 0);
    SendMessageA(dialog_.Handle(), WM_COMMAND, MAKEWPARAM(ID_ABOUT, 0), 0);
    SendMessageA(dialog_.Handle(), WM_COMMAND, MAKEWPARAM(ID_TRAY_RESTORE, 0), 0);
    SendMessageA(dialog_.Handle(), WM_COMMAND, MAKEWPARAM(ID_GAME_PICTURES, 0), 0);
    SendMessageA(dialog_.Handle(), WM_COMMAND, MAKEWPARAM(ID_TRAY_GAME_PICTURES, 0), 0);
    SendMessageA(dialog_.Handle(), WM_COMMAND, MAKEWPARAM(ID_STATISTICS, 0), 0);
    SendMessageA(dialog_.Handle(), WM_COMMAND, MAKEWPARAM(ID_TRAY_STATISTICS, 0), 0);
    SendMessageA(dialog_.Handle(), WM_TIMER, 104, 0);
    PumpPending(&dialog_);
    const std::vector<std::string> expected{"start",      "autoplay",   "showhint",   "playhint",   "menu 32774",
                                            "menu 32789", "menu 32792", "menu 32793", "menu 32794", "menu 32795"};
    EXPECT_EQ(controller_.calls, expected);
    EXPECT_EQ(controller_.timers, std::vector<int>{104});
    EXPECT_FALSE(dialog_.Ended());
}

TEST_F(MainWindowTest, EnterPressesShowHint) {
    PostMessageA(dialog_.Handle(), WM_KEYDOWN, VK_RETURN, 0);
    PumpPending(&dialog_);
    EXPECT_EQ(controller_.Count("showhint"), 1);
    EXPECT_FALSE(dialog_.Ended());
    // Also with the focus on another button, which is no default push button any more.
    SetFocus(Item(IDC_AUTOPLAY));
    PostMessageA(Item(IDC_AUTOPLAY), WM_KEYDOWN, VK_RETURN, 0);
    PumpPending(&dialog_);
    EXPECT_EQ(controller_.Count("showhint"), 2);
    EXPECT_EQ(controller_.Count("autoplay"), 0);
}

TEST_F(MainWindowTest, StandardExitClosesThroughTheCloseHandler) {
    SendMessageA(dialog_.Handle(), WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0);
    PumpPending(&dialog_);
    EXPECT_EQ(controller_.Count("close"), 1);
    EXPECT_TRUE(dialog_.Ended());
    EXPECT_EQ(dialog_.Result(), IDCANCEL);
}

TEST_F(MainWindowTest, EachScaleGivesTheLayoutOfThatScale) {
    RECT window{};
    GetWindowRect(dialog_.Handle(), &window);
    dialog_.ApplyDpi(96);
    RECT same{};
    GetWindowRect(dialog_.Handle(), &same);
    EXPECT_TRUE(SameRect(same, window)) << "96 DPI: nothing moves";

    // The window's layout and pictures at a scale, checked against the portable layout.
    auto expectLayoutOf = [&](int32_t dpi, bool expanded) {
        const main_window::WindowLayout l = main_window::LayoutAt(dpi, expanded);
        RECT client{};
        GetClientRect(dialog_.Handle(), &client);
        EXPECT_EQ(client.right, l.clientWidth) << dpi;
        EXPECT_EQ(client.bottom, l.clientHeight) << dpi;
        for (const main_window::ButtonPlace& b : l.buttons) {
            const RECT r = ChildRect(Item(b.id));
            EXPECT_TRUE(SameRect(r, RECT{b.place.x, b.place.y, b.place.x + b.place.width, b.place.y + b.place.height}))
                << b.id << " at " << dpi;
        }
        const RECT display = ChildRect(Item(IDC_HINT_DISPLAY));
        EXPECT_TRUE(SameRect(display, RECT{l.display.x, l.display.y, l.display.x + l.display.width,
                                           l.display.y + l.display.height}))
            << dpi;
        // The news strip's anchor keeps its expanded place while collapsed.
        const main_window::Placement a = main_window::LayoutAt(dpi, true).tickerAnchor;
        EXPECT_TRUE(SameRect(ChildRect(Item(IDC_TICKER_ANCHOR)), RECT{a.x, a.y, a.x + a.width, a.y + a.height})) << dpi;
        EXPECT_EQ(dialog_.Skin().PaneRect(0), l.panes[0]) << dpi;
        EXPECT_EQ(dialog_.Skin().Dpi(), dpi);
        EXPECT_EQ(dialog_.Display().Dpi(), dpi);
        EXPECT_EQ(dialog_.AutoPlayButton().Dpi(), dpi);
    };
    dialog_.ApplyDpi(144);
    expectLayoutOf(144, true);
    RECT moved{};
    GetWindowRect(dialog_.Handle(), &moved);
    EXPECT_EQ(moved.left, window.left) << "a new scale resizes the window in place";
    EXPECT_EQ(moved.top, window.top);

    // Collapse and expand by the collapse height of the scale.
    dialog_.ToggleCollapse();
    expectLayoutOf(144, false);
    EXPECT_EQ(dialog_.Skin().SourceRow(), main_window::LayoutAt(144, true).collapseHeight);
    dialog_.ToggleCollapse();
    expectLayoutOf(144, true);

    // A move to a monitor of another scale: the window goes where the system suggests and takes
    // that scale's layout (a scale between two picture sets, too).
    RECT suggested{window.left + 30, window.top + 20, window.left + 500, window.top + 600};
    SendMessageA(dialog_.Handle(), WM_DPICHANGED, MAKEWPARAM(168, 168), reinterpret_cast<LPARAM>(&suggested));
    expectLayoutOf(168, true);
    GetWindowRect(dialog_.Handle(), &moved);
    EXPECT_EQ(moved.left, suggested.left);
    EXPECT_EQ(moved.top, suggested.top);

    dialog_.ApplyDpi(96);
    expectLayoutOf(96, true);
}

TEST_F(MainWindowTest, ANewScaleWhileMinimisedIsAppliedOnRestore) {
    ShowWindow(dialog_.Handle(), SW_MINIMIZE);
    PumpFor(std::chrono::milliseconds(50), &dialog_);
    ASSERT_TRUE(IsIconic(dialog_.Handle()));
    RECT suggested{10, 10, 400, 600};
    SendMessageA(dialog_.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(dialog_.Skin().Dpi(), 96) << "nothing to lay out while minimised";
    ShowWindow(dialog_.Handle(), SW_RESTORE);
    PumpFor(std::chrono::milliseconds(100), &dialog_);
    EXPECT_EQ(dialog_.Skin().Dpi(), 144);
    RECT client{};
    GetClientRect(dialog_.Handle(), &client);
    const main_window::WindowLayout l = main_window::LayoutAt(144, true);
    EXPECT_EQ(client.right, l.clientWidth);
    EXPECT_EQ(client.bottom, l.clientHeight);
    EXPECT_EQ(dialog_.Skin().PaneRect(0), l.panes[0]) << "the panes follow the restored size";
}

TEST_F(MainWindowTest, TheNewsStripFollowsTheAnchorToANewScale) {
    // A strip as the ticker's thread makes it: a child of the main window of the ticker's class,
    // at the anchor's place.
    WNDCLASSA strip{};
    strip.lpfnWndProc = DefWindowProcA;
    strip.hInstance = GetModuleHandleA(nullptr);
    strip.lpszClassName = kTickerWindowClass;
    const bool registered = RegisterClassA(&strip) != 0;
    const RECT before = ChildRect(Item(IDC_TICKER_ANCHOR));
    HWND window = CreateWindowExA(0, kTickerWindowClass, "", WS_CHILD | WS_VISIBLE, before.left, before.top,
                                  before.right - before.left, before.bottom - before.top, dialog_.Handle(), nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    dialog_.ApplyDpi(192);
    PumpFor(std::chrono::milliseconds(50), &dialog_);
    const main_window::Placement a = main_window::LayoutAt(192, true).tickerAnchor;
    EXPECT_TRUE(SameRect(ChildRect(window), RECT{a.x, a.y, a.x + a.width, a.y + a.height}));
    DestroyWindow(window);
    if (registered) UnregisterClassA(kTickerWindowClass, GetModuleHandleA(nullptr));
}

TEST_F(MainWindowTest, AStatusTextIsPaintedOverAClearedPane) {
    // The skin has no pure white: white pixels inside a pane are its text. A long text and then a
    // short one leave nothing of the long one to the right of the short one.
    for (const int32_t dpi : {96, 192}) {
        dialog_.ApplyDpi(dpi);
        auto paneWhite = [&](bool rightHalfOnly) {
            RedrawWindow(dialog_.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            PumpFor(std::chrono::milliseconds(50), &dialog_);
            const ImageBuffer shot = CaptureClient(dialog_.Handle());
            const Rect& r = dialog_.Skin().PaneRect(0);
            int count = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = rightHalfOnly ? (r.left + r.right) / 2 : r.left; x < r.right; ++x)
                    count += shot.PixelAt(x, y) == kWhite;
            return count;
        };
        dialog_.SetStatusText(0, "Searching for game area", true);
        EXPECT_GT(paneWhite(true), 10) << dpi;
        dialog_.SetStatusText(0, "Play", true);
        EXPECT_EQ(paneWhite(true), 0) << dpi;
        EXPECT_GT(paneWhite(false), 5) << dpi;
    }
}

// Esc is the dialog's cancel: the modal run ends at once, without the close handler.
TEST(MainWindowModal, EscEndsTheModalRun) {
    SettingsRecord settings;
    CConfig config;
    CBaseTemplateDlg dialog(settings, config);
    // The window exists once start-up reaches the controller; the key goes through the modal loop.
    struct EscAtStart : RecordingController {
        CBaseTemplateDlg* dialog = nullptr;
        void OnStart() override {
            RecordingController::OnStart();
            PostMessageA(dialog->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        }
    } escape;
    escape.dialog = &dialog;
    dialog.SetController(&escape);
    EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
    EXPECT_EQ(escape.Count("start"), 1);
    EXPECT_EQ(escape.Count("close"), 0);
    EXPECT_EQ(dialog.Handle(), nullptr);
}

// The program itself, with its manifest (administrator rights, DPI-aware, common controls 6),
// starts, shows its window and ends on Esc.
TEST(ZorvikProgram, StartsAndEndsOnEsc) {
    char runner[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, runner, MAX_PATH);
    std::string path(runner);
    path = path.substr(0, path.find_last_of("\\/")) + "\\..\\src\\zorvik\\Zorvik.exe";
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no " << path;

    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::string commandLine = "\"" + path + "\"";
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    // The window exists from the start of its initialisation; it is shown once that is over.
    HWND window = nullptr;
    for (int i = 0; i < 300 && !(window && IsWindowVisible(window)); ++i) {
        window = FindWindowA("#32770", "Flerin Tavro 1.0 - Vanta version");
        DWORD owner = 0;
        if (window) GetWindowThreadProcessId(window, &owner);
        if (window && owner != process.dwProcessId) window = nullptr;
        if (!(window && IsWindowVisible(window))) Sleep(50);
    }
    ASSERT_NE(window, nullptr) << "the main window did not appear";
    EXPECT_TRUE(IsWindowVisible(window));
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 227);
    EXPECT_EQ(client.bottom, 328);
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    const DWORD waited = WaitForSingleObject(process.hProcess, 15000);
    EXPECT_EQ(waited, WAIT_OBJECT_0) << "the program did not end on Esc";
    if (waited != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// The program started from outside twice: it opens where the settings file says it was left,
// and on closing writes where the player moved it; a place on no monitor is not taken.
TEST(ZorvikProgram, OpensWhereThePlayerLeftIt) {
    char runner[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, runner, MAX_PATH);
    std::string folder(runner);
    folder = folder.substr(0, folder.find_last_of("\\/")) + "\\..\\src\\zorvik\\";
    const std::string path = folder + "Zorvik.exe", ini = folder + "Zorvik.ini";
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no " << path;
    char kept[64] = {};
    GetPrivateProfileStringA("GENERAL", "WindowPlace:", "", kept, sizeof kept, ini.c_str());

    const auto run = [&](const char* place, const std::function<void(HWND)>& withWindow) {
        WritePrivateProfileStringA("GENERAL", "WindowPlace:", place, ini.c_str());
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        std::string commandLine = "\"" + path + "\"";
        ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                   &startup, &process));
        HWND window = nullptr;
        for (int i = 0; i < 300 && !(window && IsWindowVisible(window)); ++i) {
            window = FindWindowA("#32770", "Flerin Tavro 1.0 - Vanta version");
            DWORD owner = 0;
            if (window) GetWindowThreadProcessId(window, &owner);
            if (window && owner != process.dwProcessId) window = nullptr;
            if (!(window && IsWindowVisible(window))) Sleep(50);
        }
        EXPECT_NE(window, nullptr) << "the main window did not appear";
        if (window) {
            Sleep(300);  // start-up over: the window is where the program put it
            withWindow(window);
            PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
        }
        if (WaitForSingleObject(process.hProcess, 15000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    };
    run("517,233", [](HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        EXPECT_EQ(r.left, 517);
        EXPECT_EQ(r.top, 233);
        SetWindowPos(window, nullptr, 611, 277, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // the player moves it
        Sleep(1500);
    });
    char written[64] = {};
    GetPrivateProfileStringA("GENERAL", "WindowPlace:", "", written, sizeof written, ini.c_str());
    EXPECT_STREQ(written, "611,277");
    run("-30000,-30000", [](HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        EXPECT_GT(r.left, -1000) << "a place on no monitor is not taken";
    });
    WritePrivateProfileStringA("GENERAL", "WindowPlace:", kept[0] ? kept : nullptr, ini.c_str());
}

// The game's template pictures are built into the resources once their files exist.
TEST(ProgramResources, TemplatePicturesAreBuiltIn) {
    int checked = 0;
    for (int id : {157, 171, 184, 186, 189, 994, 998}) {
        const std::string file = test_paths::SourceDir() + "/resources/templates/" + std::to_string(id) + ".bmp";
        if (GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        const UniqueBitmap bitmap = LoadBitmapResource(GetModuleHandleA(nullptr), id);
        ASSERT_TRUE(bitmap) << "template " << id << " is missing from the resources";
        const ImageBuffer built = ResourcePicture(id);
        const BmpReadResult source = ReadBmpFile(file);
        ASSERT_TRUE(source.image) << source.error;
        EXPECT_EQ(built, *source.image) << id;
        ++checked;
    }
    if (checked == 0) GTEST_SKIP() << "no template pictures yet";
}

// The record of play that cannot be written is told in pane 0's tooltip, and stays there below
// whatever the control loop puts in that tooltip afterwards.
TEST_F(MainWindowTest, RecordTroubleStaysInPaneZerosTooltip) {
    std::optional<TrayIcon> noTray;
    MainWindowLoopView view(dialog_, noTray);
    view.SetStatusTip(0, "Another window is in front of the game.");
    view.ShowRecordTrouble("The record of play could not be written.");
    EXPECT_EQ(dialog_.StatusTip(0), "Another window is in front of the game.\nThe record of play could not be written.");
    view.SetStatusTip(0, "");
    EXPECT_EQ(dialog_.StatusTip(0), "The record of play could not be written.");
    view.SetStatusTip(3, "Flerin Tavro - Rounds 1");
    EXPECT_EQ(dialog_.StatusTip(3), "Flerin Tavro - Rounds 1");
}
