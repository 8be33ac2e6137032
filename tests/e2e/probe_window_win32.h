#pragma once
// A plain top-level window of the end-to-end driver that stands in for another program's window
// (a larger window in front of the game, a window pulled over it). It is not a browser and shows
// no game, and it counts every mouse press and key press that reaches it: the assistant must
// never send it either.

#include <windows.h>

#include <string>
#include <vector>

class ProbeWindow {
public:
    struct Kind {
        std::string className = "TavroProbeWindow";
        HWND owner = nullptr;  // a pop-up owned by this window (of any process)
        bool activate = true;  // brought to the front and made the foreground window
    };

    // A visible window of the kind's class with the title, at the screen rectangle (right and
    // bottom exclusive), on top of the z-order.
    ProbeWindow(const std::string& title, const RECT& where) : ProbeWindow(title, where, Kind{}) {}
    ProbeWindow(const std::string& title, const RECT& where, const Kind& kind);
    ~ProbeWindow();
    ProbeWindow(const ProbeWindow&) = delete;
    ProbeWindow& operator=(const ProbeWindow&) = delete;

    HWND Handle() const { return window_; }
    int Presses() const { return presses_; }
    int Keys() const { return keys_; }
    // Every key pressed other than a modifier key, named as the demo game's log names chords
    // ("ctrl+0", "ctrl+minus"), in the order received.
    const std::vector<std::string>& KeyNames() const { return keyNames_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    int presses_ = 0;
    int keys_ = 0;
    std::vector<std::string> keyNames_;
};
