#include "platform/sim_desktop.h"

#include <algorithm>

SimDesktop::SimDesktop(int32_t screenWidth, int32_t screenHeight)
    : screenWidth_(screenWidth), screenHeight_(screenHeight), virtualScreen_{0, 0, screenWidth, screenHeight} {}

SimDesktop::Window* SimDesktop::Find(WindowHandle w) {
    auto it = windows_.find(w);
    return it == windows_.end() ? nullptr : &it->second;
}

WindowHandle SimDesktop::AddWindow(const SimWindowSpec& props) {
    const WindowHandle handle = nextHandle_;
    nextHandle_ += 0x10;
    windows_[handle] = Window{props, {}, {}, {}, {}};
    if (props.parent == kNoWindow) {
        zOrder_.insert(zOrder_.begin(), handle);
        BringToTop(handle);
    }
    return handle;
}

void SimDesktop::DestroyWindow(WindowHandle w) {
    std::vector<WindowHandle> doomed{w};
    for (const auto& [handle, window] : windows_)
        if (window.props.parent == w || window.props.owner == w) doomed.push_back(handle);
    for (WindowHandle d : doomed) {
        windows_.erase(d);
        std::erase(zOrder_, d);
        if (foreground_ == d) foreground_ = kNoWindow;
    }
}

void SimDesktop::MoveWindow(WindowHandle w, const Rect& r) {
    if (Window* window = Find(w)) window->props.rect = r;
}
void SimDesktop::SetRenderer(WindowHandle w, Renderer renderer) {
    if (Window* window = Find(w)) window->renderer = std::move(renderer);
}
void SimDesktop::SetClickHandler(WindowHandle w, ClickHandler handler) {
    if (Window* window = Find(w)) window->onClick = std::move(handler);
}
void SimDesktop::SetKeyHandler(WindowHandle w, KeyHandler handler) {
    if (Window* window = Find(w)) window->onKey = std::move(handler);
}
void SimDesktop::SetMinimized(WindowHandle w, bool minimized) {
    if (Window* window = Find(w)) window->props.minimized = minimized;
}
void SimDesktop::SetVisible(WindowHandle w, bool visible) {
    if (Window* window = Find(w)) window->props.visible = visible;
}
void SimDesktop::BringToTop(WindowHandle w) {
    if (std::find(zOrder_.begin(), zOrder_.end(), w) == zOrder_.end()) return;
    std::erase(zOrder_, w);
    // Below the always-on-top windows, unless it is one.
    auto at = zOrder_.begin();
    if (!windows_.at(w).props.topmost)
        while (at != zOrder_.end() && windows_.at(*at).props.topmost) ++at;
    zOrder_.insert(at, w);
}
void SimDesktop::SetKeyDown(int virtualKey, bool down) {
    if (down)
        keysDown_.insert(virtualKey);
    else
        keysDown_.erase(virtualKey);
}

void SimDesktop::AdvanceTime(uint32_t ms) { now_ += ms; }

int SimDesktop::AddPumpHandler(std::function<void()> handler) {
    pumpHandlers_.emplace_back(nextPumpId_, std::move(handler));
    return nextPumpId_++;
}
void SimDesktop::RemovePumpHandler(int id) {
    std::erase_if(pumpHandlers_, [id](const auto& entry) { return entry.first == id; });
}
void SimDesktop::ClearEvents() {
    mouseEvents_.clear();
    keyEvents_.clear();
}

std::vector<WindowHandle> SimDesktop::TopLevelWindows() { return zOrder_; }

std::vector<WindowHandle> SimDesktop::ChildWindows(WindowHandle parent) {
    std::vector<WindowHandle> children;
    for (const auto& [handle, window] : windows_)
        if (window.props.parent == parent) children.push_back(handle);
    return children;
}

std::string SimDesktop::WindowTitle(WindowHandle w) {
    const Window* window = Find(w);
    return window ? window->props.title.substr(0, 249) : std::string();
}
void SimDesktop::SetClassName(WindowHandle w, const std::string& className) {
    if (Window* window = Find(w)) window->props.className = className;
}

void SimDesktop::SetBrowserPreference(WindowHandle w, const std::string& name, const std::string& value) {
    if (Window* window = Find(w)) window->browserPreferences[name] = value;
}

std::optional<std::string> SimDesktop::BrowserPreference(WindowHandle w, const std::string& name) {
    const Window* window = Find(w);
    if (!window) return std::nullopt;
    const auto it = window->browserPreferences.find(name);
    if (it == window->browserPreferences.end()) return std::nullopt;
    return it->second;
}

std::string SimDesktop::ClassName(WindowHandle w) {
    const Window* window = Find(w);
    return window ? window->props.className.substr(0, 99) : std::string();
}
bool SimDesktop::WindowRect(WindowHandle w, Rect& out) {
    if (w == kDesktopHandle) {
        out = {0, 0, screenWidth_, screenHeight_};
        return true;
    }
    const Window* window = Find(w);
    if (!window) return false;
    out = window->props.rect;
    return true;
}
bool SimDesktop::IsVisible(WindowHandle w) {
    const Window* window = Find(w);
    return window && window->props.visible;
}
bool SimDesktop::IsMinimized(WindowHandle w) {
    const Window* window = Find(w);
    return window && window->props.minimized;
}
bool SimDesktop::IsWindow(WindowHandle w) { return w == kDesktopHandle || Find(w) != nullptr; }
WindowHandle SimDesktop::Parent(WindowHandle w) {
    const Window* window = Find(w);
    if (!window) return kNoWindow;
    return window->props.parent != kNoWindow ? window->props.parent : window->props.owner;
}
WindowHandle SimDesktop::RootAncestor(WindowHandle w) {
    if (w == kDesktopHandle) return w;
    const Window* window = Find(w);
    if (!window) return kNoWindow;
    while (window->props.parent != kNoWindow) {
        w = window->props.parent;
        window = Find(w);
        if (!window) return kNoWindow;
    }
    return w;
}
WindowHandle SimDesktop::ForegroundWindow() { return foreground_; }

int32_t SimDesktop::WindowDpi(WindowHandle w) {
    Rect r;
    if (!WindowRect(w, r)) return systemDpi_;
    int32_t dpi = systemDpi_;
    int64_t most = 0;
    for (const Monitor& m : monitors_) {
        const int64_t width = std::min(r.right, m.area.right) - std::max(r.left, m.area.left);
        const int64_t height = std::min(r.bottom, m.area.bottom) - std::max(r.top, m.area.top);
        if (width <= 0 || height <= 0 || width * height <= most) continue;
        most = width * height;
        dpi = m.dpi;
    }
    return dpi;
}

WindowHandle SimDesktop::TopLevelAt(Point screen) {
    for (WindowHandle handle : zOrder_) {
        const Window& window = windows_.at(handle);
        if (IsShown(window) && ContainsExclusive(window.props.rect, screen.x, screen.y)) return handle;
    }
    return kNoWindow;
}

WindowHandle SimDesktop::WindowFromPoint(Point screen) {
    WindowHandle found = TopLevelAt(screen);
    // Descend into the deepest shown child under the point (child rectangles are in screen terms).
    for (bool descended = found != kNoWindow; descended;) {
        descended = false;
        for (const auto& [handle, window] : windows_) {
            if (window.props.parent == found && IsShown(window) &&
                ContainsExclusive(window.props.rect, screen.x, screen.y)) {
                found = handle;
                descended = true;
                break;
            }
        }
    }
    return found == kNoWindow ? kDesktopHandle : found;
}

bool SimDesktop::SetForeground(WindowHandle w) {
    Window* window = Find(w);
    if (!window || window->props.parent != kNoWindow) return false;
    foreground_ = w;
    BringToTop(w);
    return true;
}

void SimDesktop::SetTitle(WindowHandle w, const std::string& title) {
    if (Window* window = Find(w)) window->props.title = title;
}

bool SimDesktop::CaptureScreen(const Rect& r, ImageBuffer& out) {
    // The caller's picture is reused when it has the size already, as the real port does; it is
    // then cleared to black, which a fresh picture is.
    if (out.Width() != InclusiveWidth(r) || out.Height() != InclusiveHeight(r))
        out = ImageBuffer(InclusiveWidth(r), InclusiveHeight(r));
    else
        std::fill(out.StoredBytes().begin(), out.StoredBytes().end(), uint8_t{0});
    if (out.Empty() || captureFails_) return false;
    const Rect screen{virtualScreen_.left, virtualScreen_.top, virtualScreen_.right - 1, virtualScreen_.bottom - 1};
    if (edgeCopiesBlack_ && !ContainsInclusive(screen, r)) return true;
    // The screen itself: background inside the virtual screen, black beyond it.
    out.FillRect(OffsetRect(screen, -r.left, -r.top), background_);
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        const Window& window = windows_.at(*it);
        if (!IsShown(window) || !window.renderer) continue;
        ImageBuffer pixels(OuterWidth(window.props.rect), OuterHeight(window.props.rect));
        if (pixels.Empty()) continue;
        window.renderer(pixels);
        out.Blit(pixels, window.props.rect.left - r.left, window.props.rect.top - r.top);
    }
    return true;
}

bool SimDesktop::IsKeyDown(int virtualKey) { return keysDown_.count(virtualKey) != 0; }

Point SimDesktop::AbsoluteToScreen(uint32_t flags, int32_t dx, int32_t dy) const {
    // Normalised 0..65535 coordinates over the primary screen, or over every monitor with the
    // virtual-desk flag, mapped as the system maps them: pixel = value * size / 65536, rounded down.
    const Rect area = (flags & mouse_flags::kVirtualDesk) ? virtualScreen_ : Rect{0, 0, screenWidth_, screenHeight_};
    const int64_t width = OuterWidth(area);
    const int64_t height = OuterHeight(area);
    return {area.left + static_cast<int32_t>(int64_t{dx} * width / 65536),
            area.top + static_cast<int32_t>(int64_t{dy} * height / 65536)};
}

void SimDesktop::DeliverButton(uint32_t flags) {
    struct ButtonFlag {
        uint32_t flag;
        int button;
        bool down;
    };
    static constexpr ButtonFlag kButtons[] = {
        {mouse_flags::kLeftDown, 0, true},    {mouse_flags::kLeftUp, 0, false},
        {mouse_flags::kRightDown, 1, true},   {mouse_flags::kRightUp, 1, false},
        {mouse_flags::kMiddleDown, 2, true},  {mouse_flags::kMiddleUp, 2, false},
    };
    for (const ButtonFlag& b : kButtons) {
        if (!(flags & b.flag)) continue;
        // The system swaps the physical buttons back into logical ones.
        int logical = b.button;
        if (buttonsSwapped_ && logical != 2) logical = 1 - logical;
        const WindowHandle target = TopLevelAt(cursor_);
        mouseEvents_.back().target = target;
        if (Window* window = Find(target); window && window->onClick) {
            const Point local{cursor_.x - window->props.rect.left, cursor_.y - window->props.rect.top};
            window->onClick(local, logical, b.down);
        }
    }
}

uint32_t SimDesktop::SendMouseInput(uint32_t flags, int32_t dx, int32_t dy) {
    if (inputBlocked_) return 0;
    if (flags & mouse_flags::kMove) {
        if (flags & mouse_flags::kAbsolute)
            cursor_ = AbsoluteToScreen(flags, dx, dy);
        else
            cursor_ = {cursor_.x + dx, cursor_.y + dy};
    }
    mouseEvents_.push_back({flags, dx, dy, cursor_, kNoWindow});
    DeliverButton(flags);
    return 1;
}

uint32_t SimDesktop::SendKeyInput(int virtualKey, bool keyUp) {
    if (inputBlocked_) return 0;
    DeliverKey(virtualKey, keyUp, ++keyActs_);
    return 1;
}

uint32_t SimDesktop::SendKeyChord(int modifier, int key) {
    if (inputBlocked_) return 0;
    const int act = ++keyActs_;
    DeliverKey(modifier, false, act);
    DeliverKey(key, false, act);
    DeliverKey(key, true, act);
    DeliverKey(modifier, true, act);
    return 4;
}

void SimDesktop::DeliverKey(int virtualKey, bool keyUp, int act) {
    keyEvents_.push_back({virtualKey, keyUp, foreground_, act});
    if (Window* window = Find(foreground_); window && window->onKey) window->onKey(virtualKey, keyUp);
}

HeldInput SimDesktop::PlayerHeldInput() {
    for (int vk : virtual_keys::kModifierKeys)
        if (IsKeyDown(vk)) return HeldInput::ModifierKey;
    for (int vk : virtual_keys::kMouseButtons)
        if (IsKeyDown(vk)) return HeldInput::MouseButton;
    return HeldInput::Nothing;
}

void SimDesktop::Sleep(uint32_t ms) {
    ++sleepCount_;
    now_ += ms;
}

void SimDesktop::PumpMessages() {
    ++pumpCount_;
    // Copy first: a handler may add or remove handlers while it runs.
    const auto handlers = pumpHandlers_;
    for (const auto& [id, handler] : handlers) handler();
}
