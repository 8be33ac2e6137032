#include "platform/desktop_input.h"

#include <chrono>

namespace {

struct ButtonFlags {
    uint32_t down;
    uint32_t up;
};

ButtonFlags FlagsForButton(int button) {
    switch (button) {
        case 0: return {mouse_flags::kLeftDown, mouse_flags::kLeftUp};
        case 2: return {mouse_flags::kMiddleDown, mouse_flags::kMiddleUp};
        default: return {mouse_flags::kRightDown, mouse_flags::kRightUp};
    }
}

// Normalised absolute coordinate 0..65535 of a pixel along an axis of the given size. The system
// maps a normalised value v to pixel v * size / 65536 rounded down, so the value aimed at is the
// pixel's centre, (offset + 1/2) * 65536 / size: it lands on the pixel exactly on every axis up to
// 32768 pixels. (The often-seen 65535 / (size - 1) * offset falls one pixel short near the start of
// the axis, where the cursor check of Click would then refuse the click.)
int32_t Normalise(int32_t offset, int32_t size) {
    if (size <= 1) return 0;
    return static_cast<int32_t>((int64_t{offset} * 65536 + 32768) / size);
}

}  // namespace

uint32_t FreshClickSeed() {
    // The random device alone may be deterministic on some toolchains; the clock makes sure two
    // starts differ anyway.
    std::random_device device;
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return device() ^ static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(static_cast<uint64_t>(ticks) >> 32);
}

DesktopInput::DesktopInput(DesktopPort& desktop, uint32_t seed) : desktop_(desktop), random_(seed) {}

void DesktopInput::WindowToScreen(WindowHandle window, Point& point) {
    Rect outer;
    if (!desktop_.WindowRect(window, outer)) return;
    point.x += outer.left;
    point.y += outer.top;
}

Point DesktopInput::WindowPointToScreen(WindowHandle window, int32_t x, int32_t y) {
    Point p{x, y};
    WindowToScreen(window, p);
    return p;
}

uint32_t DesktopInput::MoveMouseTo(int32_t x, int32_t y) {
    const Rect screen = desktop_.VirtualScreen();
    const int32_t dx = Normalise(x - screen.left, OuterWidth(screen));
    const int32_t dy = Normalise(y - screen.top, OuterHeight(screen));
    return desktop_.SendMouseInput(mouse_flags::kMove | mouse_flags::kAbsolute | mouse_flags::kVirtualDesk, dx, dy);
}

bool DesktopInput::Click(WindowHandle window, const Rect& r, int button, bool restore, uint32_t delayAfter,
                         uint32_t delayBefore) {
    if (button != 2 && desktop_.ButtonsSwapped()) button = button == 0 ? 1 : 0;
    if (r.right <= r.left || r.bottom <= r.top) return Refuse(ClickRefusal::NoWindow);
    const int32_t x = r.left + Random() % (r.right - r.left);
    const int32_t y = r.top + Random() % (r.bottom - r.top);
    lastClickPoint_ = {x, y};
    if (!desktop_.IsWindow(window)) return Refuse(ClickRefusal::NoWindow);
    const Point target = WindowPointToScreen(window, x, y);
    if (!ContainsExclusive(desktop_.VirtualScreen(), target.x, target.y)) return Refuse(ClickRefusal::OffScreen);

    // A menu that holds the pointer would take the click: not even the pointer moves then, so a
    // player pointing into the menu keeps the item pointed at.
    if (desktop_.PointerTakenElsewhere()) return Refuse(ClickRefusal::Covered);

    const Point saved = desktop_.CursorPos();
    MoveMouseTo(target.x, target.y);
    desktop_.Sleep(delayBefore);
    // Everything is checked again right before the press: the pause before it is long enough
    // for the user to move the mouse, raise another window or switch to another program.
    const ClickRefusal blocked = PressBlocker(window, target);
    if (blocked != ClickRefusal::None) {
        if (restore && blocked != ClickRefusal::CursorMoved) MoveMouseTo(saved.x, saved.y);
        return Refuse(blocked);
    }

    const ButtonFlags flags = FlagsForButton(button);
    desktop_.SendMouseInput(flags.down, 0, 0);
    desktop_.Sleep(8 + static_cast<uint32_t>(Random() % 8));
    desktop_.SendMouseInput(flags.up, 0, 0);
    ++clicksMade_;
    if (restore) {
        desktop_.Sleep(delayAfter);
        MoveMouseTo(saved.x, saved.y);
    }
    lastRefusal_ = ClickRefusal::None;
    return true;
}

ClickRefusal DesktopInput::PressBlocker(WindowHandle window, Point target) {
    if (desktop_.CursorPos() != target) return ClickRefusal::CursorMoved;
    const WindowHandle root = TopLevelWindow(window);
    if (TopLevelWindow(desktop_.WindowFromPoint(target)) != root || desktop_.PointerTakenElsewhere())
        return ClickRefusal::Covered;
    if (desktop_.ForegroundWindow() != root) return ClickRefusal::NotInFront;
    return ClickRefusal::None;
}

bool DesktopInput::SendChord(WindowHandle window, int modifier, int key) {
    lastChordRefusal_ = ChordRefusal::None;
    switch (desktop_.PlayerHeldInput()) {
        case HeldInput::Nothing: break;
        case HeldInput::ModifierKey: lastChordRefusal_ = ChordRefusal::ModifierHeld; return false;
        case HeldInput::MouseButton: lastChordRefusal_ = ChordRefusal::ButtonHeld; return false;
    }
    // An open menu takes the keys (Ctrl+0 could choose one of its items) and the player is at it.
    if (desktop_.PointerTakenElsewhere()) {
        lastChordRefusal_ = ChordRefusal::MenuOpen;
        return false;
    }
    // The last thing before the keys: the foreground may have changed while the checks ran.
    if (window == kNoWindow || desktop_.ForegroundWindow() != TopLevelWindow(window)) {
        lastChordRefusal_ = ChordRefusal::NotInFront;
        return false;
    }
    if (desktop_.SendKeyChord(modifier, key) == 0) {
        lastChordRefusal_ = ChordRefusal::NotSent;
        return false;
    }
    return true;
}

bool DesktopInput::IsMouseButtonDown() {
    return desktop_.IsKeyDown(desktop_.ButtonsSwapped() ? virtual_keys::kRightButton : virtual_keys::kLeftButton);
}

void DesktopInput::WaitPumping(uint32_t ms) {
    const uint32_t start = desktop_.TickCount();
    while (desktop_.TickCount() - start < ms) {  // unsigned difference: the tick wrap is harmless
        desktop_.PumpMessages();
        desktop_.Sleep(1);
    }
}

bool DesktopInput::IsPointInWindow(WindowHandle window, int32_t x, int32_t y) {
    Rect outer;
    if (!desktop_.WindowRect(window, outer)) return false;
    return IsPointInsideInclusive(outer, x, y);
}

WindowHandle DesktopInput::TopLevelWindow(WindowHandle window) {
    return window == kNoWindow ? kNoWindow : desktop_.RootAncestor(window);
}

std::string PointTitle(int32_t x, int32_t y) { return std::to_string(x) + " , " + std::to_string(y); }

void DesktopInput::ShowPointInTitle(WindowHandle window, int32_t x, int32_t y) {
    desktop_.SetTitle(window, PointTitle(x, y));
}
