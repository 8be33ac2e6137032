#include "window_kit/window_subclass_win32.h"

namespace {
// The window property that leads from a control back to its object.
constexpr const char* kOwnerProperty = "TavroSubclassOwner";
}  // namespace

SubclassedWindow::~SubclassedWindow() { Detach(); }

bool SubclassedWindow::Attach(HWND window) {
    if (!window || window_ || !IsWindow(window) || GetPropA(window, kOwnerProperty)) return false;
    if (!SetPropA(window, kOwnerProperty, this)) return false;
    window_ = window;
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassedWindow::Procedure)));
    PreSubclass();
    return true;
}

void SubclassedWindow::Detach() {
    if (!window_) return;
    if (IsWindow(window_)) {
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
        RemovePropA(window_, kOwnerProperty);
    }
    window_ = nullptr;
    original_ = nullptr;
}

MessageResult SubclassedWindow::HandleMessage(UINT, WPARAM, LPARAM) { return NotHandled(); }

LRESULT SubclassedWindow::Default(UINT message, WPARAM w, LPARAM l) {
    return CallWindowProcA(original_, window_, message, w, l);
}

LRESULT CALLBACK SubclassedWindow::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* self = static_cast<SubclassedWindow*>(GetPropA(window, kOwnerProperty));
    if (!self) return DefWindowProcA(window, message, w, l);
    if (message == WM_NCDESTROY) {
        // The window goes away: hand it back before its last message.
        const WNDPROC original = self->original_;
        self->Detach();
        return CallWindowProcA(original, window, message, w, l);
    }
    const MessageResult r = self->HandleMessage(message, w, l);
    return r.handled ? r.value : self->Default(message, w, l);
}
