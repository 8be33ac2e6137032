#pragma once
// The timer port for a program that runs its own poll loop (the Linux program): periodic timers
// by id on a millisecond clock it is handed. The loop asks how long it may sleep, sleeps (in
// poll), and calls DeliverDue; waits that pump call DeliverDue too, so timer handlers run in the
// middle of the waiter's work, as WM_TIMER does on Windows.

#include <cstdint>
#include <functional>
#include <map>

#include "platform/timer_port.h"

class PollTimers : public TimerPort {
public:
    using Clock = std::function<uint32_t()>;  // milliseconds, wrapping like a tick count

    PollTimers(Clock clock, TimerHandler handler) : clock_(std::move(clock)), handler_(std::move(handler)) {}

    void SetTimer(int id, uint32_t periodMs) override;
    void KillTimer(int id) override;

    // Runs the handler once for each timer that is due, in order of id. A timer is re-armed for
    // its next period before its handler runs, so a handler that pumps does not meet it again in
    // the same period, and one that kills or re-arms it has the last word.
    void DeliverDue();
    // Milliseconds until the next timer is due (0 when one is due now); -1 when none is armed.
    int32_t MillisecondsToNext() const;

    bool IsArmed(int id) const { return timers_.count(id) != 0; }

private:
    struct Timer {
        uint32_t period;
        uint32_t due;
    };
    static bool IsDue(const Timer& t, uint32_t now) { return static_cast<int32_t>(now - t.due) >= 0; }

    Clock clock_;
    TimerHandler handler_;
    std::map<int, Timer> timers_;
};
