#include "platform/poll_timers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PollTimersTest : ::testing::Test {
    uint32_t now = 0xFFFFFF00u;  // close to the wrap, which the timers must cross unharmed
    std::vector<int> fired;
    PollTimers timers{[this] { return now; }, [this](int id) { fired.push_back(id); }};
};

TEST_F(PollTimersTest, FiresEachDueTimerOncePerPeriodAcrossTheWrap) {
    timers.SetTimer(1, 100);
    timers.SetTimer(2, 250);
    EXPECT_EQ(timers.MillisecondsToNext(), 100);
    now += 99;
    timers.DeliverDue();
    EXPECT_TRUE(fired.empty());
    now += 1;
    timers.DeliverDue();
    timers.DeliverDue();  // a second pass at the same moment finds nothing due
    EXPECT_EQ(fired, (std::vector<int>{1}));
    now += 150;
    timers.DeliverDue();
    EXPECT_EQ(fired, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(timers.MillisecondsToNext(), 100);  // the next period counts from the late firing
}

TEST_F(PollTimersTest, KillRearmAndNestedPumping) {
    // The handler of 1 pumps (as a waiting move does) and kills 2: 2 must not fire in that pass.
    PollTimers* self = nullptr;
    PollTimers nested{[this] { return now; }, [&](int id) {
                          fired.push_back(id);
                          if (id == 1) {
                              self->KillTimer(2);
                              self->DeliverDue();
                          }
                      }};
    self = &nested;
    nested.SetTimer(1, 10);
    nested.SetTimer(2, 10);
    nested.SetTimer(3, 10);
    now += 10;
    nested.DeliverDue();
    EXPECT_EQ(fired, (std::vector<int>{1, 3}));
    EXPECT_FALSE(nested.IsArmed(2));
    nested.SetTimer(1, 500);  // re-arming replaces the period
    EXPECT_EQ(nested.MillisecondsToNext(), 10);
    nested.KillTimer(3);
    EXPECT_EQ(nested.MillisecondsToNext(), 500);
    nested.KillTimer(1);
    EXPECT_EQ(nested.MillisecondsToNext(), -1);
}

}  // namespace
