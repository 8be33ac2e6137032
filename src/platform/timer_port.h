#pragma once
// Timers of a window, as the control loop arms and kills them: periodic, identified by a number,
// re-arming an existing id replaces its period (like SetTimer on a window). The Win32 side maps
// this onto SetTimer/KillTimer and WM_TIMER; SimTimers runs it on the simulated desktop's time.

#include <cstdint>
#include <functional>

class TimerPort {
public:
    virtual ~TimerPort() = default;
    virtual void SetTimer(int id, uint32_t periodMs) = 0;
    virtual void KillTimer(int id) = 0;
};

// Where a fired timer is delivered (the window's WM_TIMER handler).
using TimerHandler = std::function<void(int id)>;
