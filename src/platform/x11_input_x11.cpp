// X11DesktopPort: the pointer and the keyboard, read with core requests and driven with XTEST.

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "platform/x11_desktop_port.h"
#include "platform/x11_display_x11.h"

namespace {

// Virtual-key codes beyond those desktop.h names, as Windows numbers them.
constexpr int kVkAdd = 0x6B, kVkSubtract = 0x6D;

}  // namespace

KeySym KeySymForVirtualKey(int vk) {
    if (vk >= '0' && vk <= '9') return XK_0 + (vk - '0');
    if (vk >= 'A' && vk <= 'Z') return XK_a + (vk - 'A');
    switch (vk) {
        case virtual_keys::kControl:
        case virtual_keys::kLeftControl: return XK_Control_L;
        case virtual_keys::kRightControl: return XK_Control_R;
        case virtual_keys::kShift:
        case virtual_keys::kLeftShift: return XK_Shift_L;
        case virtual_keys::kRightShift: return XK_Shift_R;
        case virtual_keys::kAlt:
        case virtual_keys::kLeftAlt: return XK_Alt_L;
        case virtual_keys::kRightAlt: return XK_Alt_R;
        case virtual_keys::kLeftWindows: return XK_Super_L;
        case virtual_keys::kRightWindows: return XK_Super_R;
        case virtual_keys::kOemMinus: return XK_minus;
        case virtual_keys::kOemPlus: return XK_equal;  // the key that carries '+' with Shift
        case kVkSubtract: return XK_KP_Subtract;
        case kVkAdd: return XK_KP_Add;
        default: return NoSymbol;
    }
}

Time ServerTime(X11Display& x) {
    // Appending nothing still changes the property, and the notice carries the server's time.
    XChangeProperty(x.display, x.clock, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event{};
    XWindowEvent(x.display, x.clock, PropertyChangeMask, &event);
    return event.xproperty.time;
}

bool X11DesktopPort::PointerTakenElsewhere() {
    // X tells nobody who holds the pointer, but a grab request answers AlreadyGrabbed while
    // another client holds it, before it looks at the request's time. Dated a quarter of the
    // server's clock ahead (later than now, yet within the half of the clock's wrap the server
    // compares in), the request is never granted: without another holder it is refused as
    // GrabInvalidTime, and the pointer stays as it was either way.
    constexpr Time kAhead = Time{1} << 30;
    const Time ahead = static_cast<Time>((ServerTime(*x_) + kAhead) & 0xFFFFFFFFu);
    const int status = XGrabPointer(x_->display, x_->root, False, 0, GrabModeAsync, GrabModeAsync, None, None, ahead);
    if (status == GrabSuccess) XUngrabPointer(x_->display, CurrentTime);  // not expected; let go at once
    return status == AlreadyGrabbed || status == GrabFrozen;
}

Point X11DesktopPort::CursorPos() {
    Window root = 0, child = 0;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(x_->display, x_->root, &root, &child, &x, &y, &wx, &wy, &mask);
    return {x, y};
}

void X11DesktopPort::SetCursorPos(Point p) {
    XTestFakeMotionEvent(x_->display, x_->screen, p.x, p.y, CurrentTime);
    XSync(x_->display, False);
}

bool X11DesktopPort::ButtonsSwapped() {
    unsigned char map[8] = {};
    const int count = XGetPointerMapping(x_->display, map, 8);
    return count >= 3 && map[0] == 3;
}

bool X11DesktopPort::IsKeyDown(int vk) {
    if (vk == virtual_keys::kLeftButton || vk == virtual_keys::kRightButton || vk == virtual_keys::kMiddleButton) {
        Window root = 0, child = 0;
        int x = 0, y = 0, wx = 0, wy = 0;
        unsigned int mask = 0;
        XQueryPointer(x_->display, x_->root, &root, &child, &x, &y, &wx, &wy, &mask);
        const unsigned int bit = vk == virtual_keys::kLeftButton    ? Button1Mask
                                 : vk == virtual_keys::kRightButton ? Button3Mask
                                                                    : Button2Mask;
        return (mask & bit) != 0;
    }
    const KeySym sym = KeySymForVirtualKey(vk);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(x_->display, sym);
    if (code == 0) return false;
    char keys[32] = {};
    XQueryKeymap(x_->display, keys);
    return (keys[code / 8] & (1 << (code % 8))) != 0;
}

uint32_t X11DesktopPort::SendMouseInput(uint32_t flags, int32_t dx, int32_t dy) {
    Display* d = x_->display;
    if (flags & mouse_flags::kMove) {
        if (flags & mouse_flags::kAbsolute) {
            // Normalised 0..65535 over the screen, mapped as Windows maps it: value * size / 65536.
            const Rect area = VirtualScreen();
            const int x = area.left + static_cast<int>(int64_t{dx} * OuterWidth(area) / 65536);
            const int y = area.top + static_cast<int>(int64_t{dy} * OuterHeight(area) / 65536);
            XTestFakeMotionEvent(d, x_->screen, x, y, CurrentTime);
        } else {
            XTestFakeRelativeMotionEvent(d, dx, dy, CurrentTime);
        }
    }
    struct ButtonFlag {
        uint32_t flag;
        unsigned int button;
        bool down;
    };
    static constexpr ButtonFlag kButtons[] = {
        {mouse_flags::kLeftDown, 1, true},   {mouse_flags::kLeftUp, 1, false},
        {mouse_flags::kRightDown, 3, true},  {mouse_flags::kRightUp, 3, false},
        {mouse_flags::kMiddleDown, 2, true}, {mouse_flags::kMiddleUp, 2, false},
    };
    for (const ButtonFlag& b : kButtons)
        if (flags & b.flag) XTestFakeButtonEvent(d, b.button, b.down ? True : False, CurrentTime);
    // Synchronous, so the cursor check that follows a move sees where the pointer is.
    XSync(d, False);
    return 1;
}

uint32_t X11DesktopPort::SendKeyInput(int vk, bool keyUp) {
    const KeySym sym = KeySymForVirtualKey(vk);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(x_->display, sym);
    if (code == 0) return 0;
    XTestFakeKeyEvent(x_->display, code, keyUp ? False : True, CurrentTime);
    XSync(x_->display, False);
    return 1;
}

uint32_t X11DesktopPort::SendKeyChord(int modifier, int key) {
    Display* d = x_->display;
    const KeySym modifierSym = KeySymForVirtualKey(modifier), keySym = KeySymForVirtualKey(key);
    const KeyCode modifierCode = modifierSym == NoSymbol ? 0 : XKeysymToKeycode(d, modifierSym);
    const KeyCode keyCode = keySym == NoSymbol ? 0 : XKeysymToKeycode(d, keySym);
    if (modifierCode == 0 || keyCode == 0) return 0;
    // The four requests leave in one flush and the server handles them in a row.
    XTestFakeKeyEvent(d, modifierCode, True, CurrentTime);
    XTestFakeKeyEvent(d, keyCode, True, CurrentTime);
    XTestFakeKeyEvent(d, keyCode, False, CurrentTime);
    XTestFakeKeyEvent(d, modifierCode, False, CurrentTime);
    XSync(d, False);
    return 4;
}

HeldInput X11DesktopPort::PlayerHeldInput() {
    Display* d = x_->display;
    Window root = 0, child = 0;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(d, x_->root, &root, &child, &x, &y, &wx, &wy, &mask);
    // Every key bound to a modifier but Lock, held down: whatever the layout puts there (AltGr as
    // ISO_Level3_Shift, the Windows keys as Super, Caps Lock turned into a Ctrl).
    char keys[32] = {};
    XQueryKeymap(d, keys);
    bool modifierHeld = false;
    if (XModifierKeymap* map = XGetModifierMapping(d)) {
        for (int modifier = 0; modifier < 8 && !modifierHeld; ++modifier) {
            if (modifier == LockMapIndex) continue;
            for (int i = 0; i < map->max_keypermod; ++i) {
                const KeyCode code = map->modifiermap[modifier * map->max_keypermod + i];
                if (code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0) modifierHeld = true;
            }
        }
        XFreeModifiermap(map);
    }
    if (modifierHeld) return HeldInput::ModifierKey;
    // The wheel's buttons (4 and 5) are only ever down for an instant.
    if ((mask & (Button1Mask | Button2Mask | Button3Mask)) != 0) return HeldInput::MouseButton;
    return HeldInput::Nothing;
}
