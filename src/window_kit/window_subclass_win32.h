#pragma once
// A C++ object that takes over an existing control window (subclassing): messages to the control
// go first to the object's HandleMessage, and everything it leaves goes on to the control's own
// window procedure. The object lets go of the window when the window is destroyed or when the
// object is, whichever comes first.

#include <windows.h>

#include "window_kit/message_map_win32.h"

class SubclassedWindow {
public:
    SubclassedWindow() = default;
    virtual ~SubclassedWindow();
    SubclassedWindow(const SubclassedWindow&) = delete;
    SubclassedWindow& operator=(const SubclassedWindow&) = delete;

    // Takes over the control; false when there is no such window or it is already taken over.
    // PreSubclass runs once the messages arrive here.
    bool Attach(HWND window);
    // Gives the control its own window procedure back.
    void Detach();

    HWND Handle() const { return window_; }
    bool Invalidate(bool erase = true) const { return window_ && InvalidateRect(window_, nullptr, erase); }

protected:
    virtual void PreSubclass() {}
    virtual MessageResult HandleMessage(UINT message, WPARAM w, LPARAM l);
    // The control's own handling of a message.
    LRESULT Default(UINT message, WPARAM w, LPARAM l);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);

    HWND window_ = nullptr;
    WNDPROC original_ = nullptr;
};
