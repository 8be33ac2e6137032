#pragma once
// Message maps: a class lists, in one static table, which window messages and which command ids
// go to which of its member functions; anything the table does not name goes on to the base
// class's table and finally to the system's default handling.
//
//   static constexpr MessageEntry<MyDialog> kMessages[] = {
//       OnMessage(WM_PAINT, &MyDialog::OnPaint),
//       OnCommand(IDC_GO, &MyDialog::OnGo),
//   };
//   MessageResult MyDialog::HandleMessage(UINT m, WPARAM w, LPARAM l) {
//       if (auto r = DispatchMessageMap(*this, kMessages, m, w, l); r.handled) return r;
//       return Base::HandleMessage(m, w, l);
//   }

#include <windows.h>

#include <cstddef>
#include <span>

// The outcome of one message: handled with a result, or left to the default handling.
struct MessageResult {
    bool handled = false;
    LRESULT value = 0;
};
inline MessageResult Handled(LRESULT value = 0) { return {true, value}; }
inline MessageResult NotHandled() { return {false, 0}; }

template <class T>
struct MessageEntry {
    enum class Kind { Message, Command, CommandCode };
    Kind kind;
    UINT message;  // Message: the message; Command, CommandCode: the command id
    UINT code;     // CommandCode: the notification code
    MessageResult (T::*onMessage)(WPARAM, LPARAM);
    void (T::*onCommand)();
};

// A window message to a handler that gets the two message parameters.
template <class T>
constexpr MessageEntry<T> OnMessage(UINT message, MessageResult (T::*handler)(WPARAM, LPARAM)) {
    return {MessageEntry<T>::Kind::Message, message, 0, handler, nullptr};
}

// A button click, menu command or accelerator with this id (WM_COMMAND, code 0 or 1).
template <class T>
constexpr MessageEntry<T> OnCommand(UINT id, void (T::*handler)()) {
    return {MessageEntry<T>::Kind::Command, id, 0, nullptr, handler};
}

// A control notification with this id and code (WM_COMMAND), e.g. CBN_SELCHANGE.
template <class T>
constexpr MessageEntry<T> OnCommandCode(UINT id, UINT code, void (T::*handler)()) {
    return {MessageEntry<T>::Kind::CommandCode, id, code, nullptr, handler};
}

template <class T>
MessageResult DispatchMessageMap(T& self, std::span<const MessageEntry<T>> map, UINT message, WPARAM w,
                                 LPARAM l) {
    using Kind = typename MessageEntry<T>::Kind;
    for (const MessageEntry<T>& e : map) {
        if (e.kind == Kind::Message) {
            if (e.message == message) return (self.*e.onMessage)(w, l);
            continue;
        }
        if (message != WM_COMMAND || LOWORD(w) != e.message) continue;
        const UINT code = HIWORD(w);
        if ((e.kind == Kind::Command && code <= 1) || (e.kind == Kind::CommandCode && code == e.code)) {
            (self.*e.onCommand)();
            return Handled();
        }
    }
    return NotHandled();
}

template <class T, std::size_t N>
MessageResult DispatchMessageMap(T& self, const MessageEntry<T> (&map)[N], UINT message, WPARAM w, LPARAM l) {
    return DispatchMessageMap(self, std::span<const MessageEntry<T>>(map), message, w, l);
}

// Owner-draw requests come to the parent; the parent sends them back to the control with this
// offset added, so that the control can draw itself (WM_DRAWITEM becomes kReflectedMessage +
// WM_DRAWITEM).
inline constexpr UINT kReflectedMessage = 0xBC00;
