#pragma once
// The timer port over a real window's timers: SetTimer/KillTimer on the window, delivered as
// WM_TIMER to that window's procedure, which hands the id to the control loop. A program may
// make it before its window exists and name the window once it does.

#include "platform/desktop.h"
#include "platform/timer_port.h"

class Win32Timers : public TimerPort {
public:
    explicit Win32Timers(WindowHandle window = kNoWindow) : window_(window) {}
    void SetWindow(WindowHandle window) { window_ = window; }
    void SetTimer(int id, uint32_t periodMs) override;
    void KillTimer(int id) override;

private:
    WindowHandle window_;
};
