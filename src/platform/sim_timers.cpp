#include "platform/sim_timers.h"

#include <vector>

SimTimers::SimTimers(SimDesktop& desktop, TimerHandler handler)
    : desktop_(desktop), handler_(std::move(handler)), pumpId_(desktop.AddPumpHandler([this] { DeliverDue(); })) {}

SimTimers::~SimTimers() { desktop_.RemovePumpHandler(pumpId_); }

void SimTimers::SetTimer(int id, uint32_t periodMs) {
    // The system treats a zero period as the shortest it has.
    const uint32_t period = periodMs == 0 ? 1 : periodMs;
    timers_[id] = Timer{period, desktop_.TickCount() + period};
}

void SimTimers::KillTimer(int id) { timers_.erase(id); }

uint32_t SimTimers::PeriodOf(int id) const {
    auto it = timers_.find(id);
    return it == timers_.end() ? 0 : it->second.period;
}

void SimTimers::Run(uint32_t ms) {
    for (uint32_t i = 0; i < ms; ++i) {
        desktop_.AdvanceTime(1);
        desktop_.PumpMessages();
    }
}

void SimTimers::DeliverDue() {
    const uint32_t now = desktop_.TickCount();
    std::vector<int> due;
    for (const auto& [id, timer] : timers_)
        if (static_cast<int32_t>(now - timer.due) >= 0) due.push_back(id);
    for (int id : due) {
        auto it = timers_.find(id);
        if (it == timers_.end()) continue;  // killed by an earlier handler in this pump
        it->second.due = now + it->second.period;
        handler_(id);
    }
}
