#include "support/support_test_windows_win32.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include "window_kit/gdi_objects_win32.h"
#include "window_kit/window_class_win32.h"
#include "support/support_library.h"

namespace support_test {

namespace {

constexpr char kTimerWindowClass[] = "TavroSupportTestMainWindow";
constexpr UINT_PTR kTimerId = 77;
constexpr int kTickMs = 30;
constexpr int kMostTicks = 10000 / kTickMs;

void RegisterTimerWindowClass(WNDPROC proc) {
    RegisterWindowClassOnce({.name = kTimerWindowClass,
                             .procedure = proc,
                             .background = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)});
}

struct Search {
    std::string className;
    std::string title;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND w, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    if (process != GetCurrentProcessId()) return TRUE;
    if (ClassNameOf(w) != search->className) return TRUE;
    if (!search->title.empty() && TitleOf(w) != search->title) return TRUE;
    search->found.push_back(w);
    return TRUE;
}

BOOL CALLBACK CollectStaticText(HWND w, LPARAM param) {
    if (ClassNameOf(w) == "Static") {
        auto* text = reinterpret_cast<std::string*>(param);
        *text += TitleOf(w) + "\n";
    }
    return TRUE;
}

}  // namespace

TimerWindow::TimerWindow(const char* title, bool visible) {
    RegisterTimerWindowClass(Proc);
    const DWORD style = WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0);
    hwnd_ = CreateWindowExA(0, kTimerWindowClass, title, style, 60, 60,
                            360, 240, nullptr, nullptr, GetModuleHandleA(nullptr), this);
}

TimerWindow::~TimerWindow() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void TimerWindow::Drive(Step step) {
    step_ = std::move(step);
    ticks_ = 0;
    timedOut_ = false;
    SetTimer(hwnd_, kTimerId, kTickMs, nullptr);
}

void TimerWindow::OnTimer() {
    ++ticks_;
    if (ticks_ > kMostTicks) {
        timedOut_ = true;
        KillTimer(hwnd_, kTimerId);
        CloseLibraryWindows();
        return;
    }
    if (step_ && step_(ticks_)) {
        KillTimer(hwnd_, kTimerId);
        step_ = nullptr;
    }
}

LRESULT CALLBACK TimerWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TimerWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self && message == WM_TIMER && wParam == kTimerId) {
        self->OnTimer();
        return 0;
    }
    if (message == WM_NCDESTROY) {
        if (self) self->hwnd_ = nullptr;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

std::string ClassNameOf(HWND w) {
    char name[256] = {};
    GetClassNameA(w, name, sizeof name);
    return name;
}

std::string TitleOf(HWND w) {
    char title[1024] = {};
    GetWindowTextA(w, title, sizeof title);
    return title;
}

std::vector<HWND> TopLevelWindows(const std::string& className, const std::string& title) {
    Search search{className, title, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND TopLevelWindow(const std::string& className, const std::string& title) {
    const std::vector<HWND> found = TopLevelWindows(className, title);
    return found.empty() ? nullptr : found.front();
}

HWND ReportWindow() {
    return TopLevelWindow(support_library::kBugReportWindowClass,
                          support_library::kBugReportWindowTitle);
}

HWND MessageBoxOwnedBy(HWND owner) {
    for (HWND box : TopLevelWindows("#32770", "")) {
        if (GetWindow(box, GW_OWNER) == owner) return box;
    }
    return nullptr;
}

std::string StaticTexts(HWND parent) {
    std::string text;
    EnumChildWindows(parent, CollectStaticText, reinterpret_cast<LPARAM>(&text));
    return text;
}

void CloseLibraryWindows() {
    for (HWND box : TopLevelWindows("#32770", "")) PostMessageA(box, WM_COMMAND, IDOK, 0);
    for (HWND report : TopLevelWindows(support_library::kBugReportWindowClass, "")) {
        PostMessageA(report, WM_CLOSE, 0, 0);
    }
}

ImageBuffer CaptureWindowFromScreen(HWND window) {
    RECT client = {};
    if (!GetClientRect(window, &client)) return {};
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    const int width = client.right;
    const int captionHeight = GetSystemMetrics(SM_CYCAPTION);
    const int height = captionHeight + client.bottom;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    ImageBuffer picture;
    const WindowDC screen(nullptr);
    const UniqueMemoryDC memory(screen.get());
    void* bits = nullptr;
    const UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !bitmap || !bits) return picture;
    const SelectedObject selection(memory.get(), bitmap.get());
    RECT caption = {0, 0, width, captionHeight};
    DrawCaption(window, memory.get(), &caption, DC_ACTIVE | DC_TEXT | DC_ICON | DC_GRADIENT);
    if (BitBlt(memory.get(), 0, captionHeight, width, client.bottom, screen.get(), origin.x, origin.y, SRCCOPY)) {
        GdiFlush();
        picture = ImageBuffer::FromTopDown32(static_cast<const uint8_t*>(bits), width, height,
                                             static_cast<std::ptrdiff_t>(width) * 4);
    }
    return picture;
}

ScratchFolder::ScratchFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("tavro-support-test-" + std::to_string(GetCurrentProcessId()) + "-" +
             std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace support_test
