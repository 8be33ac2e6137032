#include "platform/poll_timers.h"

#include <algorithm>
#include <climits>
#include <vector>

void PollTimers::SetTimer(int id, uint32_t periodMs) {
    // A zero period fires on every pass, as a zero-period system timer fires as often as it can.
    timers_[id] = Timer{periodMs, clock_() + periodMs};
}

void PollTimers::KillTimer(int id) { timers_.erase(id); }

void PollTimers::DeliverDue() {
    const uint32_t now = clock_();
    std::vector<int> due;
    for (const auto& [id, timer] : timers_)
        if (IsDue(timer, now)) due.push_back(id);
    for (int id : due) {
        auto it = timers_.find(id);
        // An earlier handler of this pass may have killed or re-armed it.
        if (it == timers_.end() || !IsDue(it->second, now)) continue;
        it->second.due = now + it->second.period;
        handler_(id);
    }
}

int32_t PollTimers::MillisecondsToNext() const {
    if (timers_.empty()) return -1;
    const uint32_t now = clock_();
    int32_t soonest = INT32_MAX;
    for (const auto& [id, timer] : timers_) {
        const int32_t left = static_cast<int32_t>(timer.due - now);
        soonest = std::min(soonest, left < 0 ? 0 : left);
    }
    return soonest;
}
