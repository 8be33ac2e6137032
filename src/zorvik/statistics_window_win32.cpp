#include "zorvik/statistics_window_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <thread>

#include "window_kit/window_class_win32.h"
#include "window_kit/window_dpi_win32.h"
#include "presentation/buffer_dc_win32.h"
#include "zorvik/game_picture_placement.h"
#include "zorvik/statistics_text.h"
#include "zorvik/monitor_areas_win32.h"

namespace {

using statistics_layout::Scaled;

constexpr COLORREF kOtherRunsColour = RGB(84, 130, 190);
constexpr COLORREF kThisRunColour = RGB(236, 140, 30);
constexpr COLORREF kStopColour = RGB(205, 40, 40);
constexpr COLORREF kStopLineColour = RGB(244, 190, 190);
constexpr COLORREF kAxisColour = RGB(110, 110, 110);
constexpr COLORREF kGridColour = RGB(222, 222, 222);
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// The stops listed under the charts (the newest); every stop has a mark and a tooltip.
constexpr size_t kListedStops = 3;

RECT ToRECT(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

void Fill(HDC dc, const Rect& r, COLORREF colour) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    const UniqueBrush brush(CreateSolidBrush(colour));
    const RECT area = ToRECT(r);
    FillRect(dc, &area, brush.get());
}

void Line(HDC dc, int32_t x0, int32_t y0, int32_t x1, int32_t y1, COLORREF colour) {
    Fill(dc, {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1}, colour);
}

void Text(HDC dc, const std::string& text, const Rect& r, UINT format) {
    RECT area = ToRECT(r);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, format | DT_NOPREFIX | DT_SINGLELINE);
}

// The message font of the system (what dialogs and message boxes use) at the window's dpi.
UniqueFont CreateWindowFont(int32_t dpi) {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof(metrics);
    LOGFONTA font{};
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        font = metrics.lfMessageFont;
        // The system gives it at its own dpi; this window may be on a monitor of another.
        font.lfHeight = MulDiv(font.lfHeight, dpi, SystemDpi());
    } else {
        font.lfHeight = -MulDiv(9, dpi, 72);
        lstrcpynA(font.lfFaceName, "Tahoma", LF_FACESIZE);
    }
    return UniqueFont(CreateFontIndirectA(&font));
}

RECT VirtualScreen() {
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN), y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

}  // namespace

const MessageEntry<StatisticsWindow> StatisticsWindow::kMessages[14] = {
    OnMessage(kReadDone, &StatisticsWindow::OnReadDone),
    OnMessage(WM_PAINT, &StatisticsWindow::OnPaint),
    OnMessage(WM_ERASEBKGND, &StatisticsWindow::OnEraseBackground),
    OnMessage(WM_SIZE, &StatisticsWindow::OnSize),
    OnMessage(WM_TIMER, &StatisticsWindow::OnTimer),
    OnMessage(WM_GETMINMAXINFO, &StatisticsWindow::OnMinMaxInfo),
    OnMessage(WM_DPICHANGED, &StatisticsWindow::OnDpiChanged),
    OnMessage(WM_DESTROY, &StatisticsWindow::OnDestroy),
    OnMessage(WM_CTLCOLORSTATIC, &StatisticsWindow::OnControlColour),
    OnMessage(WM_ACTIVATE, &StatisticsWindow::OnActivate),
    OnCommand(IDCANCEL, &StatisticsWindow::OnCancel),
    OnCommand(kHoursButton, &StatisticsWindow::OnHours),
    OnCommand(kDaysButton, &StatisticsWindow::OnDays),
    OnCommand(kRefreshButton, &StatisticsWindow::OnRefresh),
};

StatisticsWindow::StatisticsWindow(Source source) : source_(std::move(source)) {}

StatisticsWindow::~StatisticsWindow() {
    if (IsOpen()) DestroyWindow(window_);
}

bool StatisticsWindow::Open(HWND owner, const RECT& avoid) {
    if (IsOpen()) {
        ShowWindow(window_, SW_SHOWNORMAL);
        SetForegroundWindow(window_);
        return true;
    }
    const HINSTANCE module = GetModuleHandleA(nullptr);
    if (!RegisterWindowClassOnce({.name = kClassName, .procedure = Procedure, .module = module,
                                  .background = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)}))
        return false;
    // Made hidden first: the dpi of the monitor it lands on decides its size.
    window_ = CreateWindowExA(0, kClassName, kTitle, kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, owner,
                              nullptr, module, this);
    if (!window_) return false;
    UseDpi(WindowDpiOf(window_));
    CreateControls();
    PlaceBeside(owner, avoid);
    Refresh();
    SetTimer(window_, kRefreshTimer, kRefreshPeriod, nullptr);
    ShowWindow(window_, SW_SHOWNORMAL);
    return true;
}

void StatisticsWindow::PlaceBeside(HWND owner, const RECT& avoid) {
    const statistics_layout::ClientSize size = statistics_layout::DefaultClient(Metrics());
    RECT frame{0, 0, size.width, size.height};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    // Its smallest size holds the bars and the lines of a page with nothing yet.
    const statistics_layout::ClientSize least = statistics_layout::MinimumClient(1, Metrics());
    RECT smallest{0, 0, least.width, least.height};
    AdjustWindowRectEx(&smallest, kWindowStyle, FALSE, 0);
    RECT main{};
    if (owner) GetWindowRect(owner, &main);
    const RECT whole = VirtualScreen();
    const Rect screen = owner ? WorkAreaOf(owner) : Rect{whole.left, whole.top, whole.right, whole.bottom};
    const WindowPlace place = PlaceOffTheGame({main.left, main.top, main.right, main.bottom},
                                              {avoid.left, avoid.top, avoid.right, avoid.bottom}, width, height,
                                              smallest.right - smallest.left, smallest.bottom - smallest.top, screen);
    const Rect& r = place.rect;
    SetWindowPos(window_, nullptr, r.left, r.top, OuterWidth(r), OuterHeight(r), SWP_NOZORDER | SWP_NOACTIVATE);
}

void StatisticsWindow::Refresh() {
    const WallTime now = source_.clock();
    if (StampOfRoundLog(source_.path).size <= kReadAtOnce) {
        reading_ = {};
        log_ = ReadRoundLogSnapshot(source_.path, now);
        logRead_ = true;
        Compose();
        return;
    }
    // The thread owns what it needs; a window closed meanwhile gets no message (its handle is
    // gone) and the result is dropped with the promise.
    std::promise<RoundLogSnapshot> promise;
    reading_ = promise.get_future();
    const WPARAM number = ++readNumber_;
    std::thread([promise = std::move(promise), path = source_.path, now, window = window_, number]() mutable {
        promise.set_value(ReadRoundLogSnapshot(path, now));
        PostMessageA(window, kReadDone, number, 0);
    }).detach();
    Compose();  // what is in hand meanwhile, or that it is being read
}

MessageResult StatisticsWindow::OnReadDone(WPARAM w, LPARAM) {
    if (w != readNumber_ || !reading_.valid()) return Handled();  // an older read, overtaken
    log_ = reading_.get();
    logRead_ = true;
    Compose();
    return Handled();
}

void StatisticsWindow::ShowSpan(StatsSpan span) {
    span_ = span;
    if (!IsOpen()) return;
    CheckRadioButton(window_, kHoursButton, kDaysButton, span == StatsSpan::Hours ? kHoursButton : kDaysButton);
    Compose();
}

LRESULT CALLBACK StatisticsWindow::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<StatisticsWindow*>(reinterpret_cast<CREATESTRUCTA*>(l)->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
    }
    auto* self = reinterpret_cast<StatisticsWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self) return DefWindowProcA(window, message, w, l);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        self->tips_ = nullptr;
        return DefWindowProcA(window, message, w, l);
    }
    return self->HandleMessage(message, w, l);
}

LRESULT StatisticsWindow::HandleMessage(UINT message, WPARAM w, LPARAM l) {
    if (const MessageResult r = DispatchMessageMap(*this, kMessages, message, w, l); r.handled) return r.value;
    return DefWindowProcA(window_, message, w, l);
}

void StatisticsWindow::CreateControls() {
    const HINSTANCE module = GetModuleHandleA(nullptr);
    const auto add = [&](const char* text, DWORD style, int id) {
        HWND control = CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0, 0, 0, 0,
                                       window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), module, nullptr);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        SetWindowSubclass(control, ButtonKeys, 0, reinterpret_cast<DWORD_PTR>(this));
    };
    add(statistics_layout::kHoursLabel, BS_AUTORADIOBUTTON | WS_GROUP, kHoursButton);
    add(statistics_layout::kDaysLabel, BS_AUTORADIOBUTTON, kDaysButton);
    add(statistics_layout::kRefreshLabel, BS_PUSHBUTTON | WS_GROUP, kRefreshButton);
    CheckRadioButton(window_, kHoursButton, kDaysButton, span_ == StatsSpan::Hours ? kHoursButton : kDaysButton);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    tips_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, module,
                            nullptr);
}

void StatisticsWindow::UseDpi(int32_t dpi) {
    dpi_ = dpi;
    measureFont_.reset();
    font_ = CreateWindowFont(dpi);
    measureFont_.emplace(measure_.get(), font_.get());
    TEXTMETRICA text{};
    GetTextMetricsA(measure_.get(), &text);
    lineHeight_ = std::max<int32_t>(text.tmHeight + text.tmExternalLeading, 8);
    for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
}

statistics_layout::Metrics StatisticsWindow::Metrics() const {
    HDC dc = measure_.get();
    return {dpi_, lineHeight_, [dc](std::string_view text) {
                SIZE size{};
                GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
                return static_cast<int32_t>(size.cx);
            }};
}

int64_t StatisticsWindow::PageMoment(WallTime now) const {
    const int64_t length = span_ == StatsSpan::Hours ? 3600 : 86400;
    const int64_t local = now.LocalSeconds();
    return (local >= 0 ? local : local - length + 1) / length;
}

void StatisticsWindow::Compose() {
    if (!IsOpen()) return;
    const WallTime now = source_.clock();
    page_ = ComposeStatisticsPage(log_, source_.path, now, span_, source_.runName, kListedStops);
    if (!logRead_) page_.message = "Reading the record of play...";
    composedAt_ = PageMoment(now);
    Arrange();
}

void StatisticsWindow::Arrange() {
    RECT client{};
    GetClientRect(window_, &client);
    layout_ = statistics_layout::LayOut(page_.stats, page_.lines.size(), client.right, client.bottom, Metrics());
    const auto place = [this](int id, const Rect& r) {
        MoveWindow(GetDlgItem(window_, id), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    };
    place(kHoursButton, layout_.hours);
    place(kDaysButton, layout_.days);
    place(kRefreshButton, layout_.refresh);
    UpdateTips();
    InvalidateRect(window_, nullptr, FALSE);
}

// One tool per stop mark, its id the mark's number from 1; the old ones go first. Nothing is
// touched when the marks and their words are as they were.
void StatisticsWindow::UpdateTips() {
    if (!tips_) return;
    std::vector<std::string> texts;
    std::vector<Rect> places;
    if (page_.message.empty()) {
        for (const statistics_layout::StopMark& mark : layout_.marks) {
            const std::vector<StatsStop>& stops = page_.stats.stops;
            texts.push_back(statistics_text::StopsTip(stops[mark.stop], stops[mark.stop + mark.count - 1], mark.count));
            places.push_back(mark.hit);
        }
    }
    if (texts == tipTexts_ && places == tipPlaces_ && tipCount_ == static_cast<int32_t>(texts.size())) return;
    TOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = window_;
    for (int32_t id = 1; id <= tipCount_; ++id) {
        tool.uId = static_cast<UINT_PTR>(id);
        SendMessageA(tips_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    tipTexts_ = std::move(texts);
    tipPlaces_ = std::move(places);
    tipCount_ = static_cast<int32_t>(tipTexts_.size());
    for (int32_t i = 0; i < tipCount_; ++i) {
        tool.uFlags = TTF_SUBCLASS;
        tool.uId = static_cast<UINT_PTR>(i + 1);
        tool.rect = ToRECT(layout_.marks[static_cast<size_t>(i)].hit);
        tool.lpszText = const_cast<char*>(tipTexts_[static_cast<size_t>(i)].c_str());
        SendMessageA(tips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

MessageResult StatisticsWindow::OnPaint(WPARAM, LPARAM) {
    CBufferDC paint(window_);
    Draw(paint.dc(), paint.ClientRect());
    return Handled();
}

// The buffered paint covers every pixel.
MessageResult StatisticsWindow::OnEraseBackground(WPARAM, LPARAM) { return Handled(1); }

MessageResult StatisticsWindow::OnSize(WPARAM, LPARAM) {
    if (measureFont_) Arrange();
    return Handled();
}

// Each minute: the file is read again only when it changed, and the page composed again only
// when a new hour or day began (or lines dated after now may have become the present).
MessageResult StatisticsWindow::OnTimer(WPARAM w, LPARAM) {
    if (w != kRefreshTimer) return NotHandled();
    if (Reading()) return Handled();  // the read under way shows what is new
    if (StampOfRoundLog(source_.path) != log_.stamp) {
        Refresh();
    } else if (composedAt_ != PageMoment(source_.clock()) || page_.stats.futureLines > 0) {
        Compose();
    }
    return Handled();
}

MessageResult StatisticsWindow::OnMinMaxInfo(WPARAM, LPARAM l) {
    if (!measureFont_) return NotHandled();
    const statistics_layout::ClientSize least = statistics_layout::MinimumClient(std::max<size_t>(page_.lines.size(), 1), Metrics());
    RECT frame{0, 0, least.width, least.height};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
    auto* info = reinterpret_cast<MINMAXINFO*>(l);
    info->ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
    return Handled();
}

// Moved to a monitor of another scale: the font and every length follow, at the size the
// system suggests.
MessageResult StatisticsWindow::OnDpiChanged(WPARAM w, LPARAM l) {
    UseDpi(LOWORD(w));
    const RECT* suggested = reinterpret_cast<const RECT*>(l);
    SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    Arrange();
    return Handled();
}

// The radio buttons stand on the window's own background, not on a dialog's grey.
MessageResult StatisticsWindow::OnControlColour(WPARAM w, LPARAM) {
    const HDC dc = reinterpret_cast<HDC>(w);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return Handled(reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW)));
}

// Leaving the window remembers which control had the focus; coming back gives it back (at first,
// the button of the span shown), so the keyboard works at once whichever way the window was
// brought to the front.
MessageResult StatisticsWindow::OnActivate(WPARAM w, LPARAM) {
    if (LOWORD(w) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(window_, focus)) focus_ = focus;
        return Handled();
    }
    SetFocus(focus_ && IsChild(window_, focus_) ? focus_ : SpanButton());
    return Handled();
}

void StatisticsWindow::OnCancel() { PostMessageA(window_, WM_CLOSE, 0, 0); }

HWND StatisticsWindow::SpanButton() const {
    return GetDlgItem(window_, span_ == StatsSpan::Hours ? kHoursButton : kDaysButton);
}

// The window is a plain one, and the program's message loop is the main dialog's, which moves
// the focus only among its own controls; so the buttons pass the dialog keys to the window.
LRESULT CALLBACK StatisticsWindow::ButtonKeys(HWND button, UINT message, WPARAM w, LPARAM l, UINT_PTR id,
                                              DWORD_PTR self) {
    if (message == WM_KEYDOWN && reinterpret_cast<StatisticsWindow*>(self)->OnKey(button, w)) return 0;
    if (message == WM_NCDESTROY) RemoveWindowSubclass(button, ButtonKeys, id);
    return DefSubclassProc(button, message, w, l);
}

// Two tab stops, as in a dialog: the span's pair of buttons (at the one checked) and Refresh.
bool StatisticsWindow::OnKey(HWND from, WPARAM key) {
    const HWND refresh = GetDlgItem(window_, kRefreshButton);
    const bool onSpan = from != refresh;
    switch (key) {
        case VK_TAB:
            SetFocus(onSpan ? refresh : SpanButton());
            break;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (!onSpan) return false;
            ShowSpan(key == VK_LEFT || key == VK_UP ? StatsSpan::Hours : StatsSpan::Days);
            SetFocus(SpanButton());
            break;
        case VK_RETURN:
            if (onSpan) return false;
            Refresh();
            break;
        case VK_ESCAPE:
            // Posted: the button whose message this is goes with the window.
            OnCancel();
            return true;
        default:
            return false;
    }
    // Keys in use: the buttons show where the focus is from now on.
    SendMessageA(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    return true;
}

MessageResult StatisticsWindow::OnDestroy(WPARAM, LPARAM) {
    KillTimer(window_, kRefreshTimer);
    return Handled();
}

void StatisticsWindow::Draw(HDC dc, const RECT& client) const {
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    const SelectedObject font(dc, font_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    if (page_.message.empty()) {
        DrawPanel(dc, layout_.rounds);
        DrawPanel(dc, layout_.tokens);
        DrawLegendAndAxis(dc);
    } else {
        // Wrapped (why a file cannot be read may be long) and centred in the charts' place.
        const RECT place = ToRECT(layout_.message);
        RECT area = place;
        const UINT format = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
        DrawTextA(dc, page_.message.c_str(), -1, &area, format | DT_CALCRECT);
        const LONG height = area.bottom - area.top;
        area = {place.left, place.top + std::max<LONG>(0, (place.bottom - place.top - height) / 2), place.right, place.bottom};
        DrawTextA(dc, page_.message.c_str(), -1, &area, format);
    }
    Rect line = layout_.lines;
    for (const std::string& text : page_.lines) {
        line.bottom = line.top + lineHeight_;
        // The path is the line most likely to be too long; its middle gives way.
        const bool path = &text == &page_.lines.back();
        Text(dc, text, line, DT_LEFT | (path ? DT_PATH_ELLIPSIS : DT_END_ELLIPSIS));
        line.top = line.bottom;
    }
}

void StatisticsWindow::DrawPanel(HDC dc, const statistics_layout::Panel& panel) const {
    const bool rounds = &panel == &layout_.rounds;
    Text(dc, rounds ? statistics_text::RoundsTitle(span_) : statistics_text::TokensTitle(span_), panel.title,
         DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS);
    Text(dc, statistics_text::Grouped(panel.top), panel.topLabel, DT_RIGHT | DT_TOP);
    Text(dc, "0", panel.zeroLabel, DT_RIGHT | DT_BOTTOM);
    const Rect& plot = panel.plot;
    Line(dc, plot.left, plot.top, plot.right - 1, plot.top, kGridColour);
    Line(dc, plot.left, (plot.top + plot.bottom) / 2, plot.right - 1, (plot.top + plot.bottom) / 2, kGridColour);
    // A faint line through the chart where AutoPlay stopped, behind the bars.
    for (const statistics_layout::StopMark& mark : layout_.marks)
        Line(dc, mark.x, plot.top, mark.x, plot.bottom - 1, kStopLineColour);
    for (const statistics_layout::Bar& bar : panel.bars) {
        Fill(dc, bar.whole, kOtherRunsColour);
        Fill(dc, bar.run, kThisRunColour);
    }
    Line(dc, plot.left, plot.top, plot.left, plot.bottom - 1, kAxisColour);
    Line(dc, plot.left, plot.bottom - 1, plot.right - 1, plot.bottom - 1, kAxisColour);
}

void StatisticsWindow::DrawLegendAndAxis(HDC dc) const {
    Fill(dc, layout_.thisRun.swatch, kThisRunColour);
    Text(dc, statistics_layout::kThisRunLabel, layout_.thisRun.text, DT_LEFT | DT_VCENTER);
    Fill(dc, layout_.otherRuns.swatch, kOtherRunsColour);
    Text(dc, statistics_layout::kOtherRunsLabel, layout_.otherRuns.text, DT_LEFT | DT_VCENTER);
    for (const statistics_layout::Label& label : layout_.axisLabels) Text(dc, label.text, label.place, DT_CENTER | DT_TOP);
    const UniqueBrush brush(CreateSolidBrush(kStopColour));
    const SelectedObject fill(dc, brush.get());
    const SelectedObject outline(dc, GetStockObject(NULL_PEN));
    for (const statistics_layout::StopMark& mark : layout_.marks) {
        const POINT corners[] = {{mark.x, mark.top},
                                 {mark.x - mark.halfWidth, mark.top + mark.height},
                                 {mark.x + mark.halfWidth + 1, mark.top + mark.height}};
        Polygon(dc, corners, 3);
    }
}
