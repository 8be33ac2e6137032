#pragma once
// Timers on virtual time: every PumpMessages of the simulated desktop delivers the timers that are
// due, each at most once per pump, as the system delivers WM_TIMER. Waits that pump therefore run
// timer handlers in the middle of the waiter's work, exactly as on Windows.

#include <map>

#include "platform/sim_desktop.h"
#include "platform/timer_port.h"

class SimTimers : public TimerPort {
public:
    SimTimers(SimDesktop& desktop, TimerHandler handler);
    ~SimTimers() override;
    SimTimers(const SimTimers&) = delete;
    SimTimers& operator=(const SimTimers&) = delete;

    void SetTimer(int id, uint32_t periodMs) override;
    void KillTimer(int id) override;

    bool IsArmed(int id) const { return timers_.count(id) != 0; }
    uint32_t PeriodOf(int id) const;

    // Advances virtual time in steps of 1 ms, pumping after each, for ms milliseconds.
    void Run(uint32_t ms);

private:
    struct Timer {
        uint32_t period;
        uint32_t due;
    };
    void DeliverDue();

    SimDesktop& desktop_;
    TimerHandler handler_;
    std::map<int, Timer> timers_;
    int pumpId_;
};
