#include "platform/browser_desktop_port.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {

// How often the page is asked whether its tab is shown.
constexpr uint32_t kShownAskInterval = 500;

int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Normalised absolute coordinates (0..65535 over the screen) to a pixel, as the system maps them.
int32_t FromNormalised(int32_t value, int32_t size) { return static_cast<int32_t>(int64_t{value} * size / 65536); }

}  // namespace

BrowserDesktopPort::BrowserDesktopPort(std::unique_ptr<BrowserConnection> connection)
    : connection_(std::move(connection)), startedAt_(SteadyMilliseconds()) {}

std::vector<WindowHandle> BrowserDesktopPort::TopLevelWindows() {
    Refresh();
    if (!PageThere()) return {};
    return {kPage};
}

std::string BrowserDesktopPort::WindowTitle(WindowHandle w) {
    return w == kPage && PageThere() ? facts_.page.title.substr(0, 249) : std::string();
}

std::string BrowserDesktopPort::ClassName(WindowHandle w) { return w == kPage ? kPageClass : std::string(); }

bool BrowserDesktopPort::WindowRect(WindowHandle w, Rect& out) {
    if (w == kDesktop) {
        out = VirtualScreen();
        return true;
    }
    if (w != kPage || !PageThere()) return false;
    out = {0, 0, frame_.Width(), frame_.Height()};
    return true;
}

bool BrowserDesktopPort::IsVisible(WindowHandle w) { return IsWindow(w) && (w == kDesktop || facts_.page.shown); }

bool BrowserDesktopPort::IsWindow(WindowHandle w) { return w == kDesktop || (w == kPage && PageThere()); }

WindowHandle BrowserDesktopPort::ForegroundWindow() { return PageThere() && facts_.page.shown ? kPage : kNoWindow; }

WindowHandle BrowserDesktopPort::WindowFromPoint(Point p) {
    if (!PageThere() || !facts_.page.shown) return kDesktop;
    return p.x >= 0 && p.y >= 0 && p.x < frame_.Width() && p.y < frame_.Height() ? kPage : kDesktop;
}

// The page is in front while its tab is shown, whatever the desktop's windows do: nothing is
// raised. (The protocol's Page.bringToFront would activate the browser's window and take the
// keyboard focus from the window the player types in; and a tab the player left stays left.)
bool BrowserDesktopPort::SetForeground(WindowHandle w) { return w == kPage && PageThere() && facts_.page.shown; }

bool BrowserDesktopPort::CaptureScreen(const Rect& r, ImageBuffer& out) {
    Refresh();
    const int32_t width = r.right - r.left + 1, height = r.bottom - r.top + 1;
    if (!PageThere() || r.left < 0 || r.top < 0 || r.right >= frame_.Width() || r.bottom >= frame_.Height()) {
        out = ImageBuffer(width, height);
        return false;
    }
    frame_.CutInto(r, out);
    return true;
}

uint32_t BrowserDesktopPort::SendMouseInput(uint32_t flags, int32_t dx, int32_t dy) {
    if (!PageThere()) return 0;
    if (flags & mouse_flags::kMove) {
        if (flags & mouse_flags::kAbsolute)
            cursor_ = {FromNormalised(dx, frame_.Width()), FromNormalised(dy, frame_.Height())};
        else
            cursor_ = {cursor_.x + dx, cursor_.y + dy};
    }
    struct Button {
        uint32_t flag;
        const char* type;
        const char* name;
    };
    static constexpr Button kButtons[] = {
        {mouse_flags::kLeftDown, "mousePressed", "left"},     {mouse_flags::kLeftUp, "mouseReleased", "left"},
        {mouse_flags::kRightDown, "mousePressed", "right"},   {mouse_flags::kRightUp, "mouseReleased", "right"},
        {mouse_flags::kMiddleDown, "mousePressed", "middle"}, {mouse_flags::kMiddleUp, "mouseReleased", "middle"},
    };
    const Point at = cursor_;
    connection_->Command([&](PageProtocol& s, PageProtocol::Commands& out) {
        if (flags & mouse_flags::kMove) s.Mouse("mouseMoved", at.x, at.y, "none", out);
        for (const Button& b : kButtons)
            if (flags & b.flag) s.Mouse(b.type, at.x, at.y, b.name, out);
    });
    if (flags & (mouse_flags::kLeftDown | mouse_flags::kRightDown | mouse_flags::kMiddleDown)) ++clicksSent_;
    return 1;
}

uint32_t BrowserDesktopPort::TickCount() { return static_cast<uint32_t>(SteadyMilliseconds()); }

void BrowserDesktopPort::Sleep(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

LocalDateTime BrowserDesktopPort::LocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

uint32_t BrowserDesktopPort::MillisecondsSinceFrame() {
    const int64_t last = connection_->LastFrameAt();
    return static_cast<uint32_t>(SteadyMilliseconds() - (last > 0 ? last : startedAt_));
}

void BrowserDesktopPort::PumpMessages() {
    Refresh();
    if (pumpHook_) pumpHook_();
}

void BrowserDesktopPort::Refresh() {
    connection_->TakeFrame(frame_);
    facts_ = connection_->Facts();
    const uint32_t now = TickCount();
    if (facts_.page.attached && !facts_.ended) {
        const bool ask = now - lastShownAsk_ >= kShownAskInterval;
        if (ask) lastShownAsk_ = now;
        connection_->Command([ask](PageProtocol& s, PageProtocol::Commands& out) {
            if (ask) s.AskShown(out);
            s.Poll(out);
        });
    }
}
