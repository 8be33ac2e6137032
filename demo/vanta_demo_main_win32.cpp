// VantaDemo.exe: the demo game in a real window, for end-to-end runs and for people to try.
//
// The window has the class of a Chromium browser window ("Chrome_WidgetWin_1") and a title that
// names the game. Like a Chromium window it has no system caption: the browser-like frame is
// painted by the game itself, so the outer rectangle is the picture the renderer draws and
// window-relative coordinates are the renderer's coordinates. It repaints whenever the game
// changes, keeps the game area centred as the window's width changes, feeds real mouse presses
// and key presses to the game, and appends the game's log to the
// file given with --log (see program_options.h for the command line).

#include <windows.h>

#include <string>
#include <vector>

#include "demo/browser_frame.h"
#include "demo/demo_game.h"
#include "demo/program_options.h"
#include "window_kit/gdi_objects_win32.h"
#include "window_kit/window_class_win32.h"
#include "window_kit/window_dpi_win32.h"

namespace {

using namespace vanta;

constexpr char kWindowClass[] = "Chrome_WidgetWin_1";
constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMs = 50;

// The log file, opened for appending lines; others may read it while the game runs.
class LogFile {
public:
    explicit LogFile(const std::string& path) {
        if (path.empty()) return;
        file_ = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~LogFile() {
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool Failed(const std::string& path) const { return !path.empty() && file_ == INVALID_HANDLE_VALUE; }
    void Write(const std::string& line) {
        if (file_ == INVALID_HANDLE_VALUE) return;
        const std::string text = line + "\n";
        DWORD written = 0;
        WriteFile(file_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
};

struct App {
    DemoGame* game = nullptr;
    uint64_t paintedVersion = ~uint64_t{0};
    int32_t firstWidth = 0;  // the client width the game area's offset was given for
    Point firstOffset;
};

App* AppOf(HWND window) { return reinterpret_cast<App*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

void RepaintIfChanged(HWND window, App& app) {
    if (app.game->Version() != app.paintedVersion) InvalidateRect(window, nullptr, FALSE);
}

void Paint(HWND window, App& app) {
    PaintScope paint(window);
    RECT client{};
    GetClientRect(window, &client);
    const int32_t w = client.right - client.left;
    const int32_t h = client.bottom - client.top;
    if (w <= 0 || h <= 0) return;
    ImageBuffer picture(w, h);
    app.game->Render(picture);
    app.paintedVersion = app.game->Version();
    // The picture is a bottom-up 24-bit DIB already: hand its bytes over as they are.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(paint.dc(), 0, 0, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0, static_cast<UINT>(h),
                      picture.StoredBytes().data(), &info, DIB_RGB_COLORS);
}

Point MousePoint(LPARAM lParam) {
    return {static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    App* app = AppOf(window);
    if (!app) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: Paint(window, *app); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_SIZE:
            // Like a page that centres its game, the game area keeps its place relative to the
            // middle of the window: it moves by half of any change of the width.
            if (wParam != SIZE_MINIMIZED) {
                const int32_t width = LOWORD(lParam);
                app->game->MoveGameArea({app->firstOffset.x + (width - app->firstWidth) / 2, app->firstOffset.y});
                RepaintIfChanged(window, *app);
            }
            return 0;
        case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
        case WM_MBUTTONDOWN: case WM_MBUTTONUP: {
            const int button = (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)   ? 0
                               : (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) ? 1
                                                                                        : 2;
            const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
            app->game->OnClick(MousePoint(lParam), button, down);
            RepaintIfChanged(window, *app);
            return 0;
        }
        case WM_KEYDOWN: case WM_SYSKEYDOWN:
            if (!(lParam & (1L << 30))) app->game->OnKey(static_cast<int>(wParam), false);  // not auto-repeat
            RepaintIfChanged(window, *app);  // a zoom key redraws the page
            break;
        case WM_KEYUP: case WM_SYSKEYUP: app->game->OnKey(static_cast<int>(wParam), true); break;
        case WM_TIMER:
            if (wParam == kTickTimer) {
                app->game->Tick();
                RepaintIfChanged(window, *app);
                return 0;
            }
            break;
        case WM_DESTROY:
            KillTimer(window, kTickTimer);
            PostQuitMessage(0);
            return 0;
        default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

std::vector<std::string> Arguments() {
    std::vector<std::string> args;
    for (int i = 1; i < __argc; ++i) args.emplace_back(__argv[i]);
    return args;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    SetProcessDPIAware();  // pixels stay pixels, and the system tells its real display scale
    std::string error;
    const auto options = ParseProgramOptions(Arguments(), error);
    if (!options) {
        // No message box: the program is mostly started by test drivers, which must not hang.
        if (AttachConsole(ATTACH_PARENT_PROCESS)) {
            const std::string text = "VantaDemo: " + error + "\n";
            DWORD written = 0;
            WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        }
        return 2;
    }
    LogFile log(options->logPath);
    if (log.Failed(options->logPath)) return 3;
    // Drawn at the display scale like a browser page: the one asked for, else the system's.
    GameOptions gameOptions = options->game;
    gameOptions.dpi = options->scalePercent != 0 ? options->scalePercent * kStandardDpi / 100 : SystemDpi();
    DemoGame game(gameOptions, [] { return static_cast<uint32_t>(GetTickCount()); },
                  [&log](const std::string& line) { log.Write(line); });
    App app;
    app.game = &game;

    const WindowClass windowClass({.name = kWindowClass, .procedure = WindowProc, .module = instance});
    if (!windowClass) return 4;

    const Rect& r = options->window;
    HWND window = CreateWindowExA(WS_EX_APPWINDOW, kWindowClass, kWindowTitle,
                                  WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, r.left, r.top,
                                  OuterWidth(r), OuterHeight(r), nullptr, nullptr, instance, nullptr);
    if (!window) return 5;
    RECT client{};
    GetClientRect(window, &client);
    app.firstWidth = client.right - client.left;
    app.firstOffset = game.GameOffset();
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&app));
    SetTimer(window, kTickTimer, kTickMs, nullptr);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    UpdateWindow(window);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
