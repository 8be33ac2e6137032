#pragma once
// The Statistics window: a modeless window with the figures of the round log, rounds and tokens
// as bars per hour over the last 24 hours or per day over the last 30 days, this run's share of
// each bar in another colour, the marks of AutoPlay's stops on the time axis (their reasons in
// tooltips and listed under the charts), the totals, the best round and the file's path. It reads
// the file when it opens, on Refresh and once a minute while it is open; it owns the file's path
// from outside, so a test shows it a file of its own. What it shows is composed by the portable
// statistics_page and statistics_layout; this file draws it. It answers the keyboard as a dialog
// does: Tab between the span's buttons and Refresh, the arrow keys between hours and days, Enter
// on Refresh, Esc closes it.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "window_kit/gdi_objects_win32.h"
#include "window_kit/message_map_win32.h"
#include "record/wall_time.h"
#include "zorvik/statistics_layout.h"
#include "zorvik/statistics_page.h"

class StatisticsWindow {
public:
    struct Source {
        std::string path;                              // the round log
        std::string runName;                           // the run whose share is highlighted
        std::function<WallTime()> clock = SystemWallTime;  // "now" for the spans
    };
    // Control ids of the window's children.
    static constexpr int kHoursButton = 101;
    static constexpr int kDaysButton = 102;
    static constexpr int kRefreshButton = 103;
    static constexpr UINT_PTR kRefreshTimer = 1;
    static constexpr UINT kRefreshPeriod = 60 * 1000;
    // A file up to this size is read at once; a larger one on a thread of its own, so the window
    // and the program's main window go on answering (a year of play is hundreds of megabytes).
    static constexpr std::uintmax_t kReadAtOnce = 4u << 20;
    // Posted by that thread when the file is read (WPARAM: which read).
    static constexpr UINT kReadDone = WM_APP + 36;
    static constexpr const char* kClassName = "ZorvikStatistics";
    static constexpr const char* kTitle = "Statistics";

    explicit StatisticsWindow(Source source);
    ~StatisticsWindow();
    StatisticsWindow(const StatisticsWindow&) = delete;
    StatisticsWindow& operator=(const StatisticsWindow&) = delete;

    // Opens the window beside `owner` (which it stays above), reading the file; when it is open
    // already, brings it to the front instead. `avoid` is a screen rectangle it does not cover
    // when there is room elsewhere (the game's window). False when it cannot be made.
    bool Open(HWND owner, const RECT& avoid = {});
    bool IsOpen() const { return window_ && IsWindow(window_); }
    HWND Handle() const { return window_; }

    // Reads the file again and shows it (a large file: once it is read).
    void Refresh();
    // Whether a read runs on its thread now.
    bool Reading() const { return reading_.valid(); }
    void ShowSpan(StatsSpan span);
    StatsSpan Span() const { return span_; }
    const StatisticsPage& Page() const { return page_; }
    const statistics_layout::Layout& Layout() const { return layout_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT HandleMessage(UINT message, WPARAM w, LPARAM l);
    MessageResult OnPaint(WPARAM w, LPARAM l);
    MessageResult OnEraseBackground(WPARAM w, LPARAM l);
    MessageResult OnSize(WPARAM w, LPARAM l);
    MessageResult OnTimer(WPARAM w, LPARAM l);
    MessageResult OnMinMaxInfo(WPARAM w, LPARAM l);
    MessageResult OnDpiChanged(WPARAM w, LPARAM l);
    MessageResult OnDestroy(WPARAM w, LPARAM l);
    MessageResult OnReadDone(WPARAM w, LPARAM l);
    MessageResult OnControlColour(WPARAM w, LPARAM l);
    void OnHours() { ShowSpan(StatsSpan::Hours); }
    void OnDays() { ShowSpan(StatsSpan::Days); }
    void OnRefresh() { Refresh(); }

    void CreateControls();
    // The default size for the window's dpi, beside the owner and off `avoid` where there is room.
    void PlaceBeside(HWND owner, const RECT& avoid);
    void UseDpi(int32_t dpi);
    statistics_layout::Metrics Metrics() const;
    // Bins and words again for now, then the layout, the controls, the tooltips and a repaint.
    void Compose();
    // Which hour or day the page was composed in: the minute's timer composes again only when it
    // changed or the file did.
    int64_t PageMoment(WallTime now) const;
    void Arrange();
    void UpdateTips();
    void Draw(HDC dc, const RECT& client) const;
    void DrawPanel(HDC dc, const statistics_layout::Panel& panel) const;
    void DrawLegendAndAxis(HDC dc) const;

    MessageResult OnActivate(WPARAM w, LPARAM l);
    void OnCancel();
    // The keys its buttons hand to it (see ButtonKeys); true when the key was used.
    bool OnKey(HWND from, WPARAM key);
    static LRESULT CALLBACK ButtonKeys(HWND button, UINT message, WPARAM w, LPARAM l, UINT_PTR id, DWORD_PTR self);
    HWND SpanButton() const;

    static const MessageEntry<StatisticsWindow> kMessages[14];

    Source source_;
    HWND window_ = nullptr;
    HWND tips_ = nullptr;
    HWND focus_ = nullptr;  // the control that had the focus when the window was last left
    StatsSpan span_ = StatsSpan::Hours;
    RoundLogSnapshot log_;
    bool logRead_ = false;  // log_ holds a read of the file (the first may still be under way)
    std::future<RoundLogSnapshot> reading_;
    WPARAM readNumber_ = 0;
    std::optional<int64_t> composedAt_;
    StatisticsPage page_;
    statistics_layout::Layout layout_;
    int32_t dpi_ = 96;
    int32_t lineHeight_ = 16;
    int32_t tipCount_ = 0;
    std::vector<std::string> tipTexts_;
    std::vector<Rect> tipPlaces_;
    // Released in reverse order: the font leaves the measuring context before it is deleted.
    UniqueFont font_;
    UniqueMemoryDC measure_{nullptr};
    std::optional<SelectedObject> measureFont_;
};
