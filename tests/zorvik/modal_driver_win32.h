#pragma once
// Drives a modal loop from inside, as a user would: while a dialog's or a menu's own loop runs, a
// thread timer calls a step function every few milliseconds; the step looks at the windows and
// presses buttons, and returns true when it is done. A step that never finishes is given up after
// a number of ticks: the give-up function then closes whatever is open, so a failing test ends
// instead of hanging.

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "picture/image_buffer.h"
#include "shell/window_layout_check_win32.h"
#include "shell/window_test_support_win32.h"

namespace win32_test {

class ModalDriver {
public:
    using Step = std::function<bool(int tick)>;

    ModalDriver(Step step, std::function<void()> giveUp, UINT periodMs = 25, int maxTicks = 400)
        : step_(std::move(step)), giveUp_(std::move(giveUp)), maxTicks_(maxTicks) {
        Active() = this;
        timer_ = SetTimer(nullptr, 0, periodMs, &ModalDriver::Proc);
    }
    ~ModalDriver() {
        if (timer_) KillTimer(nullptr, timer_);
        if (Active() == this) Active() = nullptr;
    }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    bool finished() const { return finished_; }
    bool timedOut() const { return timedOut_; }
    int ticks() const { return ticks_; }

private:
    static ModalDriver*& Active() {
        static ModalDriver* active = nullptr;
        return active;
    }
    static void CALLBACK Proc(HWND, UINT, UINT_PTR, DWORD) {
        ModalDriver* self = Active();
        if (!self || self->running_) return;
        if (self->finished_) {
            // The step said it was done, yet a modal loop still runs (the timer fires only there
            // or in the test's own pumping): close it after a grace period.
            if (!self->timedOut_ && ++self->ticksAfter_ >= self->maxTicks_) {
                self->timedOut_ = true;
                if (self->giveUp_) self->giveUp_();
            }
            return;
        }
        self->running_ = true;  // a step may run a modal loop of its own
        ++self->ticks_;
        if (self->step_(self->ticks_)) {
            self->finished_ = true;
        } else if (self->ticks_ >= self->maxTicks_) {
            self->finished_ = true;
            self->timedOut_ = true;
            if (self->giveUp_) self->giveUp_();
        }
        self->running_ = false;
    }

    Step step_;
    std::function<void()> giveUp_;
    int maxTicks_;
    UINT_PTR timer_ = 0;
    int ticks_ = 0;
    int ticksAfter_ = 0;
    bool running_ = false;
    bool finished_ = false;
    bool timedOut_ = false;
};

namespace detail {
struct DialogSearch {
    const std::string& title;
    HWND found = nullptr;
};
inline BOOL CALLBACK MatchDialog(HWND window, LPARAM l) {
    auto* search = reinterpret_cast<DialogSearch*>(l);
    char className[16] = {};
    char text[128] = {};
    GetClassNameA(window, className, sizeof(className));
    GetWindowTextA(window, text, sizeof(text));
    if (std::string(className) == "#32770" && search->title == text) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}
inline BOOL CALLBACK CountTitle(HWND window, LPARAM l) {
    auto* search = reinterpret_cast<std::pair<const std::string*, int>*>(l);
    char text[128] = {};
    GetWindowTextA(window, text, sizeof(text));
    if (*search->first == text) ++search->second;
    return TRUE;
}
}  // namespace detail

// A dialog of this thread with the given title, or null.
inline HWND FindThreadDialog(const std::string& title) {
    detail::DialogSearch search{title};
    EnumThreadWindows(GetCurrentThreadId(), &detail::MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// How many top-level windows of this thread carry the title.
inline int CountThreadWindows(const std::string& title) {
    std::pair<const std::string*, int> search{&title, 0};
    EnumThreadWindows(GetCurrentThreadId(), &detail::CountTitle, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

// Presses a button (or ticks a check box) the way a click does: the control changes and its
// dialog hears of it.
inline void ClickButton(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

inline std::string ItemText(HWND dialog, int id) {
    char text[512] = {};
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

// Runs a modal dialog for a picture of it: moves it to (30, 30), paints it afresh, gives the
// window system time to put it on the screen, takes the picture and closes the dialog with the
// button `closeId`. Empty when the dialog never showed.
template <class Dialog>
ImageBuffer ScreenshotOfModal(Dialog& dialog, int closeId, std::vector<std::string>* layoutFaults = nullptr) {
    ImageBuffer shot;
    ModalDriver driver(
        [&](int tick) {
            HWND window = dialog.Handle();
            if (!window) return false;
            if (tick == 1) SetWindowPos(window, nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            if (tick == 12)
                RedrawWindow(window, nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
            if (tick < 24) return false;
            shot = CaptureWindowFromScreen(window);
            if (layoutFaults) *layoutFaults = LayoutFaults(window);
            ClickButton(window, closeId);
            return true;
        },
        [&] { PostMessageA(dialog.Handle(), WM_COMMAND, IDCANCEL, 0); });
    dialog.DoModal(nullptr);
    return shot;
}

}  // namespace win32_test
