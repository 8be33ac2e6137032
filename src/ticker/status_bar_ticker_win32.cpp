#include "ticker/status_bar_ticker_win32.h"

#include <atomic>
#include <ctime>
#include <mutex>
#include <system_error>
#include <thread>

#include "ticker/ticker_download.h"
#include "ticker/ticker_errors.h"
#include "ticker/ticker_file.h"
#include "ticker/ticker_session.h"
#include "ticker/ticker_window_win32.h"

// What the ticker thread needs: the configuration, fixed before the thread starts, and the
// little it reports back. The thread holds it by shared pointer, so it stays valid however long
// the thread runs.
class TickerRun {
public:
    TickerRun(HWND parent, int controlId, std::string url, std::vector<std::string> tags, COLORREF text,
              COLORREF background)
        : parent(parent),
          controlId(controlId),
          url(std::move(url)),
          tags(std::move(tags)),
          textColor(text),
          backgroundColor(background) {}

    const HWND parent;
    const int controlId;
    const std::string url;
    const std::vector<std::string> tags;
    const COLORREF textColor;
    const COLORREF backgroundColor;

    // Posted to the thread to make it remove its window.
    static constexpr UINT kStopMessage = WM_APP + 1;

    void Fail(std::string text) {
        const std::lock_guard lock(mutex_);
        lastError_ = std::move(text);
    }
    std::string LastError() const {
        const std::lock_guard lock(mutex_);
        return lastError_;
    }

    // The thread publishes its id once it has a message queue, then looks at the stop flag; Stop
    // sets the flag, then posts. Either the thread sees the flag or the message reaches it.
    void PublishThread(DWORD id) { threadId_.store(id); }
    void Stop() {
        stop_.store(true);
        if (const DWORD id = threadId_.load()) PostThreadMessageA(id, kStopMessage, 0, 0);
    }
    const std::atomic<bool>& StopFlag() const { return stop_; }
    bool StopRequested() const { return stop_.load(); }

    void End(int result) {
        const std::lock_guard lock(mutex_);
        result_ = result;
    }
    std::optional<int> Result() const {
        const std::lock_guard lock(mutex_);
        return result_;
    }

private:
    mutable std::mutex mutex_;
    std::string lastError_;
    std::optional<int> result_;
    std::atomic<bool> stop_{false};
    std::atomic<DWORD> threadId_{0};
};

namespace {

// The window text carries the current line, so tools that read windows (and the tests) see it.
void ShowLine(HWND window, const std::string& line) { SetWindowTextA(window, line.c_str()); }

// Downloads and parses the ticker file; false (with the reason set) when there is nothing to show.
bool FetchEntries(TickerRun& run, std::vector<TickerEntry>& entries) {
    const TickerDownloadResult download = DownloadTickerFile(run.url, run.StopFlag());
    if (download.outcome != TickerDownload::kOk) {
        run.Fail(ticker_errors::DownloadError(download));
        return false;
    }
    ParseTickerFile(download.bytes, entries);
    if (entries.empty()) {
        run.Fail(ticker_errors::kEmpty);
        return false;
    }
    return true;
}

// The strip's rectangle: the status control's, in the parent's client coordinates.
bool StripRectangle(TickerRun& run, RECT& rect) {
    const HWND control = GetDlgItem(run.parent, run.controlId);
    if (control == nullptr) {
        run.Fail(ticker_errors::kWrongControl);
        return false;
    }
    if (!GetWindowRect(control, &rect)) {
        run.Fail(ticker_errors::kNoControlSize);
        return false;
    }
    MapWindowPoints(HWND_DESKTOP, run.parent, reinterpret_cast<POINT*>(&rect), 2);
    return true;
}

// The strip's message loop. Timers and painting are handled here rather than in the window
// procedure, because the session lives on this thread's stack.
void RunStrip(HWND window, TickerSession& session, COLORREF textColor) {
    MSG message{};
    for (;;) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) break;
        if (message.hwnd == nullptr && message.message == TickerRun::kStopMessage) {
            if (IsWindow(window)) DestroyWindow(window);
        } else if (message.hwnd == window && message.message == WM_TIMER && message.wParam == kRepaintTimer) {
            InvalidateRect(window, nullptr, TRUE);
        } else if (message.hwnd == window && message.message == WM_TIMER && message.wParam == kSecondsTimer) {
            const std::string before = session.Text();
            if (!session.OnSecond(std::time(nullptr))) {
                DestroyWindow(window);  // posts the quit message
            } else if (session.Text() != before) {
                ShowLine(window, session.Text());
            }
        } else if (message.hwnd == window && message.message == WM_PAINT) {
            PaintTicker(window, session, textColor);
        } else {
            DispatchMessageA(&message);
        }
    }
}

int RunTicker(TickerRun& run) {
    MSG peek;
    PeekMessageA(&peek, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // gives the thread its queue
    run.PublishThread(GetCurrentThreadId());
    if (run.StopRequested()) return 1;

    std::vector<TickerEntry> entries;
    if (!FetchEntries(run, entries) || run.StopRequested()) return 1;
    RECT rect{};
    if (!StripRectangle(run, rect)) return 1;

    const TickerWindowClass windowClass(run.backgroundColor);
    const HWND window = CreateWindowExA(0, kTickerWindowClass, "", WS_CHILD, rect.left, rect.top,
                                        rect.right - rect.left, rect.bottom - rect.top, run.parent, nullptr,
                                        GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr) {
        run.Fail(ticker_errors::kCreateFailed);
        return 1;
    }

    TickerSession session(std::move(entries), run.tags);
    // With nothing to show at first the strip stays hidden for good; its timers still run, so it
    // goes at the first second.
    if (!session.Begin(std::time(nullptr)).empty()) {
        ShowLine(window, session.Text());
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
        InvalidateRect(window, nullptr, TRUE);
    }
    if (SetTimer(window, kRepaintTimer, kRepaintMilliseconds, nullptr) == 0 ||
        SetTimer(window, kSecondsTimer, kSecondsMilliseconds, nullptr) == 0) {
        return 1;
    }
    if (run.StopRequested()) DestroyWindow(window);
    RunStrip(window, session, run.textColor);
    KillTimer(window, kRepaintTimer);
    KillTimer(window, kSecondsTimer);
    return 0;
}

}  // namespace

StatusBarTicker::StatusBarTicker() = default;

StatusBarTicker::~StatusBarTicker() {
    if (run_ && started_) run_->Stop();
}

void StatusBarTicker::Configure(HWND parent, int statusControlId, std::string url, std::vector<std::string> tags,
                                COLORREF textColor, COLORREF backgroundColor) {
    if (run_ && started_) run_->Stop();
    run_ = std::make_shared<TickerRun>(parent, statusControlId, std::move(url), std::move(tags), textColor,
                                       backgroundColor);
    started_ = false;
}

bool StatusBarTicker::Start() {
    if (!run_ || started_) return false;
    try {
        std::thread([run = run_] { run->End(RunTicker(*run)); }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    started_ = true;
    return true;
}

void StatusBarTicker::Stop() {
    if (run_ && started_) run_->Stop();
}

std::string StatusBarTicker::LastErrorText() const { return run_ ? run_->LastError() : std::string(); }

bool StatusBarTicker::HasEnded() const { return Result().has_value(); }

std::optional<int> StatusBarTicker::Result() const { return run_ ? run_->Result() : std::nullopt; }
