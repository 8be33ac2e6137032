#include "platform/sim_timers.h"

#include <gtest/gtest.h>

#include "platform/desktop_input.h"

TEST(SimTimers, PeriodicUntilKilledAndRearmReplacesThePeriod) {
    SimDesktop sim;
    std::vector<std::pair<int, uint32_t>> fired;
    SimTimers timers(sim, [&](int id) { fired.push_back({id, sim.TickCount()}); });
    const uint32_t t0 = sim.TickCount();
    timers.SetTimer(104, 500);
    timers.SetTimer(110, 20);
    timers.Run(60);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0], (std::pair<int, uint32_t>{110, t0 + 20}));
    timers.KillTimer(110);
    timers.SetTimer(104, 100);  // re-armed: counts from now
    timers.Run(100);
    EXPECT_EQ(fired.back(), (std::pair<int, uint32_t>{104, t0 + 160}));
    EXPECT_FALSE(timers.IsArmed(110));
}

TEST(SimTimers, AWaitThatPumpsRunsOtherTimersInside) {
    SimDesktop sim;
    DesktopInput input(sim);
    std::vector<int> order;
    SimTimers* self = nullptr;
    SimTimers timers(sim, [&](int id) {
        order.push_back(id);
        if (id == 105) {
            self->KillTimer(105);  // a step that kills its own timer does not re-enter itself
            input.WaitPumping(50);
            order.push_back(-105);
        }
    });
    self = &timers;
    timers.SetTimer(105, 10);
    timers.SetTimer(104, 20);
    timers.Run(100);
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], 105);
    EXPECT_EQ(order[1], 104);  // fired during the wait
    EXPECT_EQ(std::count(order.begin(), order.end(), 105), 1);
}
