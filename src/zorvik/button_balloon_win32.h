#pragma once
// A balloon tip that points at a button for a few seconds and goes by itself: how a button that
// cannot act says why, where the player is looking.

#include <windows.h>

#include <string>

class ButtonBalloon {
public:
    ButtonBalloon() = default;
    ~ButtonBalloon();
    ButtonBalloon(const ButtonBalloon&) = delete;
    ButtonBalloon& operator=(const ButtonBalloon&) = delete;

    // Shows the text below the button's centre, in place of any balloon still shown; the
    // balloon belongs to the button's window.
    void Show(HWND button, const std::string& text);
    void Hide();
    // For tests: the balloon window, and whether it shows now.
    HWND Window() const { return tip_; }
    bool IsShown() const;

    static constexpr UINT kShownMs = 4000;

private:
    bool Create(HWND owner);

    HWND owner_ = nullptr;
    HWND tip_ = nullptr;
    std::string text_;
};
