#include "dll/bug_report_window_win32.h"

#include <cstring>
#include <optional>
#include <string>

#include "window_kit/gdi_objects_win32.h"
#include "window_kit/window_class_win32.h"
#include "support/bug_report_text.h"
#include "support/report_file.h"
#include "support/support_library.h"

namespace {

using support_library::kBugReportCancelId;
using support_library::kBugReportEditId;
using support_library::kBugReportSaveId;
using support_library::kBugReportWindowClass;
using support_library::kBugReportWindowTitle;
using support_library::kMessageTitle;

constexpr int kIntroId = 1002;
constexpr int kProgramLineId = 1003;
constexpr int kGameLineId = 1004;
constexpr int kNoteId = 1005;
constexpr int kLongestDescription = 30000;  // characters the edit box takes

constexpr char kIntro[] =
    "Please describe what happened: what you did, what you expected, and what the assistant "
    "did instead.";
constexpr char kNote[] =
    "The report is saved as a text file in your Documents folder. Nothing is sent.";

// Layout at 96 dpi, in pixels of the client area; scaled for the screen's dpi.
constexpr int kClientWidth = 440;
constexpr int kClientHeight = 330;
constexpr int kMargin = 12;

// The module this code lives in, found from the address of one of its own constants.
HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        kMessageTitle, &module);
    return module;
}

// The system's message font (what message boxes use), or null when it cannot be had.
HFONT CreateMessageFont() {
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return nullptr;
    }
    return CreateFontIndirectA(&metrics.lfMessageFont);
}

int ScreenDpi() {
    const WindowDC screen(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
    return dpi > 0 ? dpi : 96;
}

std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthA(window);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(window, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

GameWindowFacts ReadGameWindow(HWND game) {
    GameWindowFacts facts;
    facts.known = game != nullptr;
    if (!game || !IsWindow(game)) return facts;
    facts.open = true;
    facts.title = WindowText(game);
    char className[256] = {};
    GetClassNameA(game, className, sizeof className);
    facts.className = className;
    RECT r = {};
    if (GetWindowRect(game, &r)) {
        facts.width = r.right - r.left;
        facts.height = r.bottom - r.top;
    }
    return facts;
}

ReportTime Now() {
    SYSTEMTIME t = {};
    GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

// Everything the open window needs; it lives on RunBugReport's stack while the window exists.
struct ReportWindowState {
    BugReportFacts facts;  // all but the description and the time, which Save fills in
    HWND owner = nullptr;
    bool ownerDisabled = false;
    bool destroyed = false;
    int dpi = 96;
    HWND edit = nullptr;
    UniqueFont font;
};

ReportWindowState* StateOf(HWND window) {
    return reinterpret_cast<ReportWindowState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

int Scaled(const ReportWindowState& state, int pixels) { return MulDiv(pixels, state.dpi, 96); }

HWND AddControl(HWND parent, ReportWindowState& state, const char* className, const char* text,
                DWORD style, DWORD exStyle, int id, int x, int y, int width, int height) {
    HWND control = CreateWindowExA(
        exStyle, className, text, WS_CHILD | WS_VISIBLE | style, Scaled(state, x),
        Scaled(state, y), Scaled(state, width), Scaled(state, height), parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), nullptr);
    if (control && state.font.get()) {
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font.get()), FALSE);
    }
    return control;
}

void AddControls(HWND window, ReportWindowState& state) {
    constexpr int kWidth = kClientWidth - 2 * kMargin;
    constexpr int kButtonWidth = 84;
    constexpr int kButtonHeight = 24;
    constexpr int kButtonTop = kClientHeight - kMargin - kButtonHeight;
    const std::string programLine = "Program: " + state.facts.programVersion;
    const std::string gameLine = "Game window: " + DescribeGameWindow(state.facts.game);

    AddControl(window, state, "STATIC", kIntro, SS_LEFT, 0, kIntroId, kMargin, kMargin, kWidth, 32);
    AddControl(window, state, "STATIC", programLine.c_str(), SS_LEFT | SS_ENDELLIPSIS | SS_NOPREFIX,
               0, kProgramLineId, kMargin, 50, kWidth, 16);
    AddControl(window, state, "STATIC", gameLine.c_str(), SS_LEFT | SS_ENDELLIPSIS | SS_NOPREFIX, 0,
               kGameLineId, kMargin, 68, kWidth, 16);
    state.edit = AddControl(window, state, "EDIT", "",
                            WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                            WS_EX_CLIENTEDGE, kBugReportEditId, kMargin, 92, kWidth, 154);
    if (state.edit) SendMessageA(state.edit, EM_SETLIMITTEXT, kLongestDescription, 0);
    // Two lines' room: in a wider message font than Windows' own the note wraps.
    AddControl(window, state, "STATIC", kNote, SS_LEFT, 0, kNoteId, kMargin, 252, kWidth, 34);
    AddControl(window, state, "BUTTON", "&Save", WS_TABSTOP | BS_DEFPUSHBUTTON, 0,
               kBugReportSaveId, kClientWidth - kMargin - 2 * kButtonWidth - 8, kButtonTop,
               kButtonWidth, kButtonHeight);
    AddControl(window, state, "BUTTON", "Cancel", WS_TABSTOP | BS_PUSHBUTTON, 0, kBugReportCancelId,
               kClientWidth - kMargin - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);
}

// Gives the owner back its input before the window goes, so activation returns to it.
void CloseReportWindow(HWND window, ReportWindowState& state) {
    if (state.ownerDisabled) {
        EnableWindow(state.owner, TRUE);
        state.ownerDisabled = false;
    }
    DestroyWindow(window);
}

void Tell(HWND window, const std::string& text) {
    MessageBoxA(window, text.c_str(), kMessageTitle, MB_OK | MB_ICONINFORMATION);
}

void SaveReport(HWND window, ReportWindowState& state) {
    BugReportFacts facts = state.facts;
    facts.description = state.edit ? WindowText(state.edit) : std::string();
    if (!HasDescription(facts.description)) {
        Tell(window, "Please describe what happened before saving the report.");
        if (!state.destroyed && state.edit) SetFocus(state.edit);
        return;
    }
    facts.time = Now();
    const std::optional<std::string> folder = DocumentsFolder();
    if (!folder) {
        Tell(window, "Your Documents folder could not be found, so the report was not saved.");
        return;
    }
    const std::optional<std::string> path = WriteNewFile(
        *folder, [&](int attempt) { return BugReportFileName(facts.time, attempt); },
        ComposeBugReport(facts));
    if (!path) {
        Tell(window, "The report could not be saved in this folder:\n\n" + *folder);
        return;
    }
    Tell(window, "Your bug report was saved as:\n\n" + *path +
                     "\n\nPlease attach this file when you write to us.");
    if (!state.destroyed) CloseReportWindow(window, state);
}

LRESULT HandleMessage(HWND window, ReportWindowState& state, UINT message, WPARAM wParam,
                      LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kBugReportSaveId) {
            SaveReport(window, state);
            return 0;
        }
        if (LOWORD(wParam) == kBugReportCancelId) {
            CloseReportWindow(window, state);
            return 0;
        }
        break;
    case WM_CLOSE:
        CloseReportWindow(window, state);
        return 0;
    case WM_NCDESTROY:
        state.destroyed = true;
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK ReportWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    ReportWindowState* state = StateOf(window);
    if (!state) return DefWindowProcA(window, message, wParam, lParam);
    // No exception may cross the system's frames; a failed step leaves the window as it was.
    try {
        if (message == WM_CREATE) {
            AddControls(window, *state);
            return 0;
        }
        return HandleMessage(window, *state, message, wParam, lParam);
    } catch (...) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

BOOL CALLBACK RememberReportWindow(HWND window, LPARAM found) {
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::strcmp(className, kBugReportWindowClass) != 0) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// This thread's open report window, if any.
HWND FindOpenReportWindow() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), RememberReportWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Centred over the owner when it is on screen, otherwise in the primary monitor's work area.
POINT WindowPosition(HWND owner, int width, int height) {
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT around = work;
    if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &around);
    LONG x = around.left + (around.right - around.left - width) / 2;
    LONG y = around.top + (around.bottom - around.top - height) / 2;
    if (x + width > work.right) x = work.right - width;
    if (y + height > work.bottom) y = work.bottom - height;
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
    return {x, y};
}

HWND CreateReportWindow(HINSTANCE module, ReportWindowState& state) {
    constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    RECT frame = {0, 0, Scaled(state, kClientWidth), Scaled(state, kClientHeight)};
    AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const POINT at = WindowPosition(state.owner, width, height);
    return CreateWindowExA(kExStyle, kBugReportWindowClass, kBugReportWindowTitle, kStyle, at.x,
                           at.y, width, height, state.owner, nullptr, module, &state);
}

}  // namespace

void RunBugReport(const BugReportRequest& request) {
    if (HWND open = FindOpenReportWindow()) {
        SetForegroundWindow(open);
        return;
    }
    const HINSTANCE module = ThisModule();
    // The class is registered for the time one report window is open and removed again, so a
    // later load of the DLL at another address never meets a class whose procedure is gone.
    const WindowClass registration({.name = kBugReportWindowClass,
                                    .procedure = ReportWindowProc,
                                    .module = module,
                                    .background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});
    if (!registration) return;

    ReportWindowState state;
    state.owner = request.owner;
    state.dpi = ScreenDpi();
    state.facts.programVersion = request.programVersion;
    state.facts.source = request.source;
    state.facts.game = ReadGameWindow(request.gameWindow);
    state.facts.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    state.facts.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    state.facts.screenDpi = state.dpi;
    state.font.reset(CreateMessageFont());

    HWND window = CreateReportWindow(module, state);
    if (!window) return;
    if (state.owner && IsWindowEnabled(state.owner)) {
        EnableWindow(state.owner, FALSE);
        state.ownerDisabled = true;
    }
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    if (state.edit) SetFocus(state.edit);

    // The window's own loop, as a modal dialog's: every message of the thread is dispatched, so
    // the program's timers keep running; only the keyboard navigation of this window is added.
    MSG message = {};
    bool quit = false;
    while (!state.destroyed) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            quit = got == 0;
            CloseReportWindow(window, state);
            break;
        }
        if (!IsDialogMessageA(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // The quit request belongs to the program's own loop.
    if (quit) PostQuitMessage(static_cast<int>(message.wParam));
}
